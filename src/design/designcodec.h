// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The speaker (speaker.h) as JSON, the same whatever the locale: numbers
// are JSON numbers (a value that is no finite number is null), and the
// texts as typed or shown are in the C locale's notation (NumberText's
// portable notation). Reading gives the texts back in the session's
// locale, so a speaker written under one locale reads the same under any
// other.

#include "design/speaker.h"

#include <QJsonObject>
#include <QLocale>
#include <QStringList>

namespace Design {

QJsonObject toJson(const Speaker &speaker, const QLocale &locale);

// The speaker an object of toJson holds, its texts in `locale`'s notation.
// What is missing keeps its default; what is there but of the wrong kind
// (a text for a number, an unknown name) keeps its default too, and is
// named in `problems` ("bass.level.padSeries"), so nothing is dropped
// silently.
Speaker fromJson(const QJsonObject &object, const QLocale &locale, QStringList *problems = nullptr);

} // namespace Design
