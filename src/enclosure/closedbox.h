// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Closed (sealed) box: the box volume that gives the driver a chosen total Q,
// the resonance and -3 dB frequencies in the box, and the response curve.

#include "enclosure/boxcalculation.h"

namespace ClosedBox {

// The total Q in the box, Qtc, that the window offers until the user types
// another.
constexpr double defaultQtc = 0.707;

struct Input {
    QString vas; // Svasarvo, litres
    QString qts; // Sqtsarvo
    QString fs;  // Sfsarvo, Hz
    QString qtc; // Sqtcarvo
};

struct Result {
    BoxCalculation::Outcome outcome = BoxCalculation::Outcome::Refused;
    QString text;     // the caption of tulos: the result or a refusal
    QString Sfctulos; // fc with "0.0#" (Computed only)
    QString Sf3tulos; // f3 with "0.0#" (Computed only)
    QString vb;       // Vb with "0.0#", as the result text shows it (Computed only)
};

// Every box must hold a number above zero and Qtc must exceed Qts; otherwise
// the result is a refusal naming the box to fix.
Result calculate(const Input &input, const QLocale &locale);

// The second-order high-pass response with corner fc' (read from the kept
// Sfctulos) and quality Qtc. An empty function when either text is not a
// number or fc' is zero.
LevelFunction level(const QString &qtcText, const QString &fcTulos, const QLocale &locale);

} // namespace ClosedBox
