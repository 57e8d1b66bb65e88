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
// file (a pipe or a device) is passed over.
QImage loadFrom(const QStringList &folders, const QString &fileName, const QImage &embedded);

// loadFrom(folders(), fileName, embedded).
QImage loadOr(const QString &fileName, const QImage &embedded);

} // namespace PictureFile
