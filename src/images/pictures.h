#pragma once

// Every picture the program shows: circuit diagrams, compensation drawings,
// picture-button bitmaps, the window icon and the About logo.

#include <QIcon>
#include <QImage>
#include <QString>

namespace Pictures {

enum class Method { Passive, Active };
enum class Side { HighPass, LowPass }; // yli, ali

// Name of the hidden circuit picture for a selection: "pic", "pas" for the
// passive method, the slope, "db", then "yli" or "ali" ("picpas6dbali").
QString circuitName(Method method, int slopeDb, Side side);

// The circuit diagram for a selection; a null image for a slope without one.
QImage circuit(Method method, int slopeDb, Side side);
QImage circuitByName(const QString &name);

QImage seriesResonance();       // C, L and Rc in series, across the driver
QImage impedanceEqualisation(); // Rc and C in series, across the driver

QImage buttonMitoitus();   // 81 x 33: box holding a loudspeaker, "Mitoitus"
QImage buttonKotelo();     // 81 x 33: box outline, "Kotelo"
QImage buttonParametrit(); // 81 x 33: loudspeaker, "Parametrit"

QImage iconImage(int size); // coil above capacitor, black on white
QIcon appIcon();

QImage logo(); // 198 x 88

} // namespace Pictures
