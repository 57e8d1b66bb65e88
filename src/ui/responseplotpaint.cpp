// SPDX-License-Identifier: GPL-3.0-or-later
// The painting of the response chart: grid and labels, bands, reference
// curves, limits, curves, marks and legend, from the bottom up.
#include "ui/responseplot.h"

#include "common/numbertext.h"
#include "ui/chartdrawing.h"
#include "ui/curvepalette.h"
#include "ui/responseplotstyle.h"

#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

using namespace ResponsePlotStyle;

const QColor referenceColour = CurvePalette::referenceGrey();

bool isSolid(const ResponsePlot::Line &line)
{
    return line.dashes.isEmpty();
}

// The pen a curve is drawn with, its ends as asked.
QPen penOf(const ResponsePlot::Line &line, Qt::PenCapStyle cap)
{
    QPen pen(line.colour, line.width, Qt::SolidLine, cap, Qt::RoundJoin);
    if (!line.dashes.isEmpty())
        pen.setDashPattern(line.dashes);
    return pen;
}

} // namespace

void ResponsePlot::paintContents(QPainter &painter) const
{
    const QRectF plot = plotArea();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setFont(font());
    paintValueAxis(painter, plot, Axis::Left);
    if (m_rightShown)
        paintValueAxis(painter, plot, Axis::Right);
    paintFrequencyAxis(painter, plot);

    // Everything drawn from data is cut to the plot.
    painter.setRenderHint(QPainter::Antialiasing, true);
    QVector<double> xs;
    xs.reserve(m_frequencies.size());
    for (double f : m_frequencies)
        xs.append(xOf(f));
    paintBands(painter, plot, xs);
    paintReferencesAndLimits(painter, plot, xs);
    paintCurves(painter, plot, xs);

    if (m_lines.isEmpty() && m_bands.isEmpty() && !m_emptyText.isEmpty()) {
        painter.setPen(axisTextColour);
        painter.drawText(plot.adjusted(12, 12, -12, -12), Qt::AlignCenter | Qt::TextWordWrap,
                         m_emptyText);
    }

    painter.setRenderHint(QPainter::Antialiasing, false);
    paintFrequencyMarks(painter, plot);
    painter.setRenderHint(QPainter::Antialiasing, true);
    paintLegend(painter);

    // The focus is shown on the screen only, not in pictures and on paper.
    if (hasFocus() && painter.paintEngine()->type() != QPaintEngine::Picture) {
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1.0, Qt::DotLine));
        painter.drawRect(plot.adjusted(-2, -2, 2, 2));
    }
}

// Level grid and labels: the left axis's lines across the plot, the right
// axis's labels with a tick each at the plot's right edge.
void ResponsePlot::paintValueAxis(QPainter &painter, const QRectF &plot, Axis axis) const
{
    const QRectF inside = contentsRect();
    const QFontMetricsF metrics(font());
    const QLocale locale = this->locale();
    const AxisState &state = axisState(axis);
    const Scale &s = state.scale;
    if (!(s.step > 0) || !(s.top > s.bottom))
        return;
    const int steps = std::min(200, int(std::lround((s.top - s.bottom) / s.step)));
    for (int i = 0; i <= steps; ++i) {
        double value = s.bottom + i * s.step;
        if (std::abs(value) < s.step * 1e-9)
            value = 0.0;
        const double y = yOf(value, axis);
        QString text = NumberText::general(value, locale);
        if (value > 0 && state.unit == QLatin1String("dB"))
            text.prepend(QLatin1Char('+'));
        if (axis == Axis::Left) {
            painter.setPen(QPen(value == 0.0 ? decadeColour : gridColour, 1.0));
            painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
            painter.setPen(axisTextColour);
            painter.drawText(QRectF(inside.left(), y - metrics.height() / 2, m_marginLeft - 4,
                                    metrics.height()),
                             Qt::AlignRight | Qt::AlignVCenter, text);
        } else {
            painter.setPen(QPen(decadeColour, 1.0));
            painter.drawLine(QPointF(plot.right() - 4, y), QPointF(plot.right(), y));
            painter.setPen(axisTextColour);
            painter.drawText(QRectF(plot.right() + 8, y - metrics.height() / 2, m_marginRight - 8,
                                    metrics.height()),
                             Qt::AlignLeft | Qt::AlignVCenter, text);
        }
    }
}

