// SPDX-License-Identifier: GPL-3.0-or-later
#include "response/tolerance.h"

#include "circuit/solver.h"

#include <QRandomGenerator>
#include <algorithm>
#include <cmath>
#include <limits>

namespace Tolerance {

namespace {

// Up to 8 varied parts, every corner is tried: 2^8 = 256. Beyond that, 256 random corners are
// used, so each frequency evaluates at most 1 + 256 + 32 points before pushing.
constexpr int maxExhaustive = 8;    // 2^8 corners
constexpr int sampledCorners = 256; // beyond that
constexpr int innerDraws = 32;
constexpr int passes = 2;
// Each step shrinks the interval by 0.618, so 12 steps leave 0.618^12 ≈ 0.3% of the part's range.
constexpr int searchSteps = 12; // golden-section steps along one part's range

// The network is a copy whose varied values are overwritten on each call to at(). Every varied
// part is written each time, so no earlier trial lingers.
struct Level {
    Circuit::Network network;
    QVector<int> indices; // the varied components
    QVector<double> nominal;

    // dB with each varied part at nominal · factor
    double at(const QVector<double> &factors, double hertz)
    {
        for (qsizetype k = 0; k < indices.size(); ++k)
            network.components[indices[k]].value = nominal[k] * factors[k];
        const double magnitude = std::abs(Circuit::transfer(network, hertz));
        // A zero or non-finite magnitude has no dB level, so it yields NaN, which the callers
        // skip.
        return std::isfinite(magnitude) && magnitude > 0.0
                   ? 20.0 * std::log10(magnitude)
                   : std::numeric_limits<double>::quiet_NaN();
    }
};

// Pushes the level at `factors` up (sign 1) or down (sign -1) one part at a
// time; returns the level reached.
double push(Level &level, QVector<double> factors, double start, double hertz, double fraction,
            double sign)
{
    const double golden = (std::sqrt(5.0) - 1.0) / 2.0;
    double best = start;
    for (int pass = 0; pass < passes; ++pass) {
        for (qsizetype k = 0; k < factors.size(); ++k) {
            double a = 1.0 - fraction;
            double b = 1.0 + fraction;
            // The value is multiplied by the sign, so the search always maximises; pushing down
            // maximises the negated level.
            const auto value = [&](double x) {
                QVector<double> trial = factors;
                trial[k] = x;
                return sign * level.at(trial, hertz);
            };
            double x1 = b - golden * (b - a);
            double x2 = a + golden * (b - a);
            double f1 = value(x1);
            double f2 = value(x2);
            for (int step = 0; step < searchSteps; ++step) {
                // The interior point with the lower value moves its side of the interval in. This
                // assumes the level has a single peak along this part's range.
                if (f1 > f2) {
                    b = x2;
                    x2 = x1;
                    f2 = f1;
                    x1 = b - golden * (b - a);
                    f1 = value(x1);
                } else {
                    a = x1;
                    x1 = x2;
                    f1 = f2;
                    x2 = a + golden * (b - a);
                    f2 = value(x2);
                }
            }
            const double x = f1 > f2 ? x1 : x2;
            const double found = std::max(f1, f2);
            // A part's factor changes only if its search beats the best level so far. Later parts,
            // and the second pass, then search from that improved point.
            if (std::isfinite(found) && found > sign * best) {
                best = sign * found;
                factors[k] = x;
            }
        }
    }
    return best;
}

} // namespace

Envelope envelope(const Circuit::Network &network, const QStringList &varied, double fraction,
                  const QVector<double> &frequencies)
{
    // Components are matched by name; names in `varied` that the network lacks are ignored.
    Level level{network, {}, {}};
    for (qsizetype i = 0; i < network.components.size(); ++i) {
        if (varied.contains(network.components[i].name)) {
            level.indices.append(int(i));
            level.nominal.append(network.components[i].value);
        }
    }
    const int n = int(level.indices.size());
    // A negative tolerance counts as its magnitude.
    fraction = std::abs(fraction);

    // The same points at every frequency, the same from run to run.
    QVector<QVector<double>> points;
    // The nominal point comes first, so the band always includes the untoleranced level where it
    // is finite.
    points.append(QVector<double>(n, 1.0));
    QRandomGenerator random(20261213u);
    const auto corner = [&](quint64 bits) {
        QVector<double> p(n);
        for (int k = 0; k < n; ++k)
            p[k] = (bits >> k) & 1u ? 1.0 + fraction : 1.0 - fraction;
        return p;
    };
    if (n <= maxExhaustive) {
        for (quint64 bits = 0; bits < (quint64(1) << n); ++bits)
            points.append(corner(bits));
    } else {
        for (int i = 0; i < sampledCorners; ++i)
            points.append(corner(random.generate64()));
    }
    // The inner draws are uniform over the box; with no varied parts none are made.
    for (int i = 0; i < innerDraws && n > 0; ++i) {
        QVector<double> p(n);
        for (int k = 0; k < n; ++k)
            p[k] = 1.0 + fraction * (2.0 * random.generateDouble() - 1.0);
        points.append(p);
    }

    Envelope result;
    result.low.reserve(frequencies.size());
    result.high.reserve(frequencies.size());
    for (double hertz : frequencies) {
        double high = -std::numeric_limits<double>::infinity();
        double low = std::numeric_limits<double>::infinity();
        qsizetype highAt = -1;
        qsizetype lowAt = -1;
        for (qsizetype i = 0; i < points.size(); ++i) {
            const double v = level.at(points[i], hertz);
            if (!std::isfinite(v))
                continue;
            if (v > high) {
                high = v;
                highAt = i;
            }
            if (v < low) {
                low = v;
                lowAt = i;
            }
        }
        // With no finite level, no varied part or zero tolerance, the extremes found are used as
        // they stand. With no varied part they are the nominal level.
        if (highAt < 0 || n == 0 || fraction == 0.0) {
            const double nan = std::numeric_limits<double>::quiet_NaN();
            result.high.append(highAt < 0 ? nan : high);
            result.low.append(lowAt < 0 ? nan : low);
            continue;
        }
        // Each push starts from the point that gave the extreme, at that extreme's level.
        result.high.append(push(level, points[highAt], high, hertz, fraction, 1.0));
        result.low.append(push(level, points[lowAt], low, hertz, fraction, -1.0));
    }
    return result;
}

} // namespace Tolerance
