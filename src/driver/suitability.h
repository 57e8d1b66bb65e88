// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The suitability gauge: fs / Qes placed on a scale from 0 (closed box) to
// 200 (reflex box), where 100 means no judgement.

#include <QLocale>
#include <QString>

namespace Suitability {

constexpr int gaugeMinimum = 0;
constexpr int gaugeMaximum = 200;
constexpr int noJudgement = 100;

// The gauge position for a ratio: limited to at most 200, then to at least
// 1, and rounded to the nearest whole number, an exact half to the even
// neighbour. A ratio that is not a number (zero by zero) gives 100; +inf
// gives 200 and -inf gives 1 by the same limits.
int gaugePosition(double ratio);

// The gauge position for the texts of fs and Qes: 100 unless both pass the
// numeric test of `locale`.
int gaugePosition(const QString &fs, const QString &qes, const QLocale &locale);

} // namespace Suitability
