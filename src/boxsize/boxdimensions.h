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

// The texts after a click of "Laske". The thickness is converted first; a
// thickness that is not a number changes nothing. Then the length, width,
// height and volume cases are tried in this order, each firing when its box
// is exactly empty (blanks are not empty) and the three other boxes pass the
// numeric test; the result is written with "0.0#". A result that cannot be
// computed (a zero inner cross-section) leaves its box empty. Every other
// text is returned unchanged.
Texts compute(const Texts &texts, const QString &thickness, const QLocale &locale);

} // namespace BoxDimensions
