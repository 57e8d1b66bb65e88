#include "crossover/picturefile.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

namespace PictureFile {

QImage loadOr(const QString &fileName, const QImage &embedded)
{
    const QString path = QDir::current().filePath(fileName);
    // Only plain files: opening a pipe of that name would wait for a writer
    // and hold the window (at start, the whole program).
    if (!QFileInfo(path).isFile())
        return embedded;
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    return image.isNull() ? embedded : image;
}

} // namespace PictureFile
