// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The box to cut: what takes room inside the box (the port tube, the
// driver, the bracing), the net volume of air that is left, and the panels
// with their sizes.
//
// Panels: the front and back cover the whole face (outer width × outer
// height), the sides sit between the front and the back (outer length less
// two panels × outer height), the top and bottom between the sides (outer
// length less two panels × outer width less two panels). The length is the
// depth from the front to the back.

#include "boxsize/boxdimensions.h"

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QVector>

namespace CutList {

// What is inside the box besides the air.
struct Contents {
    double portLength = 0.0; // cm
    double portInner = 0.0;  // inner diameter, cm
    double portWall = 0.0;   // wall thickness, mm
    double driver = 0.0;     // litres
    double bracing = 0.0;    // litres
};

// The volume the port tube takes, its wall included, in litres:
// π/4 · (inner + 2 · wall)² · length.
double portVolume(const Contents &contents);

// Everything inside but the air, in litres.
double displaced(const Contents &contents);

// The longest port tube that fits a box of that inner depth (cm): its inner
// end keeps one inner diameter of free air to the back panel, so that the
// air flows in and out unhindered.
double longestPort(double innerDepth, double portInner);

struct Panel {
    QString name; // "Etu- ja takalevy", "Sivut", "Kansi ja pohja"
    int count;
    double first;  // mm, the larger side
    double second; // mm
};

// The panels of a box of those outer dimensions (cm) from boards `thickness`
// mm thick.
QVector<Panel> panels(double length, double width, double height, double thickness);

// The board the panels take, in square metres: as cut, and with a saw kerf
// of `kerf` mm round each panel.
double boardArea(const QVector<Panel> &panels, double kerf = 0.0);

// The texts of the window's inside and cutting boxes.
struct Texts {
    QString nettotilavuus;    // the design's net volume, litres
    QString putkenpituus;     // port length, cm
    QString putkenhalkaisija; // port inner diameter, cm
    QString seinama;          // port wall thickness, mm
    QString ajuritilavuus;    // litres
    QString tuenta;           // litres
    QString sahaus;           // kerf, mm
};

// A click of "&Laske" with the contents.
struct Result {
    BoxDimensions::Result dimensions;
    QStringList report;    // net volume, inner sizes, panels, board, port; empty without a box
    QVector<Panel> panels; // empty without a box
    bool portFits = true;
};

// The box dimensions' click (BoxDimensions::compute) where the contents are
// taken into account: with the net volume given and one outer dimension
// empty, the inner volume becomes the net volume and everything inside, and
// the dimension follows from it. Once the box is whole, the report lists the
// volumes, the inner sizes, the panels and the board, and says plainly when
// the port is longer than the box's inner depth lets it be. Empty boxes of
// the contents count as nothing; a filled one that is not a number at least
// 0 is refused by name; an empty kerf is 3 mm.
Result compute(const BoxDimensions::Texts &texts, const QString &thickness, const Texts &contents,
               const QLocale &locale);

inline const QString defaultKerf = QStringLiteral("3");

} // namespace CutList
