// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/picturebutton.h"

#include "ui/accessibility.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>

PictureButton::PictureButton(const QString &name, DrawnPicture::Draw picture, const QRect &rect,
                             const QString &toolTip, QWidget *parent)
    : QLabel(parent)
{
    setObjectName(name);
    setGeometry(rect);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    DrawnPicture::show(this, std::move(picture));
    setToolTip(toolTip);
    setCursor(Qt::PointingHandCursor);
    // The keyboard reaches it; the mouse leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
    Accessibility::setRole(this, QAccessible::Button);
    setAccessibleName(toolTip);
}

void PictureButton::activate()
{
    emit pressed();
    emit clicked();
}

void PictureButton::mousePressEvent(QMouseEvent *event)
{
    m_leftDown = event->button() == Qt::LeftButton;
    event->accept();
    emit pressed();
}

void PictureButton::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = m_leftDown && event->button() == Qt::LeftButton
                       && rect().contains(event->position().toPoint());
    m_leftDown = false;
    event->accept();
    if (click)
        emit clicked();
}

void PictureButton::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Select:
        // Ctrl+Enter and the like are for others.
        if ((event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            break;
        event->accept();
        if (!event->isAutoRepeat())
            activate();
        return;
    default: break;
    }
    QLabel::keyPressEvent(event);
}

void PictureButton::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    // The focus frame: two pixels of the highlight colour just inside the
    // picture's raised edge, leaving the picture itself as it is.
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2.0, Qt::SolidLine, Qt::SquareCap,
                        Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(rect()).adjusted(3.0, 3.0, -3.0, -3.0));
}
