// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/responseplot.h"

#include "common/numbertext.h"
#include "common/pi.h"
#include "ui/accessibility.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>

namespace {

// Room round the plot: level labels at the left (at least this much),
// frequency labels under it, the legend at the right.
constexpr double minimumMarginLeft = 34.0;
constexpr double marginTop = 24.0;
constexpr double marginBottom = 18.0;
constexpr double widestLegend = 204.0;

// Values far outside the plot are drawn no further than this beyond it:
// the visible part of the line is unchanged and the painter never sees huge
// coordinates.
constexpr double overshoot = 4000.0;

// Where curves of one width run together, they take turns along stretches
// this long (pixels), each in its own colour. Curves closer than this part
// of their width count as running together.
constexpr double turnLength = 8.0;
constexpr double togetherWithin = 0.75;

// Band areas are filled with their colour at this opacity.
constexpr int bandAlpha = 70;

const QColor gridColour(0xDD, 0xDD, 0xDD);
const QColor decadeColour(0xB8, 0xB8, 0xB8);
const QColor axisTextColour(0x40, 0x40, 0x40);
const QColor markerColour(0x50, 0x50, 0x50);
const QColor cursorColour(0x80, 0x80, 0x80);
const QColor referenceColour(0xA8, 0xA8, 0xA8);

const QString defaultPattern = QStringLiteral("0.0");

// A frequency as the axis labels it: "20", "500", "1k", "1,5k", "0,5".
QString hertzText(double hertz, const QLocale &locale)
{
    if (hertz >= 1000.0)
        return NumberText::general(hertz / 1000.0, locale) + QLatin1Char('k');
    return NumberText::general(hertz, locale);
}

// The frequency the readout names: whole hertz from 100 Hz up, one place
// below.
QString readoutHertz(double hertz, const QLocale &locale)
{
    if (hertz >= 100.0)
        return QString::number(std::lround(hertz)) + QStringLiteral(" Hz");
    return NumberText::format(hertz, QStringLiteral("0.#"), locale) + QStringLiteral(" Hz");
}

bool isSolid(const ResponsePlot::Line &line)
{
    return line.dashes.isEmpty();
}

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

QString hint()
{
    return QStringLiteral("Vie hiiri kuvaajan päälle tai valitse taajuus nuolinäppäimillä.");
}

} // namespace

ResponsePlot::ResponsePlot(QWidget *parent, const QString &name, const QString &unit,
                           QLabel *readout)
    : QFrame(parent)
    , m_readout(readout)
    , m_referenceName(QStringLiteral("Vertailu"))
{
    m_left.unit = unit;
    setObjectName(name);
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    setFocusPolicy(Qt::StrongFocus);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    setMouseTracking(true);
    Accessibility::setRole(this, QAccessible::Chart);
    relayout();
    updateReadout();
}

const ResponsePlot::AxisState &ResponsePlot::axisState(Axis axis) const
{
    return axis == Axis::Right ? m_right : m_left;
}

ResponsePlot::AxisState &ResponsePlot::axisState(Axis axis)
{
    return axis == Axis::Right ? m_right : m_left;
}

const ResponsePlot::Scale &ResponsePlot::scale(Axis axis) const
{
    return axisState(axis).scale;
}

QString ResponsePlot::unit(Axis axis) const
{
    return axisState(axis).unit;
}

void ResponsePlot::setFrequencyRange(double lowest, double highest)
{
    if (!(lowest > 0.0) || !(highest > lowest) || !std::isfinite(highest))
        return;
    m_lowest = lowest;
    m_highest = highest;
    dataChanged();
}

void ResponsePlot::setCurves(const QVector<double> &frequencies, const QVector<Line> &lines)
{
    m_frequencies = frequencies;
    m_lines = lines;
    if (m_cursor >= m_frequencies.size())
        m_cursor = -1;
    dataChanged();
}

void ResponsePlot::setScale(const Scale &scale, Axis axis)
{
    AxisState &state = axisState(axis);
    state.scale = scale;
    state.automatic.enabled = false;
    if (axis == Axis::Right)
        m_rightShown = true;
    relayout();
    update();
}

