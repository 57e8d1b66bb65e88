// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The pictures that are not circuit diagrams: picture-button faces, the
// application icon and the About logo.

#include <QImage>
#include <QString>

namespace Pictures {

namespace Artwork {

enum class Motif { BoxWithDriver, Box, Driver };

// Each picture is drawn at a device pixel ratio: an image of that many device
// pixels per pixel of its size.

// 81 x 33: a grey raised button face, the motif on the left, the word on the
// right.
QImage button(Motif motif, const QString &word, qreal ratio = 1.0);

// size x size: a black coil above a black capacitor on white.
QImage icon(int size);

// 198 x 88: a shaded loudspeaker driver and the product name.
QImage logo(qreal ratio = 1.0);

} // namespace Artwork

} // namespace Pictures
