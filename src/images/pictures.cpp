#include "images/pictures.h"

#include <QFont>
#include <QPainter>

// First drawings: plain labelled cards of the designed sizes.

namespace Pictures {

namespace {

QImage card(int width, int height, const QString &text)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(0xd4, 0xd0, 0xc8));
    QPainter p(&image);
    p.setPen(Qt::black);
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(10);
    p.setFont(f);
    p.drawRect(0, 0, width - 1, height - 1);
    p.drawText(QRect(0, 0, width, height), Qt::AlignCenter | Qt::TextWordWrap, text);
    return image;
}

struct Size {
    const char *name;
    int width;
    int height;
};

constexpr Size circuitSizes[] = {
    {"picpas6dbali", 82, 72},  {"picpas6dbyli", 73, 76},   {"picpas12dbali", 93, 71},
    {"picpas12dbyli", 93, 78}, {"picpas18dbali", 122, 69}, {"picpas18dbyli", 111, 78},
    {"picpas24dbali", 138, 71}, {"picpas24dbyli", 125, 77}, {"pic6dbali", 207, 64},
    {"pic6dbyli", 199, 68},    {"pic12dbali", 252, 87},    {"pic12dbyli", 239, 90},
    {"pic18dbali", 302, 89},   {"pic18dbyli", 306, 86},    {"pic24dbali", 349, 85},
    {"pic24dbyli", 349, 87},
};

} // namespace

QString circuitName(Method method, int slopeDb, Side side)
{
    return QStringLiteral("pic%1%2db%3")
        .arg(method == Method::Passive ? QStringLiteral("pas") : QString())
        .arg(slopeDb)
        .arg(side == Side::HighPass ? QStringLiteral("yli") : QStringLiteral("ali"));
}

QImage circuitByName(const QString &name)
{
    for (const Size &s : circuitSizes) {
        if (name == QLatin1String(s.name))
            return card(s.width, s.height, name);
    }
    return QImage();
}

QImage circuit(Method method, int slopeDb, Side side)
{
    return circuitByName(circuitName(method, slopeDb, side));
}

QImage seriesResonance()
{
    return card(160, 90, QStringLiteral("Sarjaresonanssipiiri"));
}

QImage impedanceEqualisation()
{
    return card(160, 90, QStringLiteral("Impedanssin tasaus"));
}

QImage buttonMitoitus()
{
    return card(81, 33, QStringLiteral("Mitoitus"));
}

QImage buttonKotelo()
{
    return card(81, 33, QStringLiteral("Kotelo"));
}

QImage buttonParametrit()
{
    return card(81, 33, QStringLiteral("Parametrit"));
}

QImage iconImage(int size)
{
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.scale(size / 16.0, size / 16.0);
    p.setPen(QPen(Qt::black, 1));
    // Coil: four loops on a vertical axis.
    for (int i = 0; i < 4; ++i)
        p.drawArc(QRectF(6, 1 + i * 2, 4, 3), 90 * 16, -180 * 16);
    p.drawLine(QPointF(8, 9.5), QPointF(8, 11));
    // Capacitor: two plates.
    p.drawLine(QPointF(4, 11), QPointF(12, 11));
    p.drawLine(QPointF(4, 13), QPointF(12, 13));
    p.drawLine(QPointF(8, 13), QPointF(8, 15));
    return image;
}

QIcon appIcon()
{
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256})
        icon.addPixmap(QPixmap::fromImage(iconImage(size)));
    return icon;
}

QImage logo()
{
    return card(198, 88, QStringLiteral("Kovra 2.0"));
}

} // namespace Pictures