// The frequency grid and labels, the axes' units and the plot's border.
void ResponsePlot::paintFrequencyAxis(QPainter &painter, const QRectF &plot) const
{
    const QRectF inside = contentsRect();
    const QFontMetricsF metrics(font());
    for (const Tick &tick : frequencyTicks()) {
        const double x = xOf(tick.hertz);
        painter.setPen(QPen(tick.decade ? decadeColour : gridColour, 1.0));
        painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        if (tick.label.isEmpty())
            continue;
        painter.setPen(axisTextColour);
        // Centred under its line, but not left of the plot, where the lowest
        // level label ends.
        const double half = metrics.horizontalAdvance(tick.label) / 2.0;
        const double centre = std::max(x, plot.left() + half);
        painter.drawText(QRectF(centre - 30, plot.bottom() + 2, 60, marginBottom - 2),
                         Qt::AlignHCenter | Qt::AlignTop, tick.label);
    }
    // The axes' units: above the level labels, and after the last frequency.
    painter.setPen(axisTextColour);
    painter.drawText(QRectF(inside.left(), inside.top() + 1, m_marginLeft - 4, marginTop),
                     Qt::AlignRight | Qt::AlignTop, m_left.unit);
    if (m_rightShown)
        painter.drawText(QRectF(plot.right() + 8, inside.top() + 1, m_marginRight - 8, marginTop),
                         Qt::AlignLeft | Qt::AlignTop, m_right.unit);
    painter.drawText(QRectF(plot.right() + m_marginRight + 14, plot.bottom() + 2, 40,
                            marginBottom - 2),
                     Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Hz"));
    painter.setPen(QPen(decadeColour, 1.0));
    painter.drawRect(plot);
}

QVector<double> ResponsePlot::ysOf(const QVector<double> &values, Axis axis, const QRectF &plot,
                                   qsizetype count) const
{
    return ChartScale::ysOf(scale(axis), plot, values, count);
}

// Bands: one filled area per stretch where both edges are numbers.
void ResponsePlot::paintBands(QPainter &painter, const QRectF &plot,
                              const QVector<double> &xs) const
{
    for (const Band &band : m_bands) {
        const QVector<double> lower = ysOf(band.lower, band.axis, plot, xs.size());
        const QVector<double> upper = ysOf(band.upper, band.axis, plot, xs.size());
        QColor fill = band.colour;
        fill.setAlpha(bandAlpha);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        const qsizetype n = std::min(lower.size(), upper.size());
        qsizetype i = 0;
        while (i < n) {
            while (i < n && !(std::isfinite(lower[i]) && std::isfinite(upper[i])))
                ++i;
            qsizetype j = i;
            while (j < n && std::isfinite(lower[j]) && std::isfinite(upper[j]))
                ++j;
            if (j - i >= 2) {
                QPolygonF area;
                area.reserve(2 * (j - i));
                for (qsizetype k = i; k < j; ++k)
                    area.append(QPointF(xs[k], upper[k]));
                for (qsizetype k = j - 1; k >= i; --k)
                    area.append(QPointF(xs[k], lower[k]));
                const QPolygonF cut = ChartDrawing::clippedPolygon(area, plot);
                if (cut.size() >= 3)
                    painter.drawPolygon(cut);
            }
            i = j;
        }
    }
    painter.setBrush(Qt::NoBrush);
}

// Reference curves, thin and grey, under the live ones; then the limit
// lines with their labels at the right end.
void ResponsePlot::paintReferencesAndLimits(QPainter &painter, const QRectF &plot,
                                            const QVector<double> &xs) const
{
    const QFontMetricsF metrics(font());
    for (const Line &line : m_references) {
        QPen pen(line.colour.isValid() ? line.colour : referenceColour,
                 line.colour.isValid() ? line.width : 1.0, Qt::SolidLine, Qt::RoundCap,
                 Qt::RoundJoin);
        if (!line.dashes.isEmpty())
            pen.setDashPattern(line.dashes);
        painter.setPen(pen);
        ChartDrawing::drawClipped(painter, xs, ysOf(line.values, line.axis, plot, xs.size()), plot);
    }

    for (const Limit &limit : m_limits) {
        const Scale &s = scale(limit.axis);
        if (!std::isfinite(limit.value) || limit.value < std::min(s.bottom, s.top)
            || limit.value > std::max(s.bottom, s.top))
            continue;
        const double y = yOf(limit.value, limit.axis);
        painter.setPen(QPen(limit.colour, 1.5, Qt::DashLine, Qt::FlatCap));
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        if (limit.label.isEmpty())
            continue;
        const bool above = y - metrics.height() - 1 >= plot.top();
        painter.setPen(limit.colour);
        painter.drawText(QRectF(plot.left() + 4, above ? y - metrics.height() - 1 : y + 1,
                                plot.width() - 8, metrics.height()),
                         Qt::AlignRight | Qt::AlignVCenter, limit.label);
    }
}

// The live curves. Solid ones beneath dashed ones, wider beneath narrower,
// and otherwise the first of the legend on top: where a curve with a network
// added equals the one without, the one without shows.
void ResponsePlot::paintCurves(QPainter &painter, const QRectF &plot,
                               const QVector<double> &xs) const
{
    QVector<int> order(m_lines.size());
    std::iota(order.begin(), order.end(), 0);
    const auto above = [&](int a, int b) { // true when a is drawn above b
        const Line &la = m_lines[a];
        const Line &lb = m_lines[b];
        if (isSolid(la) != isSolid(lb))
            return !isSolid(la);
        if (la.width != lb.width)
            return la.width < lb.width;
        return a < b;
    };
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return above(b, a); });
    QVector<QVector<double>> ys(m_lines.size());
    for (qsizetype i = 0; i < m_lines.size(); ++i)
        ys[i] = ysOf(m_lines[i].values, m_lines[i].axis, plot, xs.size());
    for (int i : order) {
        painter.setPen(penOf(m_lines[i], Qt::RoundCap));
        ChartDrawing::drawClipped(painter, xs, ys[i], plot);
    }
    if (m_lines.size() > 1 && !xs.isEmpty())
        paintTurns(painter, plot, xs, ys, order);
}

