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

QString seriesResonance(const QString &reText, const QString &fsText, const QString &qesText,
                        const QString &qmsText, const QLocale &locale)
{
    InputCheck::Reader in(locale);
    const double re = in.positive(reText, QStringLiteral("Re"));
    const double fs = in.positive(fsText, QStringLiteral("fs"));
    if (in.refused())
        return in.text();
    if (qesText.isEmpty() && qmsText.isEmpty())
        return laskeilman(reText, fsText, locale);
    if (qesText.isEmpty() || qmsText.isEmpty())
        return InputCheck::refusal(QStringLiteral("Anna sekä Qes että Qms, tai ei kumpaakaan."));
    const double qes = in.positive(qesText, QStringLiteral("Qes"));
    const double qms = in.positive(qmsText, QStringLiteral("Qms"));
    if (in.refused())
        return in.text();

    // 0.1592 stands for 1/(2π).
    const double cs = 0.1592 / (re * qes * fs) * 1000000;
    const double ls = 0.1592 * qes * re / fs * 1000;
    const double rs = re + qes * re / qms;
    if (!showable({cs, ls, rs}, locale))
        return NumberText::undefinedResult();
    return NumberText::resultText(
        {QStringLiteral("Sarjaresonanssipiiri"),
         QStringLiteral("C=") + formatted(cs, locale) + QStringLiteral(" uF"),
         QStringLiteral("L=") + formatted(ls, locale) + QStringLiteral(" mH"),
         QStringLiteral("Rc=") + formatted(rs, locale) + QStringLiteral(" ohm")});
}

QString laskeilman(const QString &reText, const QString &fsText, const QLocale &locale)
{
    const double fs = NumberText::toDouble(fsText, locale);
    if (fs == 0.0)
        return NumberText::undefinedResult();
    const double c0 = 0.03003 / fs * 1000000;
    if (!showable({c0}, locale))
        return NumberText::undefinedResult();
    const QString c0Text = formatted(c0, locale);
    // L0 is computed from C0 as shown, rounded to four decimals.
    const double c0Shown = NumberText::toDouble(c0Text, locale);
    if (c0Shown == 0.0)
        return NumberText::undefinedResult();
    // L0 tunes the circuit to fs: L0 = 1 / (4π²·C0·fs²), in millihenries.
    const double l0 = 1 / (4 * pi * pi * (c0Shown / 1000000) * fs * fs) * 1000;
    if (!showable({l0}, locale) || reText.trimmed().size() > NumberText::longestShown)
        return NumberText::undefinedResult();
    return NumberText::resultText(
        {QStringLiteral("Sarjaresonanssipiiri"),
         QStringLiteral("C=") + c0Text + QStringLiteral(" uF"),
         QStringLiteral("L=") + formatted(l0, locale) + QStringLiteral(" mH"),
         QStringLiteral("Rc=") + reText.trimmed() + QStringLiteral(" ohm")});
}

QString impedanceEqualisation(const QString &reText, const QString &leText, const QLocale &locale)
{
    InputCheck::Reader in(locale);
    const double re = in.positive(reText, QStringLiteral("Re"));
    const double le = in.positive(leText, QStringLiteral("Le"));
    if (in.refused())
        return in.text();
    const double rz = re * 1.25;
    const double cz = 1000 * le / (rz * rz);
    if (!showable({rz, cz}, locale)
        || NumberText::general(rz, locale).size() > NumberText::longestShown)
        return NumberText::undefinedResult();
    return NumberText::resultText(
        {QStringLiteral("Impedanssin tasaus"),
         QStringLiteral("C=") + formatted(cz, locale) + QStringLiteral(" uF"),
         QStringLiteral("Rc=") + NumberText::general(rz, locale) + QStringLiteral(" ohm")});
}

} // namespace Compensation
