// SPDX-License-Identifier: GPL-3.0-or-later
#include "response/responseplot.h"

#include "common/numbertext.h"
#include "ui/accessibility.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <optional>

namespace {

// The frequency axis spans these two limits. xOf maps them to the plot's left and right edges and
// nearestSample inverts the same logarithmic mapping, so all three must change together. For
// example, 200 Hz lies log10(10)/log10(1000), a third of the way across.
constexpr double lowest = 20.0;
constexpr double highest = 20000.0;

// Room round the plot: level labels at the left, frequency labels under it,
// the legend at the right.
constexpr double marginLeft = 34.0;
constexpr double marginTop = 24.0;
constexpr double marginBottom = 18.0;
// plotArea takes this width off the right side. legendArea then keeps 12 px of gap on its left and
// 4 px on its right, so the legend's column is 204 − 16 = 188 px wide.
constexpr double legendWidth = 204.0;

// Values far outside the plot are drawn no further than this beyond it:
// the visible part of the line is unchanged and the painter never sees huge
// coordinates.
constexpr double overshoot = 4000.0;

const QColor gridColour(0xDD, 0xDD, 0xDD);
const QColor decadeColour(0xB8, 0xB8, 0xB8);
const QColor axisTextColour(0x40, 0x40, 0x40);
const QColor markerColour(0x50, 0x50, 0x50);
const QColor cursorColour(0x80, 0x80, 0x80);

// Values from 1000 Hz up are rounded to whole kilohertz with a 'k', so 2000 gives "2k" and 20000
// gives "20k". Lower values are rounded to whole hertz, so 50 gives "50". The grid passes only 1,
// 2 and 5 times a decade, so nothing is lost in the rounding.
QString hertzText(double hertz)
{
    if (hertz >= 1000.0)
        return QString::number(std::lround(hertz / 1000.0)) + QLatin1Char('k');
    return QString::number(std::lround(hertz));
}

// The part of the segment from a to b between the rows `top` and `bottom`,
// cut along its own line; none where it lies wholly outside or an end is not
// a number.
std::optional<QLineF> visible(QPointF a, QPointF b, double top, double bottom)
{
    // A non-finite end gives no segment, and paintContents treats that as a gap in the curve.
    if (!std::isfinite(a.y()) || !std::isfinite(b.y()))
        return std::nullopt;
    // A segment with both ends beyond the same edge shows nothing. A segment that runs from above
    // the top to below the bottom passes through the plot and is cut at both ends.
    if ((a.y() < top && b.y() < top) || (a.y() > bottom && b.y() > bottom))
        return std::nullopt;
    const auto cut = [&](QPointF &p, const QPointF &q) {
        // The end that lies outside is moved to the edge it lies beyond.
        const double limit = p.y() < top ? top : bottom;
        // x moves by the share of the height that is cut off. For example, p = (0, −10), q = (10,
        // 10) and top = 0 give x = 10 · 10 / 20 = 5, so p becomes (5, 0). q is never beyond the
        // same edge as p here, so q.y − p.y is not zero.
        p = QPointF(p.x() + (q.x() - p.x()) * (limit - p.y()) / (q.y() - p.y()), limit);
    };
    if (a.y() < top || a.y() > bottom)
        cut(a, b);
    // b is cut toward the already-cut a. That point still lies on the original line, so the result
    // keeps its slope.
    if (b.y() < top || b.y() > bottom)
        cut(b, a);
    return QLineF(a, b);
}

// The polyline through fewer of its points: a point is left out where the
// line from the last point kept to a later one passes within `tolerance` of
// every point between. Each step narrows the range of directions that keep
// all the points passed within the tolerance.
QPolygonF simplified(const QPolygonF &points, double tolerance)
{
    // With two points or fewer, no point lies between two others, so nothing can be dropped.
    if (points.size() < 3)
        return points;
    QPolygonF kept{points.first()};
    QPointF anchor = points.first();
    double low = -M_PI;
    double high = M_PI;
    // While `open` is false no cone of directions exists yet, so the starting low and high are
    // never compared against.
    bool open = false;
    for (qsizetype i = 1; i < points.size(); ++i) {
        const QPointF d = points[i] - anchor;
        const double distance = std::hypot(d.x(), d.y());
        // A point this close to the anchor lies within tolerance of any line from the anchor, so
        // it does not narrow the cone.
        if (distance <= tolerance)
            continue;
        const double angle = std::atan2(d.y(), d.x());
        // This is the half-angle of the cone of directions from the anchor that pass within
        // tolerance of this point. For a tolerance of 0.2 and a distance of 10 it is asin(0.02) ≈
        // 0.02 rad.
        const double spread = std::asin(std::min(1.0, tolerance / distance));
        // When no line through every point passed can reach this point, the previous point is the
        // farthest one reachable in a straight line. It becomes the new anchor and is kept.
        if (open && (angle < low || angle > high)) {
            anchor = points[i - 1];
            kept.append(anchor);
            const QPointF e = points[i] - anchor;
            const double r = std::hypot(e.x(), e.y());
            const double a = std::atan2(e.y(), e.x());
            // The new cone is seeded from the current point as seen from the new anchor. If that
            // point is within tolerance, the cone covers every direction.
            const double s = r > tolerance ? std::asin(tolerance / r) : M_PI;
            low = a - s;
            high = a + s;
            continue;
        }
        // The cone is the intersection of every point's cone since the anchor. The first point
        // after a restart sets it outright.
        low = open ? std::max(low, angle - spread) : angle - spread;
        high = open ? std::min(high, angle + spread) : angle + spread;
        open = true;
    }
    // The last point may already have become an anchor and been kept; this test keeps it from
    // being added twice.
    if (kept.last() != points.last())
        kept.append(points.last());
    return kept;
}

// The readout shows this while curves are shown but no sample is chosen.
QString hint()
{
    return QStringLiteral("Vie hiiri kuvaajan päälle tai valitse taajuus nuolinäppäimillä.");
}

} // namespace

