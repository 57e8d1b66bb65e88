// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/chartscale.h"
#include "ui/curvepalette.h"

#include <QColor>
#include <QFrame>
#include <QString>
#include <QStringList>
#include <QVector>
#include <utility>

class QLabel;
class QPainter;

// A chart of curves on a logarithmic frequency axis (20 Hz to 20 kHz unless
// set otherwise): a sunken frame round the plot, its grid and axis labels, a
// value axis at the left and optionally a second one at the right, a legend
// at the right, a marked frequency, and a readout of every curve at the
// frequency under the mouse (or chosen with the arrow keys) written into a
// label under the chart. Everything is painted from the data, so the chart
// is sharp at any scale and prints as lines and texts.
//
// What it draws, from the bottom up: the grid; bands (a translucent area
// between two curves); reference curves (thin grey, kept for comparison);
// limit lines (dashed, labelled); the curves; the marked frequency and the
// readout frequency. Everything is cut at the plot's edges: a value outside
// an axis never reaches the legend or the frame, and NaN leaves a gap.
//
// Curves that coincide all stay visible. Of solid curves the wider are drawn
// beneath, and among those of one width the first of the legend lies on
// top; a dashed curve lies above the solid ones. Where solid curves of one
// width still run together within a pixel, the stretch is drawn in short
// turns of each one's colour, so every curve shows there too.
//
// Typical use:
//     auto *plot = new ResponsePlot(frame, "kuva", "dB", readoutLabel);
//     plot->setFrequencyRange(10.0, 1000.0);
//     plot->setAutoScale({true, false, 50.0});
//     plot->setRightAxis("°", {-180.0, 180.0, 45.0});
//     ResponsePlot::Line phase{"Vaihe", Qt::darkGreen, phases};
//     phase.axis = ResponsePlot::Axis::Right;
//     phase.pattern = "0";
//     plot->setCurves(frequencies, {{"SPL", Qt::black, levels}, phase});
//     plot->setLimits({{90.0, "Raja 90 dB"}});
class ResponsePlot : public QFrame
{
    Q_OBJECT

public:
    // The value axis a curve, band or limit is drawn against.
    enum class Axis { Left, Right };

    // A curve. Its values lie at the chart's frequencies (setCurves).
    struct Line {
        Line() = default;
        Line(const QString &name, const QColor &colour, const QVector<double> &values,
             Axis axis = Axis::Left)
            : name(name)
            , colour(colour)
            , values(values)
            , axis(axis)
        {}

        QString name;
        QColor colour;
        QVector<double> values; // at each frequency; NaN leaves a gap
        Axis axis = Axis::Left;
        double width = 2.0; // pixels
        // Dash and gap lengths in units of the width, as QPen::setDashPattern
        // takes them ({4, 2}); empty for a solid line.
        QVector<qreal> dashes;
        // The readout: the unit after the value (empty: its axis's unit) and
        // the number pattern of NumberText ("0.0" when empty; "0" for whole
        // numbers, "0.00" for two places).
        QString unit;
        QString pattern;
    };

    // A value axis: from `bottom` to `top` in steps of `step`.
    using Scale = ChartScale::Scale;

    // An axis scaled from the data: whenever the curves, bands, references
    // or limits change, the axis takes niceScale() of the values drawn
    // against it between the chart's lowest and highest frequency (limits
    // included), with zero included where asked. With `maximumSpan` the top
    // is kept and the bottom raised to at most that far below it (a level
    // chart whose curves fall away to nothing at the ends).
    struct AutoScale {
        AutoScale() = default;
        AutoScale(bool enabled, bool includeZero = false, double maximumSpan = 0.0,
                  int divisions = 5)
            : enabled(enabled)
            , includeZero(includeZero)
            , maximumSpan(maximumSpan)
            , divisions(divisions)
        {}

        bool enabled = false;
        bool includeZero = false;
        double maximumSpan = 0.0; // 0: no limit
        int divisions = 5;        // about this many steps
    };

