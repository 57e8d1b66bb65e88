// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/responseplot.h"

#include "common/numbertext.h"
#include "common/significant.h"
#include "ui/accessibility.h"
#include "ui/curvepalette.h"
#include "ui/responseplotstyle.h"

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

using namespace ResponsePlotStyle;

// The swatch colour a reference curve gets in the readout when its own colour is not valid.
const QColor referenceColour = CurvePalette::referenceGrey();

// The number pattern used when a curve or band gives an empty one.
const QString defaultPattern = QStringLiteral("0.0");

// Shown in the readout while there are curves or bands but no sample is chosen.
QString hint()
{
    return QStringLiteral("Vie hiiri kuvaajan päälle tai valitse taajuus nuolinäppäimillä.");
}

} // namespace

// Strong focus lets the arrow keys reach keyPressEvent(), and mouse tracking makes
// mouseMoveEvent() fire with no button held. relayout() sets the margins before the first paint,
// and updateReadout() empties the label, since there are no curves yet.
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

// Any axis but Right resolves to the left one.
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

// The log axis needs two positive, ordered, finite ends. Anything else is ignored: (0, 100), (50,
// 50) and NaN ends all fail a comparison, and the old range stays.
void ResponsePlot::setFrequencyRange(double lowest, double highest)
{
    if (!(lowest > 0.0) || !(highest > lowest) || !std::isfinite(highest))
        return;
    m_lowest = lowest;
    m_highest = highest;
    dataChanged();
}

// A chosen sample is kept across new data while its index still exists. For example, with the
// cursor at 50, a new set of 40 frequencies clears it to -1.
void ResponsePlot::setCurves(const QVector<double> &frequencies, const QVector<Line> &lines)
{
    m_frequencies = frequencies;
    m_lines = lines;
    if (m_cursor >= m_frequencies.size())
        m_cursor = -1;
    dataChanged();
}

// Turning the automatic scale off stops rescale() from overwriting this scale on the next data
// change.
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

// The unit is stored before setScale(), so its relayout() measures the new unit. updateReadout()
// follows because right-axis values write this unit.
void ResponsePlot::setRightAxis(const QString &unit, const Scale &scale)
{
    m_right.unit = unit;
    setScale(scale, Axis::Right);
    updateReadout();
}

// The right axis's unit and scale are kept. Only the flag drops, which zeroes m_marginRight in
// relayout().
void ResponsePlot::clearRightAxis()
{
    m_rightShown = false;
    relayout();
    update();
}

// Goes through dataChanged(), so the automatic scale is computed from the present data at once.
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

void ResponsePlot::setSignificantReadout(bool on)
{
    m_significantReadout = on;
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

// The width is recomputed now and again in every relayout(), so a later font change refits it.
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
    // With no names given, the column keeps the style's full width. Example: a widest name of 60
    // px gives 12 + 22 + 60 + 8 = 102 px, never more than widestLegend.
    if (m_legendNames.isEmpty())
        return widestLegend;
    const QFontMetricsF metrics(font());
    double widest = 0.0;
    for (const QString &name : m_legendNames)
        widest = std::max(widest, metrics.horizontalAdvance(name));
    return std::min(widestLegend, 12.0 + 22.0 + widest + 8.0);
}

// The order matters. The scales are computed first, because relayout() measures the labels of the
// new scales. The readout and the repaint come last, using both.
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
    return ChartScale::nice(low, high, divisions);
}

// Non-finite values are skipped, and no finite value leaves the top at lowestTop. Example: highest
// 37.2, rounding 10, lowestTop 20 gives ceil(3.72) * 10 = 40, so the scale is 0 to 40 in steps of
// 8.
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
    // Only samples inside the frequency range count. With none, first is -1 and the i >= 0 test
    // ends each loop at once.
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
    // Limits are taken whatever the frequency range, so a limit line always fits on an automatic
    // axis.
    for (const Limit &limit : m_limits)
        if (limit.axis == axis)
            take(limit.value);
    // No finite value to scale by: a usable scale is kept as it is, and only an empty or inverted
    // one becomes 0 to 1.
    if (!(low <= high)) {
        if (!(state.scale.top > state.scale.bottom))
            state.scale = niceScale(0.0, 1.0, state.automatic.divisions);
        return;
    }
    if (state.automatic.includeZero) {
        low = std::min(low, 0.0);
        high = std::max(high, 0.0);
    }
    // The top is rounded first and the bottom hung from it. Example: data from -40 to 95 with a
    // span of 50; if niceScale(45, 95) has a top of 100, the axis is built from 50 to 100.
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
    // Refitted here since a font change alters the names' widths.
    m_legendWidth = fittedLegendWidth();
    const QFontMetricsF metrics(font());
    const QLocale locale = this->locale();
    const auto widest = [&](const AxisState &state) {
        double width = metrics.horizontalAdvance(state.unit);
        const Scale &s = state.scale;
        if (s.step > 0 && s.top > s.bottom) {
            // At most 201 labels are measured, so a tiny step against a wide scale cannot make
            // this loop long.
            const int steps = std::min(200, int(std::lround((s.top - s.bottom) / s.step)));
            for (int i = 0; i <= steps; ++i)
                width = std::max(width, metrics.horizontalAdvance(
                                            NumberText::general(s.bottom + i * s.step, locale))
                                            + metrics.horizontalAdvance(QLatin1Char('+')));
        }
        return width;
    };
    // Example: a widest label of 38.4 px gives ceil(38.4) + 6 = 45 px, unless minimumMarginLeft is
    // larger.
    m_marginLeft = std::max(minimumMarginLeft, std::ceil(widest(m_left)) + 6.0);
    // A hidden right axis takes no room at all. A shown one takes at least 34 px.
    m_marginRight = m_rightShown ? std::max(34.0, std::ceil(widest(m_right)) + 14.0) : 0.0;
}

