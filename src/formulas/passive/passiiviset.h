// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Passive crossover sections: the coils and capacitors between the amplifier
// and one driver. Each routine takes the crossover frequency and the driver's
// impedance as number texts that already passed the numeric test, and returns
// the result text for the component label: one line per component, values in
// mH and uF written "0.0#". A zero frequency or impedance, or a value that is
// not finite, gives NumberText::undefinedResult() instead.

#include "formulas/componentlines.h"

#include <QLocale>
#include <QString>
#include <optional>

namespace Passiiviset {

enum class Routine {
    Butterworth6Ali,
    Butterworth6Yli,
    Butterworth12,
    Bessel12,
    LinkwitzRiley12,
    Butterworth18Ali,
    Butterworth18Yli,
    Bessel18Ali,
    Bessel18Yli,
    Butterworth24Ali,
    Butterworth24Yli,
    Bessel24Ali,
    Bessel24Yli,
    LinkwitzRiley24Ali,
    LinkwitzRiley24Yli,
};

// The lines of a routine's result, values in henries and farads;
// std::nullopt when the frequency or the impedance is zero.
std::optional<QList<ComponentLines::Line>> lines(Routine routine, const QString &f,
                                                 const QString &r, const QLocale &locale);

// The result text of a routine; each named routine below is one of these.
QString result(Routine routine, const QString &f, const QString &r, const QLocale &locale);

QString butterworth6Ali(const QString &f, const QString &r, const QLocale &locale);
QString butterworth6Yli(const QString &f, const QString &r, const QLocale &locale);

// The 12 dB sections serve both sides with one text.
QString butterworth12(const QString &f, const QString &r, const QLocale &locale);
QString bessel12(const QString &f, const QString &r, const QLocale &locale);
QString linkwitzRiley12(const QString &f, const QString &r, const QLocale &locale);

QString butterworth18Ali(const QString &f, const QString &r, const QLocale &locale);
QString butterworth18Yli(const QString &f, const QString &r, const QLocale &locale);
QString bessel18Ali(const QString &f, const QString &r, const QLocale &locale);
QString bessel18Yli(const QString &f, const QString &r, const QLocale &locale);

QString butterworth24Ali(const QString &f, const QString &r, const QLocale &locale);
QString butterworth24Yli(const QString &f, const QString &r, const QLocale &locale);
QString bessel24Ali(const QString &f, const QString &r, const QLocale &locale);
QString bessel24Yli(const QString &f, const QString &r, const QLocale &locale);
QString linkwitzRiley24Ali(const QString &f, const QString &r, const QLocale &locale);
QString linkwitzRiley24Yli(const QString &f, const QString &r, const QLocale &locale);

} // namespace Passiiviset