void ResponsePlot::setUnit(const QString &unit, Axis axis)
{
    axisState(axis).unit = unit;
    if (axis == Axis::Right)
        m_rightShown = true;
    relayout();
    updateReadout();
    update();
}

void ResponsePlot::setRightAxis(const QString &unit, const Scale &scale)
{
    m_right.unit = unit;
    setScale(scale, Axis::Right);
    updateReadout();
}

void ResponsePlot::clearRightAxis()
{
    m_rightShown = false;
    relayout();
    update();
}

void ResponsePlot::setAutoScale(const AutoScale &automatic, Axis axis)
{
    axisState(axis).automatic = automatic;
    if (axis == Axis::Right && automatic.enabled)
        m_rightShown = true;
    dataChanged();
}

void ResponsePlot::setReferences(const QVector<Line> &references)
{
    m_references = references;
    dataChanged();
}

void ResponsePlot::setReferenceName(const QString &name)
{
    m_referenceName = name;
    update();
}

void ResponsePlot::setReferencesInReadout(bool shown)
{
    m_referencesInReadout = shown;
    updateReadout();
}

void ResponsePlot::setLimits(const QVector<Limit> &limits)
{
    m_limits = limits;
    dataChanged();
}

void ResponsePlot::setBands(const QVector<Band> &bands)
{
    m_bands = bands;
    dataChanged();
}

void ResponsePlot::setMarker(double hertz)
{
    m_marker = hertz;
    update();
}

void ResponsePlot::setEmptyText(const QString &text)
{
    m_emptyText = text;
    update();
}

void ResponsePlot::fitLegendTo(const QStringList &names)
{
    m_legendNames = names;
    m_legendWidth = fittedLegendWidth();
    update();
}

// The gap before the legend, the stroke and the space after it, the widest
// name and a few pixels after it. Kept, as every point's place asks for it.
double ResponsePlot::fittedLegendWidth() const
{
    if (m_legendNames.isEmpty())
        return widestLegend;
    const QFontMetricsF metrics(font());
    double widest = 0.0;
    for (const QString &name : m_legendNames)
        widest = std::max(widest, metrics.horizontalAdvance(name));
    return std::min(widestLegend, 12.0 + 22.0 + widest + 8.0);
}

void ResponsePlot::dataChanged()
{
    rescale(Axis::Left);
    rescale(Axis::Right);
    relayout();
    updateReadout();
    update();
}

ResponsePlot::Scale ResponsePlot::niceScale(double low, double high, int divisions)
{
    if (!std::isfinite(low) || !std::isfinite(high))
        return {0.0, 1.0, 0.2};
    if (high < low)
        std::swap(low, high);
    divisions = std::max(1, divisions);
    if (high - low <= std::max(std::abs(low), std::abs(high)) * 1e-9) {
        // One value: a span round it of a fifth of its size (1 round zero).
        const double half = low == 0.0 ? 0.5 : std::abs(low) * 0.1;
        low -= half;
        high += half;
    }
    const double raw = (high - low) / divisions;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    double step = 10.0 * magnitude;
    for (double m : {1.0, 2.0, 2.5, 5.0}) {
        if (m * magnitude >= raw * (1.0 - 1e-9)) {
            step = m * magnitude;
            break;
        }
    }
    const double bottom = std::floor(low / step + 1e-9) * step;
    const double top = std::ceil(high / step - 1e-9) * step;
    return {bottom, top > bottom ? top : bottom + step, step};
}

ResponsePlot::Scale ResponsePlot::impedanceScale(const QVector<Line> &lines, double lowestTop,
                                                 double rounding)
{
    double highest = 0.0;
    for (const Line &line : lines)
        for (double v : line.values)
            if (std::isfinite(v))
                highest = std::max(highest, v);
    const double top = std::min(1000.0,
                                std::max(lowestTop, std::ceil(highest / rounding) * rounding));
    return {0.0, top, top / 5.0};
}

