#include "ui/picturebutton.h"

#include "ui/accessibility.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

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
        if (event->modifiers() & ~Qt::KeypadModifier) // keep Ctrl+Enter and the like for others
            break;
        event->accept();
        if (!event->isAutoRepeat())
            activate();
        return;
    default:
        break;
    }
    QLabel::keyPressEvent(event);
}

void PictureButton::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    // The focus frame runs just inside the picture's raised edge.
    QStylePainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.rect = rect().adjusted(2, 2, -2, -2);
    option.backgroundColor = palette().color(QPalette::Button);
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
}