void ResponsePlot::changeEvent(QEvent *event)
{
    // Both change the label widths and the way numbers are written, so the margins and the readout
    // text are redone.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::LocaleChange) {
        relayout();
        updateReadout();
    }
    QFrame::changeEvent(event);
}

QRectF ResponsePlot::plotArea() const
{
    const QRectF inside = contentsRect();
    // From left to right: left margin, plot, right axis margin, legend column.
    return QRectF(inside.left() + m_marginLeft, inside.top() + marginTop,
                  inside.width() - m_marginLeft - m_legendWidth - m_marginRight,
                  inside.height() - marginTop - marginBottom);
}

QRectF ResponsePlot::legendArea() const
{
    const QRectF inside = contentsRect();
    // The legend text starts 12 px into its column and stops 4 px short of the contents' right
    // edge.
    const double left = inside.right() - m_legendWidth + 12.0;
    return QRectF(left, inside.top() + marginTop, inside.right() - left - 4.0,
                  inside.height() - marginTop - marginBottom);
}

ChartScale::FrequencyAxis ResponsePlot::frequencyAxis() const
{
    // Built afresh from the present plot area, so conversions follow any resize or relayout.
    return {m_lowest, m_highest, plotArea()};
}

double ResponsePlot::xOf(double hertz) const
{
    return frequencyAxis().xOf(hertz);
}

double ResponsePlot::frequencyAt(double x) const
{
    return frequencyAxis().frequencyAt(x);
}

double ResponsePlot::yOf(double value, Axis axis) const
{
    return ChartScale::yOf(scale(axis), plotArea(), value);
}

QVector<ResponsePlot::Tick> ResponsePlot::frequencyTicks() const
{
    return ChartScale::frequencyTicks(frequencyAxis(), QFontMetricsF(font()), locale());
}

void ResponsePlot::paintEvent(QPaintEvent *event)
{
    // The frame is painted first. The clip then keeps the contents from painting over the sunken
    // border.
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setClipRect(contentsRect());
    paintContents(painter);
}

std::pair<int, int> ResponsePlot::samplesInRange() const
{
    // The relative tolerance keeps a sample that should sit on an end but is off by rounding. For
    // example, 19.999999999 still counts in a range starting at 20.
    const double low = m_lowest * (1.0 - 1e-9);
    const double high = m_highest * (1.0 + 1e-9);
    int first = -1;
    int last = -1;
    // All samples are scanned, so first and last are found whatever the order of m_frequencies.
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
    // A 2 px slack beyond the plot still picks the end samples.
    if (x < plot.left() - 2 || x > plot.right() + 2)
        return -1;
    const double hertz = frequencyAt(x);
    int best = first;
    for (int i = first + 1; i <= last; ++i) {
        // Distance is measured as a log ratio, matching the log axis. Example: at 150 Hz,
        // |ln(200/150)| = 0.29 beats |ln(100/150)| = 0.41, so 200 Hz is chosen. On a tie the lower
        // index stays.
        if (std::abs(std::log(m_frequencies[i] / hertz))
            < std::abs(std::log(m_frequencies[best] / hertz)))
            best = i;
    }
    return best;
}

void ResponsePlot::setReadoutSample(int index)
{
    const int cursor = index >= 0 && index < m_frequencies.size() ? index : -1;
    // Unchanged cursors return early, so mouse moves within one sample do not rebuild the readout
    // or repeat it to assistive technology.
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
    // While the chart has focus, the sample chosen with the keys stays when the mouse leaves.
    if (!hasFocus())
        setReadoutSample(-1);
    QFrame::leaveEvent(event);
}

