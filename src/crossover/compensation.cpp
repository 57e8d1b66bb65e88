// SPDX-License-Identifier: GPL-3.0-or-later
#include "crossover/compensation.h"

#include "common/inputcheck.h"
#include "common/numbertext.h"
#include "common/pi.h"

#include <QStringList>
#include <cmath>

namespace Compensation {

namespace {

using Kovra::pi;

QString formatted(double value, const QLocale &locale)
{
    return NumberText::format(value, NumberText::upToFourPlaces, locale);
}

bool showable(std::initializer_list<double> values, const QLocale &locale)
{
    return NumberText::showableParts(values, NumberText::upToFourPlaces, locale);
}

} // namespace

namespace {

SeriesResonanceResult laskeilmanResult(const QString &reText, const QString &fsText,
                                       const QLocale &locale);

// The values of a result's lines as they are shown, read back by the
// number rules; std::nullopt for a line that shows no number.
std::optional<Response::SeriesResonance> shownSeries(const QString &c, const QString &l,
                                                     const QString &r, const QLocale &locale)
{
    // The shown texts are read back so that the values match the lines; C and L must be above zero
    // and Rc not negative, and µF and mH become farads and henries.
    const auto cs = NumberText::parse(c, locale);
    const auto ls = NumberText::parse(l, locale);
    const auto rs = NumberText::parse(r, locale);
    if (!cs || !ls || !rs || !(*cs > 0.0) || !(*ls > 0.0) || *rs < 0.0)
        return std::nullopt;
    return Response::SeriesResonance{*cs * 1e-6, *ls * 1e-3, *rs};
}

} // namespace

QString seriesResonance(const QString &reText, const QString &fsText, const QString &qesText,
                        const QString &qmsText, const QLocale &locale)
{
    return seriesResonanceResult(reText, fsText, qesText, qmsText, locale).text;
}

SeriesResonanceResult seriesResonanceResult(const QString &reText, const QString &fsText,
                                            const QString &qesText, const QString &qmsText,
                                            const QLocale &locale)
{
    // The Reader gathers refusals; Re and fs are checked first so that their refusal comes before
    // the Qes and Qms rule.
    InputCheck::Reader in(locale);
    const double re = in.positive(reText, QStringLiteral("Re"));
    const double fs = in.positive(fsText, QStringLiteral("fs"));
    if (in.refused())
        return {in.text(), std::nullopt};
    // With both Qes and Qms empty the circuit is computed from Re and fs alone; one without the
    // other is refused.
    if (qesText.isEmpty() && qmsText.isEmpty())
        return laskeilmanResult(reText, fsText, locale);
    if (qesText.isEmpty() || qmsText.isEmpty())
        return {InputCheck::refusal(QStringLiteral("Anna sekä Qes että Qms, tai ei kumpaakaan.")),
                std::nullopt};
    const double qes = in.positive(qesText, QStringLiteral("Qes"));
    const double qms = in.positive(qmsText, QStringLiteral("Qms"));
    if (in.refused())
        return {in.text(), std::nullopt};

    // 0.1592 stands for 1/(2π).
    const double cs = 0.1592 / (re * qes * fs) * 1000000;
    const double ls = 0.1592 * qes * re / fs * 1000;
    const double rs = re + qes * re / qms;
    // Each value must be nonzero, fit a line and not round to zero, or the whole result is
    // refused.
    if (!showable({cs, ls, rs}, locale))
        return {NumberText::undefinedResult(), std::nullopt};
    const QString c = formatted(cs, locale);
    const QString l = formatted(ls, locale);
    const QString r = formatted(rs, locale);
    return {NumberText::resultText({QStringLiteral("Sarjaresonanssipiiri"),
                                    QStringLiteral("C=") + c + QStringLiteral(" uF"),
                                    QStringLiteral("L=") + l + QStringLiteral(" mH"),
                                    QStringLiteral("Rc=") + r + QStringLiteral(" ohm")}),
            shownSeries(c, l, r, locale)};
}

QString laskeilman(const QString &reText, const QString &fsText, const QLocale &locale)
{
    return laskeilmanResult(reText, fsText, locale).text;
}

namespace {

SeriesResonanceResult laskeilmanResult(const QString &reText, const QString &fsText,
                                       const QLocale &locale)
{
    const double fs = NumberText::toDouble(fsText, locale);
    if (fs == 0.0)
        return {NumberText::undefinedResult(), std::nullopt};
    // Example: fs 40 gives C0 = 0.03003 / 40 × 10⁶ = 750.75 µF.
    const double c0 = 0.03003 / fs * 1000000;
    if (!showable({c0}, locale))
        return {NumberText::undefinedResult(), std::nullopt};
    const QString c0Text = formatted(c0, locale);
    // L0 is computed from C0 as shown, rounded to four decimals.
    const double c0Shown = NumberText::toDouble(c0Text, locale);
    if (c0Shown == 0.0)
        return {NumberText::undefinedResult(), std::nullopt};
    // L0 tunes the circuit to fs: L0 = 1 / (4π²·C0·fs²), in millihenries.
    const double l0 = 1 / (4 * pi * pi * (c0Shown / 1000000) * fs * fs) * 1000;
    // Rc is Re as typed, not written by format(), so its trimmed text must fit a line by itself.
    if (!showable({l0}, locale) || reText.trimmed().size() > NumberText::longestShown)
        return {NumberText::undefinedResult(), std::nullopt};
    const QString l0Text = formatted(l0, locale);
    return {NumberText::resultText(
                {QStringLiteral("Sarjaresonanssipiiri"),
                 QStringLiteral("C=") + c0Text + QStringLiteral(" uF"),
                 QStringLiteral("L=") + l0Text + QStringLiteral(" mH"),
                 QStringLiteral("Rc=") + reText.trimmed() + QStringLiteral(" ohm")}),
            shownSeries(c0Text, l0Text, reText.trimmed(), locale)};
}

} // namespace

QString impedanceEqualisation(const QString &reText, const QString &leText, const QLocale &locale)
{
    return equalisationResult(reText, leText, locale).text;
}

EqualisationResult equalisationResult(const QString &reText, const QString &leText,
                                      const QLocale &locale)
{
    InputCheck::Reader in(locale);
    const double re = in.positive(reText, QStringLiteral("Re"));
    const double le = in.positive(leText, QStringLiteral("Le"));
    if (in.refused())
        return {in.text(), std::nullopt};
    // Rc is 1.25 Re and C is 1000 × Le / Rc²: Re 6 and Le 0.5 give Rc 7.5 and C = 500 / 56.25 ≈
    // 8.8889 µF.
    const double rz = re * 1.25;
    const double cz = 1000 * le / (rz * rz);
    // Rc is written by general(), not by the pattern, so its length is checked separately.
    if (!showable({rz, cz}, locale)
        || NumberText::general(rz, locale).size() > NumberText::longestShown)
        return {NumberText::undefinedResult(), std::nullopt};
    const QString c = formatted(cz, locale);
    const QString r = NumberText::general(rz, locale);
    std::optional<Response::Equalisation> values;
    const auto cShown = NumberText::parse(c, locale);
    const auto rShown = NumberText::parse(r, locale);
    // Response values are given only when both shown texts read back as numbers, with C above zero
    // and Rc not negative.
    if (cShown && rShown && *cShown > 0.0 && *rShown >= 0.0)
        values = Response::Equalisation{*cShown * 1e-6, *rShown};
    return {NumberText::resultText({QStringLiteral("Impedanssin tasaus"),
                                    QStringLiteral("C=") + c + QStringLiteral(" uF"),
                                    QStringLiteral("Rc=") + r + QStringLiteral(" ohm")}),
            values};
}

} // namespace Compensation
