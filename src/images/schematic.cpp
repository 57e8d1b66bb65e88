// SPDX-License-Identifier: GPL-3.0-or-later
#include "images/schematic.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStringList>
#include <QTransform>

#include <algorithm>

namespace Pictures {

namespace Schematic {

namespace {

// Measures of the drawing, in pixels. Every element symbol is kElement long
// along its wire, so that resistors, capacitors and coils line up evenly.
constexpr int kElement = 24;
constexpr int kMinGap = 5;           // shortest wire between two neighbours
constexpr int kLabelOffset = 10;     // from a vertical wire to its name
constexpr int kSeriesLabelRise = 12; // from a horizontal wire up to its name
constexpr int kPassiveSpan = 44;     // signal line to return line
constexpr int kShuntSpan = 30;       // active: signal line to ground
constexpr int kOutputSpan = 46;      // active: signal line to output line, clear of
                                     // the names above the series elements
constexpr int kMargin = 4;
constexpr int kOpAmpLength = 26;
constexpr int kOpAmpHalfHeight = 14;
constexpr int kInputOffset = 7; // + and - inputs from the op-amp's middle

Part partOf(const QString &name)
{
    switch (name.at(0).unicode()) {
    case 'R': return Part::Resistor;
    case 'C': return Part::Capacitor;
    default: return Part::Inductor;
    }
}

// One element along the x axis from (0, 0) to (kElement, 0).
QPainterPath symbol(Part part)
{
    QPainterPath path;
    switch (part) {
    case Part::Resistor:
        path.moveTo(0, 0);
        path.lineTo(3, 0);
        path.addRect(3, -3, kElement - 6, 6);
        path.moveTo(kElement - 3, 0);
        path.lineTo(kElement, 0);
        break;
    case Part::Capacitor: {
        const int a = kElement / 2 - 2;
        const int b = kElement / 2 + 2;
        path.moveTo(0, 0);
        path.lineTo(a, 0);
        path.moveTo(a, -5);
        path.lineTo(a, 5);
        path.moveTo(b, -5);
        path.lineTo(b, 5);
        path.moveTo(b, 0);
        path.lineTo(kElement, 0);
        break;
    }
    case Part::Inductor: {
        const int loop = kElement / 4;
        path.moveTo(0, 0);
        for (int i = 0; i < 4; ++i)
            path.arcTo(QRectF(i * loop, -4, loop, 8), 180, -180);
        break;
    }
    }
    return path;
}

int labelWidth(const QString &text)
{
    return QFontMetrics(Sketch::labelFont()).horizontalAdvance(text);
}

// Lays a circuit out from left to right. Every wire that may grow takes one
// share of the spare width, so that a diagram fills the width it is given.
class Layout
{
public:
    Layout(Sketch &sketch, const QVector<int> &extra)
        : m_sketch(sketch)
        , m_extra(extra)
    {}

    int gap()
    {
        const int index = m_gaps++;
        return kMinGap + (index < m_extra.size() ? m_extra.at(index) : 0);
    }
    int gapCount() const { return m_gaps; }

    void element(Part part, int x, int y, bool vertical)
    {
        QTransform t;
        t.translate(x, y);
        if (vertical)
            t.rotate(90);
        m_sketch.stroke(t.map(symbol(part)));
    }

    // A series element from x on the wire at y, its name above it.
    void series(const Element &e, int x, int y)
    {
        element(e.part, x, y, false);
        m_sketch.text(x + kElement / 2, y - kSeriesLabelRise, e.name, Qt::AlignHCenter);
    }

    // A branch of elements in series, vertical at x from y1 down to y2, each
    // named on its right. Returns where the names end on the right.
    int branch(const QVector<Element> &elements, int x, int y1, int y2)
    {
        const int length = int(elements.size()) * kElement;
        const int top = y1 + (y2 - y1 - length) / 2;
        m_sketch.line(x, y1, x, top);
        int right = x;
        for (int i = 0; i < elements.size(); ++i) {
            const int y = top + i * kElement;
            element(elements.at(i).part, x, y, true);
            m_sketch.text(x + kLabelOffset, y + kElement / 2, elements.at(i).name, Qt::AlignLeft);
            right = std::max(right, x + kLabelOffset + labelWidth(elements.at(i).name));
        }
        m_sketch.line(x, top + length, x, y2);
        return right;
    }

    void dot(int x, int y)
    {
        QPainterPath path;
        path.addEllipse(QPointF(x, y), 1.7, 1.7);
        m_sketch.fill(path);
    }

