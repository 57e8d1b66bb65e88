#pragma once

// Active crossover filters around one op-amp with all capacitors equal: each
// routine takes the crossover frequency and the capacitor value as number
// texts that already passed the numeric test, and the unit multiplier
// (1000000000 for nF, 1000000 for uF), and returns the result text for the
// component label: the resistors in ohms written "0.0", then the capacitors
// as the typed text followed by the unit. A zero frequency, capacitor or
// multiplier, or a resistor that is not finite, gives
// NumberText::undefinedResult() instead.

#include "formulas/componentlines.h"

#include <QLocale>
#include <QString>
#include <optional>

namespace Aktiiviset {

enum class Routine {
    Butterworth6,
    Butterworth12Ali,
    Butterworth12Yli,
    Butterworth18Ali,
    Butterworth18Yli,
    Butterworth24Ali,
    Butterworth24Yli,
    Bessel12Ali,
    Bessel12Yli,
    Bessel18Ali,
    Bessel18Yli,
    Bessel24Ali,
    Bessel24Yli,
    LinkwitzRiley24Ali,
    LinkwitzRiley24Yli,
};

// The lines of a routine's result, resistors in ohms and capacitors in
// farads; std::nullopt when the frequency, the capacitor or the multiplier
// is zero.
std::optional<QList<ComponentLines::Line>> lines(Routine routine, const QString &f,
                                                 const QString &c, qint32 multiplier,
                                                 const QLocale &locale);

// The result text of a routine; each named routine below is one of these.
QString result(Routine routine, const QString &f, const QString &c, qint32 multiplier,
               const QLocale &locale);

// The 6 dB filter serves both sides with one text.
QString butterworth6(const QString &f, const QString &c, qint32 multiplier, const QLocale &locale);

QString butterworth12Ali(const QString &f, const QString &c, qint32 multiplier,
                         const QLocale &locale);
QString butterworth12Yli(const QString &f, const QString &c, qint32 multiplier,
                         const QLocale &locale);
QString butterworth18Ali(const QString &f, const QString &c, qint32 multiplier,
                         const QLocale &locale);
QString butterworth18Yli(const QString &f, const QString &c, qint32 multiplier,
                         const QLocale &locale);
QString butterworth24Ali(const QString &f, const QString &c, qint32 multiplier,
                         const QLocale &locale);
QString butterworth24Yli(const QString &f, const QString &c, qint32 multiplier,
                         const QLocale &locale);

QString bessel12Ali(const QString &f, const QString &c, qint32 multiplier, const QLocale &locale);
QString bessel12Yli(const QString &f, const QString &c, qint32 multiplier, const QLocale &locale);
QString bessel18Ali(const QString &f, const QString &c, qint32 multiplier, const QLocale &locale);
QString bessel18Yli(const QString &f, const QString &c, qint32 multiplier, const QLocale &locale);
QString bessel24Ali(const QString &f, const QString &c, qint32 multiplier, const QLocale &locale);
QString bessel24Yli(const QString &f, const QString &c, qint32 multiplier, const QLocale &locale);

QString linkwitzRiley24Ali(const QString &f, const QString &c, qint32 multiplier,
                           const QLocale &locale);
QString linkwitzRiley24Yli(const QString &f, const QString &c, qint32 multiplier,
                           const QLocale &locale);

} // namespace Aktiiviset
