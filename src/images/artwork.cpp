// SPDX-License-Identifier: GPL-3.0-or-later
#include "images/artwork.h"

#include "common/pi.h"
#include "images/schematic.h"

#include <QConicalGradient>
#include <QFont>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

namespace Pictures {

namespace Artwork {

namespace {

// Background of every button face; bevel then paints over its outer two pixels on each side.
const QColor face(0xd4, 0xd0, 0xc8);
using Kovra::pi;

// Edges one pixel wide, filled as rectangles of whole pixels so that they
// keep their width at any device pixel ratio.
void bevel(QPainter &p, int w, int h)
{
    // Both helpers take inclusive end points, so across(0, w - 2, ...) fills w - 1 pixels.
    const auto across = [&p](int x1, int x2, int y, const QColor &c) {
        p.fillRect(QRect(x1, y, x2 - x1 + 1, 1), c);
    };
    const auto down = [&p](int x, int y1, int y2, const QColor &c) {
        p.fillRect(QRect(x, y1, 1, y2 - y1 + 1), c);
    };
    // The highlights stop one pixel short of the far corners and the shadow lines drawn after them
    // run full length, so the top-right and bottom-left corners come out dark. For the 81 x 33
    // button: white top row x 0 to 79, shadow right column x 80, y 0 to 32.
    across(0, w - 2, 0, Qt::white);
    down(0, 0, h - 2, Qt::white);
    const QColor light(0xea, 0xe8, 0xe4);
    across(1, w - 3, 1, light);
    down(1, 1, h - 3, light);
    const QColor shadow(0x40, 0x40, 0x40);
    across(0, w - 1, h - 1, shadow);
    down(w - 1, 0, h - 1, shadow);
    const QColor dark(0x80, 0x80, 0x80);
    across(1, w - 2, h - 2, dark);
    down(w - 2, 1, h - 2, dark);
}

// The buffer holds size times ratio device pixels, 162 x 66 for a button at ratio 2, while
// painting stays in logical pixels. Its pixels are not filled here: each caller covers the whole
// image.
QImage blank(int w, int h, qreal ratio)
{
    QImage image(QSize(w, h) * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    return image;
}

// Motifs fill a 25 x 25 square whose top left corner is the origin.
void boxMotif(QPainter &p)
{
    // Half-pixel coordinates put the one-pixel antialiased outlines on pixel centres, so they stay
    // sharp.
    const QPen outline(Qt::black, 1.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    p.setPen(outline);
    // Front, top and right faces of a cabinet seen from above right.
    QPolygonF front({{2.5, 8.5}, {16.5, 8.5}, {16.5, 23.5}, {2.5, 23.5}});
    QPolygonF top({{2.5, 8.5}, {8.5, 2.5}, {22.5, 2.5}, {16.5, 8.5}});
    QPolygonF side({{16.5, 8.5}, {22.5, 2.5}, {22.5, 17.5}, {16.5, 23.5}});
    p.setBrush(QColor(0xc8, 0xa8, 0x78));
    p.drawPolygon(front);
    p.setBrush(QColor(0xe4, 0xcc, 0xa4));
    p.drawPolygon(top);
    p.setBrush(QColor(0xa0, 0x80, 0x58));
    p.drawPolygon(side);
}

// Three concentric discs: an outlined frame of radius r, then unoutlined a cone of 0.72 r lit from
// a point 0.3 r up-left, and a centre of 0.3 r. At r = 6.5 the cone radius is 4.68 and the centre
// 1.95.
void driverFront(QPainter &p, QPointF c, double r)
{
    p.setPen(QPen(Qt::black, 1.0));
    p.setBrush(QColor(0x50, 0x50, 0x50));
    p.drawEllipse(c, r, r);
    QRadialGradient cone(c - QPointF(r * 0.3, r * 0.3), r);
    cone.setColorAt(0, QColor(0x90, 0x90, 0x90));
    cone.setColorAt(1, QColor(0x30, 0x30, 0x30));
    p.setPen(Qt::NoPen);
    p.setBrush(cone);
    p.drawEllipse(c, r * 0.72, r * 0.72);
    p.setBrush(QColor(0x18, 0x18, 0x18));
    p.drawEllipse(c, r * 0.3, r * 0.3);
}

void boxWithDriverMotif(QPainter &p)
{
    p.setPen(QPen(Qt::black, 1.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(QColor(0xc8, 0xa8, 0x78));
    // The cabinet spans x 3.5 to 21.5, centred on 12.5 like the driver and the port.
    p.drawRect(QRectF(3.5, 0.5, 18, 24));
    driverFront(p, QPointF(12.5, 9.0), 6.5);
    // A port under the driver.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x20, 0x20, 0x20));
    p.drawEllipse(QPointF(12.5, 20.0), 2.2, 2.2);
}

void driverSideMotif(QPainter &p)
{
    p.setPen(QPen(Qt::black, 1.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(QColor(0x40, 0x40, 0x40));
    p.drawRect(QRectF(1.5, 8.5, 6, 8));
    QLinearGradient shade(0, 0, 0, 25);
    shade.setColorAt(0, QColor(0xf0, 0xf0, 0xf0));
    shade.setColorAt(1, QColor(0x90, 0x90, 0x90));
    p.setBrush(shade);
    p.drawPolygon(QPolygonF({{7.5, 8.5}, {19.5, 1.5}, {19.5, 23.5}, {7.5, 16.5}}));
    p.setBrush(QColor(0x60, 0x60, 0x60));
    p.drawRect(QRectF(19.5, 0.5, 2, 24));
}

QFont wordFont(const QString &word, int room)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setHintingPreference(QFont::PreferFullHinting);
    // Tries 11 down to 8 pixels and keeps the first size that fits; if none does, the loop ends at
    // 8 and that size is used. In a button the room is 51 wide, so the word may advance at most 49
    // pixels.
    for (int px = 11; px >= 8; --px) {
        font.setPixelSize(px);
        if (QFontMetrics(font).horizontalAdvance(word) <= room - 2) // a pixel clear each side
            break;
    }
    return font;
}

} // namespace

QImage button(Motif motif, const QString &word, qreal ratio)
{
    const int w = 81;
    const int h = 33;
    QImage image = blank(w, h, ratio);
    image.fill(face);
    QPainter p(&image);
    bevel(p, w, h);
    p.setRenderHint(QPainter::Antialiasing, true);
    // save and restore confine the motif's translation, so the word is placed in unshifted button
    // coordinates.
    p.save();
    // Moved by 4, each motif's drawn parts end by x 26.5, left of the word's room at 27.
    p.translate(4, 4);
    switch (motif) {
    case Motif::BoxWithDriver: boxWithDriverMotif(p); break;
    case Motif::Box: boxMotif(p); break;
    case Motif::Driver: driverSideMotif(p); break;
    }
    p.restore();
    // x 27 to 77 and y 2 to 30: inside the two-pixel bevel on every side.
    const QRect room(27, 2, w - 27 - 3, h - 4);
    p.setFont(wordFont(word, room.width()));
    p.setPen(Qt::black);
    p.drawText(room, Qt::AlignCenter, word);
    return image;
}

// The 16-pixel icon is drawn pixel by pixel; scaled line art blurs at that size.
const char *const smallIcon[16] = {
    "................", "................", "...###.###.###..", "..#...#...#...#.",
    "..#...#...#...#.", "..#...#...#...#.", "###...#...#...##", "................",
    "................", "......#..#......", "......#..#......", "......#..#......",
    "#######..#######", "......#..#......", "......#..#......", "......#..#......",
};

QImage icon(int size)
{
    // The icon has no device pixel ratio: size counts device pixels.
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(Qt::white);
    if (size == 16) {
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                // Any character other than '#' leaves the white fill.
                if (smallIcon[y][x] == '#')
                    image.setPixel(x, y, qRgb(0, 0, 0));
            }
        }
        return image;
    }
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    // A margin of one unit keeps the motif off the edges of the bigger icons.
    p.translate(size / 16.0, size / 16.0);
    // The 16-unit motif becomes 14/16 of the icon with one unit of margin each side: for size 32
    // the margin is 2, the scale 1.75 and the motif spans 2 to 30.
    p.scale(size * 14.0 / 256.0, size * 14.0 / 256.0);
    p.setBrush(Qt::NoBrush);
    // The same motif in a 16-unit square: three coil turns standing on a
    // wire in the upper half, a capacitor across a wire in the lower half.
    p.setPen(QPen(Qt::black, 0.9, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    QPainterPath coil(QPointF(0.0, 6.5));
    coil.lineTo(2.5, 6.5);
    for (int i = 0; i < 3; ++i)
        coil.arcTo(QRectF(2.5 + 4.0 * i, 2.5, 4.0, 8.0), 180, -180);
    coil.lineTo(16.0, 6.5);
    p.drawPath(coil);
    p.drawLine(QPointF(0.0, 12.5), QPointF(6.5, 12.5));
    p.drawLine(QPointF(9.5, 12.5), QPointF(16.0, 12.5));
    // The plates get a thicker pen than the wires; the gap between them, x 6.5 to 9.5, matches the
    // break in the wire.
    p.setPen(QPen(Qt::black, 1.2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(6.5, 9.0), QPointF(6.5, 16.0));
    p.drawLine(QPointF(9.5, 9.0), QPointF(9.5, 16.0));
    return image;
}

QImage logo(qreal ratio)
{
    const int w = 198;
    const int h = 88;
    // The backdrop fill below covers every pixel of the unfilled buffer.
    QImage image = blank(w, h, ratio);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);

    // Studio backdrop.
    QRadialGradient backdrop(QPointF(50, 30), 170);
    backdrop.setColorAt(0, QColor(0x6a, 0x74, 0x80));
    backdrop.setColorAt(1, QColor(0x1a, 0x1e, 0x24));
    p.fillRect(QRect(0, 0, w, h), backdrop);

    const QPointF c(46, 44);
    const double r = 38;
    // Soft shadow under the driver.
    QRadialGradient shadow(c + QPointF(3, 4), r + 4);
    shadow.setColorAt(0.85, QColor(0, 0, 0, 150));
    shadow.setColorAt(1, QColor(0, 0, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shadow);
    p.drawEllipse(c + QPointF(3, 4), r + 4, r + 4);

    // Cast frame with a brushed-metal sheen and four mounting holes.
    QConicalGradient metal(c, 45);
    metal.setColorAt(0.0, QColor(0xe8, 0xea, 0xee));
    metal.setColorAt(0.25, QColor(0x70, 0x74, 0x7a));
    metal.setColorAt(0.5, QColor(0xd0, 0xd4, 0xd8));
    metal.setColorAt(0.75, QColor(0x60, 0x64, 0x6a));
    metal.setColorAt(1.0, QColor(0xe8, 0xea, 0xee));
    p.setBrush(metal);
    p.setPen(QPen(QColor(0x20, 0x20, 0x20), 1));
    // The discs from here on go largest first, radius 38, 31, 26 and 11, each covering the middle
    // of the one before, so only a ring of each shows.
    p.drawEllipse(c, r, r);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x14, 0x16, 0x18));
    for (int i = 0; i < 4; ++i) {
        // Holes at 45, 135, 225 and 315 degrees, 34 from the centre: for i = 0 the offset is about
        // (24.0, 24.0), putting the hole near (70, 68).
        const double a = (45 + 90 * i) * pi / 180;
        p.drawEllipse(c + QPointF(std::cos(a), std::sin(a)) * (r - 4), 1.8, 1.8);
    }

    // Rubber surround: a roll lit from the upper left.
    QRadialGradient surround(c, r - 7);
    // Stops below 0.80 lie under the cone, which covers radius 26 of the 31; the bright band at
    // 0.90, about 27.9 out, falls in the visible ring.
    surround.setColorAt(0.80, QColor(0x10, 0x10, 0x12));
    surround.setColorAt(0.90, QColor(0x58, 0x5a, 0x5e));
    surround.setColorAt(1.0, QColor(0x16, 0x16, 0x18));
    p.setBrush(surround);
    p.drawEllipse(c, r - 7, r - 7);

    // Cone: dark paper, brighter towards the light.
    QRadialGradient cone(c + QPointF(-8, -10), r);
    cone.setColorAt(0, QColor(0x7a, 0x7c, 0x80));
    cone.setColorAt(0.6, QColor(0x3a, 0x3c, 0x40));
    cone.setColorAt(1, QColor(0x18, 0x18, 0x1a));
    p.setBrush(cone);
    p.drawEllipse(c, r - 12, r - 12);

    // Dust cap: a glossy dome.
    QRadialGradient cap(c + QPointF(-4, -5), 13);
    cap.setColorAt(0, QColor(0xff, 0xff, 0xff));
    cap.setColorAt(0.25, QColor(0xb8, 0xbc, 0xc2));
    cap.setColorAt(1, QColor(0x20, 0x22, 0x26));
    p.setBrush(cap);
    p.setPen(QPen(QColor(0x10, 0x10, 0x10), 1));
    p.drawEllipse(c, 11, 11);

    // Product name.
    QFont name(QStringLiteral("Liberation Sans"));
    name.setStyleHint(QFont::SansSerif);
    name.setBold(true);
    name.setPixelSize(34);
    p.setFont(name);
    const QRect nameBox(92, 14, 104, 40);
    p.setPen(QColor(0, 0, 0, 160));
    // Drawn twice: a translucent dark copy shifted by (1, 2) as a shadow, then the light text over
    // it; bottom alignment sets it on y 54, where the second line's box starts.
    p.drawText(nameBox.translated(1, 2), Qt::AlignHCenter | Qt::AlignBottom,
               QStringLiteral("Kovra"));
    p.setPen(QColor(0xf4, 0xf4, 0xf6));
    p.drawText(nameBox, Qt::AlignHCenter | Qt::AlignBottom, QStringLiteral("Kovra"));
    QFont version = name;
    version.setPixelSize(20);
    p.setFont(version);
    p.setPen(QColor(0xff, 0xa8, 0x30));
    p.drawText(QRect(92, 54, 104, 24), Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("2.0"));
    return image;
}

} // namespace Artwork

} // namespace Pictures
