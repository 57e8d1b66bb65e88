// SPDX-License-Identifier: GPL-3.0-or-later
#include "boxsize/linecontrol.h"

#include "common/twips.h"

#include <QPainter>

// Both endpoints are converted from twips to pixels once. The widget is a transparent, unfocusable
// child that covers only the line's bounding box.
LineControl::LineControl(const QString &name, int x1, int y1, int x2, int y2, QWidget *parent)
    : QWidget(parent)
    , m_from(Twips::point(x1, y1))
    , m_to(Twips::point(x2, y2))
{
    setObjectName(name);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    // The widget covers the line's bounding box, both end pixels included.
    setGeometry(QRect(m_from, m_to).normalized());
}

void LineControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::WindowText), 1));
    // The endpoints are stored in parent coordinates. Subtracting pos() moves them into the
    // widget's own coordinates.
    painter.drawLine(m_from - pos(), m_to - pos());
}
