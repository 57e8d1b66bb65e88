// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The preferred number series E6, E12 and E24 in which resistors, capacitors
// and coils are sold, and the value of a series nearest to a computed one.

#include <QString>
#include <QVector>

namespace ESeries {

enum class Series { E6, E12, E24 };

// "E6", "E12", "E24", and back; `fallback` for an unknown name.
QString name(Series series);
Series fromName(const QString &name, Series fallback = Series::E12);

// The series' values in one decade, 1.0 to below 10, as published.
const QVector<double> &decade(Series series);

// The value of the series nearest to `value` by ratio (the smallest
// |log(standard / value)|), in any decade: 0.95 gives 1.0 and 9.6 gives 10
// in E12. The value itself for one not above zero or not finite.
double nearest(double value, Series series);

// How far `standard` lies from `value`, in percent of `value`.
double deviationPercent(double value, double standard);

} // namespace ESeries
