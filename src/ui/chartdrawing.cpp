// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/chartdrawing.h"

#include "common/pi.h"

#include <QLineF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <optional>

namespace ChartDrawing {

namespace {

// The segment from a to b cut to the rectangle; none where it lies wholly
// outside or an end is not a number.
std::optional<QLineF> clipped(QPointF a, QPointF b, const QRectF &r)
{
    if (!std::isfinite(a.x()) || !std::isfinite(a.y()) || !std::isfinite(b.x())
        || !std::isfinite(b.y()))
        return std::nullopt;
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    double t0 = 0.0;
    double t1 = 1.0;
    // Each edge: p * t <= q keeps the point inside.
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x() - r.left(), r.right() - a.x(), a.y() - r.top(), r.bottom() - a.y()};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0)
                return std::nullopt;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return std::nullopt;
    }
    return QLineF(a.x() + t0 * dx, a.y() + t0 * dy, a.x() + t1 * dx, a.y() + t1 * dy);
}

} // namespace

// A polygon cut to the rectangle, edge by edge.
QPolygonF clippedPolygon(const QPolygonF &polygon, const QRectF &r)
{
    QPolygonF current = polygon;
    for (int edge = 0; edge < 4 && !current.isEmpty(); ++edge) {
        const auto inside = [&](const QPointF &p) {
            switch (edge) {
            case 0: return p.x() >= r.left();
            case 1: return p.x() <= r.right();
            case 2: return p.y() >= r.top();
            default: return p.y() <= r.bottom();
            }
        };
        const auto crossing = [&](const QPointF &a, const QPointF &b) {
            double t = 0.0;
            switch (edge) {
            case 0: t = (r.left() - a.x()) / (b.x() - a.x()); break;
            case 1: t = (r.right() - a.x()) / (b.x() - a.x()); break;
            case 2: t = (r.top() - a.y()) / (b.y() - a.y()); break;
            default: t = (r.bottom() - a.y()) / (b.y() - a.y()); break;
            }
            return a + (b - a) * t;
        };
        QPolygonF next;
        next.reserve(current.size() + 4);
        for (qsizetype i = 0; i < current.size(); ++i) {
            const QPointF &a = current[i];
            const QPointF &b = current[(i + 1) % current.size()];
            const bool ain = inside(a);
            const bool bin = inside(b);
            if (ain)
                next.append(a);
            if (ain != bin)
                next.append(crossing(a, b));
        }
        current = next;
    }
    return current;
}

namespace {

// The polyline through fewer of its points: a point is left out where the
// line from the last point kept to a later one passes within `tolerance` of
// every point between. Each step narrows the range of directions that keep
// all the points passed within the tolerance.
QPolygonF simplified(const QPolygonF &points, double tolerance)
{
    if (points.size() < 3)
        return points;
    QPolygonF kept{points.first()};
    QPointF anchor = points.first();
    double low = -Kovra::pi;
    double high = Kovra::pi;
    bool open = false;
    for (qsizetype i = 1; i < points.size(); ++i) {
        const QPointF d = points[i] - anchor;
        const double distance = std::hypot(d.x(), d.y());
        if (distance <= tolerance)
            continue;
        const double angle = std::atan2(d.y(), d.x());
        const double spread = std::asin(std::min(1.0, tolerance / distance));
        if (open && (angle < low || angle > high)) {
            anchor = points[i - 1];
            kept.append(anchor);
            const QPointF e = points[i] - anchor;
            const double r = std::hypot(e.x(), e.y());
            const double a = std::atan2(e.y(), e.x());
            const double s = r > tolerance ? std::asin(tolerance / r) : Kovra::pi;
            low = a - s;
            high = a + s;
            continue;
        }
        low = open ? std::max(low, angle - spread) : angle - spread;
        high = open ? std::min(high, angle + spread) : angle + spread;
        open = true;
    }
    if (kept.last() != points.last())
        kept.append(points.last());
    return kept;
}

} // namespace

// Draws the polyline through (xs, ys), cut to the rectangle, each stretch
// between gaps as one line through as few of its points as keep it within
// a fifth of a pixel of them all. (A clip would not survive the recording
// that printing makes.)
void drawClipped(QPainter &painter, const QVector<double> &xs, const QVector<double> &ys,
                 const QRectF &rect)
{
    QPolygonF run;
    const auto flush = [&] {
        if (run.size() > 1)
            painter.drawPolyline(simplified(run, 0.2));
        run.clear();
    };
    const qsizetype n = std::min(xs.size(), ys.size());
    for (qsizetype i = 1; i < n; ++i) {
        const std::optional<QLineF> segment = clipped(QPointF(xs[i - 1], ys[i - 1]),
                                                      QPointF(xs[i], ys[i]), rect);
        if (!segment) {
            flush();
            continue;
        }
        if (run.isEmpty() || run.last() != segment->p1()) {
            flush();
            run.append(segment->p1());
        }
        run.append(segment->p2());
    }
    flush();
}

// The value of the polyline through (xs, ys) at x; NaN outside it or in a
// gap. `from` is a sample index at or before x, moved along as x grows.
double valueAt(const QVector<double> &xs, const QVector<double> &ys, double x, qsizetype &from)
{
    const qsizetype n = std::min(xs.size(), ys.size());
    while (from + 1 < n && xs[from + 1] < x)
        ++from;
    if (from + 1 >= n || xs[from] > x)
        return NAN;
    const double span = xs[from + 1] - xs[from];
    const double t = span > 0 ? (x - xs[from]) / span : 0.0;
    return ys[from] + (ys[from + 1] - ys[from]) * t;
}

} // namespace ChartDrawing
