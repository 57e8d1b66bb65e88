// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Box dimensions: the inner volume (litres) and the outer length, width and
// height (cm) of a rectangular box built from panels of one thickness (mm).
// Given three of the four, the missing one is computed.

#include <QLocale>
#include <QString>

namespace BoxDimensions {

struct Texts {
    QString tilavuus; // inner volume, litres
    QString pituus;   // outer length, cm
    QString leveys;   // outer width, cm
    QString korkeus;  // outer height, cm

    bool operator==(const Texts &other) const
    {
        return tilavuus == other.tilavuus && pituus == other.pituus && leveys == other.leveys
               && korkeus == other.korkeus;
    }
};

// The outer dimension that gives the inner volume `volume` (litres) with the
// two other outer dimensions `a` and `b` (cm) and panels `t` cm thick:
// 2t + 1000 V / ((b - 2t)(a - 2t)). Not finite when the inner cross-section
// is zero.
double outerDimension(double volume, double a, double b, double t);

// The inner volume in litres of a box with these outer dimensions.
double innerVolume(double length, double width, double height, double t);

// What a click of "Laske" comes to: the texts of the four boxes, and the
// refusal when nothing could be computed.
struct Result {
    Texts texts;     // with the missing quantity filled in, or as they were
    QString refusal; // empty when a box was filled in; otherwise the two lines
};

// The click of "Laske". The thickness is read first and must be a number
// above zero. Exactly one of the four boxes must be empty (blanks are not
// empty) and the three others numbers; every outer dimension given must
// exceed two panel thicknesses and a given volume must be above zero. The
// empty box then receives the missing quantity written with "0.0#". When any
// of this fails the texts stay as they were and the refusal says why, naming
// the box to fix.
Result compute(const Texts &texts, const QString &thickness, const QLocale &locale);

} // namespace BoxDimensions