// Where solid curves of one width run together, they take turns: along each
// stretch of turnLength pixels one of them is drawn again on top, the next
// one along the next stretch, so every colour shows. `order` is the order
// the curves were drawn in, bottom first.
void ResponsePlot::paintTurns(QPainter &painter, const QRectF &plot, const QVector<double> &xs,
                              const QVector<QVector<double>> &ys, const QVector<int> &order) const
{
    QVector<qsizetype> from(m_lines.size(), 0);
    QVector<double> here(m_lines.size());
    const int turns = int(std::ceil(plot.width() / turnLength));
    for (int t = 0; t < turns; ++t) {
        const double x0 = plot.left() + t * turnLength;
        const double x1 = std::min(plot.right(), x0 + turnLength);
        const double centre = (x0 + x1) / 2;
        for (qsizetype i = 0; i < m_lines.size(); ++i)
            here[i] = ChartDrawing::valueAt(xs, ys[i], centre, from[i]);
        // Groups of curves running together here, each group's members
        // top-most first, as drawn.
        QVector<QVector<int>> groups;
        for (auto it = order.crbegin(); it != order.crend(); ++it) {
            const int i = *it;
            if (!isSolid(m_lines[i]) || !std::isfinite(here[i]) || here[i] < plot.top()
                || here[i] > plot.bottom())
                continue;
            // A curve of another width than a group's lies beneath or above
            // it and shows beside it.
            const auto joins = [&](const QVector<int> &group) {
                const Line &first = m_lines[group.first()];
                return m_lines[i].width == first.width
                       && std::abs(here[i] - here[group.first()]) <= togetherWithin * first.width;
            };
            const auto group = std::find_if(groups.begin(), groups.end(), joins);
            if (group == groups.end())
                groups.append(QVector<int>{i});
            else
                group->append(i);
        }
        for (const QVector<int> &group : groups) {
            const int turn = group[t % group.size()];
            if (turn == group.first())
                continue;
            // The turn's curve between x0 and x1, cut square at both ends.
            qsizetype k = 0;
            QVector<double> px{x0};
            QVector<double> py{ChartDrawing::valueAt(xs, ys[turn], x0, k)};
            for (qsizetype s = k + 1; s < xs.size() && xs[s] < x1; ++s) {
                px.append(xs[s]);
                py.append(ys[turn][s]);
            }
            px.append(x1);
            py.append(ChartDrawing::valueAt(xs, ys[turn], x1, k));
            painter.setPen(penOf(m_lines[turn], Qt::FlatCap));
            ChartDrawing::drawClipped(painter, px, py, plot);
        }
    }
}

