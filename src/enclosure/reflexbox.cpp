#include "enclosure/reflexbox.h"

#include "common/numbertext.h"

#include <cmath>

namespace ReflexBox {

using BoxCalculation::Outcome;

namespace {

constexpr double boxLoss = 7.0; // QL

// Port length in cm for a tube of inner diameter dv cm tuning vb litres to fb Hz.
double portLength(double dv, double vb, double fb)
{
    return 23562.5 * dv * dv / (vb * fb * fb) - 0.732 * dv;
}

} // namespace

Result calculate(const Input &input, const QLocale &locale)
{
    Result result;
    const auto vas = NumberText::parse(input.vas, locale);
    const auto qts = NumberText::parse(input.qts, locale);
    const auto fs = NumberText::parse(input.fs, locale);
    const auto dv = NumberText::parse(input.dv, locale);
    if (!vas || !qts || !fs || !dv)
        return result;

    const auto undefined = [] { return BoxCalculation::undefined<Result>(); };

    // A negative Qts has no real power 3.3; Qts = 0 or Vas = 0 give a box of
    // "0.0" litres, and fs = 0 a tuning of "0.0" Hz, both divided by below.
    const double vb = 20.0 * std::pow(*qts, 3.3) * *vas;
    result.Rvbtulos = NumberText::format(vb, QStringLiteral("0.0#"), locale);
    const auto vbKept = BoxCalculation::keptNonZero(result.Rvbtulos, locale);
    if (!vbKept)
        return undefined();

    const double fb = *fs * std::pow(*vas / *vbKept, 0.31);
    result.Rfbtulos = NumberText::format(fb, QStringLiteral("0.0#"), locale);
    const auto fbKept = BoxCalculation::keptNonZero(result.Rfbtulos, locale);
    if (!fbKept)
        return undefined();

    const double f3 = *fs * std::pow(*vas / *vbKept, 0.44);
    const double lv = portLength(*dv, *vbKept, *fbKept);
    if (!BoxCalculation::allFinite({ f3, lv }))
        return undefined();
    result.Rf3tulos = NumberText::format(f3, QStringLiteral("0.0#"), locale);

    result.outcome = Outcome::Computed;
    result.text = NumberText::resultText({
        QStringLiteral("Kotelon litratilavuus(Vb): ") + result.Rvbtulos + QStringLiteral(" litraa"),
        QStringLiteral("Kotelon resonanssitaajuus(Fb): ") + result.Rfbtulos + QStringLiteral(" Hz"),
        QStringLiteral("-3 dB taajuus: ") + result.Rf3tulos + QStringLiteral(" Hz"),
        QStringLiteral("Refleksiputken pituus: ")
            + NumberText::format(lv, QStringLiteral("0.0#"), locale) + QStringLiteral(" cm"),
    });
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
    if (!vas || !qts || !fs || !vb || !fb || *qts == 0.0 || *fs == 0.0)
        return {};

    const double h = *fb / *fs;
    const double alpha = *vas / *vb;
    const double a0 = h * h;
    const double a1 = h / boxLoss + h * h / *qts;
    const double a2 = h / (boxLoss * *qts) + alpha + h * h + 1.0;
    const double a3 = h / boxLoss + 1.0 / *qts;
    const double fsValue = *fs;
    return [=](double f) {
        const double u = (f / fsValue) * (f / fsValue);
        const double even = u * u - a2 * u + a0;
        const double odd = a3 * u - a1;
        const double p = (u * u * u * u) / (even * even + u * odd * odd);
        return 10.0 * std::log(p);
    };
}

} // namespace ReflexBox
