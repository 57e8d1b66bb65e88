// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The lines and areas of a chart cut to its plot by computation rather than
// by a clip, which would not survive the recording that printing makes.

#include <QPolygonF>
#include <QRectF>
#include <QVector>

class QPainter;

namespace ChartDrawing {

// A polygon cut to the rectangle, edge by edge; empty where none of it is
// inside.
QPolygonF clippedPolygon(const QPolygonF &polygon, const QRectF &r);

// Draws the polyline through (xs, ys), cut to the rectangle, each stretch
// between gaps (NaN) as one line through as few of its points as keep it
// within a fifth of a pixel of them all.
void drawClipped(QPainter &painter, const QVector<double> &xs, const QVector<double> &ys,
                 const QRectF &rect);

// The value of the polyline through (xs, ys) at x; NaN outside it or in a
// gap. `from` is a sample index at or before x, moved along as x grows.
double valueAt(const QVector<double> &xs, const QVector<double> &ys, double x, qsizetype &from);

} // namespace ChartDrawing
