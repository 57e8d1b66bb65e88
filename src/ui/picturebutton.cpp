#include "ui/picturebutton.h"

#include <QMouseEvent>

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
