// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Number text for parts to buy: enough digits to tell the value, however
// small (see numbertext.h for the rest of the number text).

#include <QLocale>
#include <QString>

namespace NumberText {

// A value with at least `digits` significant digits and all the digits of its
// whole part: with 3 digits 17.4683 gives "17.5", 0.0412345 "0.0412", 0.6
// "0.600", 1234.5 "1235"; with 2 digits 18 gives "18" and 0.68 "0.68".
// Rounded half away from zero as format() does. A value that is not finite
// gives an empty text.
QString significant(double value, int digits, const QLocale &locale);

// The fewest significant digits a window's reading shows.
inline constexpr int readingDigits = 3;

// A reading of a window (a level, an impedance, an excursion, a delay): at
// least the decimals of `pattern` (one of format()'s patterns) and at least
// readingDigits significant digits, so that no reading rounds to nothing:
// with "0.0" 84.37 gives "84.4", 123.45 "123.5", 7.5 "7.50", 2.04 "2.04",
// 0.01403 "0.0140" and 0 "0.0"; with "0" 2480.4 gives "2480" and 55.04
// "55.0"; with "0.00" 0.0556 gives "0.0556". A value is zero only when it is
// zero. Rounded half away from zero as format() does. A reading longer than
// longestShown characters is written in exponent form with readingDigits
// significant digits (1.4234e-14 gives "1.42e-14"). A value that is not
// finite gives an empty text.
QString reading(double value, const QString &pattern, const QLocale &locale);

} // namespace NumberText
