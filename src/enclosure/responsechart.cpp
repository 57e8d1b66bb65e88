#include "enclosure/responsechart.h"

#include "enclosure/chartgeometry.h"

#include <QPainter>
#include <QPen>

namespace {

// A point (x, y) of the chart is the pixel whose top-left corner it names,
// so lines run through pixel centres.
constexpr double pixelCentre = 0.5;

QImage blankDrawing(double ratio, const QColor &background)
{
    QImage image(QSize(qRound(ChartGeometry::width * ratio), qRound(ChartGeometry::height * ratio)),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(background);
    return image;
}

} // namespace

ResponseChart::ResponseChart(QWidget *parent)
    : QFrame(parent)
{
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    setFocusPolicy(Qt::StrongFocus);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    m_drawing = blankDrawing(devicePixelRatioF(), palette().color(QPalette::Base));
}

void ResponseChart::erase()
{
    m_drawing = blankDrawing(devicePixelRatioF(), palette().color(QPalette::Base));
    update();
}

void ResponseChart::ristikko()
{
    matchDevicePixelRatio();
    QPainter painter(&m_drawing);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(ChartGeometry::gridColour(), 1.0);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    for (int x : ChartGeometry::gridColumns())
        painter.drawLine(QLineF(x + pixelCentre, 0.0, x + pixelCentre, ChartGeometry::height));
    painter.end();
    update();
}

void ResponseChart::drawCurve(const LevelFunction &level, const QColor &colour)
{
    const QList<QLineF> segments = ChartGeometry::curveSegments(level);
    if (segments.isEmpty())
        return;
    matchDevicePixelRatio();
    QPainter painter(&m_drawing);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.translate(pixelCentre, pixelCentre);
    for (const QLineF &segment : segments)
        painter.drawLine(segment);
    painter.end();
    update();
}

void ResponseChart::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    matchDevicePixelRatio();
    QPainter painter(this);
    painter.setClipRect(contentsRect());
    painter.drawImage(contentsRect().topLeft(), m_drawing);
}

// On a screen of another pixel ratio the drawing is carried over, scaled,
// into an image of that ratio, so that what follows is drawn sharp.
void ResponseChart::matchDevicePixelRatio()
{
    const double ratio = devicePixelRatioF();
    if (qFuzzyCompare(m_drawing.devicePixelRatio(), ratio))
        return;
    QImage resized = blankDrawing(ratio, palette().color(QPalette::Base));
    QPainter painter(&resized);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(0, 0, ChartGeometry::width, ChartGeometry::height), m_drawing);
    painter.end();
    m_drawing = resized;
}
