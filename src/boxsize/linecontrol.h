// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

// A straight line drawn on its container from one point to another, as a
// decoration: it takes no input and is never changed after it is made.
class LineControl : public QWidget
{
    Q_OBJECT

public:
    // Endpoints in twips on `parent`.
    LineControl(const QString &name, int x1, int y1, int x2, int y2, QWidget *parent);

    // The endpoints in pixels on the parent.
    QPoint from() const { return m_from; }
    QPoint to() const { return m_to; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPoint m_from;
    QPoint m_to;
};
