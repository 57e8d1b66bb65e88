#include "crossover/circuitpicture.h"

#include <QLabel>
#include <QPixmap>

CircuitPicture::CircuitPicture(QLabel *box)
    : m_box(box)
{
}

void CircuitPicture::show(const QString &key, const QImage &image)
{
    m_key = key;
    m_image = image;
    m_box->setPixmap(QPixmap::fromImage(image));
}
