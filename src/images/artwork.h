#pragma once

// The pictures that are not circuit diagrams: picture-button faces, the
// application icon and the About logo.

#include <QImage>
#include <QString>

namespace Pictures {

namespace Artwork {

enum class Motif { BoxWithDriver, Box, Driver };

// 81 x 33: a grey raised button face, the motif on the left, the word on the
// right.
QImage button(Motif motif, const QString &word);

// size x size: a black coil above a black capacitor on white.
QImage icon(int size);

// 198 x 88: a shaded loudspeaker driver and the product name.
QImage logo();

} // namespace Artwork

} // namespace Pictures