void ResponsePlot::focusInEvent(QFocusEvent *event)
{
    const auto [first, last] = samplesInRange();
    // The first focus picks a sample: the marked frequency's nearest one when the marker lies in
    // range, otherwise the middle one.
    if (m_cursor < 0 && first >= 0) {
        int index = (first + last) / 2;
        if (m_marker >= m_lowest && m_marker <= m_highest)
            index = nearestSample(xOf(m_marker));
        setReadoutSample(index);
    }
    QFrame::focusInEvent(event);
    // Repaints even when the cursor is unchanged, so the focus state shows.
    update();
}

void ResponsePlot::keyPressEvent(QKeyEvent *event)
{
    const auto [first, last] = samplesInRange();
    if (first < 0) {
        QFrame::keyPressEvent(event);
        return;
    }
    // A cursor that is unset or outside the range starts from the middle sample.
    const int at = m_cursor < first || m_cursor > last ? (first + last) / 2 : m_cursor;
    switch (event->key()) {
    case Qt::Key_Left: setReadoutSample(qMax(first, at - 1)); break;
    case Qt::Key_Right: setReadoutSample(qMin(last, at + 1)); break;
    // PageDown moves 40 samples down in frequency and PageUp 40 up, each stopped at the range's
    // end.
    case Qt::Key_PageDown: setReadoutSample(qMax(first, at - 40)); break;
    case Qt::Key_PageUp: setReadoutSample(qMin(last, at + 40)); break;
    case Qt::Key_Home: setReadoutSample(first); break;
    case Qt::Key_End: setReadoutSample(last); break;
    default: QFrame::keyPressEvent(event); return;
    }
    event->accept();
}

QString ResponsePlot::valueNumber(double value, const QString &pattern) const
{
    const QString &shown = pattern.isEmpty() ? defaultPattern : pattern;
    return m_significantReadout ? NumberText::reading(value, shown, locale())
                                : NumberText::format(value, shown, locale());
}

QString ResponsePlot::valueText(double value, const QString &unit, const QString &pattern,
                                Axis axis) const
{
    // Gaps and values past the end of a curve read as a dash.
    if (!std::isfinite(value))
        return QStringLiteral("–");
    const QString shownUnit = unit.isEmpty() ? this->unit(axis) : unit;
    QString text = valueNumber(value, pattern);
    if (!shownUnit.isEmpty())
        text += QLatin1Char(' ') + shownUnit;
    return text;
}

void ResponsePlot::updateReadout()
{
    if (!m_readout)
        return;
    // No curves or bands gives an empty label. Curves with no chosen sample give the hint.
    if (m_cursor < 0 || (m_lines.isEmpty() && m_bands.isEmpty())) {
        m_readout->setTextFormat(Qt::PlainText);
        m_readout->setText(m_lines.isEmpty() && m_bands.isEmpty() ? QString() : hint());
        return;
    }
    const QLocale locale = this->locale();
    const QString hertz = ChartScale::readoutHertz(m_frequencies[m_cursor], locale);
    QString html = QStringLiteral("<b>%1</b>").arg(hertz.toHtmlEscaped());
    QStringList spoken{hertz};
    const auto add = [&](const QString &name, const QColor &colour, const QString &value) {
        // The visible line shows a colour swatch and the value; the names go only into the spoken
        // text below.
        html += QStringLiteral("&nbsp;&nbsp; <span style=\"color:%1\">&#9632;</span>&nbsp;%2")
                    .arg(colour.name(), value.toHtmlEscaped());
        spoken << name + QStringLiteral(" ") + value;
    };
    const auto at = [&](const QVector<double> &values) {
        // A curve shorter than the frequencies gives NaN here, which valueText() turns into a
        // dash.
        return m_cursor < values.size() ? values[m_cursor] : NAN;
    };
    for (const Line &line : m_lines)
        add(line.name, line.colour, valueText(at(line.values), line.unit, line.pattern, line.axis));
    for (const Band &band : m_bands) {
        const double low = at(band.lower);
        const double high = at(band.upper);
        // The lower end is written without a unit and the upper with it, so a band reads as
        // "low…high unit".
        const QString value = std::isfinite(low) && std::isfinite(high)
                                  ? valueNumber(low, band.pattern) + QStringLiteral("…")
                                        + valueText(high, band.unit, band.pattern, band.axis)
                                  : QStringLiteral("–");
        add(band.name, band.colour, value);
    }
    if (m_referencesInReadout) {
        for (qsizetype i = 0; i < m_references.size(); ++i) {
            const Line &line = m_references[i];
            // Several references are told apart by number, such as the reference name followed by
            // 1, 2 and so on; a single one takes the name alone.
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
    // Only announced while the chart has focus, so mouse movement alone is not read out.
    if (hasFocus())
        Accessibility::textReplaced(m_readout, before, m_readout->accessibleDescription());
}
