// SPDX-License-Identifier: GPL-3.0-or-later
#include "images/pictures.h"

#include "images/artwork.h"
#include "images/schematic.h"

#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

// Every picture is drawn the first time it is asked for and kept for the rest
// of the run; drawing one takes well under a millisecond.

namespace Pictures {

namespace {

struct Diagram {
    const char *name;
    Schematic::Style style;
    const char *description;
    int width;
    int height;
};

using Schematic::Style;

// The crossover sections, from the amplifier or the input towards the driver
// or the op-amp. Every active section ends with its last shunt element from
// the + input of its op-amp to ground, which also gives the + input its DC
// path. Each two-pole section has an op-amp of its own, and so has the single
// pole of the 18 dB filters: sections chained without a buffer load each
// other.
constexpr Diagram diagrams[] = {
    {"picpas6dbali", Style::Passive, "L1", 82, 72},
    {"picpas6dbyli", Style::Passive, "C1", 73, 76},
    {"picpas12dbali", Style::Passive, "L1 C1/", 93, 71},
    {"picpas12dbyli", Style::Passive, "C1 L1/", 93, 78},
    {"picpas18dbali", Style::Passive, "L1 C1/ L2", 122, 69},
    {"picpas18dbyli", Style::Passive, "C1 L1/ C2", 111, 78},
    {"picpas24dbali", Style::Passive, "L1 C1/ L2 C2/", 138, 71},
    {"picpas24dbyli", Style::Passive, "C1 L1/ C2 L2/", 125, 77},
    {"pic6dbali", Style::Active, "R1 C1/", 207, 64},
    {"pic6dbyli", Style::Active, "C1 R1/", 199, 68},
    {"pic12dbali", Style::Active, "R1 C1^ R2 C2/", 252, 87},
    {"pic12dbyli", Style::Active, "C1 R1^ C2 R2/", 239, 90},
    {"pic18dbali", Style::Active, "R1 C1^ R2 C2/ > R3 C3/", 340, 96},
    {"pic18dbyli", Style::Active, "C1 R1^ C2 R2/ > C3 R3/", 340, 96},
    {"pic24dbali", Style::Active, "R1 C1^ R2 C2/ > R3 C3^ R4 C4/", 376, 96},
    {"pic24dbyli", Style::Active, "C1 R1^ C2 R2/ > C3 R3^ C4 R4/", 376, 96},
    // Driver impedance compensation, each network across the driver.
    {"sarjaresonanssi", Style::Passive, "C+L+Rc/", 112, 94},
    {"inpedanssitasaus", Style::Passive, "Rc+C/", 112, 78},
};

const Diagram *find(const QString &name)
{
    for (const Diagram &d : diagrams) {
        if (name == QLatin1String(d.name))
            return &d;
    }
    return nullptr;
}

// A drawing is kept per ratio; ratios are told apart to a thousandth.
QString keyOf(const QString &name, qreal ratio)
{
    return name + QLatin1Char('@') + QString::number(qRound(ratio * 1000));
}

template <typename Draw>
QImage kept(const QString &name, qreal ratio, Draw draw)
{
    static QHash<QString, QImage> drawn;
    const QString key = keyOf(name, ratio);
    auto it = drawn.find(key);
    if (it == drawn.end())
        it = drawn.insert(key, draw());
    return it.value();
}

QImage diagram(const QString &name, qreal ratio)
{
    const Diagram *d = find(name);
    if (!d)
        return QImage();
    return kept(name, ratio, [d, &name, ratio] {
        return Schematic::draw(circuitDescription(name), QSize(d->width, d->height), ratio);
    });
}

} // namespace

QString circuitName(Method method, int slopeDb, Side side)
{
    return QStringLiteral("pic%1%2db%3")
        .arg(method == Method::Passive ? QStringLiteral("pas") : QString())
        .arg(slopeDb)
        .arg(side == Side::HighPass ? QStringLiteral("yli") : QStringLiteral("ali"));
}

QStringList circuitNames()
{
    QStringList names;
    for (const Diagram &d : diagrams) {
        if (QLatin1String(d.name).startsWith(QLatin1String("pic")))
            names.append(QLatin1String(d.name));
    }
    return names;
}

Schematic::Circuit circuitDescription(const QString &name)
{
    const Diagram *d = find(name);
    if (!d)
        return Schematic::Circuit();
    return Schematic::parse(d->style, QLatin1String(d->description));
}

QImage circuitByName(const QString &name, qreal ratio)
{
    if (!name.startsWith(QLatin1String("pic")))
        return QImage();
    return diagram(name, ratio);
}

QImage circuit(Method method, int slopeDb, Side side, qreal ratio)
{
    return circuitByName(circuitName(method, slopeDb, side), ratio);
}

QImage seriesResonance(qreal ratio)
{
    return diagram(QStringLiteral("sarjaresonanssi"), ratio);
}

QImage impedanceEqualisation(qreal ratio)
{
    return diagram(QStringLiteral("inpedanssitasaus"), ratio);
}

QList<PictureFile> pictureFiles(int scale)
{
    const QString suffix = scale > 1 ? QStringLiteral("@%1x.gif").arg(scale)
                                     : QStringLiteral(".gif");
    return {{QStringLiteral("pas6dbali") + suffix,
             circuitByName(QStringLiteral("picpas6dbali"), scale)},
            {QStringLiteral("sarjaresonanssi") + suffix, seriesResonance(scale)},
            {QStringLiteral("inpedanssitasaus") + suffix, impedanceEqualisation(scale)}};
}

QImage buttonMitoitus(qreal ratio)
{
    return kept(QStringLiteral("Mitoitus"), ratio, [ratio] {
        return Artwork::button(Artwork::Motif::BoxWithDriver, QStringLiteral("Mitoitus"), ratio);
    });
}

QImage buttonKotelo(qreal ratio)
{
    return kept(QStringLiteral("Kotelo"), ratio, [ratio] {
        return Artwork::button(Artwork::Motif::Box, QStringLiteral("Kotelo"), ratio);
    });
}

QImage buttonParametrit(qreal ratio)
{
    return kept(QStringLiteral("Parametrit"), ratio, [ratio] {
        return Artwork::button(Artwork::Motif::Driver, QStringLiteral("Parametrit"), ratio);
    });
}

QImage iconImage(int size)
{
    return kept(QStringLiteral("icon%1").arg(size), 1.0, [size] { return Artwork::icon(size); });
}

QList<int> iconSizes()
{
    return {16, 32, 48, 64, 128, 256};
}

namespace {

// Draws the icon only in the sizes that are asked for, when they are asked
// for: nothing of it is drawn while the program starts.
class DrawnIconEngine final : public QIconEngine
{
public:
    // Drawn for the device pixels the rectangle covers.
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode, QIcon::State) override
    {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        painter->drawImage(rect, imageFor(rect.size() * ratio));
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        QImage image = imageFor(size);
        if (image.size() != size)
            image = image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        return QPixmap::fromImage(image);
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (int size : iconSizes())
            sizes << QSize(size, size);
        return sizes;
    }

    QIconEngine *clone() const override { return new DrawnIconEngine; }
    QString key() const override { return QStringLiteral("KovraDrawnIcon"); }

private:
    // The smallest drawn size that covers the request, else the largest.
    static QImage imageFor(const QSize &size)
    {
        const QList<int> sizes = iconSizes();
        const int side = qMax(1, qMin(size.width(), size.height()));
        for (int drawn : sizes) {
            if (drawn >= side)
                return iconImage(drawn);
        }
        return iconImage(sizes.last());
    }
};

} // namespace

QIcon appIcon()
{
    return QIcon(new DrawnIconEngine);
}

QImage logo(qreal ratio)
{
    return kept(QStringLiteral("logo"), ratio, [ratio] { return Artwork::logo(ratio); });
}

} // namespace Pictures
