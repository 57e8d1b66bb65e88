// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The band within which a circuit's level lies when each of its parts may be
// off its value by up to a tolerance.
//
// At each frequency the band is the worst case over the parts: the level of
// every corner of the tolerance box (each part at its lowest or highest
// value; with more than eight parts 256 corners chosen at random) and a few
// draws inside it; from the highest and the lowest of them the level is then
// pushed further one part at a time (a golden-section search along each
// part's range, twice round the parts), which finds a level that peaks
// inside the range, as a coil and a capacitor tuned near the frequency do.

#include "circuit/network.h"

#include <QStringList>
#include <QVector>

namespace Tolerance {

struct Envelope {
    QVector<double> low;  // dB at each frequency; NaN where no level is defined
    QVector<double> high; // dB
};

// The band of the level V(output)/V(input) of `network` when each component
// named in `varied` lies anywhere within ±fraction of its value.
Envelope envelope(const Circuit::Network &network, const QStringList &varied, double fraction,
                  const QVector<double> &frequencies);

} // namespace Tolerance
