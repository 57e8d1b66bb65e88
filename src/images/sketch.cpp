// SPDX-License-Identifier: GPL-3.0-or-later
#include "images/sketch.h"

#include <QFontMetrics>
#include <QPainter>

#include <cmath>

namespace Pictures {

namespace {

// Points of the recorded shapes are pixel centres; a pen of one pixel then
// covers whole pixels and straight lines stay sharp.
QPointF centre(int x, int y)
{
    // Each integer point moves to its pixel's centre; (3, 0), for example, becomes (3.5, 0.5).
    return QPointF(x + 0.5, y + 0.5);
}

} // namespace

QFont Sketch::labelFont()
{
    // Laying out, measuring and painting all use this font, so measured label widths match the
    // drawn text.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

void Sketch::line(int x1, int y1, int x2, int y2)
{
    QPainterPath path(centre(x1, y1));
    path.lineTo(centre(x2, y2));
    m_items.append({Kind::Stroke, path, QRect(), QString()});
}

void Sketch::stroke(const QPainterPath &path)
{
    // Shapes built in whole pixels get the same half-pixel shift that line() gets through
    // centre().
    m_items.append({Kind::Stroke, path.translated(0.5, 0.5), QRect(), QString()});
}

void Sketch::fill(const QPainterPath &path)
{
    m_items.append({Kind::Fill, path.translated(0.5, 0.5), QRect(), QString()});
}

void Sketch::text(int x, int y, const QString &text, Qt::Alignment alignment)
{
    const QFontMetrics metrics(labelFont());
    const int width = metrics.horizontalAdvance(text);
    int left = x;
    // With AlignRight the text's last pixel falls on x: a width of 20 at x 50 gives a left of 31.
    // With AlignHCenter the same width gives a left of 40.
    if (alignment & Qt::AlignRight)
        left = x + 1 - width;
    else if (alignment & Qt::AlignHCenter)
        left = x - width / 2;
    // Baseline so that capitals and digits sit centred on the anchor row.
    const int baseline = y + (metrics.capHeight() + 1) / 2 + 1;
    // The rectangle's top is the baseline, and its height is zero. Only its left, baseline and
    // width are used later.
    m_items.append({Kind::Text, QPainterPath(), QRect(left, baseline, width, 0), text});
}

QVector<QRect> Sketch::textBoxes() const
{
    const QFontMetrics metrics(labelFont());
    QVector<QRect> boxes;
    for (const Item &item : m_items) {
        if (item.kind == Kind::Text)
            boxes.append(metrics.tightBoundingRect(item.text).translated(item.textBox.topLeft()));
    }
    return boxes;
}

QVector<QPainterPath> Sketch::strokes() const
{
    QVector<QPainterPath> paths;
    for (const Item &item : m_items) {
        // Fill items are included along with strokes.
        if (item.kind != Kind::Text)
            paths.append(item.path);
    }
    return paths;
}

QRect Sketch::bounds() const
{
    const QFontMetrics metrics(labelFont());
    QRect all;
    for (const Item &item : m_items) {
        QRect r;
        if (item.kind == Kind::Text) {
            r = metrics.tightBoundingRect(item.text).translated(item.textBox.topLeft());
            // Widening to the advance width keeps the bounds as wide as the measured label, even
            // where the ink is narrower.
            r = r.united(QRect(item.textBox.left(), r.top(), item.textBox.width(), r.height()));
        } else {
            // The half pixel on each side covers the one-pixel pen. A line from (3.5, 0.5) to
            // (10.5, 0.5) becomes (3, 0)–(11, 1), which is pixels 3 to 10 of row 0.
            const QRectF f = item.path.boundingRect().adjusted(-0.5, -0.5, 0.5, 0.5);
            r = QRect(QPoint(int(std::floor(f.left())), int(std::floor(f.top()))),
                      QPoint(int(std::ceil(f.right())) - 1, int(std::ceil(f.bottom())) - 1));
        }
        // Uniting with the initial null rectangle yields the other rectangle, so an empty sketch
        // has null bounds.
        all = all.united(r);
    }
    return all;
}

void Sketch::render(QPainter &painter, QPoint offset) const
{
    painter.save();
    painter.translate(offset);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setFont(labelFont());
    const QPen pen(Qt::black, 1.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    for (const Item &item : m_items) {
        switch (item.kind) {
        case Kind::Stroke:
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(item.path);
            break;
        case Kind::Fill:
            painter.setPen(Qt::NoPen);
            painter.setBrush(Qt::black);
            painter.drawPath(item.path);
            break;
        case Kind::Text:
            painter.setPen(Qt::black);
            // This overload of drawText puts the text's baseline at the point's y, which is the
            // row that text() stored.
            painter.drawText(item.textBox.topLeft(), item.text);
            break;
        }
    }
    painter.restore();
}

} // namespace Pictures
