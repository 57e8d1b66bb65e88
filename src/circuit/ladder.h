// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A passive way's circuit as a ladder from the amplifier to the driver: a
// list of parts in order, each in series with the line or across it to
// ground, with every value the builder can change and each coil's own
// resistance. The ladder is what the builder edits; the network it gives is
// what the solver solves.

#include "circuit/network.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

namespace Circuit {

enum class Rung {
    SeriesInductor,
    SeriesCapacitor,
    SeriesResistor,
    ShuntInductor,
    ShuntCapacitor,
    ShuntResistor,
    Trap,     // L, C and R in series from the line to ground: the notch
    BandStop, // L parallel with C, in series with the line
    Zobel,    // R and C in series from the line to ground
};

// One part of the ladder. The values its rung uses are set (henries,
// farads, ohms); the others are 0. `dcr` is the coil's own resistance
// (ohms), in series with its inductance.
struct LadderPart {
    Rung rung = Rung::SeriesInductor;
    double inductance = 0.0;
    double capacitance = 0.0;
    double resistance = 0.0;
    double dcr = 0.0;
    bool locked = false; // kept as it is when the values are fitted

    bool operator==(const LadderPart &other) const;
};

using Ladder = QVector<LadderPart>;

// Whether the rung is in series with the line (the others go to ground).
bool inSeries(Rung rung);
bool hasInductor(Rung rung);
bool hasCapacitor(Rung rung);
bool hasResistor(Rung rung);

// The names of the parts' components as the builder sees them, numbered by
// kind in the ladder's order from the amplifier: "L1", "C1", "R1", "L2".
// One list per part: its inductor, capacitor and resistor, those it has.
QVector<QStringList> componentNames(const Ladder &ladder);

// The network of the ladder: the source at node 1, the parts in order, the
// output the node the driver goes across. A coil's resistance is a
// resistor named after the coil with ".dcr" ("L1.dcr"). No load is
// attached.
Network network(const Ladder &ladder);

// The ladder of a passive network: from the input, each node continues
// through one component in series to the next node, with components from
// it to ground across the line; the output is the last node. std::nullopt
// for a network with op-amps or any other shape. The values are the
// network's.
std::optional<Ladder> ladderOf(const Network &network);

} // namespace Circuit
