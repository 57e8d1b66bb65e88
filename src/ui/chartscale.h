// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The geometry of a response chart apart from its painting: round value
// scales, the logarithmic frequency axis, where a frequency and a value lie
// on the plot, and the frequencies the axis marks. Pure functions of the
// plot's rectangle, its range, the font's metrics and the locale; they touch
// no widget.

#include <QRectF>
#include <QString>
#include <QVector>

class QFontMetricsF;
class QLocale;

namespace ChartScale {

// A value axis: from `bottom` to `top` in steps of `step`.
struct Scale {
    double bottom = 0.0;
    double top = 0.0;
    double step = 1.0;
};

// A frequency the axis marks: a grid line, with its label where there is
// room ("20", "1k", "1,5k").
struct Tick {
    double hertz = 0.0;
    QString label; // empty for a grid line without a label
    bool decade = false;
};

// Values far outside the plot are placed no further than this beyond it
// (pixels): the visible part of a line is unchanged and the painter never
// sees huge coordinates.
constexpr double overshoot = 4000.0;

// Round limits and step for values from `low` to `high`: a step of 1, 2,
// 2.5 or 5 times a power of ten giving at most `divisions` + 2 and at
// least about `divisions` / 2.5 steps, the limits whole steps enclosing
// the values. Equal values get a span round them; values that are not
// finite give 0 to 1.
Scale nice(double low, double high, int divisions = 5);

// The logarithmic frequency axis from `lowest` to `highest` hertz across
// the plot's width.
struct FrequencyAxis {
    double lowest = 20.0;
    double highest = 20000.0;
    QRectF plot;

    // The column of a frequency, and the frequency at a column.
    double xOf(double hertz) const;
    double frequencyAt(double x) const;
};

// The row of `value` on `scale` in the plot, no further than overshoot
// beyond it.
double yOf(const Scale &scale, const QRectF &plot, double value);

// The rows of the first `count` values at once, as a curve is drawn; NaN
// stays NaN.
QVector<double> ysOf(const Scale &scale, const QRectF &plot, const QVector<double> &values,
                     qsizetype count);

// The frequency axis's grid lines and labels at this size and font: every
// frequency of the leading digit where their labels stand apart, otherwise
// 1, 2 and 5, otherwise the decades; even steps where the range is less
// than a step of the leading digit.
QVector<Tick> frequencyTicks(const FrequencyAxis &axis, const QFontMetricsF &metrics,
                             const QLocale &locale);

// A frequency as the axis labels it: "20", "500", "1k", "1,5k", "0,5".
QString hertzText(double hertz, const QLocale &locale);

// The frequency the readout and the marker name: whole hertz from 100 Hz
// up, one place below ("1234 Hz", "45,5 Hz").
QString readoutHertz(double hertz, const QLocale &locale);

} // namespace ChartScale
