// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The speaker being designed, as every window shares it: both ways of the
// crossover with each way's driver, its compensation networks, its L-pad,
// polarity and offset; the parts choice and the amplifier's power; the box
// of the box simulator; the drivers' names.
//
// One DesignModel exists for the program's windows. A window publishes what
// it computed with one of the set functions, which says which aspect of the
// design changed, and windows that show the design follow `changed`. No
// window reads another window's controls.

#include "parts/partslist.h"
#include "response/responsedesign.h"
#include "simulation/boxmodel.h"
#include "system/systemresponse.h"

#include <QObject>
#include <QString>

#include <optional>

namespace Design {

// What a publisher changed.
enum class Aspect {
    Crossover, // the ways' sections, their drivers' panel texts and networks
    Levels,    // a way's L-pad, polarity or offset
    Parts,     // the standard series, coil resistances, amplifier power
    Drivers,   // a way's driver name
    Box,       // the box simulator's box
    System,    // the system window's sum of the ways, as last computed
};

struct Speaker {
    Response::Design crossover;
    Parts::Choice choice;
    double watts = 100.0; // the amplifier's power into the nominal impedance
    QString bassName;     // the drivers' names, empty while unnamed
    QString trebleName;
    std::optional<BoxModel::Inputs> box;
    // The whole speaker as the system window last computed it: each way's
    // pressure, their sum and the impedance the amplifier sees; empty
    // while the window has computed nothing.
    SystemResponse::Result system;

    const QString &driverName(Pictures::Side side) const
    {
        return side == Pictures::Side::LowPass ? bassName : trebleName;
    }
};

// The level a way is set to in the system window.
struct Level {
    double padDecibels = 0.0;
    double padSeries = 0.0;
    double padParallel = std::numeric_limits<double>::infinity();
    bool inverted = false;
    double offsetMm = 0.0;
};

class DesignModel : public QObject
{
    Q_OBJECT

public:
    explicit DesignModel(QObject *parent = nullptr);

    const Speaker &speaker() const { return m_speaker; }
    const Response::Design &crossover() const { return m_speaker.crossover; }

    // The main window's sections and each way's driver panels and
    // networks; the ways' levels stay as the system window set them.
    void setCrossover(const Response::Design &design);
    // The system window's level of a way.
    void setLevel(Pictures::Side side, const Level &level);
    void setChoice(const Parts::Choice &choice, double watts);
    void setDriverName(Pictures::Side side, const QString &name);
    void setBox(const std::optional<BoxModel::Inputs> &box);
    // What the system window computed from the design; no step of the
    // design of its own.
    void setSystem(const SystemResponse::Result &result);
    // Everything back as it was at the start.
    void clear();

    // The driver parameters window offers a way its driver's texts for the
    // compensation panels (its "Kopioi suunnitteluun"); the main window
    // takes them into that way's panels.
    void offerDriver(Pictures::Side side, const Response::DriverTexts &texts);

    // A window did what is a step of the design of its own, though the
    // design itself may not have changed yet (a speaker file opened).
    void markStep() { emit stepTaken(); }

signals:
    void stepTaken();
    void changed(Design::Aspect aspect);
    void driverOffered(Pictures::Side side, const Response::DriverTexts &texts);

private:
    Speaker m_speaker;
};

} // namespace Design
