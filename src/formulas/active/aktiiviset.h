// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Active crossover filters of unity-gain op-amp sections: each routine takes
// the crossover frequency and the capacitor value as number texts that
// already passed the numeric test, and the unit multiplier (1000000000 for
// nF, 1000000 for uF), and returns the result text for the component label.
// The 6 dB filter and the high-pass filters use the typed value for every
// capacitor and compute the resistors: "R1 = " ... in ohms written "0.0",
// then one line naming every capacitor with the typed text and the unit
// ("C1=C2= 10nF"). Each two-pole low-pass section has two equal resistors
// ("R1=R2 = "), the typed value as its capacitor to ground and a computed
// feedback capacitor ("C1= 20.0nF", written "0.0#" in the typed unit); the
// single pole of the 18 dB low-pass keeps its own resistor R3 and the typed
// capacitor C3. Each two-pole section is built around its own op-amp. A zero
// frequency, capacitor or multiplier, or a resistor that is not finite,
// gives NumberText::undefinedResult() instead.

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

// Warning lines for resistors a builder should not use as computed: below
// 1 kΩ an op-amp cannot drive them, above 1 MΩ they are noisy. Each names
// the resistors, then the way out on a line of its own ("Huom: R1, R2 alle
// 1 kΩ", "– valitse pienempi C."); none when every resistor is within.
QStringList warnings(const QList<ComponentLines::Line> &lines);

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
