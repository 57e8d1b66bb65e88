// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Networks that flatten a driver's impedance, connected across the driver.
// Each calculation takes the texts of its boxes and returns the text for the
// component label: the result, values written "0.0###", or a refusal naming
// the box to fix (see common/inputcheck.h).

#include "response/responsedesign.h"

#include <QLocale>
#include <QString>

namespace Compensation {

// A panel's result: the text for the component label and, where it is a
// result and not a refusal, the network's values as the text shows them
// (farads, henries, ohms).
struct SeriesResonanceResult {
    QString text;
    std::optional<Response::SeriesResonance> values;
};
struct EqualisationResult {
    QString text;
    std::optional<Response::Equalisation> values;
};

SeriesResonanceResult seriesResonanceResult(const QString &re, const QString &fs,
                                            const QString &qes, const QString &qms,
                                            const QLocale &locale);
EqualisationResult equalisationResult(const QString &re, const QString &le, const QLocale &locale);

// Series resonance circuit C, L, Rc tuned to the driver's resonance. Re and
// fs must be numbers above zero; with both Q boxes empty the circuit is
// computed from fs alone by laskeilman(), otherwise both Qes and Qms must be
// numbers above zero.
QString seriesResonance(const QString &re, const QString &fs, const QString &qes,
                        const QString &qms, const QLocale &locale);

// The series resonance circuit from fs alone: C0 = 0.03003 / fs, L0 from C0
// as shown (read back from its text), and Rc repeating the Re text as typed.
// Re and fs must already be numbers above zero.
QString laskeilman(const QString &re, const QString &fs, const QLocale &locale);

// Impedance equalisation Rc and C: Rz = 1.25·Re, Cz = Le / Rz² (Le in mH,
// Cz in uF); Rz is written in the general number form. Re and Le must be
// numbers above zero.
QString impedanceEqualisation(const QString &re, const QString &le, const QLocale &locale);

} // namespace Compensation
