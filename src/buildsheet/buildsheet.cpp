// SPDX-License-Identifier: GPL-3.0-or-later
#include "buildsheet/buildsheet.h"

#include "ui/curvepalette.h"

#include "common/numbertext.h"
#include "crossover/circuitdescription.h"
#include "enclosure/chartgeometry.h"
#include "images/pictures.h"
#include "images/schematic.h"
#include "response/vastewindow.h"
#include "ui/responseplot.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPicture>
#include <QTextLayout>

#include <cmath>
#include <memory>
#include <vector>

namespace BuildSheet {

namespace {

using Pictures::Side;

// Sizes in points (1/72 inch), the unit the pages are laid out in.
constexpr double headerHeight = 30.0;
// Every size is given to setPixelSize on a painter that Pages scales to points, so these numbers
// read as points on paper.
constexpr int headerSize = 8;
constexpr double pageNumberWidth = 40.0; // room for "Sivu 12" at the header's size
// The spacing used before headings, after tables and below drawings.
constexpr double gap = 8.0;
constexpr int bodySize = 9;
constexpr int headingSize = 13;
constexpr int titleSize = 18;

// setPixelSize is used rather than setPointSize, because the painter is already scaled to points
// and a point size would be scaled by the device resolution a second time. The style hint lets Qt
// pick another sans-serif font where DejaVu Sans is missing.
QFont font(int size, bool bold = false)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(size); // painter units are points
    f.setBold(bold);
    return f;
}

// A drawing recorded as lines and texts, with the size it was drawn at.
struct Drawing {
    // An empty size means nothing was drawn. Pages::drawing() and drawingHeight() both skip such a
    // drawing.
    QPicture picture;
    QSizeF size;
};

// A drawing with its caption above and a column of texts beside it, kept on
// one page.
struct Figure {
    QString caption;
    Drawing drawing;
    // The widest the drawing may be scaled to. Pages::drawing() also caps the scale at 0.75 points
    // a pixel.
    double width = 0.0; // points
    QStringList beside;
};

// With no stages the drawing stays empty and is skipped on paper. The sketch's bounds are padded
// by 4 pixels on each side, and it is rendered shifted by minus their corner, so the picture
// starts at the origin and its recorded size matches.
Drawing schematic(const QString &pictureName)
{
    Drawing d;
    const Pictures::Schematic::Circuit circuit = Pictures::circuitDescription(pictureName);
    if (circuit.stages.isEmpty())
        return d;
    const Pictures::Sketch sketch = Pictures::Schematic::sketch(circuit, 420);
    const QRect bounds = sketch.bounds().adjusted(-4, -4, 4, 4);
    QPainter p(&d.picture);
    p.setRenderHint(QPainter::Antialiasing);
    sketch.render(p, -bounds.topLeft());
    p.end();
    d.size = bounds.size();
    return d;
}

// A parentless ResponsePlot is sized in pixels, given the scale, marker and curves, and painted
// into the picture. The plot's size becomes the drawing's size.
Drawing chart(const QVector<double> &frequencies, const QVector<ResponsePlot::Line> &lines,
              const QString &name, const QString &unit, const ResponsePlot::Scale &scale,
              double marker)
{
    Drawing d;
    ResponsePlot plot(nullptr, name, unit, nullptr);
    plot.resize(720, 300);
    plot.setScale(scale);
    plot.setMarker(marker);
    plot.setCurves(frequencies, lines);
    QPainter p(&d.picture);
    p.setRenderHint(QPainter::Antialiasing);
    plot.paintContents(p);
    p.end();
    d.size = plot.size();
    return d;
}

// A text broken into lines within a width: at spaces, and inside a word
// only where the word alone is wider than the width.
class TextBlock
{
public:
    // The layout is done once, here. Each line gets the full width and is placed right below the
    // one before, and `m_height` adds up to the block's total height.
    TextBlock(const QString &text, const QFont &font, double width,
              Qt::Alignment alignment = Qt::AlignLeft)
        : m_layout(std::make_unique<QTextLayout>(text, font))
    {
        QTextOption option(alignment);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        m_layout->setTextOption(option);
        m_layout->beginLayout();
        for (QTextLine line = m_layout->createLine(); line.isValid();
             line = m_layout->createLine()) {
            line.setLineWidth(width);
            // At this point `m_height` is still the sum of the earlier lines, which makes it the
            // next free row.
            line.setPosition(QPointF(0, m_height));
            m_height += line.height();
        }
        m_layout->endLayout();
    }

    double height() const { return m_height; }

