// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/chartscale.h"

#include "common/numbertext.h"

#include <QFontMetricsF>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace ChartScale {

Scale nice(double low, double high, int divisions)
{
    // A NaN or infinite limit gives the fixed scale 0 to 1 in steps of 0.2, before any logarithm
    // sees it.
    if (!std::isfinite(low) || !std::isfinite(high))
        return {0.0, 1.0, 0.2};
    if (high < low)
        std::swap(low, high);
    // At least one division, so `raw` below is never a division by zero.
    divisions = std::max(1, divisions);
    // The test is relative: a span within a billionth of the larger magnitude counts as a single
    // value. For example, 50 and 50 become 45 to 55, and 0 and 0 become -0.5 to 0.5.
    if (high - low <= std::max(std::abs(low), std::abs(high)) * 1e-9) {
        // One value: a span round it of a fifth of its size (1 round zero).
        const double half = low == 0.0 ? 0.5 : std::abs(low) * 0.1;
        low -= half;
        high += half;
    }
    const double raw = (high - low) / divisions;
    // The power of ten at or below the raw step. For example, 0 to 37 with 5 divisions gives raw
    // 7.4 and magnitude 1; none of 1, 2, 2.5 or 5 reaches 7.4, so the step stays 10, and the scale
    // is 0 to ceil(3.7) × 10 = 40.
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    double step = 10.0 * magnitude;
    for (double m : {1.0, 2.0, 2.5, 5.0}) {
        // The billionth of slack lets a raw step such as 2.5, which may come out a hair above 2.5
        // after rounding, still take the mantissa 2.5.
        if (m * magnitude >= raw * (1.0 - 1e-9)) {
            step = m * magnitude;
            break;
        }
    }
    // The small offsets keep a limit that already lies on a step from being pushed a whole step
    // outward by rounding.
    const double bottom = std::floor(low / step + 1e-9) * step;
    const double top = std::ceil(high / step - 1e-9) * step;
    // Where rounding leaves top no higher than bottom, one step is added, so the scale never has
    // zero height.
    return {bottom, top > bottom ? top : bottom + step, step};
}

double FrequencyAxis::xOf(double hertz) const
{
    // The position is the fraction of the decades covered. On 20 to 20000 Hz, 200 Hz is log10(10)
    // / log10(1000), a third of the width across; frequencyAt inverts this.
    return plot.left() + plot.width() * std::log10(hertz / lowest) / std::log10(highest / lowest);
}

double FrequencyAxis::frequencyAt(double x) const
{
    return lowest * std::pow(highest / lowest, (x - plot.left()) / plot.width());
}

double yOf(const Scale &scale, const QRectF &plot, double value)
{
    const double span = scale.top - scale.bottom;
    // A zero or negative span is treated as 1 so the division stays finite; the clamp keeps the
    // row within overshoot of the plot.
    const double y = plot.top() + plot.height() * (scale.top - value) / (span > 0 ? span : 1.0);
    return std::clamp(y, plot.top() - overshoot, plot.bottom() + overshoot);
}

QVector<double> ysOf(const Scale &scale, const QRectF &plot, const QVector<double> &values,
                     qsizetype count)
{
    const double span = scale.top - scale.bottom;
    // The same mapping as yOf, with the scale factor worked out once per curve. A NaN value fails
    // both comparisons inside std::clamp, so it passes through unchanged.
    const double perUnit = plot.height() / (span > 0 ? span : 1.0);
    const double top = plot.top() - overshoot;
    const double bottom = plot.bottom() + overshoot;
    // A count larger than the number of values is cut down to the number of values.
    QVector<double> ys(std::min(values.size(), count));
    for (qsizetype i = 0; i < ys.size(); ++i)
        ys[i] = std::clamp(plot.top() + (scale.top - values[i]) * perUnit, top, bottom);
    return ys;
}

QVector<Tick> frequencyTicks(const FrequencyAxis &axis, const QFontMetricsF &metrics,
                             const QLocale &locale)
{
    const QRectF &plot = axis.plot;
    const double lowest = axis.lowest;
    const double highest = axis.highest;
    // The range is widened by a billionth so that ends lying exactly on a mark, such as 20 and
    // 20000, are kept despite rounding.
    const double low = lowest * (1.0 - 1e-9);
    const double high = highest * (1.0 + 1e-9);
    // The frequencies m x 10^n in the range for each mantissa m given.
    const auto at = [&](std::initializer_list<int> mantissas) {
        QVector<double> result;
        for (int n = int(std::floor(std::log10(lowest))); n <= int(std::ceil(std::log10(highest)));
             ++n) {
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
            const double room = axis.xOf(fs[i]) - axis.xOf(fs[i - 1]);
            // The space needed is half the sum of both labels' widths plus 6 pixels, measured with
            // the same texts that the ticks get.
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
    // Every digit is labelled only when 1, 2 and 5 give fewer than three marks, which happens on a
    // narrow range.
    if (every.size() >= 2 && fits(every) && oneTwoFive.size() < 3) {
        labelled = every;
        grid = every;
    } else if (oneTwoFive.size() >= 2 && fits(oneTwoFive)) {
        labelled = oneTwoFive;
    } else if (oneTwoFive.size() >= 2) {
        // This is the decades alone; if the range holds fewer than two of them, only the first and
        // last of the 1, 2, 5 marks are labelled.
        labelled = at({1});
        if (labelled.size() < 2)
            labelled = {oneTwoFive.first(), oneTwoFive.last()};
    }
    // For example, 20 to 25 Hz has one mark of each kind, so nice(20, 25, 4) gives step 2 from 20,
    // and the ticks are 20, 22 and 24, all labelled.
    if (labelled.size() < 2 && every.size() < 2) {
        // Less than a step of the leading digit: even steps.
        const Scale s = nice(lowest, highest, 4);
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
        // Unlabelled lines are dropped whenever a decade is narrower than 60 pixels.
        if (!hasLabel && plot.width() / std::log10(highest / lowest) < 60.0)
            continue;
        // The mantissa is f over its power of ten; the tick counts as a decade when that mantissa
        // is 1, as for 100 or 1000.
        const double mantissa = f / std::pow(10.0, std::floor(std::log10(f) + 1e-9));
        ticks.append(
            {f, hasLabel ? hertzText(f, locale) : QString(), std::abs(mantissa - 1.0) < 1e-9});
    }
    return ticks;
}

QString hertzText(double hertz, const QLocale &locale)
{
    // From 1000 Hz up, the value is given in kilohertz with a "k".
    if (hertz >= 1000.0)
        return NumberText::general(hertz / 1000.0, locale) + QLatin1Char('k');
    return NumberText::general(hertz, locale);
}

QString readoutHertz(double hertz, const QLocale &locale)
{
    // Numbers here are written with QString::number and not the locale, so a large value has no
    // digit grouping.
    if (hertz >= 100.0)
        return QString::number(std::lround(hertz)) + QStringLiteral(" Hz");
    return NumberText::format(hertz, QStringLiteral("0.#"), locale) + QStringLiteral(" Hz");
}

} // namespace ChartScale
