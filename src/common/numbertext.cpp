// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/numbertext.h"
#include "common/significant.h"

#include "common/inputcheck.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace NumberText {

namespace {

// Only '0' to '9' count as digits, so a number written with another script's digits never passes
// toCNotation().
bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Accepts "-", "+" and the locale's own signs (Finnish writes U+2212).
int signLength(const QString &text, qsizetype at, const QLocale &locale, bool *negative)
{
    // At or past the end there is no sign: 0 is returned and *negative is left as it was, so
    // callers start it at false.
    if (at >= text.size())
        return 0;
    const QChar c = text.at(at);
    if (c == QLatin1Char('-')) {
        *negative = true;
        return 1;
    }
    if (c == QLatin1Char('+')) {
        *negative = false;
        return 1;
    }
    // The locale's signs are tried only after the ASCII ones, so "-" is always read as minus
    // whatever the locale writes. Example: in a locale whose negativeSign() is U+2212, "−3" gives
    // length 1 and *negative true.
    const QString minus = locale.negativeSign();
    if (!minus.isEmpty() && text.mid(at, minus.size()) == minus) {
        *negative = true;
        return int(minus.size());
    }
    const QString plus = locale.positiveSign();
    if (!plus.isEmpty() && text.mid(at, plus.size()) == plus) {
        *negative = false;
        return int(plus.size());
    }
    return 0;
}

// Rewrites a number in the locale's notation into plain C notation, or
// returns false when the text is not one number.
bool toCNotation(const QString &text, const QLocale &locale, std::string *out)
{
    const QString point = locale.decimalPoint();
    // Blanks around the number are no part of it; blanks inside it are.
    qsizetype n = text.size();
    // Example: with a comma locale, "  −1,5e3 " loses its outer blanks, its sign becomes "-",
    // "1,5" becomes "1.5" and the exponent is copied, giving "-1.5e3".
    while (n > 0 && text.at(n - 1).isSpace())
        --n;
    qsizetype i = 0;
    while (i < n && text.at(i).isSpace())
        ++i;
    std::string c;
    c.reserve(size_t(n) + 2);

    bool negative = false;
    i += signLength(text, i, locale, &negative);
    if (negative)
        c += '-';

    // Digits before and after the separator count together, so ".5" passes, while a lone sign or a
    // lone separator fails.
    int mantissaDigits = 0;
    while (i < n && isAsciiDigit(text.at(i))) {
        c += char(text.at(i).unicode());
        ++i;
        ++mantissaDigits;
    }
    // The separator is taken only once, so a second one stays unread and fails the end check
    // below.
    if (!point.isEmpty() && text.mid(i, point.size()) == point) {
        i += point.size();
        c += '.';
        while (i < n && isAsciiDigit(text.at(i))) {
            c += char(text.at(i).unicode());
            ++i;
            ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0)
        return false;

    // Only 'e' or 'E' starts an exponent, and it needs at least one digit after its optional sign:
    // "2e" and "2e+" both fail.
    if (i < n && (text.at(i) == QLatin1Char('e') || text.at(i) == QLatin1Char('E'))) {
        ++i;
        c += 'e';
        bool negativeExponent = false;
        i += signLength(text, i, locale, &negativeExponent);
        if (negativeExponent)
            c += '-';
        int exponentDigits = 0;
        while (i < n && isAsciiDigit(text.at(i))) {
            c += char(text.at(i).unicode());
            ++i;
            ++exponentDigits;
        }
        if (exponentDigits == 0)
            return false;
    }
    // Anything left before the trailing blanks (a group separator, a blank inside, a second
    // separator, "inf") means the text is not one number.
    if (i != n)
        return false;
    *out = std::move(c);
    return true;
}

// Decimal exponent of the leading significant digit of a plain C number, used
// to tell an overflow from an underflow when the conversion is out of range.
long long leadingExponent(const std::string &c)
{
    // c is never empty here, because toCNotation() succeeds only with at least one mantissa digit.
    // Example: "0.00123e5" has exponent 5, no nonzero whole digit and its first nonzero fraction
    // digit at index 2, giving 5 - 2 - 1 = 2 (123 is 1.23e2); "123e400" gives 400 + 3 - 1 = 402.
    size_t i = (c.front() == '-') ? 1 : 0;
    const size_t e = c.find('e');
    const std::string mantissa = c.substr(i, e == std::string::npos ? std::string::npos : e - i);
    long long exponent = 0;
    if (e != std::string::npos) {
        // Saturate: a hundred-digit exponent is out of range either way.
        const std::string digits = c.substr(e + 1);
        const bool neg = !digits.empty() && digits.front() == '-';
        for (char d : digits) {
            if (d == '-')
                continue;
            // Capping each step at 1e9 keeps exponent * 10 far from long long overflow, and any
            // capped exponent is still far beyond a double's range.
            exponent = std::min<long long>(exponent * 10 + (d - '0'), 1000000000LL);
        }
        if (neg)
            exponent = -exponent;
    }
    const size_t dot = mantissa.find('.');
    const std::string whole = mantissa.substr(0, dot);
    const size_t firstWhole = whole.find_first_not_of('0');
    if (firstWhole != std::string::npos)
        return exponent + static_cast<long long>(whole.size() - firstWhole) - 1;
    if (dot == std::string::npos)
        return exponent; // zero
    const std::string fraction = mantissa.substr(dot + 1);
    const size_t firstFraction = fraction.find_first_not_of('0');
    // An all-zero fraction such as "0.000" is zero, and the exponent alone comes back.
    if (firstFraction == std::string::npos)
        return exponent;
    return exponent - static_cast<long long>(firstFraction) - 1;
}

// The decimals a format() pattern asks for: minDecimals are always written, maxDecimals is the
// most written.
struct Pattern {
    int minDecimals = 0;
    int maxDecimals = 0;
};

// Only characters after the first '.' count: '0' raises both counts, '#' only the maximum,
// anything else is ignored. Example: "0.0###" gives 1 and 4, "0.0#" gives 1 and 2, and a pattern
// without '.' gives 0 and 0.
Pattern parsePattern(const QString &pattern)
{
    Pattern p;
    const qsizetype dot = pattern.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return p;
    for (qsizetype i = dot + 1; i < pattern.size(); ++i) {
        if (pattern.at(i) == QLatin1Char('0')) {
            ++p.minDecimals;
            ++p.maxDecimals;
        } else if (pattern.at(i) == QLatin1Char('#')) {
            ++p.maxDecimals;
        }
    }
    return p;
}

} // namespace

std::optional<double> parse(const QString &text, const QLocale &locale)
{
    std::string c;
    if (!toCNotation(text, locale, &c))
        return std::nullopt;
    double value = 0.0;
    const char *first = c.data();
    const char *last = c.data() + c.size();
    // from_chars reads the C notation whatever the global C locale is, which is why the text is
    // rewritten first.
    const auto result = std::from_chars(first, last, value);
    // Characters left unread mean the text is not one number.
    if (result.ptr != last)
        return std::nullopt;
    // Out of range with a leading exponent above 0 is too large for a double, so there is no
    // value; otherwise the value underflowed and becomes a zero of the text's sign: "1e-400" gives
    // 0 and "-1e-400" gives -0.0.
    if (result.ec == std::errc::result_out_of_range) {
        if (leadingExponent(c) > 0)
            return std::nullopt; // beyond the largest double
        value = (c.front() == '-') ? -0.0 : 0.0;
    } else if (result.ec != std::errc()) {
        return std::nullopt;
    }
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

bool isNumeric(const QString &text, const QLocale &locale)
{
    return parse(text, locale).has_value();
}

double toDouble(const QString &text, const QLocale &locale)
{
    // A text that is not a number and the text "0" both give 0.0; parse() tells them apart.
    return parse(text, locale).value_or(0.0);
}

QLocale notationLocale(Notation notation)
{
    return notation == Notation::Point ? QLocale(QLocale::English, QLocale::UnitedStates)
                                       : QLocale(QLocale::Finnish, QLocale::Finland);
}

bool isNumberInEitherNotation(const QString &text)
{
    // Both locales are built on the first call and kept for later calls.
    static const QLocale point = notationLocale(Notation::Point);
    static const QLocale comma = notationLocale(Notation::Comma);
    return isNumeric(text, point) || isNumeric(text, comma);
}

QString toLocaleNotation(const QString &text, const QLocale &locale)
{
    // Example: with a comma locale, "2.5" fails, holds one '.', and "2,5" passes, so "2,5" is
    // returned; "1.000.5" holds two and is returned as it is.
    if (isNumeric(text, locale))
        return text;
    const QString own = locale.decimalPoint();
    // Any locale whose separator is not "." is taken to use ',' as the other notation's.
    const QChar other = own == QStringLiteral(".") ? QLatin1Char(',') : QLatin1Char('.');
    if (text.count(other) != 1)
        return text;
    QString swapped = text;
    swapped.replace(other, own);
    return isNumeric(swapped, locale) ? swapped : text;
}

QString toPortable(const QString &text, const QLocale &locale)
{
    if (!isNumeric(text, locale))
        return text;
    // A number holds nothing but digits, blanks around it, signs, one
    // decimal separator and the exponent's letter, so each of the locale's
    // own characters can be swapped wherever it is.
    QString portable = text;
    // An empty sign or one already in C form is skipped. Example: a comma locale with minus U+2212
    // turns "−8,0" into "-8.0".
    const auto swap = [&portable](const QString &own, const QString &c) {
        if (!own.isEmpty() && own != c)
            portable.replace(own, c);
    };
    swap(locale.negativeSign(), QStringLiteral("-"));
    swap(locale.positiveSign(), QStringLiteral("+"));
    swap(locale.decimalPoint(), QStringLiteral("."));
    // The rewrite is kept only when the C locale reads it as a number; otherwise the text comes
    // back unchanged.
    return isNumeric(portable, QLocale::c()) ? portable : text;
}

namespace {

// The text with each `from` that stands between two digits replaced by `to`.
QString swapBetweenDigits(const QString &text, const QString &from, const QString &to)
{
    if (from.isEmpty() || from == to)
        return text;
    QString result;
    result.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        // A separator at either end, or next to a non-digit, is copied as it stands. Example: with
        // "," to ".", "f=2,5 kHz, Q=0,7" gives "f=2.5 kHz, Q=0.7": the comma after "kHz" has no
        // digit on either side.
        if (i > 0 && isAsciiDigit(text.at(i - 1)) && text.mid(i, from.size()) == from
            && i + from.size() < text.size() && isAsciiDigit(text.at(i + from.size()))) {
            result += to;
            i += from.size();
        } else {
            result += text.at(i);
            ++i;
        }
    }
    return result;
}

} // namespace

QString toPortableInText(const QString &text, const QLocale &locale)
{
    return swapBetweenDigits(text, locale.decimalPoint(), QStringLiteral("."));
}

QString fromPortableInText(const QString &text, const QLocale &locale)
{
    return swapBetweenDigits(text, QStringLiteral("."), locale.decimalPoint());
}

QString fromPortable(const QString &text, const QLocale &locale)
{
    if (!isNumeric(text, QLocale::c()))
        return text;
    QString own = text;
    const QString point = locale.decimalPoint();
    if (point != QStringLiteral("."))
        own.replace(QLatin1Char('.'), point);
    return isNumeric(own, locale) ? own : text;
}

QString format(double value, const QString &pattern, const QLocale &locale)
{
    // The empty text for a value that is not finite is what fits() reads as not fitting.
    if (!std::isfinite(value))
        return QString();
    const Pattern p = parsePattern(pattern);

    // 15 significant digits: "d.dddddddddddddde+XX".
    char buffer[64];
    // Precision 14 in scientific form writes one digit before the point and 14 after. This first
    // rounding hides binary error: 2.675 is stored just below 2.675 but is written
    // "2.67500000000000e+00", so "0.0#" gives "2.68".
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      std::chars_format::scientific, 14);
    std::string sci(buffer, result.ptr);
    const bool negative = sci.front() == '-';
    if (negative)
        sci.erase(0, 1);
    const size_t e = sci.find('e');
    const int exponent = std::stoi(sci.substr(e + 1));
    // The digits without the point: "2.67500000000000" becomes "267500000000000", and exponent is
    // the power of ten of the first digit.
    std::string digits = sci.substr(0, 1) + sci.substr(2, e - 2);

