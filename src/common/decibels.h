// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Levels in decibels of complex transfers and pressures, the same in every
// window that draws them.

#include <QVector>

#include <complex>

namespace Decibels {

// 20 log10 of the magnitude; NaN for a value that is not finite.
double of(std::complex<double> value);

// of() of each value.
QVector<double> levels(const QVector<std::complex<double>> &values);

} // namespace Decibels
