// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The suitability gauge: fs / Qes placed on a scale from 0 (closed box) to
// 200 (reflex box). Where fs or Qes is missing the gauge shows nothing: its
// middle, 100, would read as a verdict.

#include <QLocale>
#include <QString>
#include <optional>

namespace Suitability {

constexpr int gaugeMinimum = 0;
constexpr int gaugeMaximum = 200;
constexpr int noJudgement = 100;

// The gauge position for a ratio: limited to at most 200, then to at least
// 1, and rounded to the nearest whole number, an exact half to the even
// neighbour. A ratio that is not a number (zero by zero) gives 100; +inf
// gives 200 and -inf gives 1 by the same limits.
int gaugePosition(double ratio);

// What the gauge shows for the texts of fs and Qes: its position, or, where
// fs or Qes is not a number above zero, no position and the reason (an
// InputCheck reason naming the box), so that no verdict is read off a
// gauge that has none.
struct Verdict {
    std::optional<int> position;
    QString reason;
};
Verdict verdict(const QString &fs, const QString &qes, const QLocale &locale);

// The line shown in place of the gauge before there is a verdict.
QString noVerdictYet();

} // namespace Suitability
