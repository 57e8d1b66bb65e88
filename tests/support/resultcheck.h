// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What every result the program shows must look like, whatever was typed:
// checked by the robustness test on chosen inputs and by the monkey after
// each random action.

#include <QByteArray>
#include <QLocale>
#include <QString>

namespace ResultCheck {

// True when the text holds the word inf, infinity or nan, in any case: what
// a number that is not finite would be written as.
bool hasInfOrNan(const QString &text);

// True when `text`, the caption of the result label `label` ("arvot" of the
// main window or of the box simulator, "tulos" of the enclosure designer),
// is a result: lines of a name, "=" (the main window's arvot) or ": " (tulos,
// the simulator's arvot), and a number that passes the numeric test of the
// locale, a unit after it allowed; in arvot the compensation networks'
// heading line may come first, and warning lines ("Huom: ...") may follow.
// Each number fits its line (NumberText::longestShown), and none of a part
// or a box reads as zero; the simulator's levels may.
bool isResult(const QString &label, const QString &text, const QLocale &locale);

// True when the bytes are a speaker file as the program saves it: seven
// lines (ten with Sd, Xmax and Pe), each ended by CR LF, and no other CR or
// LF.
bool isSpeakerFile(const QByteArray &bytes);

} // namespace ResultCheck
