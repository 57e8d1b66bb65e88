#include "crossover/picturefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>

namespace PictureFile {

QStringList folders()
{
    QStringList list{QDir::currentPath()};
    // Without an application object there is no program folder to ask for.
    if (QCoreApplication::instance()) {
        const QString own = QCoreApplication::applicationDirPath();
        if (!own.isEmpty() && QDir(own) != QDir::current())
            list << own;
    }
    return list;
}

QImage loadFrom(const QStringList &folders, const QString &fileName, const QImage &embedded)
{
    for (const QString &folder : folders) {
        const QString path = QDir(folder).filePath(fileName);
        // Only plain files: opening a pipe of that name would wait for a
        // writer and hold the window (at start, the whole program).
        if (!QFileInfo(path).isFile())
            continue;
        QImageReader reader(path);
        reader.setDecideFormatFromContent(true);
        const QImage image = reader.read();
        if (!image.isNull())
            return image;
    }
    return embedded;
}

QImage loadOr(const QString &fileName, const QImage &embedded)
{
    return loadFrom(folders(), fileName, embedded);
}

} // namespace PictureFile
