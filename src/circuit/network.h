// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The electrical network of a circuit picture: the components that the
// picture shows, the nodes they join, its ideal op-amps and its terminals.
// The network is read from the same description the picture is drawn from,
// so that what is solved is what is shown.

#include <QMap>
#include <QString>
#include <QVector>

namespace Circuit {

// Resistor, capacitor, inductor, and a reactance that is the same at every
// frequency: with a resistor in series it places a measured impedance into
// the network, one frequency at a time.
enum class Kind { Resistor, Capacitor, Inductor, Reactance };

// A two-terminal component between the nodes a and b; its value in ohms,
// farads, henries or ohms of reactance (positive: inductive). Node 0 is
// ground, the return line.
struct Component {
    QString name;
    Kind kind;
    int a;
    int b;
    double value;
};

// An ideal op-amp: no input current, the output holds the two inputs equal.
struct OpAmp {
    QString name;
    int plus;
    int minus;
    int output;
};

struct Network {
    QVector<Component> components;
    QVector<OpAmp> opAmps;
    int input = 0;     // driven by an ideal 1 V source against node 0
    int output = 0;    // passive: the node the driver sits on; active: the last op-amp's output
    int nodeCount = 1; // node 0 included

    // A new node's number.
    int addNode();
    void add(const Component &component);
    // Sets the value of every component of that name; false when there is none.
    bool setValue(const QString &name, double value);
    // Sets each named value; false when a name has no component (the others are still set).
    bool setValues(const QMap<QString, double> &values);
    // The component of that name, or nullptr.
    const Component *find(const QString &name) const;
};

// The network of a circuit picture ("picpas12dbali", "pic24dbyli", ... and
// the compensation pictures "sarjaresonanssi" and "inpedanssitasaus"): every
// value 0 and no load across the output. An empty network (no components)
// for a name without a picture.
Network network(const QString &pictureName);

} // namespace Circuit
