// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/decibels.h"

#include <cmath>
#include <limits>

namespace Decibels {

double of(std::complex<double> value)
{
    // Magnitude 0.5 gives about −6.02 dB and 1 gives 0 dB; 0 gives minus infinity, not NaN.
    const double magnitude = std::abs(value);
    if (!std::isfinite(magnitude))
        return std::numeric_limits<double>::quiet_NaN();
    return 20.0 * std::log10(magnitude);
}

QVector<double> levels(const QVector<std::complex<double>> &values)
{
    // Same count and order as the input.
    QVector<double> result;
    result.reserve(values.size());
    for (const std::complex<double> &v : values)
        result.append(of(v));
    return result;
}

} // namespace Decibels
