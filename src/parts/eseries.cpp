// SPDX-License-Identifier: GPL-3.0-or-later
#include "parts/eseries.h"

#include <cmath>

namespace ESeries {

QString name(Series series)
{
    switch (series) {
    case Series::E6: return QStringLiteral("E6");
    case Series::E12: return QStringLiteral("E12");
    case Series::E24: return QStringLiteral("E24");
    }
    return QString();
}

Series fromName(const QString &text, Series fallback)
{
    for (Series s : {Series::E6, Series::E12, Series::E24}) {
        if (text == name(s))
            return s;
    }
    return fallback;
}

const QVector<double> &decade(Series series)
{
    // IEC 60063.
    static const QVector<double> e6{1.0, 1.5, 2.2, 3.3, 4.7, 6.8};
    static const QVector<double> e12{1.0, 1.2, 1.5, 1.8, 2.2, 2.7, 3.3, 3.9, 4.7, 5.6, 6.8, 8.2};
    static const QVector<double> e24{1.0, 1.1, 1.2, 1.3, 1.5, 1.6, 1.8, 2.0, 2.2, 2.4, 2.7, 3.0,
                                     3.3, 3.6, 3.9, 4.3, 4.7, 5.1, 5.6, 6.2, 6.8, 7.5, 8.2, 9.1};
    switch (series) {
    case Series::E6: return e6;
    case Series::E12: return e12;
    case Series::E24: break;
    }
    return e24;
}

double nearest(double value, Series series)
{
    if (!std::isfinite(value) || value <= 0.0)
        return value;
    const int exponent = int(std::floor(std::log10(value)));
    double best = value;
    double bestDistance = INFINITY;
    // The decade below and above as well: a value just under a power of ten
    // lies nearer to it than to the decade's last value, and log10 of a
    // value just above one may come out just under it.
    for (int e = exponent - 1; e <= exponent + 1; ++e) {
        const double power = std::pow(10.0, e);
        for (double mantissa : decade(series)) {
            // Multiplying by a negative power of ten would leave the last bit
            // off (0.68 as 0.6800000000000001); dividing keeps it.
            const double candidate = e >= 0 ? mantissa * power : mantissa / std::pow(10.0, -e);
            const double distance = std::abs(std::log(candidate / value));
            if (distance < bestDistance) {
                bestDistance = distance;
                best = candidate;
            }
        }
    }
    return best;
}

double deviationPercent(double value, double standard)
{
    return (standard - value) / value * 100.0;
}

} // namespace ESeries
