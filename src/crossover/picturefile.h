// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

namespace PictureFile {

// The folders a picture file is looked for in, in order: the working
// folder, then the program's own folder (where an installed program's
// picture files lie).
QStringList folders();

// The picture in the first of `folders` that holds a readable plain file of
// that name, or the embedded drawing when none does. What is not a plain
// file (a pipe or a device) is passed over. Where the device pixel ratio is
// above 1 and the file's high-DPI variant ("name@2x.gif") lies beside it,
// that is read instead.
QImage loadFrom(const QStringList &folders, const QString &fileName, const QImage &embedded,
                qreal ratio = 1.0);

// loadFrom(folders(), fileName, embedded, ratio).
QImage loadOr(const QString &fileName, const QImage &embedded, qreal ratio = 1.0);

} // namespace PictureFile
