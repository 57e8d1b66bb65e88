// SPDX-License-Identifier: GPL-3.0-or-later
#include "response/responsedesign.h"

#include "common/numbertext.h"
#include "common/pi.h"

#include <QStringList>
#include <cmath>

namespace Response {

namespace {

// Turns the driver's resonance frequency into an angular frequency in the formulas below.
constexpr double twoPi = 2.0 * Kovra::pi;

// A driver value the compensation panel could show: above zero, and neither
// so large nor so small that its curves would be made of unshowable numbers.
std::optional<double> positive(const QString &text, const QLocale &locale)
{
    const std::optional<double> value = NumberText::parse(text, locale);
    // Zero and negative values are rejected, as is any value NumberText would not show to four
    // places.
    if (!value || *value <= 0.0
        || !NumberText::showable(*value, NumberText::upToFourPlaces, locale))
        return std::nullopt;
    return value;
}

// The number between `prefix` and `suffix` of a result line.
std::optional<double> shownValue(const QString &line, const QString &prefix, const QString &suffix,
                                 const QLocale &locale)
{
    // There must be at least one character between prefix and suffix, so that "C= uF" is not read
    // as an empty number.
    if (!line.startsWith(prefix) || !line.endsWith(suffix)
        || line.size() <= prefix.size() + suffix.size())
        return std::nullopt;
    const QString number = line.mid(prefix.size(), line.size() - prefix.size() - suffix.size());
    const std::optional<double> value = NumberText::parse(number, locale);
    // Zero is accepted here; each caller decides whether a zero part is allowed.
    if (!value || !std::isfinite(*value) || *value < 0.0)
        return std::nullopt;
    return value;
}

} // namespace

std::optional<Crossover> crossover(const SelectionTable::Selection &selection,
                                   const QString &frequency, const QString &second,
                                   qint32 unitMultiplier, const QLocale &locale)
{
    using SelectionTable::Rounding;
    // Both value maps are computed even when there is no result text; in that case they are simply
    // discarded.
    const std::optional<QString> text = SelectionTable::compute(selection, frequency, second,
                                                                unitMultiplier, locale);
    const auto shown = SelectionTable::componentValues(selection, frequency, second, unitMultiplier,
                                                       locale, Rounding::AsShown);
    const auto exact = SelectionTable::componentValues(selection, frequency, second, unitMultiplier,
                                                       locale, Rounding::Exact);
    if (!text)
        return std::nullopt;
    // A value map that cannot be computed becomes empty, so a crossover with result text is still
    // returned.
    return Crossover{selection,
                     frequency,
                     second,
                     unitMultiplier,
                     *text,
                     shown.value_or(QMap<QString, double>()),
                     exact.value_or(QMap<QString, double>())};
}

double DriverModel::res() const
{
    // The resistance of the electrical analogue of the driver's mechanical resonance. For example,
    // re = 6 Ω, qms = 3 and qes = 0.5 give 36 Ω.
    return re * qms / qes;
}

double DriverModel::lces() const
{
    // With re = 6 Ω, fs = 50 Hz and qes = 0.5: 6 / (2π·50·0.5) ≈ 0.0382 H. Together with cmes this
    // resonates at fs.
    return re / (twoPi * fs * qes);
}

double DriverModel::cmes() const
{
    // With the same numbers: 0.5 / (2π·50·6) ≈ 265 µF, and 1 / (2π·√(0.0382 · 0.000265)) ≈ 50 Hz,
    // which is fs again.
    return qes / (twoPi * fs * re);
}

std::optional<DriverModel> driverModel(const DriverTexts &texts, const QLocale &locale)
{
    std::optional<double> re = positive(texts.resarja, locale);
    // The re text is a fallback only when resarja is left empty; a resarja that is typed but not
    // valid fails the whole model.
    if (!re && texts.resarja.isEmpty())
        re = positive(texts.re, locale);
    if (!re)
        return std::nullopt;
    DriverModel model;
    model.re = *re;
    // Typing any one of fs, qes or qms asks for the resonance, and then all three must be valid.
    const bool resonance = !texts.fs.isEmpty() || !texts.qes.isEmpty() || !texts.qms.isEmpty();
    if (resonance) {
        const std::optional<double> fs = positive(texts.fs, locale);
        const std::optional<double> qes = positive(texts.qes, locale);
        const std::optional<double> qms = positive(texts.qms, locale);
        if (!fs || !qes || !qms)
            return std::nullopt;
        model.fs = *fs;
        model.qes = *qes;
        model.qms = *qms;
    }
    if (!texts.le.isEmpty()) {
        const std::optional<double> typed = NumberText::parse(texts.le, locale);
        if (!typed || *typed < 0.0
            || !NumberText::showable(*typed, NumberText::upToFourPlaces, locale))
            return std::nullopt;
        // Typed in millihenries, stored in henries. Zero is accepted, unlike the other values.
        model.le = *typed / 1000.0;
    } else if (!resonance) {
        return std::nullopt;
    }
    return model;
}

std::optional<SeriesResonance> seriesResonanceShown(const QString &resultText,
                                                    const QLocale &locale)
{
    const QStringList lines = resultText.split(QLatin1Char('\n'));
    // The text must be exactly the title and three value lines. Any other layout gives no circuit.
    if (lines.size() != 4 || lines[0] != QLatin1String("Sarjaresonanssipiiri"))
        return std::nullopt;
    const auto c = shownValue(lines[1], QStringLiteral("C="), QStringLiteral(" uF"), locale);
    const auto l = shownValue(lines[2], QStringLiteral("L="), QStringLiteral(" mH"), locale);
    const auto r = shownValue(lines[3], QStringLiteral("Rc="), QStringLiteral(" ohm"), locale);
    // The resistance may be zero, but the capacitance and the inductance may not.
    if (!c || !l || !r || *c <= 0.0 || *l <= 0.0)
        return std::nullopt;
    // Converted from the shown units to farads and henries.
    return SeriesResonance{*c * 1e-6, *l * 1e-3, *r};
}

std::optional<Equalisation> equalisationShown(const QString &resultText, const QLocale &locale)
{
    const QStringList lines = resultText.split(QLatin1Char('\n'));
    // The text must be exactly the title and two value lines; only the capacitance must be above
    // zero.
    if (lines.size() != 3 || lines[0] != QLatin1String("Impedanssin tasaus"))
        return std::nullopt;
    const auto c = shownValue(lines[1], QStringLiteral("C="), QStringLiteral(" uF"), locale);
    const auto r = shownValue(lines[2], QStringLiteral("Rc="), QStringLiteral(" ohm"), locale);
    if (!c || !r || *c <= 0.0)
        return std::nullopt;
    return Equalisation{*c * 1e-6, *r};
}

} // namespace Response
