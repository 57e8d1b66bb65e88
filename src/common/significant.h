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

} // namespace NumberText
