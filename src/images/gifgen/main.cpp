// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the picture files that ship beside the program: the three GIF files
// the program reads from its working directory, each also at twice the pixels
// ("@2x") for high-DPI screens, and the application icon as PNG files for the
// desktop. With --sheet it also writes a contact sheet of every picture at
// 100 % and 200 % (drawn at device pixel ratio 2) for a visual check.
//
//   kovra_picture_tool <output folder> [--sheet <file.png>]

#include "gifwriter.h"
#include "images/pictures.h"

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QStringList>
#include <QTextStream>

namespace {

struct Shown {
    QString name;
    QImage image;
};

// Every picture drawn at the zoom as its device pixel ratio; the icon, drawn
// in each of its sizes, is shown as that size's drawing.
QList<Shown> everyPicture(int zoom)
{
    QList<Shown> all;
    for (const QString &name : Pictures::circuitNames())
        all.append({name, Pictures::circuitByName(name, zoom)});
    all.append({QStringLiteral("sarjaresonanssi"), Pictures::seriesResonance(zoom)});
    all.append({QStringLiteral("inpedanssitasaus"), Pictures::impedanceEqualisation(zoom)});
    all.append({QStringLiteral("Mitoitus"), Pictures::buttonMitoitus(zoom)});
    all.append({QStringLiteral("Kotelo"), Pictures::buttonKotelo(zoom)});
    all.append({QStringLiteral("Parametrit"), Pictures::buttonParametrit(zoom)});
    for (int size : Pictures::iconSizes()) {
        QImage icon = Pictures::iconImage(size * zoom);
        icon.setDevicePixelRatio(zoom);
        all.append({QStringLiteral("icon %1").arg(size), icon});
    }
    all.append({QStringLiteral("logo"), Pictures::logo(zoom)});
    return all;
}

// Pictures in rows, each with its name above it, at the given zoom.
QImage sheet(int zoom)
{
    const QList<Shown> all = everyPicture(zoom);
    const int width = 900 * zoom;
    const int gap = 12;
    // First pass measures, second pass draws.
    QImage result;
    for (int pass = 0; pass < 2; ++pass) {
        QPainter p;
        if (pass == 1)
            p.begin(&result);
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPixelSize(11);
        if (pass == 1)
            p.setFont(font);
        int x = gap;
        int y = gap;
        int rowHeight = 0;
        for (const Shown &s : all) {
            const QSize size = s.image.size(); // device pixels: the zoom included
            if (x + size.width() + gap > width && x > gap) {
                x = gap;
                y += rowHeight + gap;
                rowHeight = 0;
            }
            if (pass == 1) {
                p.setPen(Qt::darkBlue);
                p.drawText(x, y + 11,
                           QStringLiteral("%1 (%2 x %3)")
                               .arg(s.name)
                               .arg(s.image.width() / zoom)
                               .arg(s.image.height() / zoom));
                p.setPen(Qt::red);
                p.drawRect(x - 1, y + 15, size.width() + 1, size.height() + 1);
                QImage pixels = s.image;
                pixels.setDevicePixelRatio(1.0);
                p.drawImage(QPoint(x, y + 16), pixels);
            }
            x += std::max(size.width(), 160) + gap;
            rowHeight = std::max(rowHeight, size.height() + 16);
        }
        if (pass == 0) {
            result = QImage(width, y + rowHeight + gap, QImage::Format_RGB32);
            result.fill(Qt::white);
        }
    }
    return result;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = QGuiApplication::arguments();
    if (args.size() < 2) {
        err << "usage: kovra_picture_tool <output folder> [--sheet <file.png>]\n";
        return 2;
    }
    const QDir out(args.at(1));
    if (!out.mkpath(QStringLiteral("icons"))) {
        err << "cannot create " << out.filePath(QStringLiteral("icons")) << '\n';
        return 1;
    }
    for (int scale : {1, 2}) {
        for (const Pictures::PictureFile &file : Pictures::pictureFiles(scale)) {
            if (!writeGif(file.image, out.filePath(file.fileName))) {
                err << "cannot write " << out.filePath(file.fileName) << '\n';
                return 1;
            }
        }
    }
    for (int size : Pictures::iconSizes()) {
        const QString name = out.filePath(QStringLiteral("icons/kovra-%1.png").arg(size));
        if (!Pictures::iconImage(size).save(name, "PNG")) {
            err << "cannot write " << name << '\n';
            return 1;
        }
    }
    const int sheetArg = int(args.indexOf(QStringLiteral("--sheet")));
    if (sheetArg > 0 && sheetArg + 1 < args.size()) {
        const QImage one = sheet(1);
        const QImage two = sheet(2);
        QImage both(two.width(), one.height() + two.height(), QImage::Format_RGB32);
        both.fill(Qt::white);
        QPainter p(&both);
        p.drawImage(0, 0, one);
        p.drawImage(0, one.height(), two);
        p.end();
        QString name = args.at(sheetArg + 1);
        if (!both.save(name)) {
            err << "cannot write " << name << '\n';
            return 1;
        }
        // The two halves on their own, for viewers that shrink big images.
        name.chop(4);
        one.save(name + QStringLiteral("-100.png"));
        two.save(name + QStringLiteral("-200.png"));
    }
    return 0;
}