    void terminal(int x, int y)
    {
        QPainterPath path;
        path.addEllipse(QPointF(x, y), 2.5, 2.5);
        m_sketch.stroke(path);
    }

    void ground(int x, int y)
    {
        m_sketch.line(x - 6, y, x + 6, y);
        m_sketch.line(x - 4, y + 2, x + 4, y + 2);
        m_sketch.line(x - 2, y + 4, x + 2, y + 4);
    }

    // Loudspeaker between the wires y1 and y2, its leads at x.
    // Returns its right edge.
    int loudspeaker(int x, int y1, int y2)
    {
        const int mid = (y1 + y2) / 2;
        const int half = std::min(6, (y2 - y1) / 2 - 6);
        m_sketch.line(x, y1, x, mid - half);
        m_sketch.line(x, mid + half, x, y2);
        QPainterPath magnet;
        magnet.addRect(x - 2, mid - half, 5, 2 * half);
        m_sketch.stroke(magnet);
        QPainterPath cone;
        cone.moveTo(x + 3, mid - half);
        cone.lineTo(x + 10, mid - 2 * half);
        cone.lineTo(x + 10, mid + 2 * half);
        cone.lineTo(x + 3, mid + half);
        m_sketch.stroke(cone);
        return x + 10;
    }

    // Op-amp with its + input at (x, y) and - input kInputOffset * 2 lower.
    void opAmp(int x, int y, const QString &name)
    {
        const int mid = y + kInputOffset;
        QPainterPath triangle;
        triangle.moveTo(x, mid - kOpAmpHalfHeight);
        triangle.lineTo(x + kOpAmpLength, mid);
        triangle.lineTo(x, mid + kOpAmpHalfHeight);
        triangle.closeSubpath();
        m_sketch.stroke(triangle);
        // + and - signs just inside the inputs.
        m_sketch.line(x + 3, y, x + 7, y);
        m_sketch.line(x + 5, y - 2, x + 5, y + 2);
        m_sketch.line(x + 3, mid + kInputOffset, x + 7, mid + kInputOffset);
        m_sketch.text(x + 13, mid - kOpAmpHalfHeight - 3, name, Qt::AlignLeft);
    }