void ResponsePlot::rescale(Axis axis)
{
    AxisState &state = axisState(axis);
    if (!state.automatic.enabled)
        return;
    double low = INFINITY;
    double high = -INFINITY;
    const auto take = [&](double v) {
        if (std::isfinite(v)) {
            low = std::min(low, v);
            high = std::max(high, v);
        }
    };
    const auto [first, last] = samplesInRange();
    const auto takeAll = [&](const QVector<double> &values) {
        for (int i = first; i >= 0 && i <= last && i < values.size(); ++i)
            take(values[i]);
    };
    for (const Line &line : m_lines)
        if (line.axis == axis)
            takeAll(line.values);
    for (const Line &line : m_references)
        if (line.axis == axis)
            takeAll(line.values);
    for (const Band &band : m_bands) {
        if (band.axis == axis) {
            takeAll(band.lower);
            takeAll(band.upper);
        }
    }
    for (const Limit &limit : m_limits)
        if (limit.axis == axis)
            take(limit.value);
    if (!(low <= high)) {
        if (!(state.scale.top > state.scale.bottom))
            state.scale = niceScale(0.0, 1.0, state.automatic.divisions);
        return;
    }
    if (state.automatic.includeZero) {
        low = std::min(low, 0.0);
        high = std::max(high, 0.0);
    }
    if (state.automatic.maximumSpan > 0.0 && high - low > state.automatic.maximumSpan) {
        const double top =
            niceScale(high - state.automatic.maximumSpan, high, state.automatic.divisions).top;
        low = top - state.automatic.maximumSpan;
        high = top;
    }
    state.scale = niceScale(low, high, state.automatic.divisions);
}

// The margins follow the labels: the widest level label of each axis.
void ResponsePlot::relayout()
{
    m_legendWidth = fittedLegendWidth();
    const QFontMetricsF metrics(font());
    const QLocale locale = this->locale();
    const auto widest = [&](const AxisState &state) {
        double width = metrics.horizontalAdvance(state.unit);
        const Scale &s = state.scale;
        if (s.step > 0 && s.top > s.bottom) {
            const int steps = std::min(200, int(std::lround((s.top - s.bottom) / s.step)));
            for (int i = 0; i <= steps; ++i)
                width = std::max(width, metrics.horizontalAdvance(
                                            NumberText::general(s.bottom + i * s.step, locale))
                                            + metrics.horizontalAdvance(QLatin1Char('+')));
        }
        return width;
    };
    m_marginLeft = std::max(minimumMarginLeft, std::ceil(widest(m_left)) + 6.0);
    m_marginRight = m_rightShown ? std::max(34.0, std::ceil(widest(m_right)) + 14.0) : 0.0;
}

void ResponsePlot::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::LocaleChange) {
        relayout();
        updateReadout();
    }
    QFrame::changeEvent(event);
}

QRectF ResponsePlot::plotArea() const
{
    const QRectF inside = contentsRect();
    return QRectF(inside.left() + m_marginLeft, inside.top() + marginTop,
                  inside.width() - m_marginLeft - m_legendWidth - m_marginRight,
                  inside.height() - marginTop - marginBottom);
}

QRectF ResponsePlot::legendArea() const
{
    const QRectF inside = contentsRect();
    const double left = inside.right() - m_legendWidth + 12.0;
    return QRectF(left, inside.top() + marginTop, inside.right() - left - 4.0,
                  inside.height() - marginTop - marginBottom);
}

double ResponsePlot::xOf(double hertz) const
{
    const QRectF plot = plotArea();
    return plot.left()
           + plot.width() * std::log10(hertz / m_lowest) / std::log10(m_highest / m_lowest);
}

double ResponsePlot::frequencyAt(double x) const
{
    const QRectF plot = plotArea();
    return m_lowest * std::pow(m_highest / m_lowest, (x - plot.left()) / plot.width());
}

double ResponsePlot::yOf(double value, Axis axis) const
{
    const QRectF plot = plotArea();
    const Scale &s = scale(axis);
    const double span = s.top - s.bottom;
    const double y = plot.top() + plot.height() * (s.top - value) / (span > 0 ? span : 1.0);
    return std::clamp(y, plot.top() - overshoot, plot.bottom() + overshoot);
}

