// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "enclosure/boxcalculation.h"
#include "enclosure/chartgeometry.h"

#include <QColor>
#include <QFrame>
#include <QImage>
#include <QLineF>
#include <QList>

class QPainter;

// The response chart picture box: a sunken frame around a drawing that
// persists. The drawing is kept as the list of what was drawn, line by line
// with its colour and width, and every repaint, grab and print paints that
// list again: sharp at any device pixel ratio and lines on paper. Nothing is
// redrawn from data.
class ResponseChart : public QFrame
{
    Q_OBJECT

public:
    // At most this many curves are kept; drawing one more drops the oldest.
    // By then the area is long painted over, and a long session stays small.
    static constexpr int maxCurves = 256;

    explicit ResponseChart(QWidget *parent);

    // Erases the whole drawing to the background colour.
    void erase();

    // The grid: the eighteen light-grey columns, 1 pixel wide, drawn over
    // whatever the picture holds.
    void ristikko();

    // One curve of eighteen segments through the nineteen sample points,
    // 2 pixels wide; nothing when the level function is empty. The caption
    // names the curve in the chart's accessible description.
    void drawCurve(const LevelFunction &level, const QColor &colour,
                   const QString &caption = QString());

    // One drawing call: straight lines of one colour and width.
    using Stroke = ChartGeometry::Stroke;
    const QList<Stroke> &strokes() const { return m_strokes; }
    // The drawing given as strokes() gave it (a project restored).
    void setStrokes(const QList<Stroke> &strokes);

    // The drawing as it stands, rendered at the widget's device pixel ratio.
    QImage drawing() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void paintDrawing(QPainter &painter) const;
    void describe();

    QList<Stroke> m_strokes;
};
