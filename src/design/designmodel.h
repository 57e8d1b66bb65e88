// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The speaker being designed (speaker.h), as every window shares it.
//
// One DesignModel exists for the program's windows. A window publishes what
// it computed with one of the set functions, which says which aspect of the
// design changed, and windows that show the design follow `changed`. No
// window reads another window's controls.

#include "design/speaker.h"

#include <QObject>
#include <QString>

#include <optional>

namespace Design {

// What a publisher changed.
enum class Aspect {
    Crossover, // the ways' sections, their drivers' panel texts and networks
    Levels,    // a way's L-pad, polarity or offset
    Parts,     // the standard series, coil resistances, amplifier power
    Drivers,   // a way's driver in the parameters window, its name and values
    Enclosure, // the enclosure designer's results
    Box,       // the box simulator's box
    Panels,    // the box dimensions' cut list
    Acoustics, // a way's measured files and driver model in the system window
    System,    // the system window's sum of the ways, as last computed
};

class DesignModel : public QObject
{
    Q_OBJECT

public:
    explicit DesignModel(QObject *parent = nullptr);

    const Speaker &speaker() const { return m_speaker; }
    const Ways &crossover() const { return m_speaker.crossover; }

    // The main window's sections and each way's driver panels and
    // networks; the ways' levels stay as the system window set them, and a
    // way's edited circuit while its section is the same.
    void setCrossover(const Ways &design);
    // A passive way's circuit as edited; std::nullopt returns it to its
    // routine's. Nothing for a way not computed.
    void setCircuit(Pictures::Side side, const std::optional<Circuit::Ladder> &circuit);
    // The system window's level of a way.
    void setLevel(Pictures::Side side, const Level &level);
    void setChoice(const Choice &choice, double watts);
    // A way's driver as the parameters window shows it; it follows the
    // boxes as they are typed.
    void setDriver(Pictures::Side side, const Driver &driver);
    void setEnclosure(const Enclosure &enclosure);
    void setBox(const std::optional<BoxModel::Inputs> &box);
    void setPanels(const std::optional<Panels> &panels);
    void setAcoustics(Pictures::Side side, const Acoustics &acoustics);
    // What the system window computed from the design; no step of the
    // design of its own.
    void setSystem(const SystemResponse::Result &result);
    // Everything back as it was at the start.
    void clear();

    // The driver parameters window offers a way its driver's texts for the
    // compensation panels (its "Kopioi suunnitteluun"); the main window
    // takes them into that way's panels.
    void offerDriver(Pictures::Side side, const DriverTexts &texts);
    // The same for the enclosure designer: the woofer's Vas, fs and Qts as
    // typed.
    void offerEnclosureDriver(const QString &vas, const QString &fs, const QString &qts);

    // A window did what is a step of the design of its own, though the
    // design itself may not have changed yet (a speaker file opened).
    void markStep() { emit stepTaken(); }

signals:
    void stepTaken();
    void changed(Design::Aspect aspect);
    void driverOffered(Pictures::Side side, const DriverTexts &texts);
    void enclosureDriverOffered(const QString &vas, const QString &fs, const QString &qts);

private:
    Speaker m_speaker;
};

} // namespace Design
