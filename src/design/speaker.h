// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The speaker being designed, as plain values: the ways of the crossover,
// each with its section, its driver, its compensation networks and its
// level; the parts choice and the amplifier's power; each way's driver as
// the parameters window describes it; the enclosure designer's results,
// the box simulator's box and the box dimensions' cut list; the system's sum
// as last computed. The texts in it are in the session's locale; the codec
// (designcodec.h) stores them independent of it.

#include "boxsize/cutlist.h"
#include "design/ways.h"
#include "enclosure/boxcalculation.h"
#include "enclosure/chartgeometry.h"
#include "simulation/simulation.h"
#include "system/systemresponse.h"

#include <QList>
#include <QSize>
#include <QString>

#include <optional>

namespace Design {

// A way's driver as the parameters window describes it: its name and its
// values as typed there.
struct Driver {
    QString name;
    Simulation::DriverTexts values;

    bool operator==(const Driver &other) const;
};

// The enclosure designer's last results, its last box and its chart as
// drawn.
struct Enclosure {
    BoxCalculation::KeptResults kept;
    std::optional<Simulation::DesignedBox> designed;
    QList<ChartGeometry::Stroke> chart;
    QSize chartSize; // the chart's drawing area in pixels

    bool operator==(const Enclosure &other) const;
};

// The box dimensions' cut list and the panels' thickness (mm).
struct Panels {
    CutList::Result cutList;
    QString thickness;

    bool operator==(const Panels &other) const;
};

// A way's driver as the system window describes it: its measured files
// (the points as read, and the file names as typed) and the texts of the
// driver model for what no file gives, with the way's level as typed.
struct Acoustics {
    SystemResponse::WayTexts texts;
    std::optional<Measurement::Data> response;  // a loaded FRD
    std::optional<Measurement::Data> impedance; // a loaded ZMA
    QString responsePath;
    QString impedancePath;

    bool operator==(const Acoustics &other) const;
};

struct Speaker {
    Ways crossover;
    Choice choice;
    double watts = 100.0; // the amplifier's power into the nominal impedance
    Driver bassDriver;    // the drivers, their names empty while unnamed
    Driver trebleDriver;
    Enclosure enclosure;
    std::optional<BoxModel::Inputs> box; // the box simulator's
    std::optional<Panels> panels;        // while the box dimensions have a cut list
    Acoustics bassAcoustics;             // as the system window last computed them
    Acoustics trebleAcoustics;
    // The whole speaker as the system window last computed it: each way's
    // pressure, their sum and the impedance the amplifier sees; empty
    // while the window has computed nothing.
    SystemResponse::Result system;

    const Driver &driver(Pictures::Side side) const
    {
        return side == Pictures::Side::LowPass ? bassDriver : trebleDriver;
    }
    Driver &driver(Pictures::Side side)
    {
        return side == Pictures::Side::LowPass ? bassDriver : trebleDriver;
    }
    const QString &driverName(Pictures::Side side) const { return driver(side).name; }
    const Acoustics &acoustics(Pictures::Side side) const
    {
        return side == Pictures::Side::LowPass ? bassAcoustics : trebleAcoustics;
    }
};

} // namespace Design
