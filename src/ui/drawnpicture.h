// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

#include <functional>

class QLabel;

namespace DrawnPicture {

// Draws a picture for a device pixel ratio (see images/pictures.h).
using Draw = std::function<QImage(qreal ratio)>;

// Shows on `label` the picture that `draw` makes for the label's device pixel
// ratio, and draws it again when the label comes to be painted at another
// ratio, as on a window moved to a screen of another scale.
void show(QLabel *label, Draw draw);

// The picture of a fixed image at every ratio.
Draw fixed(const QImage &image);

} // namespace DrawnPicture
