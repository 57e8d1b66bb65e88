// SPDX-License-Identifier: GPL-3.0-or-later
#include "enclosure/closedbox.h"

#include "common/finite.h"
#include "common/inputcheck.h"
#include "common/numbertext.h"

#include <cmath>

namespace ClosedBox {

using BoxCalculation::Outcome;

Result calculate(const Input &input, const QLocale &locale)
{
    Result result;
    InputCheck::Reader in(locale);
    const double vas = in.positive(input.vas, QStringLiteral("Vas"));
    const double qts = in.positive(input.qts, QStringLiteral("Qts"));
    const double fs = in.positive(input.fs, QStringLiteral("fs"));
    // The check below compares Qtc with the Qts just read and refuses with the typed Qts as the
    // bound; refused() then reports every refusal collected so far.
    const double qtc = in.positive(input.qtc, QStringLiteral("Qtot"));
    // The box stiffens the driver: its Q can only rise, and at Qtc = Qts the
    // box would be infinite.
    if (!(qtc > qts))
        in.refuse(InputCheck::aboveReason(QStringLiteral("Qtot"), input.qts));
    if (in.refused())
        return BoxCalculation::refused<Result>(in.text());

    const auto undefined = [] { return BoxCalculation::undefined<Result>(); };

    // Example with Vas = 50, Qts = 0.4, Qtc = 0.707 and fs = 40: r = 1.7675, alpha ≈ 2.1241, vb ≈
    // 23.54 l and fc ≈ 70.70 Hz.
    const double r = qtc / qts;
    const double alpha = r * r - 1.0; // Vas / Vb
    const double vb = vas / alpha;
    const double fc = fs * r;
    const QString vbText = NumberText::format(vb, NumberText::upToTwoPlaces, locale);
    result.Sfctulos = NumberText::format(fc, NumberText::upToTwoPlaces, locale);
    const auto fcKept = BoxCalculation::keptNonZero(result.Sfctulos, locale);
    // fc must also survive as the kept text, because the chart later divides by it.
    if (!allFinite({vb, fc}) || !fcKept)
        return undefined();

    // k is the ratio f3/fc for the given Qtc. At Qtc = 0.707, a ≈ 0.0006 and k ≈ 1.0002, so f3 ≈
    // 70.71 Hz, almost exactly fc.
    const double a = 1.0 / (qtc * qtc) - 2.0;
    const double k = std::sqrt((a + std::sqrt(a * a + 4.0)) / 2.0);
    // Uses the kept fc so that the shown f3 follows from the shown fc.
    const double f3 = k * *fcKept;
    if (!BoxCalculation::showable({vb, fc, f3}, locale))
        return undefined();
    result.Sf3tulos = NumberText::format(f3, NumberText::upToTwoPlaces, locale);

    result.outcome = Outcome::Computed;
    // vb is filled only here; a refused Result leaves it empty.
    result.vb = vbText;
    result.text = NumberText::resultText({
        QStringLiteral("Kotelon litratilavuus(Vb): ") + vbText + QStringLiteral(" litraa"),
        QStringLiteral("Kotelon resonanssitaajuus(Fb): ") + result.Sfctulos + QStringLiteral(" Hz"),
        QStringLiteral("-3 dB taajuus: ") + result.Sf3tulos + QStringLiteral(" Hz"),
    });
    return result;
}

// Reads fc from the kept Sfctulos text, so the curve matches the shown result rather than the
// unrounded value.
LevelFunction level(const QString &qtcText, const QString &fcTulos, const QLocale &locale)
{
    const auto qtc = NumberText::parse(qtcText, locale);
    const auto fc = BoxCalculation::keptNonZero(fcTulos, locale);
    if (!qtc || !fc)
        return {};
    const double fcp = *fc;
    const double q2 = *qtc * *qtc;
    return [fcp, q2](double f) {
        const double u = (f / fcp) * (f / fcp);
        // At f = fc, u = 1 and p = Qtc², so for Qtc = 0.707 the level is 10·ln 0.5 ≈ −6.93; well
        // above fc, p tends to 1 and the level to 0.
        const double p = u * u / ((u - 1.0) * (u - 1.0) + u / q2);
        return 10.0 * std::log(p);
    };
}

} // namespace ClosedBox