// The marked frequency and the readout frequency.
void ResponsePlot::paintFrequencyMarks(QPainter &painter, const QRectF &plot) const
{
    const QFontMetricsF metrics(font());
    if (m_marker >= m_lowest && m_marker <= m_highest) {
        const double x = xOf(m_marker);
        painter.setPen(QPen(markerColour, 1.0, Qt::DashLine));
        painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        const QString text = ChartScale::readoutHertz(m_marker, locale());
        const double width = metrics.horizontalAdvance(text) + 4;
        const bool left = x + width > plot.right();
        painter.setPen(markerColour);
        painter.drawText(QRectF(left ? x - width - 2 : x + 3, plot.top() + 1, width,
                                metrics.height()),
                         Qt::AlignLeft | Qt::AlignTop, text);
    }

    if (m_cursor >= 0 && m_cursor < m_frequencies.size()) {
        const double x = xOf(m_frequencies[m_cursor]);
        if (x >= plot.left() - 0.5 && x <= plot.right() + 0.5) {
            painter.setPen(QPen(cursorColour, 1.0, Qt::DotLine));
            painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        }
    }
}

// Legend: a stroke of each curve as drawn and its name, a swatch of each
// band, and one grey stroke for the reference curves.
void ResponsePlot::paintLegend(QPainter &painter) const
{
    const QFontMetricsF metrics(font());
    const QRectF legend = legendArea();
    const double row = metrics.height() + 3;
    int entry = 0;
    const auto name = [&](const QString &text, double y) {
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(QRectF(legend.left() + 22, y - row / 2, legend.width() - 22, row),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         metrics.elidedText(text, Qt::ElideRight, legend.width() - 22));
    };
    for (const Line &line : m_lines) {
        const double y = legend.top() + entry++ * row + row / 2;
        painter.setPen(penOf(line, Qt::FlatCap));
        painter.drawLine(QPointF(legend.left(), y), QPointF(legend.left() + 16, y));
        name(line.name, y);
    }
    for (const Band &band : m_bands) {
        const double y = legend.top() + entry++ * row + row / 2;
        QColor fill = band.colour;
        fill.setAlpha(bandAlpha);
        painter.fillRect(QRectF(legend.left(), y - 5, 16, 10), fill);
        name(band.name, y);
    }
    if (!m_references.isEmpty()) {
        const double y = legend.top() + entry++ * row + row / 2;
        const Line &first = m_references.first();
        painter.setPen(QPen(first.colour.isValid() ? first.colour : referenceColour,
                            first.colour.isValid() ? first.width : 1.0, Qt::SolidLine,
                            Qt::FlatCap));
        painter.drawLine(QPointF(legend.left(), y), QPointF(legend.left() + 16, y));
        name(m_referenceName, y);
    }
}
