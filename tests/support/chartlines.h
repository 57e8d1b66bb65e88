// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QStringList>
#include <QVector>

class ResponsePlot;

// What a chart of the program draws, read as a test compares it.
namespace ChartLines {

// The names of the chart's curves, in the legend's order.
QStringList names(const ResponsePlot *plot);

// The values of the chart's curves at its frequencies, in the same order.
QList<QVector<double>> values(const ResponsePlot *plot);

} // namespace ChartLines
