#pragma once

#include "ui/drawnpicture.h"

#include <QLabel>

// A picture that acts as a button: pressed() on a press of any mouse button,
// clicked() when a left-button press is released over it. The picture is
// drawn at the device pixel ratio of the screen it is shown on.
class PictureButton : public QLabel
{
    Q_OBJECT

public:
    PictureButton(const QString &name, DrawnPicture::Draw picture, const QRect &rect,
                  const QString &toolTip, QWidget *parent);

signals:
    void pressed();
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_leftDown = false;
};
