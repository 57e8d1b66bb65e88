// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Bass-reflex (vented) box: volume, tuning and -3 dB frequency from
// empirical power laws in Qts and Vas/Vb, the port length for a tube of a
// given inner diameter, and the fourth-order vented-box response.

#include "enclosure/boxcalculation.h"

namespace ReflexBox {

struct Input {
    QString vas; // Rvasarvo, litres
    QString qts; // Rqtsarvo
    QString fs;  // Rfsarvo, Hz
    QString dv;  // Rdvarvo, port inner diameter, cm
};

struct Result {
    BoxCalculation::Outcome outcome = BoxCalculation::Outcome::Refused;
    QString text;     // the caption of tulos: the result or a refusal
    QString Rfbtulos; // Fb with "0.0#" (Computed only)
    QString Rvbtulos; // Vb with "0.0#"
    QString Rf3tulos; // f3 with "0.0#"
    QString Rlvtulos; // the port's length in cm with "0.0#"
};

// Every box must hold a number above zero, Qts at most 0.6, and the port
// must come out longer than "0.0" cm; otherwise the result is a refusal
// naming the box to fix.
Result calculate(const Input &input, const QLocale &locale);

// The vented-box high-pass response with box losses QL = 7, from the driver
// texts and the kept Vb' and Fb'. An empty function when a text is not a
// number or Qts, fs, Vb' or Fb' is zero.
LevelFunction level(const QString &vasText, const QString &qtsText, const QString &fsText,
                    const QString &vbTulos, const QString &fbTulos, const QLocale &locale);

} // namespace ReflexBox
