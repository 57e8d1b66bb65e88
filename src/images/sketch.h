// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A recorded line drawing: straight lines, curves, outlines and texts in
// logical pixels. Recording first lets a drawing be measured before it is
// placed, so that every picture can be centred in its fixed size and checked
// for anything reaching past its edges.

#include <QColor>
#include <QFont>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QVector>

class QPainter;

namespace Pictures {

class Sketch
{
public:
    // The font of every name and terminal label in the circuit pictures.
    static QFont labelFont();

    // A one-pixel straight line between pixel centres.
    void line(int x1, int y1, int x2, int y2);
    // An outline (not filled) or a filled shape, in pixel-centre coordinates.
    void stroke(const QPainterPath &path);
    void fill(const QPainterPath &path);
    // A text whose box is aligned to the anchor point: Qt::AlignLeft puts the
    // text's left edge on the anchor, AlignRight its right edge, AlignHCenter
    // its middle; vertically the text is always centred on the anchor.
    void text(int x, int y, const QString &text, Qt::Alignment alignment);

    // The area the drawing covers, in whole pixels.
    QRect bounds() const;
    // The ink box of every text, and every line or outline, for checking
    // that names stay clear of each other and of the drawing.
    QVector<QRect> textBoxes() const;
    QVector<QPainterPath> strokes() const;
    void render(QPainter &painter, QPoint offset) const;

private:
    enum class Kind { Stroke, Fill, Text };
    struct Item {
        Kind kind;
        QPainterPath path;
        QRect textBox;
        QString text;
    };
    QVector<Item> m_items;
};

} // namespace Pictures
