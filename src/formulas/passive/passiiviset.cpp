// SPDX-License-Identifier: GPL-3.0-or-later
#include "formulas/passive/passiiviset.h"

#include "common/numbertext.h"

namespace Passiiviset {

namespace {

// Coil computes L = k·R/f, CoilOver computes L = R/(k·f), and Capacitor computes C = k/(R·f).
enum class Kind { Coil, CoilOver, Capacitor };

// One component of a section: its name, whether it is a coil (L = k·R/f, or
// L = R/(k·f)) or a capacitor (C = k/(R·f)), and its coefficient k.
struct Part {
    const char *name;
    Kind kind;
    double k;
};

// The helpers cover only Coil and Capacitor. The single CoilOver part is written out in full where
// it is used.
Part coil(const char *name, double k)
{
    return {name, Kind::Coil, k};
}

Part capacitor(const char *name, double k)
{
    return {name, Kind::Capacitor, k};
}

// The components of each routine's section, in the lines' order.
QList<Part> parts(Routine routine)
{
    switch (routine) {
    case Routine::Butterworth6Ali:
        // L1 = R / (6.28·f), 6.28 standing for 2π.
        return {{"L1", Kind::CoilOver, 6.28}};
    // For example, at 1000 Hz and 8 Ω, C1 = 0.159/(8·1000) ≈ 1.99e-5 F, which is about 19.9 uF.
    case Routine::Butterworth6Yli: return {capacitor("C1", 0.159)};
    // For example, at 1000 Hz and 8 Ω, L1 = 0.2251·8/1000 ≈ 1.80 mH and C1 = 0.1125/8000 ≈ 14.1
    // uF.
    case Routine::Butterworth12: return {coil("L1", 0.2251), capacitor("C1", 0.1125)};
    case Routine::Bessel12: return {coil("L1", 0.2756), capacitor("C1", 0.0912)};
    case Routine::LinkwitzRiley12: return {coil("L1", 0.3183), capacitor("C1", 0.0796)};
    case Routine::Butterworth18Ali:
        // L1 and C1 are the duals of the high-pass twin's C1 0.1061 and L1
        // 0.1194: R·3/(4πf) and 2/(3πRf).
        return {coil("L1", 0.2387), capacitor("C1", 0.2122), coil("L2", 0.0796)};
    case Routine::Butterworth18Yli:
        return {capacitor("C1", 0.1061), coil("L1", 0.1194), capacitor("C2", 0.3183)};
    case Routine::Bessel18Ali:
        return {coil("L1", 0.3294), capacitor("C1", 0.1897), coil("L2", 0.06592)};
    case Routine::Bessel18Yli:
        return {capacitor("C1", 0.07911), coil("L1", 0.1317), capacitor("C2", 0.3953)};
    case Routine::Butterworth24Ali:
        return {coil("L1", 0.2437), capacitor("C1", 0.2509), coil("L2", 0.1723),
                capacitor("C2", 0.0609)};
    case Routine::Butterworth24Yli:
        return {capacitor("C1", 0.104), coil("L1", 0.1009), capacitor("C2", 0.147),
                coil("L2", 0.4159)};
    case Routine::Bessel24Ali:
        return {coil("L1", 0.3583), capacitor("C1", 0.2336), coil("L2", 0.1463),
                capacitor("C2", 0.0504)};
    case Routine::Bessel24Yli:
        // L1 and C2 are the high-pass transform 1/(4π²k) of the low-pass
        // twin's C1 0.2336 and L2 0.1463, as the other Bessel high-pass rows
        // follow theirs within 3 %; 0.0862 and 0.0719 put this row at -14 dB
        // at the crossover frequency with a bump above it.
        return {capacitor("C1", 0.0702), coil("L1", 0.1084), capacitor("C2", 0.1731),
                coil("L2", 0.4983)};
    case Routine::LinkwitzRiley24Ali:
        return {coil("L1", 0.3), capacitor("C1", 0.2533), coil("L2", 0.15),
                capacitor("C2", 0.0563)};
    case Routine::LinkwitzRiley24Yli:
        return {capacitor("C1", 0.0844), coil("L1", 0.1), capacitor("C2", 0.1688),
                coil("L2", 0.4501)};
    }
    // A value outside the enum gives no parts, so lines() returns an empty list, not nullopt.
    return {};
}

} // namespace

std::optional<QList<ComponentLines::Line>> lines(Routine routine, const QString &fText,
                                                 const QString &rText, const QLocale &locale)
{
    const double f = NumberText::toDouble(fText, locale);
    const double r = NumberText::toDouble(rText, locale);
    // Each formula divides by f, and the capacitor and CoilOver formulas also divide by R. A zero
    // on either gives nullopt before any division.
    if (f == 0.0 || r == 0.0)
        return std::nullopt;
    QList<ComponentLines::Line> result;
    // Each part becomes one line that names one component, in the order parts() gives.
    for (const Part &p : parts(routine)) {
        const QString name = QString::fromLatin1(p.name);
        ComponentLines::Line line;
        line.names = QStringList{name};
        line.pattern = NumberText::upToTwoPlaces;
        // Both coil kinds yield henries and are shown in millihenries under an "(mH)" label.
        if (p.kind != Kind::Capacitor) {
            line.label = name + QStringLiteral("(mH) = ");
            // Coil multiplies by k and CoilOver divides by it. For example, Butterworth18Ali L2 at
            // 1000 Hz and 8 Ω is 0.0796·8/1000 ≈ 0.64 mH.
            line.value = p.kind == Kind::Coil ? p.k * r / f : r / (p.k * f);
            line.scale = 1000.0; // henries to millihenries
        } else {
            line.label = name + QStringLiteral("(uF) = ");
            // The capacitance falls as R or f rises. For example, Butterworth18Ali C1 at 1000 Hz
            // and 8 Ω is 0.2122/8000 ≈ 26.5 uF.
            line.value = p.k / (r * f);
            line.scale = 1000000.0; // farads to microfarads
        }
        result << line;
    }
    return result;
}

QString result(Routine routine, const QString &f, const QString &r, const QLocale &locale)
{
    const std::optional<QList<ComponentLines::Line>> l = lines(routine, f, r, locale);
    // nullopt covers only a zero frequency or resistance. ComponentLines::text can still give the
    // undefined result for a value that cannot be shown.
    return l ? ComponentLines::text(*l, locale) : NumberText::undefinedResult();
}

QString butterworth6Ali(const QString &f, const QString &r, const QLocale &locale)
{
    // Each of these wrappers passes its routine to result() unchanged.
    return result(Routine::Butterworth6Ali, f, r, locale);
}

QString butterworth6Yli(const QString &f, const QString &r, const QLocale &locale)
{
    return result(Routine::Butterworth6Yli, f, r, locale);
}

QString butterworth12(const QString &f, const QString &r, const QLocale &locale)
{
    return result(Routine::Butterworth12, f, r, locale);
}

QString bessel12(const QString &f, const QString &r, const QLocale &locale)
{
    return result(Routine::Bessel12, f, r, locale);
}

QString linkwitzRiley12(const QString &f, const QString &r, const QLocale &locale)
{
    return result(Routine::LinkwitzRiley12, f, r, locale);
}

QString butterworth18Ali(const QString &f, const QString &r, const QLocale &locale)
{
    return result(Routine::Butterworth18Ali, f, r, locale);
}

QString butterworth18Yli(const QString &f, const QString &r, const QLocale &locale)
{
    return result(Routine::Butterworth18Yli, f, r, locale);
}

QString bessel18Ali(const QString &f, const QString &r, const QLocale &locale)
{
    return result(Routine::Bessel18Ali, f, r, locale);
}

QString bessel18Yli(const QString &f, const QString &r, const QLocale &locale)
{
    return result(Routine::Bessel18Yli, f, r, locale);
}

QString butterworth24Ali(const QString &f, const QString &r, const QLocale &locale)
{
    return result(Routine::Butterworth24Ali, f, r, locale);
}

QString butterworth24Yli(const QString &f, const QString &r, const QLocale &locale)
{
    return result(Routine::Butterworth24Yli, f, r, locale);
}

QString bessel24Ali(const QString &f, const QString &r, const QLocale &locale)
{
    return result(Routine::Bessel24Ali, f, r, locale);
}

QString bessel24Yli(const QString &f, const QString &r, const QLocale &locale)
{
    return result(Routine::Bessel24Yli, f, r, locale);
}

QString linkwitzRiley24Ali(const QString &f, const QString &r, const QLocale &locale)
{
    return result(Routine::LinkwitzRiley24Ali, f, r, locale);
}

QString linkwitzRiley24Yli(const QString &f, const QString &r, const QLocale &locale)
{
    return result(Routine::LinkwitzRiley24Yli, f, r, locale);
}

} // namespace Passiiviset