    // Lay the digits out as a fixed-point number: whole part and fraction.
    std::string whole;
    std::string fraction;
    // Example: 2.675e3 gives whole "2675" and fraction "00000000000"; an exponent of -2 gives
    // whole "0" and one leading zero before the digits, so 4.12e-2 gives fraction "0412...".
    if (exponent >= 0) {
        if (size_t(exponent) + 1 >= digits.size()) {
            whole = digits + std::string(size_t(exponent) + 1 - digits.size(), '0');
        } else {
            whole = digits.substr(0, size_t(exponent) + 1);
            fraction = digits.substr(size_t(exponent) + 1);
        }
    } else {
        whole = "0";
        fraction = std::string(size_t(-exponent - 1), '0') + digits;
    }

    // Round half away from zero at the last place of the pattern.
    bool roundUp = false;
    // Only the first dropped digit decides, on the magnitude alone, so the sign plays no part and
    // halves round away from zero.
    if (fraction.size() > size_t(p.maxDecimals)) {
        roundUp = fraction[size_t(p.maxDecimals)] >= '5';
        fraction.resize(size_t(p.maxDecimals));
    }
    // A carry runs left through nines and across the point; when every digit is a nine, a '1' is
    // put in front and the whole part grows. Example: 9.996 with "0.0#" keeps "99", "999" becomes
    // "1000", whole "10", fraction "00", written "10.0".
    if (roundUp) {
        std::string all = whole + fraction;
        int i = int(all.size()) - 1;
        while (i >= 0 && all[size_t(i)] == '9') {
            all[size_t(i)] = '0';
            --i;
        }
        if (i >= 0)
            ++all[size_t(i)];
        else
            all.insert(all.begin(), '1');
        whole = all.substr(0, all.size() - fraction.size());
        fraction = all.substr(all.size() - fraction.size());
    }
    // Trailing zeros beyond the pattern's '0' places are dropped, then the fraction is padded to
    // them: 7.5 with "0.00" gives "7.50", 7 with "0.0#" gives "7.0".
    while (fraction.size() > size_t(p.minDecimals) && fraction.back() == '0')
        fraction.pop_back();
    while (fraction.size() < size_t(p.minDecimals))
        fraction += '0';