QVector<ResponsePlot::Tick> ResponsePlot::frequencyTicks() const
{
    const QLocale locale = this->locale();
    const QFontMetricsF metrics(font());
    const QRectF plot = plotArea();
    const double low = m_lowest * (1.0 - 1e-9);
    const double high = m_highest * (1.0 + 1e-9);
    // The frequencies m x 10^n in the range for each mantissa m given.
    const auto at = [&](std::initializer_list<int> mantissas) {
        QVector<double> result;
        for (int n = int(std::floor(std::log10(m_lowest)));
             n <= int(std::ceil(std::log10(m_highest))); ++n) {
            const double decade = std::pow(10.0, n);
            for (int m : mantissas) {
                const double f = m * decade;
                if (f >= low && f <= high)
                    result.append(f);
            }
        }
        return result;
    };
    // True when the labels of these frequencies stand apart.
    const auto fits = [&](const QVector<double> &fs) {
        for (qsizetype i = 1; i < fs.size(); ++i) {
            const double room = xOf(fs[i]) - xOf(fs[i - 1]);
            const double need = (metrics.horizontalAdvance(hertzText(fs[i - 1], locale))
                                 + metrics.horizontalAdvance(hertzText(fs[i], locale)))
                                    / 2.0
                                + 6.0;
            if (room < need)
                return false;
        }
        return true;
    };

    const QVector<double> oneTwoFive = at({1, 2, 5});
    const QVector<double> every = at({1, 2, 3, 4, 5, 6, 7, 8, 9});
    QVector<double> labelled;
    QVector<double> grid = oneTwoFive;
    if (every.size() >= 2 && fits(every) && oneTwoFive.size() < 3) {
        labelled = every;
        grid = every;
    } else if (oneTwoFive.size() >= 2 && fits(oneTwoFive)) {
        labelled = oneTwoFive;
    } else if (oneTwoFive.size() >= 2) {
        labelled = at({1});
        if (labelled.size() < 2)
            labelled = {oneTwoFive.first(), oneTwoFive.last()};
    }
    if (labelled.size() < 2 && every.size() < 2) {
        // Less than a step of the leading digit: even steps.
        const Scale s = niceScale(m_lowest, m_highest, 4);
        grid.clear();
        for (double f = s.bottom; f <= high; f += s.step)
            if (f >= low)
                grid.append(f);
        labelled = grid;
    } else if (labelled.size() < 2) {
        labelled = every;
        grid = every;
    }
    // Grid lines closer than a few pixels are left out, the labelled kept.
    QVector<Tick> ticks;
    for (double f : grid) {
        const bool hasLabel = labelled.contains(f);
        if (!hasLabel && plot.width() / std::log10(m_highest / m_lowest) < 60.0)
            continue;
        const double mantissa = f / std::pow(10.0, std::floor(std::log10(f) + 1e-9));
        ticks.append(
            {f, hasLabel ? hertzText(f, locale) : QString(), std::abs(mantissa - 1.0) < 1e-9});
    }
    return ticks;
}

