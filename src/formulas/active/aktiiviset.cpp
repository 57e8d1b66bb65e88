#include "formulas/active/aktiiviset.h"

#include "common/numbertext.h"

#include <QList>
#include <QStringList>
#include <cmath>

namespace Aktiiviset {

namespace {

// π is taken as 3.14 throughout.
constexpr double omegaPerHertz = 2 * 3.14;

QString unitText(qint32 multiplier)
{
    return multiplier == 1000000 ? QStringLiteral("uF") : QStringLiteral("nF");
}

// The result text from the resistor values: "R1 = " ... then the capacitor
// line, whose label names every capacitor of the filter ("C1=C2= ").
QString text(const QList<double> &resistors, const QString &fText, const QString &cText,
             qint32 multiplier, const QLocale &locale)
{
    const double f = NumberText::toDouble(fText, locale);
    const double c = NumberText::toDouble(cText, locale);
    if (f == 0.0 || c == 0.0 || multiplier == 0)
        return NumberText::undefinedResult();

    QStringList lines;
    QString capacitors;
    for (qsizetype i = 0; i < resistors.size(); ++i) {
        if (!std::isfinite(resistors.at(i)))
            return NumberText::undefinedResult();
        lines << QStringLiteral("R%1 = ").arg(i + 1)
                     + NumberText::format(resistors.at(i), QStringLiteral("0.0"), locale);
        capacitors += QStringLiteral("C%1=").arg(i + 1);
    }
    lines << capacitors + QLatin1Char(' ') + cText + unitText(multiplier);
    return NumberText::resultText(lines);
}

// Resistors a_k / (C·ω) with C in farads and ω = 2·3.14·f.
QString filter(const QString &fText, const QString &cText, qint32 multiplier,
               const QLocale &locale, const QList<double> &coefficients)
{
    const double f = NumberText::toDouble(fText, locale);
    const double c = NumberText::toDouble(cText, locale);
    QList<double> resistors;
    for (double a : coefficients)
        resistors << a / ((c / multiplier) * (f * omegaPerHertz));
    return text(resistors, fText, cText, multiplier, locale);
}

// Linkwitz-Riley 24 dB: two equal Butterworth 12 dB sections, built from
// Ra = 1 / (C·1.414·2·3.14·f) and Rb = 2·Ra.
QList<double> linkwitzRileyBase(const QString &fText, const QString &cText, qint32 multiplier,
                                const QLocale &locale)
{
    const double f = NumberText::toDouble(fText, locale);
    const double c = NumberText::toDouble(cText, locale);
    const double ra = 1 / ((c / multiplier) * (f * (1.414 * 2 * 3.14)));
    const double rb = ra * 2;
    return {ra, rb};
}

} // namespace

QString butterworth6(const QString &f, const QString &c, qint32 multiplier, const QLocale &locale)
{
    return filter(f, c, multiplier, locale, {1});
}

QString butterworth12Ali(const QString &f, const QString &c, qint32 multiplier,
                         const QLocale &locale)
{
    return filter(f, c, multiplier, locale, {1.414, 0.707});
}

QString butterworth12Yli(const QString &f, const QString &c, qint32 multiplier,
                         const QLocale &locale)
{
    return filter(f, c, multiplier, locale, {0.707, 1.414});
}

QString butterworth18Ali(const QString &f, const QString &c, qint32 multiplier,
                         const QLocale &locale)
{
    return filter(f, c, multiplier, locale, {2, 0.5, 1});
}

QString butterworth18Yli(const QString &f, const QString &c, qint32 multiplier,
                         const QLocale &locale)
{
    return filter(f, c, multiplier, locale, {0.5, 2, 1});
}

QString butterworth24Ali(const QString &f, const QString &c, qint32 multiplier,
                         const QLocale &locale)
{
    return filter(f, c, multiplier, locale, {1.0824, 0.9239, 2.613, 0.3827});
}

QString butterworth24Yli(const QString &f, const QString &c, qint32 multiplier,
                         const QLocale &locale)
{
    return filter(f, c, multiplier, locale, {0.9239, 1.0824, 0.3827, 2.613});
}

QString bessel12Ali(const QString &f, const QString &c, qint32 multiplier, const QLocale &locale)
{
    return filter(f, c, multiplier, locale, {0.9076, 0.6809});
}

QString bessel12Yli(const QString &f, const QString &c, qint32 multiplier, const QLocale &locale)
{
    return filter(f, c, multiplier, locale, {1.1017, 1.4688});
}

QString bessel18Ali(const QString &f, const QString &c, qint32 multiplier, const QLocale &locale)
{
    return filter(f, c, multiplier, locale, {0.9548, 0.4998, 0.756});
}

QString bessel18Yli(const QString &f, const QString &c, qint32 multiplier, const QLocale &locale)
{
    return filter(f, c, multiplier, locale, {1.0474, 2.0008, 1.3228});
}

QString bessel24Ali(const QString &f, const QString &c, qint32 multiplier, const QLocale &locale)
{
    return filter(f, c, multiplier, locale, {0.7298, 0.6699, 1.0046, 0.3872});
}

QString bessel24Yli(const QString &f, const QString &c, qint32 multiplier, const QLocale &locale)
{
    return filter(f, c, multiplier, locale, {1.3701, 1.4929, 0.9952, 2.583});
}

QString linkwitzRiley24Ali(const QString &f, const QString &c, qint32 multiplier,
                           const QLocale &locale)
{
    const QList<double> base = linkwitzRileyBase(f, c, multiplier, locale);
    const double ra = base.at(0);
    const double rb = base.at(1);
    return text({rb, ra, rb, ra}, f, c, multiplier, locale);
}

QString linkwitzRiley24Yli(const QString &f, const QString &c, qint32 multiplier,
                           const QLocale &locale)
{
    const QList<double> base = linkwitzRileyBase(f, c, multiplier, locale);
    const double ra = base.at(0);
    const double rb = base.at(1);
    return text({ra, rb, ra, rb}, f, c, multiplier, locale);
}

} // namespace Aktiiviset
