#include "formulas/passive/passiiviset.h"

#include "common/numbertext.h"

#include <QStringList>
#include <cmath>
#include <initializer_list>

namespace Passiiviset {

namespace {

enum class Kind { Coil, Capacitor };

// One component of a section: its label in the result text, whether it is a
// coil (L = k·R/f) or a capacitor (C = k/(R·f)), and its coefficient k.
struct Part {
    const char *label;
    Kind kind;
    double k;
};

Part coil(const char *label, double k)
{
    return {label, Kind::Coil, k};
}

Part capacitor(const char *label, double k)
{
    return {label, Kind::Capacitor, k};
}

// Lines of the result text from the components' values, or the undefined
// result when an input is zero or a value is not finite.
QString text(const QStringList &labels, const QList<double> &values, double f, double r,
             const QLocale &locale)
{
    if (f == 0.0 || r == 0.0)
        return NumberText::undefinedResult();
    QStringList lines;
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (!std::isfinite(values.at(i)))
            return NumberText::undefinedResult();
        lines << labels.at(i) + NumberText::format(values.at(i), QStringLiteral("0.0#"), locale);
    }
    return NumberText::resultText(lines);
}

QString section(const QString &fText, const QString &rText, const QLocale &locale,
                std::initializer_list<Part> parts)
{
    const double f = NumberText::toDouble(fText, locale);
    const double r = NumberText::toDouble(rText, locale);
    QStringList labels;
    QList<double> values;
    for (const Part &p : parts) {
        labels << QString::fromLatin1(p.label);
        if (p.kind == Kind::Coil)
            values << p.k * r / f * 1000.0;        // henries to millihenries
        else
            values << p.k / (r * f) * 1000000.0;   // farads to microfarads
    }
    return text(labels, values, f, r, locale);
}

constexpr const char *L1 = "L1(mH) = ";
constexpr const char *L2 = "L2(mH) = ";
constexpr const char *C1 = "C1(uF) = ";
constexpr const char *C2 = "C2(uF) = ";

} // namespace

QString butterworth6Ali(const QString &fText, const QString &rText, const QLocale &locale)
{
    // L1 = R / (6.28·f), 6.28 standing for 2π.
    const double f = NumberText::toDouble(fText, locale);
    const double r = NumberText::toDouble(rText, locale);
    return text({QString::fromLatin1(L1)}, {r / (6.28 * f) * 1000.0}, f, r, locale);
}

QString butterworth6Yli(const QString &f, const QString &r, const QLocale &locale)
{
    return section(f, r, locale, {capacitor(C1, 0.159)});
}

QString butterworth12(const QString &f, const QString &r, const QLocale &locale)
{
    return section(f, r, locale, {coil(L1, 0.2251), capacitor(C1, 0.1125)});
}

QString bessel12(const QString &f, const QString &r, const QLocale &locale)
{
    return section(f, r, locale, {coil(L1, 0.2756), capacitor(C1, 0.0912)});
}

QString linkwitzRiley12(const QString &f, const QString &r, const QLocale &locale)
{
    return section(f, r, locale, {coil(L1, 0.3183), capacitor(C1, 0.0796)});
}

QString butterworth18Ali(const QString &f, const QString &r, const QLocale &locale)
{
    // L1 and C1 are the duals of the high-pass twin's C1 0.1061 and L1 0.1194:
    // R·3/(4πf) and 2/(3πRf).
    return section(f, r, locale,
                   {coil(L1, 0.2387), capacitor(C1, 0.2122), coil(L2, 0.0796)});
}

QString butterworth18Yli(const QString &f, const QString &r, const QLocale &locale)
{
    return section(f, r, locale,
                   {capacitor(C1, 0.1061), coil(L1, 0.1194), capacitor(C2, 0.3183)});
}

QString bessel18Ali(const QString &f, const QString &r, const QLocale &locale)
{
    return section(f, r, locale,
                   {coil(L1, 0.3294), capacitor(C1, 0.1897), coil(L2, 0.06592)});
}

QString bessel18Yli(const QString &f, const QString &r, const QLocale &locale)
{
    return section(f, r, locale,
                   {capacitor(C1, 0.07911), coil(L1, 0.1317), capacitor(C2, 0.3953)});
}

QString butterworth24Ali(const QString &f, const QString &r, const QLocale &locale)
{
    return section(f, r, locale,
                   {coil(L1, 0.2437), capacitor(C1, 0.2509), coil(L2, 0.1723),
                    capacitor(C2, 0.0609)});
}

QString butterworth24Yli(const QString &f, const QString &r, const QLocale &locale)
{
    return section(f, r, locale,
                   {capacitor(C1, 0.104), coil(L1, 0.1009), capacitor(C2, 0.147),
                    coil(L2, 0.4159)});
}

QString bessel24Ali(const QString &f, const QString &r, const QLocale &locale)
{
    return section(f, r, locale,
                   {coil(L1, 0.3583), capacitor(C1, 0.2336), coil(L2, 0.1463),
                    capacitor(C2, 0.0504)});
}

QString bessel24Yli(const QString &f, const QString &r, const QLocale &locale)
{
    return section(f, r, locale,
                   {capacitor(C1, 0.0702), coil(L1, 0.0862), capacitor(C2, 0.0719),
                    coil(L2, 0.4983)});
}

QString linkwitzRiley24Ali(const QString &f, const QString &r, const QLocale &locale)
{
    return section(f, r, locale,
                   {coil(L1, 0.3), capacitor(C1, 0.2533), coil(L2, 0.15), capacitor(C2, 0.0563)});
}

QString linkwitzRiley24Yli(const QString &f, const QString &r, const QLocale &locale)
{
    return section(f, r, locale,
                   {capacitor(C1, 0.0844), coil(L1, 0.1), capacitor(C2, 0.1688),
                    coil(L2, 0.4501)});
}

} // namespace Passiiviset