    // A value that rounds to all zeros loses its sign: -0.001 and -0.0 with "0.0" both give "0.0".
    const bool zero = whole.find_first_not_of('0') == std::string::npos
                      && fraction.find_first_not_of('0') == std::string::npos;
    QString text;
    if (negative && !zero)
        text += QLatin1Char('-');
    text += QString::fromLatin1(whole.data(), qsizetype(whole.size()));
    // With maxDecimals 0 the fraction is empty and no separator is written.
    if (!fraction.empty()) {
        text += locale.decimalPoint();
        text += QString::fromLatin1(fraction.data(), qsizetype(fraction.size()));
    }
    return text;
}

bool fits(double value, const QString &pattern, const QLocale &locale)
{
    const QString text = format(value, pattern, locale);
    // The length counts the sign and the separator: with "0.0###", -1234567.1234 is written in 13
    // characters and does not fit.
    return !text.isEmpty() && text.size() <= longestShown;
}

bool showable(double value, const QString &pattern, const QLocale &locale)
{
    if (!fits(value, pattern, locale))
        return false;
    // The written text is read back, so a nonzero value that rounds to zero fails: 0.00004 with
    // "0.0###" is written "0.0" and reads as 0.
    return value == 0.0 || toDouble(format(value, pattern, locale), locale) != 0.0;
}

