// SPDX-License-Identifier: GPL-3.0-or-later
#include "gifwriter.h"

#include <QFile>
#include <QHash>
#include <QVector>

#include <gif_lib.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

// An indexed copy with an exact palette when the picture has few enough
// colours, otherwise Qt's own reduction to 256 colours.
QImage indexed(const QImage &source)
{
    // Converting to RGB32 first lets every scan line be read as an array of QRgb.
    const QImage rgb = source.convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int> index;
    QVector<QRgb> palette;
    for (int y = 0; y < rgb.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            if (!index.contains(line[x])) {
                // Colours get indices in order of first appearance; a 257th distinct colour drops
                // the exact palette and Qt dithers the whole picture down instead.
                if (palette.size() == 256)
                    return rgb.convertToFormat(QImage::Format_Indexed8, Qt::DiffuseDither);
                index.insert(line[x], int(palette.size()));
                palette.append(line[x]);
            }
        }
    }
    QImage out(rgb.size(), QImage::Format_Indexed8);
    out.setColorTable(palette);
    for (int y = 0; y < rgb.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        uchar *target = out.scanLine(y);
        for (int x = 0; x < rgb.width(); ++x)
            target[x] = uchar(index.value(line[x]));
    }
    return out;
}

} // namespace

bool writeGif(const QImage &image, const QString &fileName)
{
    const QImage pixels = indexed(image);
    const QVector<QRgb> table = pixels.colorTable();
    // The map size is rounded up to a power of two, at least 2: 5 colours give 8 entries, the 3
    // unused ones black.
    int count = 2;
    while (count < table.size())
        count *= 2;
    QVector<GifColorType> colours(count, GifColorType{0, 0, 0});
    for (int i = 0; i < table.size(); ++i)
        colours[i] = GifColorType{GifByteType(qRed(table[i])), GifByteType(qGreen(table[i])),
                                  GifByteType(qBlue(table[i]))};
    ColorMapObject *map = GifMakeMapObject(count, colours.data());
    if (!map)
        return false;

    // Opened here rather than by giflib, which makes the file readable by
    // its owner only: the picture files are installed and shipped as made.
    const int fd = ::open(QFile::encodeName(fileName).constData(),
                          O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    int error = 0;
    GifFileType *gif = fd >= 0 ? EGifOpenFileHandle(fd, &error) : nullptr;
    // When giflib gives no handle the descriptor is closed here; once it has one, EGifCloseFile
    // closes it.
    if (fd >= 0 && !gif)
        ::close(fd);
    bool ok = gif != nullptr;
    if (ok) {
        // Colour resolution 8, background index 0; one image covering the whole screen, not
        // interlaced, with no local colour map.
        ok = EGifPutScreenDesc(gif, pixels.width(), pixels.height(), 8, 0, map) == GIF_OK
             && EGifPutImageDesc(gif, 0, 0, pixels.width(), pixels.height(), false, nullptr)
                    == GIF_OK;
        QVector<GifPixelType> row(pixels.width());
        // Writing stops at the first line giflib refuses.
        for (int y = 0; ok && y < pixels.height(); ++y) {
            const uchar *line = pixels.constScanLine(y);
            std::copy(line, line + pixels.width(), row.begin());
            ok = EGifPutLine(gif, row.data(), pixels.width()) == GIF_OK;
        }
        // Closed even after a failed step, so giflib's handle is released; true only if every step
        // and the close succeed.
        ok = EGifCloseFile(gif, &error) == GIF_OK && ok;
    }
    // Reached on every path after the map was made, whether or not the file opened.
    GifFreeMapObject(map);
    return ok;
}
