// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Circuit diagrams drawn from a compact description.
//
// A description is a chain of stages read from the signal source towards the
// load, written as words separated by blanks:
//
//   "L1"       a series element in the signal line;
//   "C1/"      a shunt element from the node after the previous series
//              element to the return line (passive) or to ground (active);
//   "C1^"      a shunt element from that node to the output line (active);
//   "C+L+Rc/"  a shunt branch of several elements in series;
//   ">"        (active) a voltage follower ending a section: the shunt
//              elements before it that go to the output line go to its
//              output, and the next stage starts from that output.
//
// The first letter of a name gives the part: R resistor, C capacitor,
// L inductor. A passive circuit runs from a pair of open terminals on the left
// to a loudspeaker at the right end between the signal line and the return
// line. An active circuit runs from the terminal "Input" to the + input of the
// voltage follower that ends the last section, whose output is fed back to its
// - input and is the terminal "Output". The followers are IC1, IC2, ... from
// the input on.

#include "images/sketch.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <QVector>

namespace Pictures {

namespace Schematic {

enum class Part { Resistor, Capacitor, Inductor };
enum class Style { Passive, Active };
enum class Target { Return, Output }; // Return: the return line or ground

struct Element {
    Part part;
    QString name;
};

struct Stage {
    bool isOpAmp = false; // a voltage follower; no elements
    bool isShunt = false;
    QVector<Element> elements; // one series element, or the shunt branch
    Target target = Target::Return;
};

struct Circuit {
    Style style = Style::Passive;
    QVector<Stage> stages;
};

// Reads a description; an empty circuit for a malformed one.
Circuit parse(Style style, const QString &description);

// The drawing of a circuit laid out for the given width, before it is placed.
Sketch sketch(const Circuit &circuit, int width);

// The finished picture: light grey ground, black drawing centred in size,
// drawn at the given device pixel ratio.
QImage draw(const Circuit &circuit, QSize size, qreal ratio = 1.0);

// The light grey of every picture's ground.
QColor background();

} // namespace Schematic

} // namespace Pictures