    Sketch &m_sketch;

private:
    QVector<int> m_extra;
    int m_gaps = 0;
};

int passive(Layout &lay, const Circuit &circuit)
{
    Sketch &s = lay.m_sketch;
    int longest = 1;
    for (const Stage &stage : circuit.stages)
        longest = std::max(longest, int(stage.elements.size()));
    const int top = 0;
    const int bottom = std::max(kPassiveSpan, longest * kElement + 12);
    const int terminalX = 2;
    lay.terminal(terminalX, top);
    lay.terminal(terminalX, bottom);
    int cursor = terminalX + 3; // end of the signal wire drawn so far
    int clear = cursor;         // first free column between the two lines
    for (const Stage &stage : circuit.stages) {
        if (!stage.isShunt) {
            const int x = cursor + lay.gap();
            s.line(cursor, top, x, top);
            lay.series(stage.elements.first(), x, top);
            cursor = x + kElement;
        } else {
            const int x = std::max(cursor + lay.gap(), clear);
            s.line(cursor, top, x, top);
            lay.dot(x, top);
            lay.dot(x, bottom);
            clear = lay.branch(stage.elements, x, top, bottom) + 4;
            cursor = x;
        }
    }
    const int x = std::max(cursor + lay.gap(), clear + 2);
    s.line(cursor, top, x, top);
    s.line(terminalX + 3, bottom, x, bottom);
    return lay.loudspeaker(x, top, bottom);
}

int active(Layout &lay, const Circuit &circuit)
{
    Sketch &s = lay.m_sketch;
    int line = 0;
    const QString input = QStringLiteral("Input");
    s.text(0, line, input, Qt::AlignLeft);
    const int terminalX = labelWidth(input) + 5;
    lay.terminal(terminalX, line);
    int cursor = terminalX + 3;
    int clear = cursor;
    int outputFrom = -1; // leftmost node of the section wired to its output line
    int opAmps = 0;
    // Voltage follower ending a section: its output wired back to the - input
    // around the bottom, and up to the section's output line. The signal line
    // goes on from its output, one input offset lower.
    auto follower = [&] {
        const int feedbackX = std::max(cursor + lay.gap(), clear + 1);
        const int opAmpX = feedbackX + 6;
        s.line(cursor, line, opAmpX, line);
        lay.opAmp(opAmpX, line, QStringLiteral("IC%1").arg(++opAmps));
        const int mid = line + kInputOffset;
        const int minus = mid + kInputOffset;
        const int outX = opAmpX + kOpAmpLength + 10;
        const int below = mid + kOpAmpHalfHeight + 6;
        s.line(opAmpX + kOpAmpLength, mid, outX, mid);
        s.line(outX, mid, outX, below);
        s.line(outX, below, feedbackX, below);
        s.line(feedbackX, below, feedbackX, minus);
        s.line(feedbackX, minus, opAmpX, minus);
        lay.dot(outX, mid);
        if (outputFrom >= 0) {
            const int outputLine = line - kOutputSpan;
            s.line(outputFrom, outputLine, outX, outputLine);
            s.line(outX, outputLine, outX, mid);
        }
        line = mid;
        cursor = outX;
        clear = outX + 4;
        outputFrom = -1;
    };
    for (const Stage &stage : circuit.stages) {
        if (stage.isOpAmp) {
            follower();
            continue;
        }
        if (!stage.isShunt) {
            const int x = cursor + lay.gap();
            s.line(cursor, line, x, line);
            lay.series(stage.elements.first(), x, line);
            cursor = x + kElement;
            continue;
        }
        const int x = std::max(cursor + lay.gap(), clear);
        s.line(cursor, line, x, line);
        lay.dot(x, line);
        if (stage.target == Target::Output) {
            clear = lay.branch(stage.elements, x, line - kOutputSpan, line) + 4;
            if (outputFrom < 0)
                outputFrom = x;
        } else {
            clear = lay.branch(stage.elements, x, line, line + kShuntSpan) + 4;
            lay.ground(x, line + kShuntSpan);
        }
        cursor = x;
    }
    follower();
    const int terminalOut = cursor + lay.gap() + 3;
    s.line(cursor, line, terminalOut - 3, line);
    lay.terminal(terminalOut, line);
    const QString output = QStringLiteral("Output");
    s.text(terminalOut + 5, line, output, Qt::AlignLeft);
    return terminalOut + 5 + labelWidth(output);
}

Sketch build(const Circuit &circuit, const QVector<int> &extra, int *gaps)
{
    Sketch sketch;
    Layout lay(sketch, extra);
    if (circuit.style == Style::Passive)
        passive(lay, circuit);
    else
        active(lay, circuit);
    if (gaps)
        *gaps = lay.gapCount();
    return sketch;
}

} // namespace

QColor background()
{
    return QColor(0xd4, 0xd0, 0xc8);
}

Circuit parse(Style style, const QString &description)
{
    Circuit circuit;
    circuit.style = style;
    const QStringList words = description.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (QString word : words) {
        Stage stage;
        if (word == QLatin1String(">")) {
            if (style == Style::Passive)
                return Circuit{style, {}};
            stage.isOpAmp = true;
            circuit.stages.append(stage);
            continue;
        }
        if (word.endsWith(QLatin1Char('/')) || word.endsWith(QLatin1Char('^'))) {
            stage.isShunt = true;
            stage.target = word.endsWith(QLatin1Char('^')) ? Target::Output : Target::Return;
            word.chop(1);
        }
        const QStringList names = word.split(QLatin1Char('+'));
        if (!stage.isShunt && names.size() != 1)
            return Circuit{style, {}};
        for (const QString &name : names) {
            if (name.isEmpty() || !QStringLiteral("RCL").contains(name.at(0)))
                return Circuit{style, {}};
            stage.elements.append({partOf(name), name});
        }
        if (stage.isShunt && stage.target == Target::Output && style == Style::Passive)
            return Circuit{style, {}};
        circuit.stages.append(stage);
    }
    return circuit;
}

Sketch sketch(const Circuit &circuit, int width)
{
    int gaps = 0;
    const Sketch natural = build(circuit, {}, &gaps);
    const int spare = width - 2 * kMargin - natural.bounds().width();
    if (spare <= 0 || gaps == 0)
        return natural;
    QVector<int> extra(gaps, spare / gaps);
    for (int i = 0; i < spare % gaps; ++i)
        ++extra[i];
    return build(circuit, extra, nullptr);
}

QImage draw(const Circuit &circuit, QSize size, qreal ratio)
{
    QImage image(size * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(background());
    if (circuit.stages.isEmpty())
        return image;
    const Sketch drawing = sketch(circuit, size.width());
    const QRect b = drawing.bounds();
    const QPoint offset((size.width() - b.width()) / 2 - b.left(),
                        (size.height() - b.height()) / 2 - b.top());
    QPainter painter(&image);
    drawing.render(painter, offset);
    return image;
}

} // namespace Schematic

} // namespace Pictures
