// SPDX-License-Identifier: GPL-3.0-or-later
#include "enclosure/reflexbox.h"

#include "common/finite.h"
#include "common/inputcheck.h"
#include "common/numbertext.h"

#include <cmath>

namespace ReflexBox {

using BoxCalculation::Outcome;

namespace {

// Box loss, used only in the level function's coefficients.
constexpr double boxLoss = 7.0; // QL
constexpr double maxQts = 0.6;

} // namespace

Result calculate(const Input &input, const QLocale &locale)
{
    Result result;
    InputCheck::Reader in(locale);
    const double vas = in.positive(input.vas, QStringLiteral("Vas"));
    const double qts = in.positive(input.qts, QStringLiteral("Qts"));
    const double fs = in.positive(input.fs, QStringLiteral("fs"));
    const double dv = in.positive(input.dv, QStringLiteral("Dv"));
    // The power laws hold for drivers up to Qts 0.6; above it the printed
    // -3 dB frequency parts from the box's own response.
    if (qts > maxQts)
        in.refuse(
            InputCheck::atMostReason(QStringLiteral("Qts"), NumberText::general(maxQts, locale)));
    // refused() is asked only after all four inputs and the Qts limit have been checked.
    if (in.refused())
        return BoxCalculation::refused<Result>(in.text());

    const auto undefined = [] { return BoxCalculation::undefined<Result>(); };

    // A tiny Qts or Vas gives a box of "0.0" litres, and a tiny fs a tuning
    // of "0.0" Hz, both divided by below.
    const double vb = 20.0 * std::pow(qts, 3.3) * vas;
    result.Rvbtulos = NumberText::format(vb, NumberText::upToTwoPlaces, locale);
    const auto vbKept = BoxCalculation::keptNonZero(result.Rvbtulos, locale);
    if (!vbKept)
        return undefined();

    // fb and f3 use the kept, rounded Vb. Example: with fs 30, fb = 30 · (50/48.61)^0.31 ≈ 30.26
    // Hz and f3 = 30 · (50/48.61)^0.44 ≈ 30.37 Hz.
    const double fb = fs * std::pow(vas / *vbKept, 0.31);
    result.Rfbtulos = NumberText::format(fb, NumberText::upToTwoPlaces, locale);
    const auto fbKept = BoxCalculation::keptNonZero(result.Rfbtulos, locale);
    if (!fbKept)
        return undefined();

    const double f3 = fs * std::pow(vas / *vbKept, 0.44);
    // The port length comes from the typed Dv and the kept Vb and fb.
    const double lv = BoxCalculation::portLength(dv, *vbKept, *fbKept);
    if (!allFinite({f3, lv}))
        return undefined();
    // A port no longer than "0.0" cm: the tube is too narrow for the tuning.
    const QString lvText = NumberText::format(lv, NumberText::upToTwoPlaces, locale);
    if (!(NumberText::toDouble(lvText, locale) > 0.0))
        return BoxCalculation::refused<Result>(
            InputCheck::refusal(BoxCalculation::narrowPortReason()));
    // The unrounded values are checked here. Rf3tulos is set only once they pass.
    if (!BoxCalculation::showable({vb, fb, f3, lv}, locale))
        return undefined();
    result.Rf3tulos = NumberText::format(f3, NumberText::upToTwoPlaces, locale);
    result.Rlvtulos = lvText;

    result.outcome = Outcome::Computed;
    result.text = NumberText::resultText(
        QStringList{
            QStringLiteral("Kotelon litratilavuus(Vb): ") + result.Rvbtulos
                + QStringLiteral(" litraa"),
            QStringLiteral("Kotelon resonanssitaajuus(Fb): ") + result.Rfbtulos
                + QStringLiteral(" Hz"),
            QStringLiteral("-3 dB taajuus: ") + result.Rf3tulos + QStringLiteral(" Hz"),
            QStringLiteral("Refleksiputken pituus: ") + lvText + QStringLiteral(" cm"),
        }
        + BoxCalculation::portWarnings(dv, lv, *vbKept, locale));
    return result;
}

LevelFunction level(const QString &vasText, const QString &qtsText, const QString &fsText,
                    const QString &vbTulos, const QString &fbTulos, const QLocale &locale)
{
    const auto vas = NumberText::parse(vasText, locale);
    const auto qts = NumberText::parse(qtsText, locale);
    const auto fs = NumberText::parse(fsText, locale);
    const auto vb = BoxCalculation::keptNonZero(vbTulos, locale);
    const auto fb = BoxCalculation::keptNonZero(fbTulos, locale);
    // A text that does not parse, or a kept Vb or fb that is zero, gives an empty function. A zero
    // Qts or fs is refused as well, because both divide below.
    if (!vas || !qts || !fs || !vb || !fb || *qts == 0.0 || *fs == 0.0)
        return {};

    // h is the tuning ratio fb/fs and alpha the compliance ratio Vas/Vb; the four coefficients
    // depend only on these, Qts and the box loss.
    const double h = *fb / *fs;
    const double alpha = *vas / *vb;
    const double a0 = h * h;
    const double a1 = h / boxLoss + h * h / *qts;
    const double a2 = h / (boxLoss * *qts) + alpha + h * h + 1.0;
    const double a3 = h / boxLoss + 1.0 / *qts;
    const double fsValue = *fs;
    return [=](double f) {
        // u is the squared frequency ratio. Example: at f = fs, u = 1, so even = 1 - a2 + a0 and
        // odd = a3 - a1.
        const double u = (f / fsValue) * (f / fsValue);
        const double even = u * u - a2 * u + a0;
        const double odd = a3 * u - a1;
        const double p = (u * u * u * u) / (even * even + u * odd * odd);
        // The level is 10 times the natural logarithm of the power ratio p.
        return 10.0 * std::log(p);
    };
}

} // namespace ReflexBox