void ResponsePlot::paintContents(QPainter &painter) const
{
    const QRectF plot = plotArea();
    const QRectF inside = contentsRect();
    const QFontMetricsF metrics(font());
    const QLocale locale = this->locale();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setFont(font());

    // Level grid and labels: the left axis's lines across the plot, the
    // right axis's labels with a tick each at the plot's right edge.
    const auto valueAxis = [&](Axis axis) {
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
                painter.drawText(QRectF(plot.right() + 8, y - metrics.height() / 2,
                                        m_marginRight - 8, metrics.height()),
                                 Qt::AlignLeft | Qt::AlignVCenter, text);
            }
        }
    };
    valueAxis(Axis::Left);
    if (m_rightShown)
        valueAxis(Axis::Right);

    // Frequency grid and labels.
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

    // Everything drawn from data is cut to the plot.
    painter.setRenderHint(QPainter::Antialiasing, true);
    QVector<double> xs;
    xs.reserve(m_frequencies.size());
    for (double f : m_frequencies)
        xs.append(xOf(f));
    const auto ysOf = [&](const QVector<double> &values, Axis axis) {
        const Scale &s = scale(axis);
        const double span = s.top - s.bottom;
        const double perUnit = plot.height() / (span > 0 ? span : 1.0);
        const double top = plot.top() - overshoot;
        const double bottom = plot.bottom() + overshoot;
        QVector<double> ys(std::min(values.size(), xs.size()));
        for (qsizetype i = 0; i < ys.size(); ++i)
            ys[i] = std::clamp(plot.top() + (s.top - values[i]) * perUnit, top, bottom);
        return ys;
    };

    // Bands: one filled area per stretch where both edges are numbers.
    for (const Band &band : m_bands) {
        const QVector<double> lower = ysOf(band.lower, band.axis);
        const QVector<double> upper = ysOf(band.upper, band.axis);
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
                const QPolygonF cut = clippedPolygon(area, plot);
                if (cut.size() >= 3)
                    painter.drawPolygon(cut);
            }
            i = j;
        }
    }
    painter.setBrush(Qt::NoBrush);

    // Reference curves, thin and grey, under the live ones.
    for (const Line &line : m_references) {
        QPen pen(line.colour.isValid() ? line.colour : referenceColour,
                 line.colour.isValid() ? line.width : 1.0, Qt::SolidLine, Qt::RoundCap,
                 Qt::RoundJoin);
        if (!line.dashes.isEmpty())
            pen.setDashPattern(line.dashes);
        painter.setPen(pen);
        drawClipped(painter, xs, ysOf(line.values, line.axis), plot);
    }

    // Limit lines with their labels at the right end.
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

    // The live curves. Solid ones beneath dashed ones, wider beneath
    // narrower, and otherwise the first of the legend on top: where a curve
    // with a network added equals the one without, the one without shows.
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
        ys[i] = ysOf(m_lines[i].values, m_lines[i].axis);
    const auto penOf = [](const Line &line, Qt::PenCapStyle cap) {
        QPen pen(line.colour, line.width, Qt::SolidLine, cap, Qt::RoundJoin);
        if (!line.dashes.isEmpty())
            pen.setDashPattern(line.dashes);
        return pen;
    };
    for (int i : order) {
        painter.setPen(penOf(m_lines[i], Qt::RoundCap));
        drawClipped(painter, xs, ys[i], plot);
    }

    // Where solid curves of one width run together, they take turns: along
    // each stretch of turnLength pixels one of them is drawn again on top,
    // the next one along the next stretch, so every colour shows.
    if (m_lines.size() > 1 && !xs.isEmpty()) {
        QVector<qsizetype> from(m_lines.size(), 0);
        QVector<double> here(m_lines.size());
        const int turns = int(std::ceil(plot.width() / turnLength));
        for (int t = 0; t < turns; ++t) {
            const double x0 = plot.left() + t * turnLength;
            const double x1 = std::min(plot.right(), x0 + turnLength);
            const double centre = (x0 + x1) / 2;
            for (qsizetype i = 0; i < m_lines.size(); ++i)
                here[i] = valueAt(xs, ys[i], centre, from[i]);
            // Groups of curves running together here, each group's members
            // top-most first, as drawn.
            QVector<QVector<int>> groups;
            for (auto it = order.crbegin(); it != order.crend(); ++it) {
                const int i = *it;
                if (!isSolid(m_lines[i]) || !std::isfinite(here[i]) || here[i] < plot.top()
                    || here[i] > plot.bottom())
                    continue;
                // A curve of another width than a group's lies beneath or
                // above it and shows beside it.
                const auto joins = [&](const QVector<int> &group) {
                    const Line &first = m_lines[group.first()];
                    return m_lines[i].width == first.width
                           && std::abs(here[i] - here[group.first()])
                                  <= togetherWithin * first.width;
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
                QVector<double> py{valueAt(xs, ys[turn], x0, k)};
                for (qsizetype s = k + 1; s < xs.size() && xs[s] < x1; ++s) {
                    px.append(xs[s]);
                    py.append(ys[turn][s]);
                }
                px.append(x1);
                py.append(valueAt(xs, ys[turn], x1, k));
                painter.setPen(penOf(m_lines[turn], Qt::FlatCap));
                drawClipped(painter, px, py, plot);
            }
        }
    }

    if (m_lines.isEmpty() && m_bands.isEmpty() && !m_emptyText.isEmpty()) {
        painter.setPen(axisTextColour);
        painter.drawText(plot.adjusted(12, 12, -12, -12), Qt::AlignCenter | Qt::TextWordWrap,
                         m_emptyText);
    }

    // The marked frequency.
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (m_marker >= m_lowest && m_marker <= m_highest) {
        const double x = xOf(m_marker);
        painter.setPen(QPen(markerColour, 1.0, Qt::DashLine));
        painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        const QString text = readoutHertz(m_marker, locale);
        const double width = metrics.horizontalAdvance(text) + 4;
        const bool left = x + width > plot.right();
        painter.setPen(markerColour);
        painter.drawText(QRectF(left ? x - width - 2 : x + 3, plot.top() + 1, width,
                                metrics.height()),
                         Qt::AlignLeft | Qt::AlignTop, text);
    }

    // The readout frequency.
    if (m_cursor >= 0 && m_cursor < m_frequencies.size()) {
        const double x = xOf(m_frequencies[m_cursor]);
        if (x >= plot.left() - 0.5 && x <= plot.right() + 0.5) {
            painter.setPen(QPen(cursorColour, 1.0, Qt::DotLine));
            painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        }
    }

    // Legend: a stroke of each curve as drawn and its name, a swatch of each
    // band, and one grey stroke for the reference curves.
    const QRectF legend = legendArea();
    const double row = metrics.height() + 3;
    painter.setRenderHint(QPainter::Antialiasing, true);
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

    // The focus is shown on the screen only, not in pictures and on paper.
    if (hasFocus() && painter.paintEngine()->type() != QPaintEngine::Picture) {
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1.0, Qt::DotLine));
        painter.drawRect(plot.adjusted(-2, -2, 2, 2));
    }
}

