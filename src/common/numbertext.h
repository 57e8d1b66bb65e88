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

// The two decimal notations a file may come in from another locale: a
// decimal point (as en_US writes) or a decimal comma (as fi_FI writes).
enum class Notation { Point, Comma };

// A locale that writes numbers in the notation.
QLocale notationLocale(Notation notation);

// True when the text is a number in the point or the comma notation.
bool isNumberInEitherNotation(const QString &text);

// A text in the user's notation: a text that is not a number in `locale`'s
// notation but is one after its one decimal separator of the other notation
// is swapped for the locale's gets that separator; every other text is kept
// exactly. This lets files pass between point and comma locales.
QString toLocaleNotation(const QString &text, const QLocale &locale);

// The notation of files written for any locale (project files): the C
// locale's, with a "." decimal separator and no grouping.
//
// toPortable(): a text that passes isNumeric() in `locale`, rewritten in that
// notation by swapping characters only: the locale's decimal separator
// becomes ".", its own minus and plus signs "-" and "+"; digits, blanks and
// the exponent stay, so "8,0" gives "8.0" and not "8". Every other text
// (a name, a file name, an empty box) is returned unchanged.
QString toPortable(const QString &text, const QLocale &locale);

// fromPortable(): the reverse: a number in the C notation as a user of
// `locale` would type it ("2500.5" gives "2500,5" where the separator is a
// comma). Every other text, and one whose rewrite would not pass the
// locale's numeric test, is returned unchanged.
QString fromPortable(const QString &text, const QLocale &locale);

// The same for the numbers inside a shown text (a result, a curve's
// caption): each decimal separator between two digits is swapped; the rest
// of the text stays.
QString toPortableInText(const QString &text, const QLocale &locale);
QString fromPortableInText(const QString &text, const QLocale &locale);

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

// The space between a number and its unit in a text that is broken into
// lines where it does not fit (the printed build sheet): a no-break space,
// so that a number keeps its unit ("DCR 0 Ω" never breaks before "Ω").
inline constexpr QChar unitSpace = QChar(0x00A0);

// The number and its unit joined by unitSpace: "0.56 mH".
QString withUnit(const QString &number, const QString &unit);

// The refusal shown where the values are numbers but a result cannot be
// computed from them: beyond the range of a double, or rounding to nothing
// where a later step divides by it (see common/inputcheck.h).
QString undefinedResult();

} // namespace NumberText
