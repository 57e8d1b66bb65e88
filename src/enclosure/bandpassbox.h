// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Fourth-order bandpass box: the driver between a sealed and a ported
// chamber. Chamber volumes, port tuning, upper -3 dB frequency and port
// length from the wanted lower -3 dB frequency and the design factor S, and
// the bandpass response.

#include "enclosure/boxcalculation.h"

namespace BandpassBox {

struct Input {
    QString vas; // bvasarvo, litres
    QString qts; // bqtsarvo
    QString fs;  // bfsarvo, Hz
    QString fl;  // fl, wanted lower -3 dB frequency, Hz
    QString dv;  // bdvarvo, port inner diameter, cm
    QString s;   // sarvo, design factor
};

struct Result {
    BoxCalculation::Outcome outcome = BoxCalculation::Outcome::Refused;
    QString text;     // the caption of tulos: the result or a refusal
    QString bfbtulos; // Fb with "0.0#" (Computed only)
    QString bvrtulos; // Vr with "0.0#"
    QString bvftulos; // Vf with "0.0#"
};

// The constant b for a design factor: 0.7206, 0.956 and 1.2712 for exactly
// 0.7, 0.6 and 0.5; 0 for any other number.
double factorB(double s);

// Every box must hold a number above zero, S one of the listed factors, fl
// high enough for a chamber Vr of positive volume and the port longer than
// "0.0" cm; otherwise the result is a refusal naming the box to fix.
Result calculate(const Input &input, const QLocale &locale);

// The bandpass response (sealed chamber Vr', ported chamber Vf' tuned to
// Fb', port leakage 10000), not normalised to the passband. An empty function
// when a text is not a number or Qts, Fb', Vr' or Vf' is zero.
LevelFunction level(const QString &vasText, const QString &qtsText, const QString &fsText,
                    const QString &fbTulos, const QString &vrTulos, const QString &vfTulos,
                    const QLocale &locale);

} // namespace BandpassBox
