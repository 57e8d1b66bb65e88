// SPDX-License-Identifier: GPL-3.0-or-later
#include "circuit/network.h"

#include "images/pictures.h"
#include "images/schematic.h"

namespace Circuit {

int Network::addNode()
{
    return nodeCount++;
}

void Network::add(const Component &component)
{
    components.append(component);
}

bool Network::setValue(const QString &name, double value)
{
    bool found = false;
    for (Component &c : components) {
        if (c.name == name) {
            c.value = value;
            found = true;
        }
    }
    return found;
}

bool Network::setValues(const QMap<QString, double> &values)
{
    bool all = true;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        all = setValue(it.key(), it.value()) && all;
    return all;
}

const Component *Network::find(const QString &name) const
{
    for (const Component &c : components) {
        if (c.name == name)
            return &c;
    }
    return nullptr;
}

namespace {

namespace Schematic = Pictures::Schematic;

Kind kindOf(Schematic::Part part)
{
    switch (part) {
    case Schematic::Part::Resistor: return Kind::Resistor;
    case Schematic::Part::Capacitor: return Kind::Capacitor;
    case Schematic::Part::Inductor: break;
    }
    return Kind::Inductor;
}

// A branch of elements in series from node `from` to node `to`.
void branch(Network &net, const QVector<Schematic::Element> &elements, int from, int to)
{
    int node = from;
    for (qsizetype i = 0; i < elements.size(); ++i) {
        const int next = i + 1 == elements.size() ? to : net.addNode();
        net.add({elements.at(i).name, kindOf(elements.at(i).part), node, next, 0.0});
        node = next;
    }
}

} // namespace

// Reads the stages the way the picture draws them: series elements carry the
// signal line on to a new node, shunt branches go from the line to ground or
// to the output of the op-amp that ends their section, and every op-amp is a
// voltage follower whose output carries the line on.
Network network(const QString &pictureName)
{
    const Schematic::Circuit circuit = Pictures::circuitDescription(pictureName);
    Network net;
    if (circuit.stages.isEmpty())
        return net;
    const bool active = circuit.style == Schematic::Style::Active;
    net.input = net.addNode();
    int line = net.input;
    int sectionOutput = active ? net.addNode() : 0;
    int opAmps = 0;
    auto follower = [&] {
        net.opAmps.append(
            {QStringLiteral("IC%1").arg(++opAmps), line, sectionOutput, sectionOutput});
        line = sectionOutput;
    };
    for (const Schematic::Stage &stage : circuit.stages) {
        if (stage.isOpAmp) {
            follower();
            sectionOutput = net.addNode();
        } else if (!stage.isShunt) {
            const int next = net.addNode();
            branch(net, stage.elements, line, next);
            line = next;
        } else {
            const bool toOutput = active && stage.target == Schematic::Target::Output;
            branch(net, stage.elements, line, toOutput ? sectionOutput : 0);
        }
    }
    if (active)
        follower();
    net.output = line;
    return net;
}

} // namespace Circuit
