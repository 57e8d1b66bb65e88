// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>

// Writes an image as a single-frame GIF file. Pictures with at most 256
// colours (every drawing of this program) are written without loss.
// Returns false when the file cannot be written.
bool writeGif(const QImage &image, const QString &fileName);
