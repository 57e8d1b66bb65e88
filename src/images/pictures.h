// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Every picture the program shows: circuit diagrams, compensation drawings,
// picture-button bitmaps, the window icon and the About logo.
//
// Each picture is drawn for a device pixel ratio: its image has that many
// device pixels per pixel of its size and carries the ratio, so that on a
// high-DPI screen its lines are as sharp as the text. At ratio 1 the image
// is the picture's plain bitmap.

#include <QIcon>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

namespace Pictures {

namespace Schematic {
struct Circuit;
}

enum class Method { Passive, Active };
enum class Side { HighPass, LowPass }; // yli, ali

// Name of the hidden circuit picture for a selection: "pic", "pas" for the
// passive method, the slope, "db", then "yli" or "ali" ("picpas6dbali").
QString circuitName(Method method, int slopeDb, Side side);

// The circuit diagram for a selection; a null image for a slope without one.
QImage circuit(Method method, int slopeDb, Side side, qreal ratio = 1.0);
QImage circuitByName(const QString &name, qreal ratio = 1.0);

// The names of the sixteen crossover diagrams.
QStringList circuitNames();

// What a diagram shows (images/schematic.h), for the crossover diagrams and
// the two compensation drawings "sarjaresonanssi" and "inpedanssitasaus";
// an empty circuit for an unknown name.
Schematic::Circuit circuitDescription(const QString &name);

QImage seriesResonance(qreal ratio = 1.0);       // C, L and Rc in series, across the driver
QImage impedanceEqualisation(qreal ratio = 1.0); // Rc and C in series, across the driver

// The pictures that the program also reads as GIF files from its working
// directory: "pas6dbali.gif", "sarjaresonanssi.gif" and "inpedanssitasaus.gif",
// each with the embedded picture it must match. Drawn at a larger scale the
// names carry "@2x" (for scale 2) before the extension, the way high-DPI
// variants of picture files are named.
struct PictureFile {
    QString fileName;
    QImage image;
};
QList<PictureFile> pictureFiles(int scale = 1);

QImage buttonMitoitus(qreal ratio = 1.0);   // 81 x 33: box holding a loudspeaker, "Mitoitus"
QImage buttonKotelo(qreal ratio = 1.0);     // 81 x 33: box outline, "Kotelo"
QImage buttonParametrit(qreal ratio = 1.0); // 81 x 33: loudspeaker, "Parametrit"

QImage iconImage(int size); // coil above capacitor, black on white
QList<int> iconSizes();     // 16, 32, 48, 64, 128 and 256 pixels
QIcon appIcon();            // drawn in the size a screen asks for, device pixels included

QImage logo(qreal ratio = 1.0); // 198 x 88

} // namespace Pictures
