// SPDX-License-Identifier: GPL-3.0-or-later
#include "formulas/active/aktiiviset.h"

#include "common/numbertext.h"

#include <cmath>

namespace Aktiiviset {

namespace {

// π is taken as 3.14 throughout.
constexpr double omegaPerHertz = 2 * 3.14;

// Any multiplier other than 1000000 is labelled nF.
QString unitText(qint32 multiplier)
{
    return multiplier == 1000000 ? QStringLiteral("uF") : QStringLiteral("nF");
}

// The coefficients a_k of the resistors R_k = a_k / (C·ω). Linkwitz-Riley
// 24 dB is two equal Butterworth 12 dB sections built from
// Ra = 1 / (C·1.414·2·3.14·f) and Rb = 2·Ra: its coefficients are multiples
// of Ra.
QList<double> coefficients(Routine routine)
{
    // These are relative values: Ra counts as 1 and Rb as 2. lines() later multiplies them by
    // 1/(C·1.414·2·3.14·f).
    const double ra = 1;
    const double rb = 2;
    switch (routine) {
    case Routine::Butterworth6: return {1};
    // For the Butterworth and Bessel routines, each high-pass coefficient is, to the digits shown,
    // the reciprocal of the low-pass one at the same place, for example 1/0.9076 ≈ 1.1017. The
    // Linkwitz-Riley high-pass instead swaps Ra and Rb.
    case Routine::Butterworth12Ali: return {1.414, 0.707};
    case Routine::Butterworth12Yli: return {0.707, 1.414};
    case Routine::Butterworth18Ali: return {2, 0.5, 1};
    case Routine::Butterworth18Yli: return {0.5, 2, 1};
    case Routine::Butterworth24Ali: return {1.0824, 0.9239, 2.613, 0.3827};
    case Routine::Butterworth24Yli: return {0.9239, 1.0824, 0.3827, 2.613};
    case Routine::Bessel12Ali: return {0.9076, 0.6809};
    case Routine::Bessel12Yli: return {1.1017, 1.4688};
    case Routine::Bessel18Ali: return {0.9548, 0.4998, 0.756};
    case Routine::Bessel18Yli: return {1.0474, 2.0008, 1.3228};
    case Routine::Bessel24Ali: return {0.7298, 0.6699, 1.0046, 0.3872};
    case Routine::Bessel24Yli: return {1.3701, 1.4929, 0.9952, 2.583};
    case Routine::LinkwitzRiley24Ali: return {rb, ra, rb, ra};
    case Routine::LinkwitzRiley24Yli: return {ra, rb, ra, rb};
    }
    // A value outside the enum gives no coefficients, so lines() then returns only a capacitor
    // line that names nothing.
    return {};
}

bool isLinkwitzRiley(Routine routine)
{
    return routine == Routine::LinkwitzRiley24Ali || routine == Routine::LinkwitzRiley24Yli;
}

// The Q of each two-pole section of a low-pass filter; none for the
// high-pass filters and the 6 dB filter, which keep all capacitors equal.
QList<double> lowPassQ(Routine routine)
{
    // Each Q pairs with coefficients 2k and 2k+1, so a routine has half as many Qs as
    // coefficients, rounded down. For example, the 18 dB filter has three coefficients and one Q.
    switch (routine) {
    case Routine::Butterworth12Ali: return {0.7071};
    case Routine::Butterworth18Ali: return {1.0};
    case Routine::Butterworth24Ali: return {0.5412, 1.3066};
    case Routine::Bessel12Ali: return {0.5774};
    case Routine::Bessel18Ali: return {0.6910};
    case Routine::Bessel24Ali: return {0.5219, 0.8055};
    case Routine::LinkwitzRiley24Ali: return {0.7071, 0.7071};
    default: return {};
    }
}

ComponentLines::Line resistorLine(const QStringList &names, double ohms)
{
    // Names are joined into the label, so {"R1","R2"} gives "R1=R2 = ". A scale of 1 shows the
    // ohms directly, with no unit and no typed text.
    return {names.join(QLatin1Char('=')) + QStringLiteral(" = "),
            names,
            ohms,
            1.0,
            NumberText::onePlace,
            QString(),
            QString()};
}

// A unity-gain low-pass section with equal capacitors has a Q of at most
// 0.5, so each two-pole low-pass section is built with equal resistors
// instead: the typed capacitor to ground and 4·Q² times it in the feedback
// path, R = s / (2·Q) / (C·ω), where s = √(a1·a2) is the section's frequency
// factor. The single pole of the 18 dB filter keeps R3 = a3 / (C·ω).
QList<ComponentLines::Line> lowPassLines(const QList<double> &a, const QList<double> &q,
                                         double unitOhms, double farads, qint32 multiplier,
                                         const QString &cText)
{
    QList<ComponentLines::Line> result;
    QList<ComponentLines::Line> computed;
    QStringList typed;
    // Section k uses R(2k+1) and R(2k+2), feedback C(2k+1) and grounded C(2k+2). Take Butterworth
    // 24 dB: in section 0, s = √(1.0824·0.9239) ≈ 1, so with Q 0.5412 the resistors are
    // 0.924·unitOhms and C1 is 1.17·C. In section 1, Q is 1.3066, which gives resistors of
    // 0.383·unitOhms and C3 of 6.83·C.
    for (qsizetype k = 0; k < q.size(); ++k) {
        const QString r1 = QStringLiteral("R%1").arg(2 * k + 1);
        const QString r2 = QStringLiteral("R%1").arg(2 * k + 2);
        // s is about 1 for every listed routine, so the resistor mostly depends on Q. For
        // Butterworth 12 dB, 1/(2·0.7071) gives 0.707·unitOhms.
        const double s = std::sqrt(a.at(2 * k) * a.at(2 * k + 1));
        result << resistorLine({r1, r2}, s / (2 * q.at(k)) * unitOhms);
        const QString feedback = QStringLiteral("C%1").arg(2 * k + 1);
        computed << ComponentLines::Line{feedback + QStringLiteral("= "),
                                         {feedback},
                                         4 * q.at(k) * q.at(k) * farads,
                                         double(multiplier),
                                         NumberText::upToTwoPlaces,
                                         unitText(multiplier),
                                         QString()};
        typed << QStringLiteral("C%1").arg(2 * k + 2);
    }
    // Only the 18 dB routines have an odd count. For Bessel18Ali, R3 = 0.756·unitOhms and C3 is
    // the typed capacitor.
    if (a.size() % 2 == 1) {
        const QString name = QStringLiteral("R%1").arg(a.size());
        result << resistorLine({name}, a.last() * unitOhms);
        typed << QStringLiteral("C%1").arg(a.size());
    }
    // The order is resistors, then the computed feedback capacitors, then one typed line. For 24
    // dB that is "R1=R2", "R3=R4", "C1=", "C3=", "C2=C4=", and for 18 dB it is "R1=R2", "R3",
    // "C1=", "C2=C3=".
    result << computed;
    // The typed line shows cText as it was typed, while its value in farads still feeds the
    // showable check and the component maps.
    result << ComponentLines::Line{typed.join(QLatin1Char('=')) + QStringLiteral("= "),
                                   typed,
                                   farads,
                                   double(multiplier),
                                   QString(),
                                   unitText(multiplier),
                                   cText};
    return result;
}

} // namespace

std::optional<QList<ComponentLines::Line>> lines(Routine routine, const QString &fText,
                                                 const QString &cText, qint32 multiplier,
                                                 const QLocale &locale)
{
    const double f = NumberText::toDouble(fText, locale);
    const double c = NumberText::toDouble(cText, locale);
    // Each of these three is a divisor below, so a zero one gives nullopt before any division
    // happens.
    if (f == 0.0 || c == 0.0 || multiplier == 0)
        return std::nullopt;
    // For example, "10" with multiplier 1000000000 gives 1e-8 F.
    const double farads = c / multiplier;
    const QList<double> a = coefficients(routine);
    const QList<double> q = lowPassQ(routine);
    if (!q.isEmpty()) {
        // For example, at 1000 Hz and 10 nF, C·ω = 6.28e-5, so unitOhms ≈ 15924 Ω. The
        // Linkwitz-Riley unit is Ra = 1/(1e-8·1000·1.414·6.28) ≈ 11261 Ω.
        const double unitOhms = isLinkwitzRiley(routine) ? 1 / (farads * (f * (1.414 * 2 * 3.14)))
                                                         : 1 / (farads * (f * omegaPerHertz));
        return lowPassLines(a, q, unitOhms, farads, multiplier, cText);
    }
    QList<ComponentLines::Line> result;
    QStringList capacitors;
    // On this path every capacitor is the typed one and each R(i+1) comes from coefficient i
    // alone. For Butterworth12Yli at 1000 Hz and 10 nF, R1 = 0.707/6.28e-5 ≈ 11258 Ω and R2 ≈
    // 22516 Ω.
    for (qsizetype i = 0; i < a.size(); ++i) {
        const double r = isLinkwitzRiley(routine)
                             ? a.at(i) * (1 / (farads * (f * (1.414 * 2 * 3.14))))
                             : a.at(i) / (farads * (f * omegaPerHertz));
        result << resistorLine({QStringLiteral("R%1").arg(i + 1)}, r);
        capacitors << QStringLiteral("C%1").arg(i + 1);
    }
    result << ComponentLines::Line{capacitors.join(QLatin1Char('=')) + QStringLiteral("= "),
                                   capacitors,
                                   farads,
                                   double(multiplier),
                                   QString(),
                                   unitText(multiplier),
                                   cText};
    return result;
}

QStringList warnings(const QList<ComponentLines::Line> &lines)
{
    // An op-amp drives a kilohm or more; above a megohm the resistors'
    // noise and the op-amp's input current take over. R is 1/(2πfC) times a
    // constant, so a smaller C raises it and a larger one lowers it.
    QStringList low;
    QStringList high;
    for (const ComponentLines::Line &line : lines) {
        // Only lines whose first name starts with R are checked, so capacitor lines are skipped.
        if (line.names.isEmpty() || !line.names.first().startsWith(QLatin1Char('R')))
            continue;
        // A value of exactly 1e3 or 1e6, a zero and a NaN all fail both tests and give no warning.
        if (line.value > 0.0 && line.value < 1e3)
            low += line.names;
        else if (line.value > 1e6)
            high += line.names;
    }
    // Two lines each, so that the result's narrow column takes them whole.
    QStringList result;
    if (!low.isEmpty())
        result << QStringLiteral("Huom: %1 alle 1 kΩ\n– valitse pienempi C.")
                      .arg(low.join(QStringLiteral(", ")));
    if (!high.isEmpty())
        result << QStringLiteral("Huom: %1 yli 1 MΩ\n– valitse suurempi C.")
                      .arg(high.join(QStringLiteral(", ")));
    return result;
}

QString result(Routine routine, const QString &f, const QString &c, qint32 multiplier,
               const QLocale &locale)
{
    const std::optional<QList<ComponentLines::Line>> l = lines(routine, f, c, multiplier, locale);
    // nullopt covers only the zero inputs. ComponentLines::text can still give the undefined
    // result for a value that cannot be shown.
    return l ? ComponentLines::text(*l, locale) : NumberText::undefinedResult();
}

QString butterworth6(const QString &f, const QString &c, qint32 multiplier, const QLocale &locale)
{
    // Each of these wrappers passes its routine to result() unchanged.
    return result(Routine::Butterworth6, f, c, multiplier, locale);
}

QString butterworth12Ali(const QString &f, const QString &c, qint32 multiplier,
                         const QLocale &locale)
{
    return result(Routine::Butterworth12Ali, f, c, multiplier, locale);
}

QString butterworth12Yli(const QString &f, const QString &c, qint32 multiplier,
                         const QLocale &locale)
{
    return result(Routine::Butterworth12Yli, f, c, multiplier, locale);
}

QString butterworth18Ali(const QString &f, const QString &c, qint32 multiplier,
                         const QLocale &locale)
{
    return result(Routine::Butterworth18Ali, f, c, multiplier, locale);
}

QString butterworth18Yli(const QString &f, const QString &c, qint32 multiplier,
                         const QLocale &locale)
{
    return result(Routine::Butterworth18Yli, f, c, multiplier, locale);
}

QString butterworth24Ali(const QString &f, const QString &c, qint32 multiplier,
                         const QLocale &locale)
{
    return result(Routine::Butterworth24Ali, f, c, multiplier, locale);
}

QString butterworth24Yli(const QString &f, const QString &c, qint32 multiplier,
                         const QLocale &locale)
{
    return result(Routine::Butterworth24Yli, f, c, multiplier, locale);
}

QString bessel12Ali(const QString &f, const QString &c, qint32 multiplier, const QLocale &locale)
{
    return result(Routine::Bessel12Ali, f, c, multiplier, locale);
}

QString bessel12Yli(const QString &f, const QString &c, qint32 multiplier, const QLocale &locale)
{
    return result(Routine::Bessel12Yli, f, c, multiplier, locale);
}

QString bessel18Ali(const QString &f, const QString &c, qint32 multiplier, const QLocale &locale)
{
    return result(Routine::Bessel18Ali, f, c, multiplier, locale);
}

QString bessel18Yli(const QString &f, const QString &c, qint32 multiplier, const QLocale &locale)
{
    return result(Routine::Bessel18Yli, f, c, multiplier, locale);
}

QString bessel24Ali(const QString &f, const QString &c, qint32 multiplier, const QLocale &locale)
{
    return result(Routine::Bessel24Ali, f, c, multiplier, locale);
}

QString bessel24Yli(const QString &f, const QString &c, qint32 multiplier, const QLocale &locale)
{
    return result(Routine::Bessel24Yli, f, c, multiplier, locale);
}

QString linkwitzRiley24Ali(const QString &f, const QString &c, qint32 multiplier,
                           const QLocale &locale)
{
    return result(Routine::LinkwitzRiley24Ali, f, c, multiplier, locale);
}

QString linkwitzRiley24Yli(const QString &f, const QString &c, qint32 multiplier,
                           const QLocale &locale)
{
    return result(Routine::LinkwitzRiley24Yli, f, c, multiplier, locale);
}

} // namespace Aktiiviset
