// SPDX-License-Identifier: GPL-3.0-or-later
#include "crossover/circuitpicture.h"

#include "crossover/picturefile.h"

#include <QLabel>

CircuitPicture::CircuitPicture(QLabel *box)
    : m_box(box)
{}

void CircuitPicture::show(const QString &key, DrawnPicture::Draw draw)
{
    // Key and drawing are stored before showing, so that rename(), key() and image() follow the
    // new picture.
    m_key = key;
    m_draw = std::move(draw);
    DrawnPicture::show(m_box, m_draw);
    rename();
}

void CircuitPicture::setNamer(Namer namer)
{
    m_namer = std::move(namer);
    // Applied at once, so the box is named for what it already shows.
    rename();
}

void CircuitPicture::rename()
{
    if (m_namer)
        m_box->setAccessibleName(m_namer(m_key));
}

void CircuitPicture::showFile(const QString &key, const QString &fileName,
                              DrawnPicture::Draw drawing)
{
    const QImage file = PictureFile::loadOr(fileName, QImage(), m_box->devicePixelRatioF());
    // When loadOr() gives the null fallback image, the drawing is shown instead of the file.
    show(key, file.isNull() ? std::move(drawing) : DrawnPicture::fixed(file));
}

QImage CircuitPicture::image() const
{
    // Drawn anew at the box's current ratio; an empty image when nothing has been shown.
    return m_draw ? m_draw(m_box->devicePixelRatioF()) : QImage();
}
