// SPDX-License-Identifier: GPL-3.0-or-later
#include "circuit/ladder.h"

#include <QSet>

namespace Circuit {

// Two parts are equal only when every field matches exactly, the locked flag included; the values
// are compared as doubles with no tolerance.
bool LadderPart::operator==(const LadderPart &o) const
{
    return rung == o.rung && inductance == o.inductance && capacitance == o.capacitance
           && resistance == o.resistance && dcr == o.dcr && locked == o.locked;
}

// BandStop counts as in series because its coil and capacitor sit between two line nodes; Trap and
// Zobel end at ground.
bool inSeries(Rung rung)
{
    return rung == Rung::SeriesInductor || rung == Rung::SeriesCapacitor
           || rung == Rung::SeriesResistor || rung == Rung::BandStop;
}

bool hasInductor(Rung rung)
{
    return rung == Rung::SeriesInductor || rung == Rung::ShuntInductor || rung == Rung::Trap
           || rung == Rung::BandStop;
}

bool hasCapacitor(Rung rung)
{
    return rung == Rung::SeriesCapacitor || rung == Rung::ShuntCapacitor || rung == Rung::Trap
           || rung == Rung::BandStop || rung == Rung::Zobel;
}

bool hasResistor(Rung rung)
{
    return rung == Rung::SeriesResistor || rung == Rung::ShuntResistor || rung == Rung::Trap
           || rung == Rung::Zobel;
}

QVector<QStringList> componentNames(const Ladder &ladder)
{
    // The counters run across the whole ladder, so numbering is by kind, not per part:
    // [SeriesInductor, Trap, Zobel] gives {L1}, {L2, C1, R1}, {C2, R2}. Within a part the order is
    // always inductor, capacitor, resistor, and network() indexes `own` by that order.
    int l = 0, c = 0, r = 0;
    QVector<QStringList> names;
    for (const LadderPart &part : ladder) {
        QStringList own;
        if (hasInductor(part.rung))
            own << QStringLiteral("L%1").arg(++l);
        if (hasCapacitor(part.rung))
            own << QStringLiteral("C%1").arg(++c);
        if (hasResistor(part.rung))
            own << QStringLiteral("R%1").arg(++r);
        names << own;
    }
    return names;
}

namespace {

// A coil from a to b, with its resistance in series where it has one.
void addCoil(Network &n, const QString &name, int a, int b, double henries, double dcr)
{
    // Only a positive dcr adds the extra node and resistor; zero or a negative value leaves the
    // coil alone between a and b.
    if (dcr > 0.0) {
        const int middle = n.addNode();
        n.add({name, Kind::Inductor, a, middle, henries});
        n.add({name + QStringLiteral(".dcr"), Kind::Resistor, middle, b, dcr});
    } else {
        n.add({name, Kind::Inductor, a, b, henries});
    }
}

} // namespace

Network network(const Ladder &ladder)
{
    // Node 0 is the ground every shunt component connects to; `at` is the node the next part hangs
    // from.
    Network n;
    n.input = n.addNode();
    int at = n.input;
    const QVector<QStringList> names = componentNames(ladder);
    for (qsizetype i = 0; i < ladder.size(); ++i) {
        const LadderPart &p = ladder.at(i);
        const QStringList &own = names.at(i);
        switch (p.rung) {
        // Series rungs add a node and move `at` onto it; shunt rungs leave `at` where it is, so
        // several shunts may share one line node.
        case Rung::SeriesInductor: {
            const int next = n.addNode();
            addCoil(n, own.at(0), at, next, p.inductance, p.dcr);
            at = next;
            break;
        }
        case Rung::SeriesCapacitor: {
            const int next = n.addNode();
            n.add({own.at(0), Kind::Capacitor, at, next, p.capacitance});
            at = next;
            break;
        }
        case Rung::SeriesResistor: {
            const int next = n.addNode();
            n.add({own.at(0), Kind::Resistor, at, next, p.resistance});
            at = next;
            break;
        }
        case Rung::ShuntInductor: addCoil(n, own.at(0), at, 0, p.inductance, p.dcr); break;
        case Rung::ShuntCapacitor: n.add({own.at(0), Kind::Capacitor, at, 0, p.capacitance}); break;
        case Rung::ShuntResistor: n.add({own.at(0), Kind::Resistor, at, 0, p.resistance}); break;
        // Trap chain: line, coil (and its dcr), node lc, capacitor, node cr, resistor, ground.
        case Rung::Trap: {
            const int lc = n.addNode();
            const int cr = n.addNode();
            addCoil(n, own.at(0), at, lc, p.inductance, p.dcr);
            n.add({own.at(1), Kind::Capacitor, lc, cr, p.capacitance});
            n.add({own.at(2), Kind::Resistor, cr, 0, p.resistance});
            break;
        }
        // Coil and capacitor both span at to next, so they are in parallel; the coil's dcr, if
        // any, is only in the coil's branch.
        case Rung::BandStop: {
            const int next = n.addNode();
            addCoil(n, own.at(0), at, next, p.inductance, p.dcr);
            n.add({own.at(1), Kind::Capacitor, at, next, p.capacitance});
            at = next;
            break;
        }
        // A Zobel has no inductor, so own is {C, R}: index 1 is the resistor, index 0 the
        // capacitor.
        case Rung::Zobel: {
            const int rc = n.addNode();
            n.add({own.at(1), Kind::Resistor, at, rc, p.resistance});
            n.add({own.at(0), Kind::Capacitor, rc, 0, p.capacitance});
            break;
        }
        }
    }
    // With no series parts the output is the input node itself.
    n.output = at;
    return n;
}

namespace {

// A picture's component as a part of the ladder: in series with the line,
// or across it to ground.
std::optional<LadderPart> partOf(const Component &c, bool series)
{
    // Reactance components have no ladder form, so they return nothing and make ladderOf fail.
    LadderPart part;
    switch (c.kind) {
    case Kind::Inductor:
        part.rung = series ? Rung::SeriesInductor : Rung::ShuntInductor;
        part.inductance = c.value;
        return part;
    case Kind::Capacitor:
        part.rung = series ? Rung::SeriesCapacitor : Rung::ShuntCapacitor;
        part.capacitance = c.value;
        return part;
    case Kind::Resistor:
        part.rung = series ? Rung::SeriesResistor : Rung::ShuntResistor;
        part.resistance = c.value;
        return part;
    case Kind::Reactance: break;
    }
    return std::nullopt;
}

} // namespace

std::optional<Ladder> ladderOf(const Network &network)
{
    // An input at node 0 would be ground itself.
    if (!network.opAmps.isEmpty() || network.input == 0)
        return std::nullopt;
    Ladder ladder;
    QSet<int> used; // components taken, by index
    int at = network.input;
    // Each pass takes every unused component at `at`: those to ground become shunt parts in
    // component order, and the single other one becomes the next series part. Used components,
    // including the one just followed back, are skipped, so the walk ends.
    for (;;) {
        std::optional<int> onward;
        for (qsizetype i = 0; i < network.components.size(); ++i) {
            const Component &c = network.components.at(i);
            if (used.contains(int(i)) || (c.a != at && c.b != at))
                continue;
            const int other = c.a == at ? c.b : c.a;
            if (other == 0) {
                const std::optional<LadderPart> part = partOf(c, false);
                if (!part)
                    return std::nullopt;
                ladder << *part;
                used.insert(int(i));
            } else {
                // A second unused branch to a non-ground node means the line forks.
                if (onward)
                    return std::nullopt; // two ways on: not a ladder
                onward = int(i);
            }
        }
        if (!onward)
            break;
        const Component &c = network.components.at(*onward);
        used.insert(*onward);
        const std::optional<LadderPart> part = partOf(c, true);
        if (!part)
            return std::nullopt;
        ladder << *part;
        at = c.a == at ? c.b : c.a;
    }
    // The walk must stop on the output, and any component never reached, such as one between two
    // inner nodes, makes the network not a ladder.
    if (at != network.output || used.size() != network.components.size())
        return std::nullopt;
    return ladder;
}

} // namespace Circuit
