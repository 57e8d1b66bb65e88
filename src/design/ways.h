// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The ways of the crossover as plain values: each way's section, its
// driver as the compensation panels describe it, the networks computed
// across that driver and the way's level; and the builder's parts choice.

#include "circuit/ladder.h"
#include "formulas/selectiontable.h"
#include "parts/eseries.h"

#include <QMap>
#include <QString>

#include <cmath>
#include <limits>
#include <optional>

namespace Design {

// A crossover section the main window computed: its selection and the texts
// it was computed from, the result text it showed and its component values.
struct Crossover {
    SelectionTable::Selection selection;
    QString frequency;
    QString second;            // impedance (passive) or capacitor value (active)
    qint32 unitMultiplier = 0; // of the capacitor value: 1000000000 nF, 1000000 uF
    QString text;              // the result as the main window showed it
    // Every component of the section's circuit picture, keyed by its name
    // there ("C1", "L2", "R3"), in ohms, farads and henries: rounded as the
    // result text shows them, and as the routine computed them.
    QMap<QString, double> values;
    QMap<QString, double> exactValues;
    // A passive way's circuit as the builder edited it, from the amplifier
    // to the driver; std::nullopt: the routine's circuit with its values.
    // Its parts keep the picture's names ("L1", "C1"), and a new part is
    // named on after them.
    std::optional<Circuit::Ladder> circuit;

    // The name of the section's circuit picture and network
    // ("picpas12dbali"), for Circuit::network.
    QString circuitName() const;

    bool operator==(const Crossover &other) const;
};

// The texts of the compensation panels' driver boxes.
struct DriverTexts {
    QString resarja; // Re of the series resonance panel
    QString fs;
    QString qes;
    QString qms;
    QString re; // Re of the impedance equalisation panel
    QString le; // millihenries

    bool operator==(const DriverTexts &other) const;
};

// Series resonance circuit C, L, Rc across the driver (farads, henries, ohms).
struct SeriesResonance {
    double c = 0.0;
    double l = 0.0;
    double r = 0.0;

    bool operator==(const SeriesResonance &other) const;
};

// Impedance equalisation Rc in series with C across the driver.
struct Equalisation {
    double c = 0.0;
    double r = 0.0;

    bool operator==(const Equalisation &other) const;
};

// The level a way is set to in the system window: an L-pad between the
// section and the driver (the resistors it gave for its attenuation), the
// driver's polarity and its acoustic offset.
struct Level {
    double padDecibels = 0.0;
    double padSeries = 0.0;                                       // ohms; 0: none
    double padParallel = std::numeric_limits<double>::infinity(); // ohms; infinite: none
    bool inverted = false;
    double offsetMm = 0.0; // positive: the driver's acoustic centre further back

    bool hasPad() const { return padSeries > 0.0 || std::isfinite(padParallel); }
    bool operator==(const Level &other) const;
    bool operator!=(const Level &other) const { return !(*this == other); }
};

// One way's driver as the compensation panels describe it, the
// compensation networks computed across that driver, and the way's level.
struct WayDriver {
    DriverTexts driver;
    std::optional<SeriesResonance> series;
    std::optional<Equalisation> equalisation;
    Level level;

    bool operator==(const WayDriver &other) const;
};

// The ways of the crossover.
struct Ways {
    // The last successful section of each way, each with its own settings,
    // inputs and values; std::nullopt for a way never computed.
    std::optional<Crossover> lowPass;  // the woofer's way
    std::optional<Crossover> highPass; // the tweeter's way
    // The section computed last, the same as the way of its side. A design
    // built by hand may give only this: it then stands for its side's way
    // where that is empty (see way()).
    std::optional<Crossover> crossover;
    // Each way's driver and its compensation networks: the woofer's on the
    // low-pass way, the tweeter's on the high-pass way.
    WayDriver bass;
    WayDriver treble;

    // The way of that side: lowPass or highPass, or `crossover` where that
    // way is empty and `crossover` is of that side.
    std::optional<Crossover> way(Pictures::Side side) const;
    // Stores a section as its side's way and as the one computed last.
    void setWay(const Crossover &section);

    // The driver of the way of that side.
    const WayDriver &driverOf(Pictures::Side side) const;
    WayDriver &driverOf(Pictures::Side side);
    // The way whose driver a view of one section into its driver shows: the
    // side of the section computed last, else of the only way computed, else
    // the low-pass way.
    Pictures::Side driverSide() const;

    bool operator==(const Ways &other) const;
};

// What the builder chose for the parts: the series and each coil's
// resistance (ohms, by the part's id; a coil not listed has none).
struct Choice {
    ESeries::Series series = ESeries::Series::E12;
    QMap<QString, double> coilResistance;

    bool operator==(const Choice &other) const;
};

} // namespace Design
