// SPDX-License-Identifier: GPL-3.0-or-later
#include "enclosure/bandpassbox.h"

#include "common/finite.h"
#include "common/inputcheck.h"
#include "common/numbertext.h"

#include <cmath>

namespace BandpassBox {

using BoxCalculation::Outcome;

namespace {

// Used only by level(), where it divides the leakage terms in re2, im1 and im3; at 10000 those
// terms stay small next to the others.
constexpr double portLeakage = 10000.0; // QL of the ported chamber

} // namespace

// Exact comparisons are intended: a parsed S matches only when it equals one of the three
// literals, and any other number, such as 0.65, gets 0, which calculate() takes to mean that S is
// not one of the listed factors.
double factorB(double s)
{
    if (s == 0.7)
        return 0.7206;
    if (s == 0.6)
        return 0.956;
    if (s == 0.5)
        return 1.2712;
    return 0.0;
}

// Every input is read through the Reader before refused() is checked once, so the values below are
// used only when no refusal was recorded.
Result calculate(const Input &input, const QLocale &locale)
{
    Result result;
    InputCheck::Reader in(locale);
    const double vas = in.positive(input.vas, QStringLiteral("Vas"));
    const double qts = in.positive(input.qts, QStringLiteral("Qts"));
    const double fs = in.positive(input.fs, QStringLiteral("fs"));
    const double fl = in.positive(input.fl, QStringLiteral("fl"));
    const double dv = in.positive(input.dv, QStringLiteral("Dv"));
    // S comes from an editable list; the constant b is known for the three
    // listed factors only.
    const std::optional<double> s = NumberText::parse(input.s, locale);
    // Three cases: a text that is not a number is named as such; an empty box, or a number with no
    // known b, asks the user to pick from the list.
    if (!s && !input.s.isEmpty())
        in.refuse(InputCheck::notNumberReason(QStringLiteral("S"), input.s, locale));
    else if (!s || factorB(*s) == 0.0)
        in.refuse(QStringLiteral("Valitse kenttään S arvo listasta."));
    if (in.refused())
        return BoxCalculation::refused<Result>(in.text());

    const auto undefined = [] { return BoxCalculation::undefined<Result>(); };

    // Worked example with S = 0.7, Qts = 0.4, fs = 40, fl = 30 and Vas = 50: b = 0.7206, x = 0.3,
    // fh = 40·1.0206/0.4 = 102.06 Hz, qbp = √(1.0206·0.3) ≈ 0.5533, fb ≈ 55.33 Hz and vf =
    // 0.56²·50 = 15.68 l.
    const double b = factorB(*s);
    const double x = fl * qts / fs;
    const double fh = fs * (b + x) / qts;
    const double qbp = std::sqrt((b + x) * x);
    const double fb = fs * qbp / qts;
    const double vf = (2.0 * *s * qts) * (2.0 * *s * qts) * vas;
    const double ratio = qbp / qts;
    // Qbp must exceed Qts for a chamber of positive volume; a low fl keeps it
    // below.
    const double vrDenominator = ratio * ratio - 1.0;
    // Written as !(… > 0) so that a NaN is refused too. With the example's Qts and fs, fl = 10
    // gives x = 0.1 and qbp ≈ 0.286, which is below Qts = 0.4, so the result is refused.
    if (!(vrDenominator > 0.0))
        return BoxCalculation::refused<Result>(
            InputCheck::refusal(QStringLiteral("fl on liian matala: anna suurempi fl.")));
    // With the example, ratio ≈ 1.3834 and the denominator ≈ 0.9137, so vr ≈ 54.72 l.
    const double vr = vas / vrDenominator;

    // Each result is formatted first and then read back, so the later steps compute with the
    // rounded numbers the user sees.
    result.bfbtulos = NumberText::format(fb, NumberText::upToTwoPlaces, locale);
    result.bvftulos = NumberText::format(vf, NumberText::upToTwoPlaces, locale);
    result.bvrtulos = NumberText::format(vr, NumberText::upToTwoPlaces, locale);
    const auto fbKept = BoxCalculation::keptNonZero(result.bfbtulos, locale);
    const auto vfKept = BoxCalculation::keptNonZero(result.bvftulos, locale);
    const auto vrKept = BoxCalculation::keptNonZero(result.bvrtulos, locale);
    // A value that is not finite, or that rounds to zero, ends in the undefined refusal; that
    // returns a fresh Result, so the texts formatted above are not kept.
    if (!fbKept || !vfKept || !vrKept)
        return undefined();

    // Uses the kept (rounded) Vf and Fb, so the port length agrees with the numbers shown on the
    // result lines.
    const double lv = BoxCalculation::portLength(dv, *vfKept, *fbKept);
    if (!allFinite({fh, lv}))
        return undefined();
    const QString lvText = NumberText::format(lv, NumberText::upToTwoPlaces, locale);
    // The length is judged as it will be shown: a negative length, or one that rounds to "0.0", is
    // a port too narrow for the tuning.
    if (!(NumberText::toDouble(lvText, locale) > 0.0))
        return BoxCalculation::refused<Result>(
            InputCheck::refusal(BoxCalculation::narrowPortReason()));

    if (!BoxCalculation::showable({vf, vr, fb, fh, lv}, locale))
        return undefined();

    // The only place where the outcome becomes Computed; every earlier return leaves it Refused.
    result.outcome = Outcome::Computed;
    result.text = NumberText::resultText(
        QStringList{
            QStringLiteral("Refleksikotelon tilavuus(Vf): ") + result.bvftulos
                + QStringLiteral(" litraa"),
            QStringLiteral("Suljetun kotelon tilavuus(Vr): ") + result.bvrtulos
                + QStringLiteral(" litraa"),
            QStringLiteral("Refleksikotelon resonanssitaajuus(Fb): ") + result.bfbtulos
                + QStringLiteral(" Hz"),
            QStringLiteral("ylempi -3 dB taajuus: ")
                + NumberText::format(fh, NumberText::upToTwoPlaces, locale) + QStringLiteral(" Hz"),
            QStringLiteral("Refleksiputken pituus: ") + lvText + QStringLiteral(" cm"),
        }
        + BoxCalculation::portWarnings(dv, lv, *vfKept, locale));
    return result;
}

// Works from the kept result texts rather than recomputing them, so the curve matches the shown
// Fb, Vr and Vf; Qts must be nonzero because it is a divisor below.
LevelFunction level(const QString &vasText, const QString &qtsText, const QString &fsText,
                    const QString &fbTulos, const QString &vrTulos, const QString &vfTulos,
                    const QLocale &locale)
{
    const auto vas = NumberText::parse(vasText, locale);
    const auto qts = NumberText::parse(qtsText, locale);
    const auto fs = NumberText::parse(fsText, locale);
    const auto fb = BoxCalculation::keptNonZero(fbTulos, locale);
    const auto vr = BoxCalculation::keptNonZero(vrTulos, locale);
    const auto vf = BoxCalculation::keptNonZero(vfTulos, locale);
    if (!vas || !qts || !fs || !fb || !vr || !vf || *qts == 0.0)
        return {};

    const double alphaR = *vas / *vr;
    const double alphaF = *vas / *vf;
    const double s = *fs;
    const double q = *qts;
    const double b = *fb;
    // D(j 2 pi f) / ((2 pi)^4 Fb'^2) = re + j im, in hertz.
    const double re0 = s * s * (1.0 + alphaR);
    const double re2 = 1.0 + s / (portLeakage * q * b)
                       + (s / b) * (s / b) * (1.0 + alphaR + alphaF);
    const double im1 = s * (1.0 / q + (s / b) * (1.0 + alphaR) / portLeakage);
    const double im3 = (s / (q * b) + 1.0 / portLeakage) / b;
    // Captures by value, so the function stays usable after the texts it was built from are gone.
    return [=](double f) {
        const double f2 = f * f;
        const double re = re0 + f2 * f2 / (b * b) - f2 * re2;
        const double im = f * im1 - f2 * f * im3;
        // The magnitude is f²/|D|. Twenty times the natural log of that amplitude gives the level
        // in units of 10·ln(power ratio); where |D| is zero the level is not finite, and the chart
        // leaves that segment out.
        const double m = f2 / std::sqrt(re * re + im * im);
        return 20.0 * std::log(m);
    };
}

} // namespace BandpassBox
