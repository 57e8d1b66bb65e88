#pragma once

#include <QImage>
#include <QString>

namespace PictureFile {

// The picture in the file of that name in the current working directory, or
// the embedded drawing when the file is missing, is not a plain file (a pipe
// or a device) or cannot be read.
QImage loadOr(const QString &fileName, const QImage &embedded);

} // namespace PictureFile