void ResponsePlot::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setClipRect(contentsRect());
    paintContents(painter);
}

std::pair<int, int> ResponsePlot::samplesInRange() const
{
    const double low = m_lowest * (1.0 - 1e-9);
    const double high = m_highest * (1.0 + 1e-9);
    int first = -1;
    int last = -1;
    for (int i = 0; i < m_frequencies.size(); ++i) {
        if (m_frequencies[i] >= low && m_frequencies[i] <= high) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    return {first, last};
}

int ResponsePlot::nearestSample(double x) const
{
    const auto [first, last] = samplesInRange();
    if (first < 0)
        return -1;
    const QRectF plot = plotArea();
    if (x < plot.left() - 2 || x > plot.right() + 2)
        return -1;
    const double hertz = frequencyAt(x);
    int best = first;
    for (int i = first + 1; i <= last; ++i) {
        if (std::abs(std::log(m_frequencies[i] / hertz))
            < std::abs(std::log(m_frequencies[best] / hertz)))
            best = i;
    }
    return best;
}

void ResponsePlot::setReadoutSample(int index)
{
    const int cursor = index >= 0 && index < m_frequencies.size() ? index : -1;
    if (cursor == m_cursor)
        return;
    m_cursor = cursor;
    updateReadout();
    update();
}

void ResponsePlot::mouseMoveEvent(QMouseEvent *event)
{
    setReadoutSample(nearestSample(event->position().x()));
    QFrame::mouseMoveEvent(event);
}

void ResponsePlot::leaveEvent(QEvent *event)
{
    if (!hasFocus())
        setReadoutSample(-1);
    QFrame::leaveEvent(event);
}

void ResponsePlot::focusInEvent(QFocusEvent *event)
{
    const auto [first, last] = samplesInRange();
    if (m_cursor < 0 && first >= 0) {
        int index = (first + last) / 2;
        if (m_marker >= m_lowest && m_marker <= m_highest)
            index = nearestSample(xOf(m_marker));
        setReadoutSample(index);
    }
    QFrame::focusInEvent(event);
    update();
}

void ResponsePlot::keyPressEvent(QKeyEvent *event)
{
    const auto [first, last] = samplesInRange();
    if (first < 0) {
        QFrame::keyPressEvent(event);
        return;
    }
    const int at = m_cursor < first || m_cursor > last ? (first + last) / 2 : m_cursor;
    switch (event->key()) {
    case Qt::Key_Left: setReadoutSample(qMax(first, at - 1)); break;
    case Qt::Key_Right: setReadoutSample(qMin(last, at + 1)); break;
    case Qt::Key_PageDown: setReadoutSample(qMax(first, at - 40)); break;
    case Qt::Key_PageUp: setReadoutSample(qMin(last, at + 40)); break;
    case Qt::Key_Home: setReadoutSample(first); break;
    case Qt::Key_End: setReadoutSample(last); break;
    default: QFrame::keyPressEvent(event); return;
    }
    event->accept();
}

QString ResponsePlot::valueText(double value, const QString &unit, const QString &pattern,
                                Axis axis) const
{
    if (!std::isfinite(value))
        return QStringLiteral("–");
    const QString shownUnit = unit.isEmpty() ? this->unit(axis) : unit;
    QString text = NumberText::format(value, pattern.isEmpty() ? defaultPattern : pattern,
                                      locale());
    if (!shownUnit.isEmpty())
        text += QLatin1Char(' ') + shownUnit;
    return text;
}

void ResponsePlot::updateReadout()
{
    if (!m_readout)
        return;
    if (m_cursor < 0 || (m_lines.isEmpty() && m_bands.isEmpty())) {
        m_readout->setTextFormat(Qt::PlainText);
        m_readout->setText(m_lines.isEmpty() && m_bands.isEmpty() ? QString() : hint());
        return;
    }
    const QLocale locale = this->locale();
    const QString hertz = readoutHertz(m_frequencies[m_cursor], locale);
    QString html = QStringLiteral("<b>%1</b>").arg(hertz.toHtmlEscaped());
    QStringList spoken{hertz};
    const auto add = [&](const QString &name, const QColor &colour, const QString &value) {
        html += QStringLiteral("&nbsp;&nbsp; <span style=\"color:%1\">&#9632;</span>&nbsp;%2")
                    .arg(colour.name(), value.toHtmlEscaped());
        spoken << name + QStringLiteral(" ") + value;
    };
    const auto at = [&](const QVector<double> &values) {
        return m_cursor < values.size() ? values[m_cursor] : NAN;
    };
    for (const Line &line : m_lines)
        add(line.name, line.colour, valueText(at(line.values), line.unit, line.pattern, line.axis));
    for (const Band &band : m_bands) {
        const double low = at(band.lower);
        const double high = at(band.upper);
        const QString value = std::isfinite(low) && std::isfinite(high)
                                  ? NumberText::format(low,
                                                       band.pattern.isEmpty() ? defaultPattern
                                                                              : band.pattern,
                                                       locale)
                                        + QStringLiteral("…")
                                        + valueText(high, band.unit, band.pattern, band.axis)
                                  : QStringLiteral("–");
        add(band.name, band.colour, value);
    }
    if (m_referencesInReadout) {
        for (qsizetype i = 0; i < m_references.size(); ++i) {
            const Line &line = m_references[i];
            const QString name = m_references.size() > 1
                                     ? QStringLiteral("%1 %2").arg(m_referenceName).arg(i + 1)
                                     : m_referenceName;
            add(name, line.colour.isValid() ? line.colour : referenceColour,
                valueText(at(line.values), line.unit, line.pattern, line.axis));
        }
    }
    m_readout->setTextFormat(Qt::RichText);
    m_readout->setText(html);
    // What the line says, with the curves' names, read out as the arrow
    // keys move it.
    const QString before = m_readout->accessibleDescription();
    m_readout->setAccessibleDescription(spoken.join(QStringLiteral("; ")));
    if (hasFocus())
        Accessibility::textReplaced(m_readout, before, m_readout->accessibleDescription());
}