    // A horizontal line at `value` on its axis, dashed, in a colour of its
    // own, with its label written on it ("Xmax 4,5 mm"). Not drawn when the
    // value lies outside the axis.
    struct Limit {
        Limit() = default;
        Limit(double value, const QString &label, Axis axis = Axis::Left,
              const QColor &colour = CurvePalette::limit())
            : value(value)
            , label(label)
            , axis(axis)
            , colour(colour)
        {}

        double value = 0.0;
        QString label;
        Axis axis = Axis::Left;
        QColor colour = CurvePalette::limit();
    };

    // A translucent area between a lower and an upper curve (a tolerance
    // band), with a legend entry of its own. Values at the chart's
    // frequencies; where either is NaN the band has a gap. The readout gives
    // both ends.
    struct Band {
        Band() = default;
        Band(const QString &name, const QColor &colour, const QVector<double> &lower,
             const QVector<double> &upper, Axis axis = Axis::Left)
            : name(name)
            , colour(colour)
            , lower(lower)
            , upper(upper)
            , axis(axis)
        {}

        QString name;
        QColor colour; // drawn translucent
        QVector<double> lower;
        QVector<double> upper;
        Axis axis = Axis::Left;
        QString unit;    // as for Line
        QString pattern; // as for Line
    };

    // A frequency the axis marks: a grid line, with its label where there is
    // room ("20", "1k", "1,5k").
    using Tick = ChartScale::Tick;

    // `unit` is the left axis's unit, written above its labels and after
    // each value of the readout; a "dB" axis writes its positive labels with
    // a plus sign. `readout` may be null.
    ResponsePlot(QWidget *parent, const QString &name, const QString &unit, QLabel *readout);

    // The frequency axis, lowest < highest, both positive. The default is
    // 20 Hz to 20 kHz. Curves' points outside it are cut off.
    void setFrequencyRange(double lowest, double highest);
    double lowestFrequency() const { return m_lowest; }
    double highestFrequency() const { return m_highest; }

    // The frequencies, ascending, and the curves at them. Bands and
    // reference curves are at these frequencies too.
    void setCurves(const QVector<double> &frequencies, const QVector<Line> &lines);

    // A fixed scale, or the unit, of an axis (this turns its automatic scale
    // off). The right axis is shown once it has a unit or a scale.
    void setScale(const Scale &scale, Axis axis = Axis::Left);
    void setUnit(const QString &unit, Axis axis = Axis::Left);
    // The right axis with its unit and scale, in one call; clearRightAxis()
    // removes it (curves still assigned to it are then drawn against it
    // without labels).
    void setRightAxis(const QString &unit, const Scale &scale);
    void clearRightAxis();
    bool hasRightAxis() const { return m_rightShown; }
    void setAutoScale(const AutoScale &automatic, Axis axis = Axis::Left);

    // Reference curves: thin grey lines (a Line's own colour and width where
    // it gives them, otherwise grey and 1 pixel; names are not used) under
    // the live curves, one legend entry for all of them named `name`
    // ("Vertailu" until set). Left out of the readout unless asked for.
    void setReferences(const QVector<Line> &references);
    void setReferenceName(const QString &name);
    void setReferencesInReadout(bool shown);
    // The readout writes each value as a window's reading: the curve's
    // pattern, and at least three significant digits (NumberText::reading),
    // so that a small value never reads as zero. Off unless asked for.
    void setSignificantReadout(bool on);

    void setLimits(const QVector<Limit> &limits);
    void setBands(const QVector<Band> &bands);

    // The frequency marked with a dashed line and its value; 0 for none.
    void setMarker(double hertz);
    // What the chart says while it has no curve.
    void setEmptyText(const QString &text);
    // Narrows the legend's column (204 pixels wide unless told) to the
    // widest of these names, so that a small chart gives its room to the
    // plot; the names the chart will show, the reference name included.
    void fitLegendTo(const QStringList &names);

    const QVector<double> &frequencies() const { return m_frequencies; }
    const QVector<Line> &lines() const { return m_lines; }
    const QVector<Line> &references() const { return m_references; }
    const QVector<Limit> &limits() const { return m_limits; }
    const QVector<Band> &bands() const { return m_bands; }
    // The scale in use (after automatic scaling) and the unit of an axis.
    const Scale &scale(Axis axis = Axis::Left) const;
    QString unit(Axis axis = Axis::Left) const;
    double marker() const { return m_marker; }