    void draw(QPainter &painter, const QPointF &at) const { m_layout->draw(&painter, at); }

private:
    std::unique_ptr<QTextLayout> m_layout; // kept by pointer: a layout cannot be copied
    double m_height = 0.0;
};

// The enclosure designer's chart as the window draws it, with what paper
// needs besides: level and frequency scales and the curves' names. The chart
// draws 10 ln p (p the power ratio) a pixel down from level 0 at its row 40,
// so a decibel is ln 10 pixels.
Drawing boxChart(const Box &box)
{
    constexpr double left = 40.0; // room for the level labels
    constexpr double top = 16.0;  // room for the unit
    constexpr double legendGap = 24.0;
    constexpr double legendWidth = 260.0;
    const double pixelsPerDb = std::log(10.0);
    const QRectF area(left, top, ChartGeometry::width, ChartGeometry::height);
    const QFont labels = font(10);
    const QFontMetricsF metrics(labels);

    Drawing d;
    QPainter p(&d.picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(labels);
    // Level lines every 10 dB, under the window's own grid and curves.
    for (int db = 10; ChartGeometry::rowOf(db * pixelsPerDb) <= ChartGeometry::height; db -= 10) {
        const double y = area.top() + ChartGeometry::rowOf(db * pixelsPerDb);
        if (y < area.top())
            continue;
        // The 0 dB line is drawn darker than the other level lines.
        p.setPen(QPen(db == 0 ? QColor(0x80, 0x80, 0x80) : QColor(0xE4, 0xE4, 0xE4), 0.8));
        p.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
        p.setPen(Qt::black);
        // Each level label is right-aligned in the left margin, 4 points short of the frame, and
        // centred vertically on its line.
        p.drawText(QRectF(0, y - metrics.height() / 2, left - 4, metrics.height()),
                   Qt::AlignRight | Qt::AlignVCenter,
                   db > 0 ? QStringLiteral("+%1").arg(db) : QString::number(db));
    }
    p.drawText(QRectF(0, 0, left - 4, top), Qt::AlignRight | Qt::AlignTop, QStringLiteral("dB"));
    // Frequencies under the columns the window samples at.
    const struct {
        int column;
        const char *text;
    } frequencies[] = {{ChartGeometry::firstDecade[0], "10"},
                       {ChartGeometry::firstDecade[1], "20"},
                       {ChartGeometry::firstDecade[4], "50"},
                       {ChartGeometry::secondDecade[0], "100"},
                       {ChartGeometry::secondDecade[1], "200"},
                       {ChartGeometry::secondDecade[4], "500"},
                       {ChartGeometry::secondDecade[9], "1k"}};
    p.setPen(Qt::black);
    for (const auto &f : frequencies)
        p.drawText(QRectF(area.left() + f.column - 20, area.bottom() + 2, 40, metrics.height()),
                   Qt::AlignHCenter | Qt::AlignTop, QLatin1String(f.text));
    p.drawText(QRectF(area.right() - 16, area.bottom() + 2, 20, metrics.height()),
               Qt::AlignRight | Qt::AlignTop, QStringLiteral("Hz"));

    // save() and restore() enclose the translation and the clip, so the frame and the legend after
    // them are drawn in unclipped page coordinates.
    p.save();
    p.translate(area.topLeft());
    // As the chart shows it: what leaves its area is cut off.
    p.setClipRect(QRectF(QPointF(0, 0), area.size()));
    for (const ResponseChart::Stroke &stroke : box.chart) {
        // Grid strokes are drawn in a light grey in place of their own colour. Curve strokes keep
        // their colour and width.
        p.setPen(QPen(stroke.isGrid ? QColor(0xC0, 0xC0, 0xC0) : stroke.colour, stroke.width));
        p.drawLines(stroke.lines);
    }
    p.restore();
    p.setPen(QPen(Qt::black, 1.0));
    p.drawRect(area);

    // The curves' names, each once, in the order they were drawn.
    QList<QPair<QString, QColor>> names;
    for (const ResponseChart::Stroke &stroke : box.chart) {
        const QPair<QString, QColor> name(stroke.caption, stroke.colour);
        if (!stroke.isGrid && !stroke.caption.isEmpty()) {
            names.removeAll(name);
            names.append(name);
        }
    }
    double y = area.top();
    const double x = area.right() + legendGap;
    for (const auto &[caption, colour] : std::as_const(names)) {
        // The text wraps within 260 − 24 = 236 points, beside a 16-point colour sample and a
        // 6-point space.
        const TextBlock block(caption, labels, legendWidth - 24.0);
        p.setPen(QPen(colour, 2.0));
        p.drawLine(QPointF(x, y + metrics.height() / 2), QPointF(x + 16, y + metrics.height() / 2));
        p.setPen(Qt::black);
        block.draw(p, QPointF(x + 22, y));
        y += block.height() + 4.0;
    }
    p.end();
    // Legend room is added to the width only when there are names. The height adds one label row
    // for the frequencies plus 4 points.
    d.size = QSizeF(area.right() + (names.isEmpty() ? 4.0 : legendGap + legendWidth),
                    area.bottom() + metrics.height() + 4.0);
    return d;
}

class Pages
{
public:
    // Everything is in points from the paint rectangle's corner. The rule under the header goes at
    // the larger of 22 points and the header's text height plus 3. For example, a header whose
    // lines take 33 points puts the rule at 36 and starts the body at 44, while a one-line header
    // leaves the body at 30.
    Pages(QPainter &painter, QPagedPaintDevice &device, const QString &header)
        : m_painter(painter)
        , m_device(device)
        , m_header(header)
    {
        const QRectF paint = device.pageLayout().paintRect(QPageLayout::Point);
        // The header takes the width left of the page number, in as many
        // lines as a long project or driver name needs.
        const double headerWidth = paint.width() - pageNumberWidth - gap;
        const double headerLines = TextBlock(header, font(headerSize), headerWidth).height();
        m_headerRule = std::max(headerHeight - 8.0, headerLines + 3.0);
        const double top = m_headerRule + 8.0;
        m_body = QRectF(0, top, paint.width(), paint.height() - top);
        // The scale is device dots per point. A 1200 dpi device gives 1200 / 72 ≈ 16.67, and
        // startPage() applies it so that all drawing works in points.
        m_scale = device.logicalDpiX() / 72.0;
        // The device already has its first page open once the painter has begun, so page 1 only
        // needs its header. newPage() handles the pages after it.
        startPage();
    }

    int pages() const { return m_page; }

    // startPage() resets the transform and applies the scale again, so a page doesn't depend on
    // the painter state left by the one before.
    void newPage()
    {
        m_device.newPage();
        ++m_page;
        startPage();
    }

    // Room for `height` points on this page, or a new page.
    void need(double height)
    {
        // When m_y is already at the body's top, a new page would not help, so a block taller than
        // the page is drawn there. This avoids starting blank page after blank page.
        if (m_y + height > m_body.bottom() && m_y > m_body.top())
            newPage();
    }

    void title(const QString &text) { write(text, titleSize, true, 4.0); }

    // A section's heading, on the page of the first `keep` points that
    // follow it.
    void heading(const QString &text, double keep = 0.0)
    {
        const double height = TextBlock(text, font(headingSize, true), m_body.width()).height();
        // A heading asks for room for itself plus `keep`, and at least 13 · 4 = 52 points, so it
        // isn't left alone at a page's foot. The section passes its first figure's height as
        // `keep`.
        need(std::max(headingSize * 4.0, gap + height + 3.0 + keep));
        m_y += gap;
        write(text, headingSize, true, 3.0);
    }

    // The height a figure takes, its caption included.
    double height(const Figure &f) const
    {
        // This must measure exactly what figure() draws. The caption is a bold body-size block
        // plus the 3 points that paragraph() adds after it, and the drawing is measured by
        // drawingHeight().
        const double caption = f.caption.isEmpty()
                                   ? 0.0
                                   : TextBlock(f.caption, font(bodySize, true), m_body.width())
                                             .height()
                                         + 3.0;
        return caption + drawingHeight(f.drawing, f.width, f.beside);
    }

    void figure(const Figure &f)
    {
        // The whole figure moves to a new page when it doesn't fit. The need() calls inside
        // paragraph() and drawing() then find room and don't break it apart.
        need(height(f));
        if (!f.caption.isEmpty())
            paragraph(f.caption, bodySize, true);
        drawing(f.drawing, f.width, f.beside);
    }

    void paragraph(const QString &text, int size = bodySize, bool bold = false)
    {
        write(text, size, bold, 3.0);
    }

    // A table with a header row; columns as fractions of the width. A cell
    // wider than its column is broken into lines and its row grows.
    void table(const QStringList &headers, const QVector<QStringList> &rows,
               const QVector<double> &widths, const QVector<bool> &marked = {})
    {
        // A row is as tall as its tallest cell plus 4 points. Cells beyond the widths are dropped.
        // The first column is left-aligned and the others right-aligned. Marked rows are bold and
        // drawn in dark red. The callers' widths add up to 1.0, for example 0.28 + 0.15 + 0.14 +
        // 0.13 + 0.18 + 0.12.
        const auto drawRow = [&](const QStringList &cells, bool bold, bool mark) {
            const QFont f = font(bodySize, bold || mark);
            std::vector<TextBlock> blocks;
            double textHeight = 0.0;
            for (qsizetype c = 0; c < cells.size() && c < widths.size(); ++c) {
                // Taking 4 points off the column leaves 2 points on each side, which matches the x
                // + 2 where the cell is drawn.
                blocks.emplace_back(TextBlock(cells[c], f, widths[c] * m_body.width() - 4.0,
                                              c == 0 ? Qt::AlignLeft : Qt::AlignRight));
                textHeight = std::max(textHeight, blocks.back().height());
            }
            const double rowHeight = textHeight + 4.0;
            need(rowHeight);
            double x = m_body.left();
            m_painter.setPen(mark ? QColor(0xC0, 0x00, 0x00) : QColor(Qt::black));
            for (size_t c = 0; c < blocks.size(); ++c) {
                // Each cell is centred vertically within the row's height.
                const double top = m_y + (rowHeight - blocks[c].height()) / 2.0;
                blocks[c].draw(m_painter, QPointF(x + 2.0, top));
                x += widths[qsizetype(c)] * m_body.width();
            }
            m_painter.setPen(QPen(QColor(0x90, 0x90, 0x90), 0.5));
            m_painter.drawLine(QPointF(m_body.left(), m_y + rowHeight),
                               QPointF(m_body.right(), m_y + rowHeight));
            m_painter.setPen(Qt::black);
            m_y += rowHeight;
        };
        drawRow(headers, true, false);
        for (qsizetype r = 0; r < rows.size(); ++r)
            drawRow(rows[r], false, r < marked.size() && marked[r]);
        m_y += gap;
    }

    // A recorded drawing scaled to `width` points (never above its own size
    // at 0.75 points a pixel), and beside it a column of texts, each broken
    // into lines within the column.
    void drawing(const Drawing &d, double width, const QStringList &beside = {})
    {
        if (d.size.isEmpty())
            return;
        // The scale is capped so a small drawing isn't enlarged past 0.75 points a pixel. For
        // example, a 720 × 300 pixel chart at width 500 gives min(0.694, 0.75) = 0.694, so it
        // prints about 500 × 208 points.
        const double scale = std::min(width / d.size.width(), 0.75);
        const double height = d.size.height() * scale;
        // The text column starts 16 points right of the scaled drawing and runs to the body's
        // right edge.
        const double x = besideLeft(d, width);
        const QFont plain = font(bodySize);
        std::vector<TextBlock> blocks;
        double textHeight = 0.0;
        for (const QString &line : beside) {
            blocks.emplace_back(TextBlock(line, plain, m_body.right() - x));
            textHeight += blocks.back().height() + 2.0;
        }
        // The drawing and its texts are kept together, using the taller of the two plus the gap.
        need(std::max(height, textHeight) + gap);
        m_painter.save();
        m_painter.translate(m_body.left(), m_y);
        // A picture plays itself from the resolution it was recorded at to
        // the device's own; the scale to points already includes that.
        const double played = double(m_device.logicalDpiX()) / d.picture.logicalDpiX();
        m_painter.scale(scale / played, scale / played);
        m_painter.drawPicture(QPointF(0, 0), d.picture);
        m_painter.restore();
        m_painter.setPen(Qt::black);
        double y = m_y;
        for (const TextBlock &block : blocks) {
            block.draw(m_painter, QPointF(x, y));
            y += block.height() + 2.0;
        }
        m_y += std::max(height, textHeight) + gap;
    }

private:
    // This uses the same capped scale as drawing(), so the measured and drawn text columns start
    // at the same x.
    double besideLeft(const Drawing &d, double width) const
    {
        return m_body.left() + d.size.width() * std::min(width / d.size.width(), 0.75) + 16.0;
    }

    // This repeats drawing()'s arithmetic without painting, for height(f) and a heading's `keep`.
    // The two have to change together.
    double drawingHeight(const Drawing &d, double width, const QStringList &beside) const
    {
        if (d.size.isEmpty())
            return 0.0;
        const double x = besideLeft(d, width);
        double textHeight = 0.0;
        for (const QString &line : beside)
            textHeight += TextBlock(line, font(bodySize), m_body.right() - x).height() + 2.0;
        return std::max(d.size.height() * std::min(width / d.size.width(), 0.75), textHeight) + gap;
    }

    // The header text takes the width left of the page number, and "Sivu n" is right-aligned in
    // its 40 points. Then comes the rule, and m_y goes back to the body's top.
    void startPage()
    {
        m_painter.resetTransform();
        m_painter.scale(m_scale, m_scale);
        m_painter.setPen(Qt::black);
        const QFont f = font(headerSize);
        TextBlock(m_header, f, m_body.width() - pageNumberWidth - gap)
            .draw(m_painter, QPointF(0, 0));
        TextBlock(QStringLiteral("Sivu %1").arg(m_page), f, pageNumberWidth, Qt::AlignRight)
            .draw(m_painter, QPointF(m_body.width() - pageNumberWidth, 0));
        m_painter.setPen(QPen(Qt::black, 0.7));
        m_painter.drawLine(QPointF(0, m_headerRule), QPointF(m_body.width(), m_headerRule));
        m_y = m_body.top();
    }

    // Only the block's height is tested against the page, not the `after` spacing. That spacing
    // may fall past the bottom, and the next need() then starts a new page.
    void write(const QString &text, int size, bool bold, double after)
    {
        const TextBlock block(text, font(size, bold), m_body.width());
        need(block.height());
        m_painter.setPen(Qt::black);
        block.draw(m_painter, QPointF(m_body.left(), m_y));
        m_y += block.height() + after;
    }

    QPainter &m_painter;
    QPagedPaintDevice &m_device;
    QString m_header;
    QRectF m_body;
    double m_headerRule = 0.0;
    double m_scale = 1.0;
    double m_y = 0.0;
    // Counting starts at 1 because the first page exists as soon as the painter begins.
    int m_page = 1;
};

// Any side other than LowPass is printed as high pass.
QString sideText(Side side)
{
    return side == Side::LowPass ? QStringLiteral("alipäästö") : QStringLiteral("ylipäästö");
}

// The parts of one group, as "L1 = 0.56 mH (laskettu 0.600 mH), DCR 0.4 Ω".
QStringList valueLines(const QVector<Parts::Row> &rows, const QString &group,
                       const Parts::Choice &choice, const QLocale &locale)
{
    QStringList lines;
    for (const Parts::Row &row : rows) {
        // The group's own parts: a way's section, not its driver's networks.
        if (!row.id.startsWith(group + QLatin1Char('/'))
            || row.id.indexOf(QLatin1Char('/'), group.size() + 1) >= 0)
            continue;
        QString line = row.osa + QStringLiteral(" = ")
                       + NumberText::withUnit(row.standardText, row.unit)
                       + QStringLiteral(" (laskettu ")
                       + NumberText::withUnit(row.computedText, row.unit) + QLatin1Char(')');
        // A coil's DCR comes from the choice, or 0 when none is recorded for its id.
        if (row.coil)
            line += QStringLiteral(", DCR ")
                    + NumberText::withUnit(
                        NumberText::general(choice.coilResistance.value(row.id, 0.0), locale),
                        QStringLiteral("Ω"));
        lines << line;
    }
    return lines;
}

// The whole speaker as the system window computed it: both ways and their
// sum at the listening point, and the impedance the amplifier sees.
QList<Figure> systemCharts(const SystemResponse::Result &system, const QLocale &locale)
{
    QList<Figure> charts;
    const QVector<double> &f = system.frequencies;
    if (f.isEmpty())
        return charts;
    const auto levels = [](const QVector<SystemResponse::Complex> &values) {
        QVector<double> result;
        result.reserve(values.size());
        for (const SystemResponse::Complex &v : values)
            result.append(SystemResponse::decibels(v));
        return result;
    };
    QVector<double> ohms;
    // The impedance scale starts at 20 Ω and is raised to the next multiple of 10 above the
    // largest finite magnitude, capped at 200. A 37.2 Ω peak gives 40, and 350 Ω gives 200. A
    // non-finite value is kept as NaN so the list stays aligned with the frequencies.
    double top = 20.0;
    for (const SystemResponse::Complex &z : system.impedance) {
        const double magnitude = std::abs(z);
        ohms.append(std::isfinite(magnitude) ? magnitude : std::nan(""));
        if (std::isfinite(magnitude))
            top = std::max(top, std::min(200.0, std::ceil(magnitude / 10.0) * 10.0));
    }
    const QVector<double> sum = levels(system.sum);
    double highest = 0.0;
    for (double level : sum)
        if (std::isfinite(level))
            highest = std::max(highest, level);
    // The top of the scale is the highest finite sum level plus 5, rounded up to a multiple of 10.
    // For example, 92.4 dB gives ceil(97.4 / 10) · 10 = 100, and the chart spans 50 to 100 dB.
    // `highest` starts at 0, so sums that are all negative still give 10.
    const double upper = std::ceil((highest + 5.0) / 10.0) * 10.0;
    charts.append(
        {QStringLiteral("Järjestelmän vaste %1 V / 1 m: tiet ja niiden summa")
             .arg(NumberText::general(2.83, locale)),
         chart(f,
               {{QStringLiteral("Basso"), CurvePalette::blue(), levels(system.bass.pressure)},
                {QStringLiteral("Diskantti"), CurvePalette::red(), levels(system.treble.pressure)},
                {QStringLiteral("Summa"), CurvePalette::black(), sum}},
               QStringLiteral("järjestelmä"), QStringLiteral("dB"), {upper - 50.0, upper, 10.0},
               0.0),
         500,
         {}});
    charts.append(
        {QStringLiteral("Järjestelmän impedanssi (vahvistimen kuorma)"),
         chart(f, {{QStringLiteral("Impedanssi"), CurvePalette::green(), ohms}},
               QStringLiteral("impedanssi"), QStringLiteral("Ω"), {0.0, top, top / 5.0}, 0.0),
         500,
         {}});
    return charts;
}

// A way's driver in section 3: name, polarity, offset, L-pad and the
// compensation networks across it, each drawn at this driver.
void driverSection(Pages &pages, const Content &content, Pictures::Side side,
                   const QVector<Parts::Row> &rows, const QLocale &locale)
{
    // Driver names are indexed 0 for low pass and 1 for high pass. QList::value() returns an empty
    // string for a missing index, and the text then says no driver is named.
    const Response::WayDriver &way = content.design.driverOf(side);
    const int index = side == Pictures::Side::LowPass ? 0 : 1;
    const QString name = content.drivers.value(index);
    const QString title = Parts::wayName(side);
    pages.paragraph(title + QStringLiteral(": ")
                        + (name.isEmpty() ? QStringLiteral("kaiutinta ei ole nimetty") : name),
                    bodySize, true);
    QStringList facts;
    facts << QStringLiteral("kytkentä ")
                 + (way.level.inverted ? QStringLiteral("käännetty: + → −")
                                       : QStringLiteral("+ → +"));
    facts << QStringLiteral("akustinen siirtymä ")
                 + NumberText::withUnit(NumberText::general(way.level.offsetMm, locale),
                                        QStringLiteral("mm"));
    // The pad's value lines are printed only when the way has a pad, under the text telling where
    // Rs and Rp go.
    if (way.level.hasPad()) {
        facts << QStringLiteral("L-pad ")
                     + NumberText::withUnit(NumberText::general(way.level.padDecibels, locale),
                                            QStringLiteral("dB"));
    } else {
        facts << QStringLiteral("ei L-padia");
    }
    pages.paragraph(facts.join(QStringLiteral(", ")) + QLatin1Char('.'));
    if (way.level.hasPad()) {
        pages.paragraph(QStringLiteral("L-pad: Rs sarjaan jakosuotimen ja kaiuttimen väliin, Rp "
                                       "kaiuttimen rinnalle."));
        for (const QString &line :
             valueLines(rows, Response::networkGroup(side, QStringLiteral("lpad")), content.choice,
                        locale))
            pages.paragraph(line);
    }
    // The series-resonance and Zobel figures are scaled to 240 points, with their part values
    // beside the drawing.
    if (way.series)
        pages.figure({title + QStringLiteral(": sarjaresonanssipiiri kaiuttimen rinnalla"),
                      schematic(QStringLiteral("sarjaresonanssi")), 240,
                      valueLines(rows, Response::networkGroup(side, Response::seriesGroup),
                                 content.choice, locale)});
    if (way.equalisation)
        pages.figure({title + QStringLiteral(": Zobel (impedanssin tasaus) kaiuttimen rinnalla"),
                      schematic(QStringLiteral("inpedanssitasaus")), 240,
                      valueLines(rows, Response::networkGroup(side, Response::equalisationGroup),
                                 content.choice, locale)});
}

} // namespace

// The format uses only numeric fields, so the text doesn't depend on the locale.
QString dateText(const QDate &date)
{
    // Finnish notation whatever the locale: day and month without leading
    // zeros, dots between.
    return date.toString(QStringLiteral("d.M.yyyy"));
}

// The title, project and date always come first, even when the project is empty. At most two
// drivers are read, and empty names are skipped. With none named, there is no "Kaiuttimet" part.
QString header(const Content &content)
{
    QStringList parts{QStringLiteral("Kovra 2.0 - Rakennusohje"), content.project,
                      dateText(content.date)};
    QStringList named;
    const Pictures::Side sides[] = {Pictures::Side::LowPass, Pictures::Side::HighPass};
    for (int i = 0; i < content.drivers.size() && i < 2; ++i) {
        if (!content.drivers.at(i).isEmpty())
            named << Parts::wayName(sides[i]) + QLatin1Char(' ') + content.drivers.at(i);
    }
    if (!named.isEmpty())
        parts << QStringLiteral("Kaiuttimet: ") + named.join(QStringLiteral(", "));
    return parts.join(QStringLiteral("  |  "));
}

QStringList assumptions()
{
    return {
        QStringLiteral("Suotimen osat ovat ideaalisia: kelan ainoa häviö on sen tasavirtavastus "
                       "(DCR), kondensaattorit ja vastukset ovat häviöttömiä."),
        QStringLiteral("Kaiutin on sähköinen malli Thiele/Small-arvoista: Re ja Le sarjassa, "
                       "resonanssi rinnakkaispiirinä Res = Re·Qms/Qes, Lces = Re/(2π·fs·Qes), "
                       "Cmes = Qes/(2π·fs·Re). Ilman kaiutinmallia kuormana on "
                       "nimellisimpedanssin suuruinen vastus."),
        QStringLiteral("Vakioarvo on valitun E-sarjan (E6, E12, E24) lähin arvo suhteena: "
                       "pienin |log(vakioarvo / laskettu)|."),
        QStringLiteral("Toleranssikaista: jokainen osa voi olla enintään ±toleranssin verran "
                       "arvostaan. Kaista on pahin tapaus kullakin taajuudella: kaikki osien "
                       "ääriarvojen yhdistelmät (yli kahdeksalla osalla 256 satunnaista) ja "
                       "satunnaisarvontoja, joista taso työnnetään vielä osa kerrallaan ääriinsä."),
        QStringLiteral(
            "Vastusten teho: suurin häviöteho välillä 20 Hz - 20 kHz, kun vahvistin "
            "antaa siniaaltona tehon P järjestelmän nimellisimpedanssiin Z (passiivisten "
            "teiden pienin impedanssi), eli jännite on U = √(P·Z), ja sama jännite "
            "syöttää jokaista tietä. Yli 10 W tarvitsee tavallista suuremman "
            "vastuksen."),
        QStringLiteral("Kotelo: sisätilavuus on ulkomitat vähennettyinä kahdella levynpaksuudella "
                       "kussakin suunnassa; nettotilavuus on sisätilavuus vähennettynä "
                       "refleksiputken (ulkohalkaisijan mukaan), kaiuttimen ja tuennan "
                       "tilavuudella. Putken sisäpään ja takalevyn väliin jätetään putken "
                       "halkaisijan verran tilaa."),
        QStringLiteral("Kotelon vastekäyrät ovat kotelolaskelman malleista; huoneen, "
                       "kotelon vuotojen ja vaimennusmateriaalin vaikutus ei ole mukana."),
    };
}

// Returns the page count, or 0 when the painter can't begin or end. The page size and margins are
// set before begin(), because Pages reads the layout's paint rectangle.
int print(const Content &content, QPagedPaintDevice &device)
{
    device.setPageSize(QPageSize(QPageSize::A4));
    device.setPageMargins(QMarginsF(15, 12, 15, 12), QPageLayout::Millimeter);
    QPainter painter;
    if (!painter.begin(&device))
        return 0;
    painter.setRenderHint(QPainter::Antialiasing);
    const QLocale &locale = content.locale;
    // Pages is built after begin(), since its constructor draws page 1's header straight away.
    Pages pages(painter, device, header(content));

    pages.title(QStringLiteral("Rakennusohje: ") + content.project);
    pages.paragraph(QStringLiteral("Päivätty %1. Vakioarvot sarjasta %2, vahvistimen teho %3.")
                        .arg(dateText(content.date), ESeries::name(content.choice.series),
                             NumberText::withUnit(NumberText::general(content.watts, locale),
                                                  QStringLiteral("W"))));

    // The rows combine the parts, the chosen standard values and the resistor powers. Sections 1
    // to 3 all read from them.
    const QVector<Parts::Part> parts = Parts::parts(content.design, locale);
    const QMap<QString, double> power = Parts::resistorPower(content.design, content.choice,
                                                             content.watts, locale);
    const QVector<Parts::Row> rows = Parts::rows(parts, content.choice, power, locale);

    // The ways of the crossover.
    QList<Figure> ways;
    // A side uses its own crossover. Failing that, it uses the design's single crossover when that
    // crossover was selected for this side. A side with neither is left out.
    for (const Pictures::Side side : {Pictures::Side::LowPass, Pictures::Side::HighPass}) {
        std::optional<Response::Crossover> c = content.design.way(side);
        if (!c && content.design.crossover && content.design.crossover->selection.side == side)
            c = content.design.crossover;
        if (!c)
            continue;
        const SelectionTable::Selection &s = c->selection;
        const bool passive = s.method == Pictures::Method::Passive;
        // The circuit picture is chosen by method, slope and side. A picture with no circuit
        // description gives an empty drawing, and drawing() then prints nothing for it.
        const QString picture = Pictures::circuitName(s.method, s.slopeDb, side);
        ways.append(
            {Parts::wayName(side) + QStringLiteral(" (") + sideText(side) + QStringLiteral("): ")
                 + SelectionTable::filterTypeName(s.type) + QLatin1Char(' ')
                 + NumberText::withUnit(QString::number(s.slopeDb), QStringLiteral("dB/oktaavi"))
                 + QStringLiteral(", ")
                 + (passive ? QStringLiteral("passiivinen") : QStringLiteral("aktiivinen"))
                 + QStringLiteral(", jakotaajuus ")
                 + NumberText::withUnit(c->frequency, QStringLiteral("Hz"))
                 + (passive ? QStringLiteral(", impedanssi ")
                                  + NumberText::withUnit(c->second, QStringLiteral("Ω"))
                            : QString()),
             schematic(picture), 300,
             valueLines(rows, Response::groupOf(side), content.choice, locale)});
    }
    // Passing the first way's height keeps the heading on the page where the first figure starts.
    pages.heading(QStringLiteral("1. Jakosuodin"), ways.isEmpty() ? 0.0 : pages.height(ways[0]));
    for (const Figure &f : std::as_const(ways))
        pages.figure(f);
    if (ways.isEmpty())
        pages.paragraph(QStringLiteral("Jakosuodinta ei ole laskettu."));

    pages.heading(QStringLiteral("2. Osaluettelo"));
    if (rows.isEmpty()) {
        pages.paragraph(QStringLiteral("Ei osia."));
    } else {
        QVector<QStringList> cells;
        QVector<bool> marked;
        for (const Parts::Row &row : rows) {
            const double dcr = content.choice.coilResistance.value(row.id, 0.0);
            // Six cells per row, to match the six widths. The DCR cell is filled only for coils,
            // and rows over the 10 W rating are marked.
            cells << QStringList{row.osa,
                                 NumberText::withUnit(row.computedText, row.unit),
                                 NumberText::withUnit(row.standardText, row.unit),
                                 row.poikkeama + QStringLiteral(" %"),
                                 row.teho
                                     + (row.overRating ? QStringLiteral(" (yli 10 W)") : QString()),
                                 row.coil ? NumberText::general(dcr, locale) : QString()};
            marked << row.overRating;
        }
        pages.table({QStringLiteral("Osa"), QStringLiteral("Laskettu"), QStringLiteral("Vakioarvo"),
                     QStringLiteral("Poikkeama"), QStringLiteral("Teho (W)"),
                     QStringLiteral("DCR (Ω)")},
                    cells, {0.28, 0.15, 0.14, 0.13, 0.18, 0.12}, marked);
    }

    // Each way's driver: its name, how it is wired, its level and the
    // networks across it.
    pages.heading(QStringLiteral("3. Kaiuttimet, kytkentä ja impedanssin korjaus"));
    const Pictures::Side sides[] = {Pictures::Side::LowPass, Pictures::Side::HighPass};
    for (int i = 0; i < 2; ++i)
        driverSection(pages, content, sides[i], rows, locale);
    pages.paragraph(QStringLiteral("Napaisuus: + → + tarkoittaa, että vahvistimen plus-johto "
                                   "menee kaiuttimen plus-napaan; käännetyssä kytkennässä johdot "
                                   "vaihdetaan kaiuttimen navoissa."));

    Response::Build build;
    build.standard = content.choice.series;
    build.coilResistance = content.choice.coilResistance;
    // The filter curves are computed with the chosen standard values and the coil resistances, not
    // with the computed values.
    const Response::Curves curves = Response::compute(content.design, locale, build);
    QList<Figure> charts;
    if (!curves.level.isEmpty())
        charts.append({QStringLiteral("Suotimen vaste vakioarvoilla ja kelojen resistansseilla"),
                       chart(curves.frequencies, VasteWindow::plotLines(curves.level),
                             QStringLiteral("vaste"), QStringLiteral("dB"), {-40.0, 10.0, 10.0},
                             curves.crossover),
                       500,
                       {}});
    if (!curves.impedance.isEmpty()) {
        // The scale starts at 50 Ω and is raised to the next multiple of 50 above the largest
        // finite value, capped at 1000. A 63 Ω peak gives 100.
        double top = 50.0;
        for (const Response::Curve &c : curves.impedance)
            for (double v : c.values)
                if (std::isfinite(v))
                    top = std::max(top, std::min(1000.0, std::ceil(v / 50.0) * 50.0));
        charts.append({QStringLiteral("Kaiuttimen impedanssi"),
                       chart(curves.frequencies, VasteWindow::plotLines(curves.impedance),
                             QStringLiteral("impedanssi"), QStringLiteral("Ω"),
                             {0.0, top, top / 5.0}, curves.crossover),
                       500,
                       {}});
    }
    charts += systemCharts(content.system, locale);
    // The box chart is printed only when the enclosure window left both a size and strokes.
    if (!content.box.chartSize.isEmpty() && !content.box.chart.isEmpty())
        charts.append({QStringLiteral("Kotelon vaste (kotelolaskelman kaavio, 10 Hz - 1 kHz)"),
                       boxChart(content.box),
                       500,
                       {}});
    pages.heading(QStringLiteral("4. Vasteet"), charts.isEmpty() ? 0.0 : pages.height(charts[0]));
    for (const Figure &f : std::as_const(charts))
        pages.figure(f);
    if (charts.isEmpty())
        pages.paragraph(QStringLiteral("Ei vastekäyriä."));

    pages.heading(QStringLiteral("5. Kotelo"));
    for (const QString &line : content.box.enclosure)
        pages.paragraph(line);
    // Report lines starting with a space, and the line starting with "Levyt ", are skipped because
    // the panels follow as a table. When the port doesn't fit, the report's last line is printed
    // bold.
    if (content.box.hasCutList) {
        const CutList::Result &cut = content.box.cutList;
        pages.paragraph(QStringLiteral("Etu- ja takalevy ovat koko kotelon levyiset ja korkuiset, "
                                       "sivut etu- ja takalevyn välissä, kansi ja pohja sivujen "
                                       "välissä. Pituus on syvyys edestä taakse."));
        for (const QString &line : cut.report) {
            // The panels follow as a table.
            if (!line.startsWith(QLatin1Char(' ')) && !line.startsWith(QStringLiteral("Levyt ")))
                pages.paragraph(line, bodySize, !cut.portFits && line == cut.report.last());
        }
        QVector<QStringList> cells;
        // Panel sizes are rounded to whole millimetres with the "0" format. Each row repeats the
        // box's thickness text.
        for (const CutList::Panel &p : cut.panels)
            cells << QStringList{p.name, QString::number(p.count),
                                 NumberText::format(p.first, QStringLiteral("0"), locale),
                                 NumberText::format(p.second, QStringLiteral("0"), locale),
                                 content.box.thickness};
        pages.table({QStringLiteral("Levy"), QStringLiteral("Kpl"), QStringLiteral("Pituus (mm)"),
                     QStringLiteral("Leveys (mm)"), QStringLiteral("Paksuus (mm)")},
                    cells, {0.34, 0.1, 0.18, 0.18, 0.2});
    } else if (content.box.enclosure.isEmpty()) {
        pages.paragraph(QStringLiteral("Koteloa ei ole laskettu."));
    } else {
        pages.paragraph(QStringLiteral("Levyjen leikkuulista tulee, kun kotelon mitat on "
                                       "laskettu laatikkoikkunassa."));
    }

    pages.heading(QStringLiteral("6. Mallin oletukset"));
    for (const QString &line : assumptions())
        pages.paragraph(line);

    // The count is read before end(). A failing end() makes the whole print return 0.
    const int count = pages.pages();
    return painter.end() ? count : 0;
}

} // namespace BuildSheet
