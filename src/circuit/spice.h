// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The crossover as a SPICE netlist, for checking it in a circuit simulator:
// one 2.83 V source feeds every way's ladder, and each way ends in its
// driver's impedance model as a subcircuit. Values in SI units with "."
// decimals; the analysis line `.ac dec 100 10 40k`.

#include "circuit/ladder.h"

#include <QString>
#include <QVector>

namespace Circuit {

// A driver's impedance: Re and Le in series with the motional parallel
// resonance Res, Lces, Cmes (ohms, henries, farads). Res 0: no resonance.
struct DriverLoad {
    double re = 8.0;
    double le = 0.0;
    double res = 0.0;
    double lces = 0.0;
    double cmes = 0.0;
};

struct SpiceWay {
    QString name; // "Basso", "Keski", "Diskantti"
    Ladder ladder;
    DriverLoad driver;
};

// The netlist. The node across each way's driver is named after the way
// in lower case without accents ("basso_kaiutin", "keski_kaiutin",
// "diskantti_kaiutin"); the source's node is "tulo".
QString spiceNetlist(const QString &title, const QVector<SpiceWay> &ways);

// The name of the node across a way's driver.
QString driverNode(const QString &wayName);

} // namespace Circuit
