// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/chartlines.h"

#include "ui/responseplot.h"

namespace ChartLines {

// Collects each curve's name in the order lines() holds them; a plot without curves gives an empty
// list.
QStringList names(const ResponsePlot *plot)
{
    QStringList all;
    for (const ResponsePlot::Line &line : plot->lines())
        all << line.name;
    return all;
}

// Same order as names(), so index i pairs a curve's name with its values.
QList<QVector<double>> values(const ResponsePlot *plot)
{
    QList<QVector<double>> all;
    for (const ResponsePlot::Line &line : plot->lines())
        all << line.values;
    return all;
}

} // namespace ChartLines
