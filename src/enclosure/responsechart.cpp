// SPDX-License-Identifier: GPL-3.0-or-later
#include "enclosure/responsechart.h"

#include "enclosure/chartgeometry.h"
#include "ui/accessibility.h"

#include <QPainter>
#include <QPen>

#include <algorithm>

namespace {

// A point (x, y) of the chart is the pixel whose top-left corner it names,
// so lines run through pixel centres.
constexpr double pixelCentre = 0.5;

} // namespace

ResponseChart::ResponseChart(QWidget *parent)
    : QFrame(parent)
{
    // The sunken panel frame has a border, so paintEvent paints the drawing at contentsRect() and
    // not at the widget's corner.
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    setFocusPolicy(Qt::StrongFocus);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    Accessibility::setRole(this, QAccessible::Chart);
    // The description is set here so the chart already has one before anything is drawn.
    describe();
}

void ResponseChart::erase()
{
    // Grid strokes are removed along with the curves, so a call to ristikko() is needed to bring
    // the grid back.
    m_strokes.clear();
    update();
    describe();
}

void ResponseChart::setStrokes(const QList<Stroke> &strokes)
{
    m_strokes = strokes;
    update();
    describe();
}

// describe() is not called, because grid strokes carry no caption and do not change the
// description.
void ResponseChart::ristikko()
{
    Stroke grid;
    grid.colour = ChartGeometry::gridColour();
    grid.width = 1.0;
    grid.isGrid = true;
    // Only x is shifted by half a pixel: each column is a vertical line over the full chart
    // height.
    for (int x : ChartGeometry::gridColumns())
        grid.lines.append(QLineF(x + pixelCentre, 0.0, x + pixelCentre, ChartGeometry::height));
    // The grid covers whole pixels in one opaque colour, so a grid drawn
    // again hides the earlier one completely: only the newest is kept.
    m_strokes.erase(std::remove_if(m_strokes.begin(), m_strokes.end(),
                                   [](const Stroke &s) { return s.isGrid; }),
                    m_strokes.end());
    m_strokes.append(grid);
    update();
}

void ResponseChart::drawCurve(const LevelFunction &level, const QColor &colour,
                              const QString &caption)
{
    // An empty level function yields no segments, and then the stroke list and the description
    // stay as they were.
    QList<QLineF> segments = ChartGeometry::curveSegments(level);
    if (segments.isEmpty())
        return;
    // Curves are shifted on both axes, while the grid's columns are shifted only in x.
    for (QLineF &segment : segments)
        segment.translate(pixelCentre, pixelCentre);
    const auto isCurve = [](const Stroke &s) { return !s.isGrid; };
    // Once maxCurves curves are kept, the first non-grid stroke, which is the oldest curve, is
    // removed. The grid stays where it is in the list, so the count never goes above maxCurves.
    if (std::count_if(m_strokes.cbegin(), m_strokes.cend(), isCurve) >= maxCurves)
        m_strokes.erase(std::find_if(m_strokes.begin(), m_strokes.end(), isCurve));
    m_strokes.append({segments, colour, 2.0, false, caption});
    update();
    describe();
}

void ResponseChart::describe()
{
    QStringList curves;
    // Captions are listed from oldest to newest curve, and an empty caption is still listed.
    for (const Stroke &stroke : std::as_const(m_strokes)) {
        if (!stroke.isGrid)
            curves << stroke.caption;
    }
    setAccessibleDescription(ChartGeometry::description(curves));
}

void ResponseChart::paintDrawing(QPainter &painter) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    for (const Stroke &stroke : m_strokes) {
        // FlatCap keeps the grid columns ending exactly at 0 and at the chart height. RoundCap
        // lets a curve's joined segments meet without gaps.
        QPen pen(stroke.colour, stroke.width, Qt::SolidLine,
                 stroke.isGrid ? Qt::FlatCap : Qt::RoundCap, Qt::RoundJoin);
        painter.setPen(pen);
        for (const QLineF &line : stroke.lines)
            painter.drawLine(line);
    }
}

QImage ResponseChart::drawing() const
{
    // The image is sized in device pixels: at a ratio of 1.5 each side is the chart size times
    // 1.5, rounded. setDevicePixelRatio then lets the painter keep using chart coordinates.
    const double ratio = devicePixelRatioF();
    QImage image(QSize(qRound(ChartGeometry::width * ratio), qRound(ChartGeometry::height * ratio)),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    // The image is filled with the Base colour that the widget uses as its background, so the
    // drawing matches what is on screen.
    image.fill(palette().color(QPalette::Base));
    QPainter painter(&image);
    paintDrawing(painter);
    return image;
}

void ResponseChart::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect area = contentsRect();
    // Painting is limited to the part of the contents rect that the fixed chart size covers, so
    // strokes never spill onto the frame or past the chart.
    painter.setClipRect(area.intersected(
        QRect(area.topLeft(), QSize(ChartGeometry::width, ChartGeometry::height))));
    painter.translate(area.topLeft());
    paintDrawing(painter);
}