    // Round limits and step for values from `low` to `high`: a step of 1, 2,
    // 2.5 or 5 times a power of ten giving at most `divisions` + 2 and at
    // least about `divisions` / 2.5 steps, the limits whole steps enclosing
    // the values. Equal values get a span round them; values that are not
    // finite give 0 to 1.
    static Scale niceScale(double low, double high, int divisions = 5);

    // An impedance axis in five steps from 0 ohms to the highest value of
    // the lines rounded up to a multiple of `rounding`, at least `lowestTop`
    // and at most 1000 ohms: a driver's peak stays on the chart and a
    // flat load keeps a readable span.
    static Scale impedanceScale(const QVector<Line> &lines, double lowestTop, double rounding);

    // The plot area and the legend's column, in widget coordinates.
    QRectF plotArea() const;
    QRectF legendArea() const;
    // Where a frequency and a value lie on the plot, and the frequency at a
    // column.
    double xOf(double hertz) const;
    double yOf(double value, Axis axis = Axis::Left) const;
    double frequencyAt(double x) const;
    // The frequency axis's grid lines and labels as drawn at this size.
    QVector<Tick> frequencyTicks() const;

    // The frequency sample the readout shows, -1 for none.
    int readoutSample() const { return m_cursor; }
    void setReadoutSample(int index);

    // Paints the chart's contents (grid, labels, curves, legend) inside the
    // frame.
    void paintContents(QPainter &painter) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // The legend's width for the names it was fitted to, at this font.
    double fittedLegendWidth() const;
    ChartScale::FrequencyAxis frequencyAxis() const;
    // The rows of a curve's first `count` values on its axis.
    QVector<double> ysOf(const QVector<double> &values, Axis axis, const QRectF &plot,
                         qsizetype count) const;

    // The layers of paintContents(), from the bottom up; xs are the columns
    // of the chart's frequencies.
    void paintValueAxis(QPainter &painter, const QRectF &plot, Axis axis) const;
    void paintFrequencyAxis(QPainter &painter, const QRectF &plot) const;
    void paintBands(QPainter &painter, const QRectF &plot, const QVector<double> &xs) const;
    void paintReferencesAndLimits(QPainter &painter, const QRectF &plot,
                                  const QVector<double> &xs) const;
    void paintCurves(QPainter &painter, const QRectF &plot, const QVector<double> &xs) const;
    void paintTurns(QPainter &painter, const QRectF &plot, const QVector<double> &xs,
                    const QVector<QVector<double>> &ys, const QVector<int> &order) const;
    void paintFrequencyMarks(QPainter &painter, const QRectF &plot) const;
    void paintLegend(QPainter &painter) const;
    struct AxisState {
        QString unit;
        Scale scale;
        AutoScale automatic;
    };

    const AxisState &axisState(Axis axis) const;
    AxisState &axisState(Axis axis);
    void dataChanged();
    void rescale(Axis axis);
    void relayout();
    void updateReadout();
    int nearestSample(double x) const;
    // The first and last sample inside the frequency range; -1, -1 for none.
    std::pair<int, int> samplesInRange() const;
    QString valueText(double value, const QString &unit, const QString &pattern, Axis axis) const;
    // The value alone, as the readout writes it.
    QString valueNumber(double value, const QString &pattern) const;

    QLabel *m_readout;
    double m_lowest = 20.0;
    double m_highest = 20000.0;
    QVector<double> m_frequencies;
    QVector<Line> m_lines;
    QVector<Line> m_references;
    QString m_referenceName;
    bool m_referencesInReadout = false;
    bool m_significantReadout = false;
    QVector<Limit> m_limits;
    QVector<Band> m_bands;
    AxisState m_left;
    AxisState m_right;
    bool m_rightShown = false;
    double m_marginLeft = 0.0;
    double m_marginRight = 0.0;
    QStringList m_legendNames;
    double m_legendWidth = 204.0;
    double m_marker = 0.0;
    QString m_emptyText;
    int m_cursor = -1;
};
