// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/drawnpicture.h"

#include <QLabel>

// A picture that acts as a button: pressed() on a press of any mouse button,
// clicked() when a left-button press is released over it. The picture is
// drawn at the device pixel ratio of the screen it is shown on. Tab reaches
// it, a focus frame shows it has the focus, and Space or Enter act as a
// whole click; assistive technology knows it as a button named by its
// tooltip.
class PictureButton : public QLabel
{
    Q_OBJECT

public:
    PictureButton(const QString &name, DrawnPicture::Draw picture, const QRect &rect,
                  const QString &toolTip, QWidget *parent);

    // A press and a click at once, as from the keyboard.
    Q_INVOKABLE void activate();

signals:
    void pressed();
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_leftDown = false;
};
