#include "crossover/picturefile.h"

#include <QDir>
#include <QImageReader>

namespace PictureFile {

QImage loadOr(const QString &fileName, const QImage &embedded)
{
    QImageReader reader(QDir::current().filePath(fileName));
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    return image.isNull() ? embedded : image;
}

} // namespace PictureFile