bool showablePart(double value, const QString &pattern, const QLocale &locale)
{
    // -0.0 compares equal to 0.0, so it is no part either.
    return value != 0.0 && showable(value, pattern, locale);
}

bool showableParts(std::initializer_list<double> values, const QString &pattern,
                   const QLocale &locale)
{
    // Stops at the first value that fails; an empty list gives true.
    for (double value : values) {
        if (!showablePart(value, pattern, locale))
            return false;
    }
    return true;
}

QString general(double value, const QLocale &locale)
{
    if (!std::isfinite(value))
        return QString();
    // -0.0 compares equal here too, so it gives "0" with no sign.
    if (value == 0.0)
        return QStringLiteral("0");
    char buffer[64];
    // General form with precision 15 turns to exponent form for very large or small magnitudes,
    // 1e20 giving "1e+20"; the replace then touches only the mantissa's point.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      std::chars_format::general, 15);
    QString text = QString::fromLatin1(buffer, qsizetype(result.ptr - buffer));
    text.replace(QLatin1Char('.'), locale.decimalPoint());
    return text;
}

QString significant(double value, int digits, const QLocale &locale)
{
    if (!std::isfinite(value))
        return QString();
    if (value == 0.0)
        return QStringLiteral("0");
    // The power of ten of the leading digit: 17.4683 gives 1, 0.0412345 gives -2.
    const int magnitude = int(std::floor(std::log10(std::abs(value))));
    const auto written = [&](int places) {
        return format(value, QStringLiteral("0.") + QString(places, QLatin1Char('0')), locale);
    };
    // Places that leave `digits` significant digits, never below 0: 17.4683 with 3 digits gives 1
    // place and "17.5"; 1234.5 gives 0 places, the pattern "0.", and "1235".
    const int places = std::max(0, digits - 1 - magnitude);
    // Rounding up into the next power of ten (9.996 to 10.00) gives a digit
    // more than asked for: one place fewer.
    if (places > 0 && std::abs(toDouble(written(places), locale)) >= std::pow(10.0, magnitude + 1))
        return written(places - 1);
    return written(places);
}

