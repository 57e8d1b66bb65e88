// SPDX-License-Identifier: GPL-3.0-or-later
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

// The file's high-DPI variant ("name@2x.gif") where the ratio asks for more
// pixels and it lies beside the file; the reader gives it its ratio of 2.
static QString variantFor(const QString &path, qreal ratio)
{
    const QFileInfo file(path);
    const QString twice = file.dir().filePath(file.completeBaseName() + QStringLiteral("@2x.")
                                              + file.suffix());
    return ratio > 1.0 && QFileInfo(twice).isFile() ? twice : path;
}

QImage loadFrom(const QStringList &folders, const QString &fileName, const QImage &embedded,
                qreal ratio)
{
    for (const QString &folder : folders) {
        const QString path = QDir(folder).filePath(fileName);
        // Only plain files: opening a pipe of that name would wait for a
        // writer and hold the window (at start, the whole program).
        if (!QFileInfo(path).isFile())
            continue;
        QImageReader reader(variantFor(path, ratio));
        reader.setDecideFormatFromContent(true);
        const QImage image = reader.read();
        if (!image.isNull())
            return image;
    }
    return embedded;
}

QImage loadOr(const QString &fileName, const QImage &embedded, qreal ratio)
{
    return loadFrom(folders(), fileName, embedded, ratio);
}

} // namespace PictureFile