ResponsePlot::ResponsePlot(QWidget *parent, const QString &name, const QString &unit,
                           QLabel *readout)
    : QFrame(parent)
    , m_unit(unit)
    , m_readout(readout)
{
    setObjectName(name);
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    // Strong focus lets the arrow keys reach keyPressEvent after a click or Tab.
    setFocusPolicy(Qt::StrongFocus);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    // With mouse tracking on, mouseMoveEvent runs without a button held, so the readout follows
    // the pointer.
    setMouseTracking(true);
    Accessibility::setRole(this, QAccessible::Chart);
    // The chart has no curves yet, so the readout starts out empty.
    updateReadout();
}

void ResponsePlot::setCurves(const QVector<double> &frequencies, const QVector<Line> &lines)
{
    m_frequencies = frequencies;
    m_lines = lines;
    // A chosen sample is kept across new data as long as its index still exists. Line values are
    // not checked against the number of frequencies: painting uses the shorter length and the
    // readout shows a dash.
    if (m_cursor >= m_frequencies.size())
        m_cursor = -1;
    updateReadout();
    update();
}

void ResponsePlot::setScale(const Scale &scale)
{
    m_scale = scale;
    update();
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

QRectF ResponsePlot::plotArea() const
{
    const QRectF inside = contentsRect();
    return QRectF(inside.left() + marginLeft, inside.top() + marginTop,
                  inside.width() - marginLeft - legendWidth,
                  inside.height() - marginTop - marginBottom);
}

QRectF ResponsePlot::legendArea() const
{
    const QRectF plot = plotArea();
    const QRectF inside = contentsRect();
    // The legend column has the plot's height and is placed 12 px right of it.
    return QRectF(plot.right() + 12.0, plot.top(), inside.right() - plot.right() - 16.0,
                  plot.height());
}

double ResponsePlot::xOf(double hertz) const
{
    const QRectF plot = plotArea();
    // A frequency of zero or below gives a non-finite x, so callers test the marker's range before
    // drawing it.
    return plot.left() + plot.width() * std::log10(hertz / lowest) / std::log10(highest / lowest);
}

double ResponsePlot::yOf(double value) const
{
    const QRectF plot = plotArea();
    const double span = m_scale.top - m_scale.bottom;
    // An empty or inverted scale is treated as spanning 1 so that nothing is divided by zero. For
    // example, top 10, bottom −40 and a height of 200 put 0 dB at 200 · 10 / 50 = 40 px below the
    // top.
    const double y = plot.top() + plot.height() * (m_scale.top - value) / (span > 0 ? span : 1.0);
    // Values far outside the plot are clamped to the overshoot distance beyond it.
    return std::clamp(y, plot.top() - overshoot, plot.bottom() + overshoot);
}

void ResponsePlot::paintContents(QPainter &painter) const
{
    const QRectF plot = plotArea();
    const QFontMetricsF metrics(font());
    painter.setRenderHint(QPainter::Antialiasing, false);

    // Level grid and labels.
    painter.setFont(font());
    // With no positive step or an empty range, no level grid or labels are drawn.
    if (m_scale.step > 0 && m_scale.top > m_scale.bottom) {
        const int steps = int(std::lround((m_scale.top - m_scale.bottom) / m_scale.step));
        for (int i = 0; i <= steps; ++i) {
            const double value = m_scale.bottom + i * m_scale.step;
            const double y = yOf(value);
            // The zero line gets the darker colour, but only where bottom + i·step comes out
            // exactly 0.
            painter.setPen(QPen(value == 0.0 ? decadeColour : gridColour, 1.0));
            painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
            QString text = NumberText::general(value, locale());
            // A '+' is added only to positive dB labels; impedance labels are never signed.
            if (value > 0 && m_unit == QLatin1String("dB"))
                text.prepend(QLatin1Char('+'));
            painter.setPen(axisTextColour);
            painter.drawText(QRectF(plot.left() - marginLeft, y - metrics.height() / 2,
                                    marginLeft - 4, metrics.height()),
                             Qt::AlignRight | Qt::AlignVCenter, text);
        }
    }

    // Frequency grid: each decade and 2 and 5 between.
    for (double decade = 10.0; decade <= highest; decade *= 10.0) {
        // Starting from the decade 10, the 10 Hz and 50 kHz lines fall outside the axis and are
        // skipped. The lines drawn run 20, 50, 100, … 20000.
        for (double m : {1.0, 2.0, 5.0}) {
            const double f = decade * m;
            if (f < lowest || f > highest)
                continue;
            const double x = xOf(f);
            painter.setPen(QPen(m == 1.0 ? decadeColour : gridColour, 1.0));
            painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
            painter.setPen(axisTextColour);
            painter.drawText(QRectF(x - 20, plot.bottom() + 2, 40, marginBottom - 2),
                             Qt::AlignHCenter | Qt::AlignTop, hertzText(f));
        }
    }
    // The axes' units: above the level labels, and after the last frequency.
    painter.setPen(axisTextColour);
    // The unit sits in the top margin, right-aligned over the column of level labels.
    painter.drawText(QRectF(plot.left() - marginLeft, contentsRect().top() + 1, marginLeft - 4,
                            marginTop),
                     Qt::AlignRight | Qt::AlignTop, m_unit);
    painter.drawText(QRectF(plot.right() + 14, plot.bottom() + 2, 40, marginBottom - 2),
                     Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Hz"));
    painter.setPen(QPen(decadeColour, 1.0));
    painter.drawRect(plot);

    // The crossover frequency.
    if (m_marker >= lowest && m_marker <= highest) {
        const double x = xOf(m_marker);
        painter.setPen(QPen(markerColour, 1.0, Qt::DashLine));
        painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        const QString text = QString::number(std::lround(m_marker)) + QStringLiteral(" Hz");
        const double width = metrics.horizontalAdvance(text) + 4;
        // Near the right edge the label is drawn to the left of the line so that it stays inside
        // the plot.
        const bool left = x + width > plot.right();
        painter.setPen(markerColour);
        painter.drawText(QRectF(left ? x - width - 2 : x + 3, plot.top() + 1, width,
                                metrics.height()),
                         Qt::AlignLeft | Qt::AlignTop, text);
    }

    // The curves, cut at the plot's top and bottom (a clip would not survive
    // the recording that printing makes). Each stretch between gaps is drawn
    // as one line through as few of its points as keep it within a fifth of
    // a pixel of them all.
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Each frequency's x is worked out once and shared by every curve.
    QVector<double> xs;
    xs.reserve(m_frequencies.size());
    for (double f : m_frequencies)
        xs.append(xOf(f));
    const double span = m_scale.top - m_scale.bottom;
    const double perUnit = plot.height() / (span > 0 ? span : 1.0);
    // Unlike yOf, this mapping is not clamped. visible() therefore cuts each segment on its true
    // line, and the slope at the plot's edges stays right.
    const auto y = [&](double value) { return plot.top() + (m_scale.top - value) * perUnit; };
    const double top = plot.top();
    const double bottom = plot.bottom();
    QPolygonF run;
    // The first curve of the legend on top: where a curve with a network
    // added equals the one without, the one without shows.
    for (auto it = m_lines.crbegin(); it != m_lines.crend(); ++it) {
        const Line &line = *it;
        painter.setPen(QPen(line.colour, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // A run of fewer than two points draws nothing. Each run is thinned to within 0.2 px
        // before drawing.
        const auto flush = [&] {
            if (run.size() > 1)
                painter.drawPolyline(simplified(run, 0.2));
            run.clear();
        };
        // Taking the shorter length keeps a line with more or fewer values than frequencies from
        // being read past its end.
        const qsizetype n = std::min(line.values.size(), xs.size());
        for (qsizetype i = 1; i < n; ++i) {
            const std::optional<QLineF> segment = visible(QPointF(xs[i - 1], y(line.values[i - 1])),
                                                          QPointF(xs[i], y(line.values[i])), top,
                                                          bottom);
            // A segment that is invisible or not a number ends the current run and leaves a gap.
            if (!segment) {
                flush();
                continue;
            }
            // A new run starts where a segment does not continue the last one, for example where a
            // cut moved its start onto the edge. Where it does continue, the shared point is
            // stored once.
            if (run.isEmpty() || run.last() != segment->p1()) {
                flush();
                run.append(segment->p1());
            }
            run.append(segment->p2());
        }
        // `run` lives outside the loop, so it is flushed at the end of each curve to keep curves
        // from being joined.
        flush();
    }

    // The empty text appears only while there are no curves, whatever the scale.
    if (m_lines.isEmpty() && !m_emptyText.isEmpty()) {
        painter.setPen(axisTextColour);
        painter.drawText(plot.adjusted(12, 12, -12, -12), Qt::AlignCenter | Qt::TextWordWrap,
                         m_emptyText);
    }

    // The readout frequency.
    if (m_cursor >= 0 && m_cursor < m_frequencies.size()) {
        const double x = xOf(m_frequencies[m_cursor]);
        painter.setPen(QPen(cursorColour, 1.0, Qt::DotLine));
        painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
    }

    // Legend: a stroke of each curve's colour and its name.
    const QRectF legend = legendArea();
    // Each legend row is the font's height plus 3 px, and the stroke and name are centred in it.
    const double row = metrics.height() + 3;
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const double y = legend.top() + i * row + row / 2;
        painter.setPen(QPen(m_lines[i].colour, 2.0, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(QPointF(legend.left(), y), QPointF(legend.left() + 16, y));
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(QRectF(legend.left() + 22, y - row / 2, legend.width() - 22, row),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         metrics.elidedText(m_lines[i].name, Qt::ElideRight, legend.width() - 22));
    }

    // The focus is shown on the screen only, not in pictures and on paper.
    if (hasFocus() && painter.device() == this) {
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1.0, Qt::DotLine));
        // The focus rectangle is drawn 2 px outside the plot's border so the two do not overlap.
        painter.drawRect(plot.adjusted(-2, -2, 2, 2));
    }
}

void ResponsePlot::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    // On screen the contents are clipped to the frame's inside so that nothing paints over the
    // frame.
    painter.setClipRect(contentsRect());
    paintContents(painter);
}

int ResponsePlot::nearestSample(double x) const
{
    if (m_frequencies.isEmpty())
        return -1;
    const QRectF plot = plotArea();
    // The pointer may be up to 2 px outside the plot and still pick a sample. Farther out there is
    // none, and the readout clears.
    if (x < plot.left() - 2 || x > plot.right() + 2)
        return -1;
    // This inverts xOf, turning the pointer's x back into a frequency.
    const double hertz = lowest * std::pow(highest / lowest, (x - plot.left()) / plot.width());
    int best = 0;
    // Distance is compared as a ratio on the logarithmic axis. At 100 Hz, between samples at 50
    // and 180, |ln 0.5| = 0.69 and |ln 1.8| = 0.59, so 180 wins even though 50 is nearer in hertz.
    // On a tie the earlier sample is kept.
    for (int i = 1; i < m_frequencies.size(); ++i) {
        if (std::abs(std::log(m_frequencies[i] / hertz))
            < std::abs(std::log(m_frequencies[best] / hertz)))
            best = i;
    }
    return best;
}

void ResponsePlot::setReadoutSample(int index)
{
    // Any index out of range becomes −1, which means no sample.
    const int cursor = index >= 0 && index < m_frequencies.size() ? index : -1;
    // Pointer moves that stay on the same sample do not redraw the chart or rewrite the readout.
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
    // While the chart has focus, the sample chosen with the keys stays when the pointer leaves.
    if (!hasFocus())
        setReadoutSample(-1);
    QFrame::leaveEvent(event);
}

void ResponsePlot::focusInEvent(QFocusEvent *event)
{
    // Gaining focus with no sample chosen picks the middle sample, or the one nearest the marker
    // if a marker is set.
    if (m_cursor < 0 && !m_frequencies.isEmpty()) {
        int index = int(m_frequencies.size() / 2);
        // A marker more than 2 px left of the plot (below about 20 Hz) gives −1 here, so no sample
        // is chosen.
        if (m_marker > 0)
            index = nearestSample(xOf(m_marker));
        setReadoutSample(index);
    }
    QFrame::focusInEvent(event);
    // Redrawing shows the focus rectangle.
    update();
}

void ResponsePlot::keyPressEvent(QKeyEvent *event)
{
    // With no samples the keys go to QFrame unhandled.
    if (m_frequencies.isEmpty()) {
        QFrame::keyPressEvent(event);
        return;
    }
    const int last = int(m_frequencies.size()) - 1;
    // With no sample chosen, a key moves from the middle sample, so the first Left press picks the
    // one just below the middle.
    const int at = m_cursor < 0 ? last / 2 : m_cursor;
    switch (event->key()) {
    case Qt::Key_Left: setReadoutSample(qMax(0, at - 1)); break;
    case Qt::Key_Right: setReadoutSample(qMin(last, at + 1)); break;
    // Page Down moves 40 samples toward the low frequencies and Page Up 40 toward the high ones,
    // each stopping at the ends.
    case Qt::Key_PageDown: setReadoutSample(qMax(0, at - 40)); break;
    case Qt::Key_PageUp: setReadoutSample(qMin(last, at + 40)); break;
    case Qt::Key_Home: setReadoutSample(0); break;
    case Qt::Key_End: setReadoutSample(last); break;
    // Any other key is passed on without being accepted.
    default: QFrame::keyPressEvent(event); return;
    }
    event->accept();
}

void ResponsePlot::updateReadout()
{
    if (!m_readout)
        return;
    // With no curves the readout is empty. With curves but no sample chosen it shows the hint as
    // plain text.
    if (m_cursor < 0 || m_lines.isEmpty()) {
        m_readout->setTextFormat(Qt::PlainText);
        m_readout->setText(m_lines.isEmpty() ? QString() : hint());
        return;
    }
    const QLocale locale = this->locale();
    QString html = QStringLiteral("<b>%1 Hz</b>").arg(std::lround(m_frequencies[m_cursor]));
    QStringList spoken{QStringLiteral("%1 Hz").arg(std::lround(m_frequencies[m_cursor]))};
    for (const Line &line : m_lines) {
        // A line with no value at this sample shows a dash, as a non-finite value does.
        const double v = m_cursor < line.values.size() ? line.values[m_cursor] : NAN;
        const QString value = std::isfinite(v)
                                  ? NumberText::format(v, QStringLiteral("0.0"), locale)
                                        + QLatin1Char(' ') + m_unit
                                  : QStringLiteral("–");
        // Each value follows a small square in its curve's colour; the value text is escaped for
        // the rich-text label.
        html += QStringLiteral("&nbsp;&nbsp; <span style=\"color:%1\">&#9632;</span>&nbsp;%2")
                    .arg(line.colour.name(), value.toHtmlEscaped());
        // The spoken form carries the curves' names, since the visible line shows only their
        // colours.
        spoken << line.name + QStringLiteral(" ") + value;
    }
    m_readout->setTextFormat(Qt::RichText);
    m_readout->setText(html);
    // What the line says, with the curves' names, read out as the arrow
    // keys move it.
    const QString before = m_readout->accessibleDescription();
    m_readout->setAccessibleDescription(spoken.join(QStringLiteral("; ")));
    // The change is announced, with the old and new text, only while the chart has focus.
    if (hasFocus())
        Accessibility::textReplaced(m_readout, before, m_readout->accessibleDescription());
}