QString reading(double value, const QString &pattern, const QLocale &locale)
{
    if (!std::isfinite(value))
        return QString();
    // Only the pattern's minimum decimals are used; the rest of the places come from
    // readingDigits.
    const int least = parsePattern(pattern).minDecimals;
    const auto written = [&](int places) {
        return format(value, QStringLiteral("0.") + QString(places, QLatin1Char('0')), locale);
    };
    if (value == 0.0)
        return written(least);
    const int magnitude = int(std::floor(std::log10(std::abs(value))));
    // Example: 0.01403 with "0.0" has magnitude -2, so places is max(1, 3 - 1 + 2) = 4 and the
    // text "0.0140"; 84.37 gives max(1, 1) = 1 and "84.4".
    int places = std::max(least, readingDigits - 1 - magnitude);
    // Rounding up into the next power of ten (0.09996 to 0.1000) gives a
    // digit more than asked for: one place fewer, where the pattern allows.
    if (places > least
        && std::abs(toDouble(written(places), locale)) >= std::pow(10.0, magnitude + 1))
        --places;
    const QString fixed = written(places);
    // Example: 1.4234e-14 needs 16 places, "0.0000000000000142", 18 characters, so the exponent
    // form follows.
    if (fixed.size() <= longestShown)
        return fixed;
    // Too long for a line: the digits in exponent form.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      std::chars_format::scientific, readingDigits - 1);
    QString text = QString::fromLatin1(buffer, qsizetype(result.ptr - buffer));
    text.replace(QLatin1Char('.'), locale.decimalPoint());
    return text;
}

QString resultText(const QStringList &lines)
{
    return lines.join(QLatin1Char('\n'));
}

QString withUnit(const QString &number, const QString &unit)
{
    return number + unitSpace + unit;
}

QString undefinedResult()
{
    return InputCheck::refusal(InputCheck::outOfRangeReason());
}

} // namespace NumberText
