// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Number text: how every value typed into a box is tested and converted, and
// how every computed value is written back, in the notation of a locale.

#include <QLocale>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <optional>

namespace NumberText {

// True when the whole text is one number in the locale's notation: an
// optional sign, digits with at most one decimal separator of that locale and
// an optional exponent, with any blanks before and after it. Blanks inside
// it, group separators, the other notation's separator, "inf", "nan" and
// values beyond the range of a double all fail.
bool isNumeric(const QString &text, const QLocale &locale);

// The value of a text that passes isNumeric(); std::nullopt otherwise.
std::optional<double> parse(const QString &text, const QLocale &locale);

// The value of a text that passes isNumeric(); 0 for one that does not.
double toDouble(const QString &text, const QLocale &locale);

// The number patterns in use: a '0' after the point is a decimal always
// written, a '#' one written only when it is not zero.
inline const QString upToTwoPlaces = QStringLiteral("0.0#");    // coils, capacitors, boxes
inline const QString onePlace = QStringLiteral("0.0");          // active filters' resistors
inline const QString upToFourPlaces = QStringLiteral("0.0###"); // compensation networks

// Writes a value with one of the patterns above. The value is first taken to
// 15 significant digits, then rounded half away from zero at the pattern's
// last place. No grouping, the locale's decimal separator, an ASCII "-" for
// negative values and never "-0.0".
// A value that is not finite gives an empty text.
QString format(double value, const QString &pattern, const QLocale &locale);

// The longest number a result line shows: a value written longer than this
// does not fit its line, however wide the window.
inline constexpr int longestShown = 12;

// True when format() writes the value as a number a line can show: finite,
// at most longestShown characters, and not zero unless it is zero (a value
// too small for the pattern's places would read as no part at all).
bool showable(double value, const QString &pattern, const QLocale &locale);

// As showable(), for the value of a part (a component, a volume, a
// frequency): zero is no part, not even a value that underflowed to it.
bool showablePart(double value, const QString &pattern, const QLocale &locale);

// True when every value is a showable part.
bool showableParts(std::initializer_list<double> values, const QString &pattern,
                   const QLocale &locale);

// As showable(), but a small value written as zero is allowed: for levels
// and other quantities whose zero is a value like any other.
bool fits(double value, const QString &pattern, const QLocale &locale);

// The shortest decimal form with up to 15 significant digits ("7.5", "7",
// "0.333333333333333"), with the locale's decimal separator.
QString general(double value, const QLocale &locale);

// Lines joined by a single line feed, none after the last.
QString resultText(const QStringList &lines);

// The refusal shown where the values are numbers but a result cannot be
// computed from them: beyond the range of a double, or rounding to nothing
// where a later step divides by it (see common/inputcheck.h).
QString undefinedResult();

} // namespace NumberText
