// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the windows that show the whole speaker draw from: the last successful
// crossover computation of each way of the main window (the low-pass way to
// the woofer, the high-pass way to the tweeter), the driver texts of the
// compensation panels at the last computation, and the compensation networks
// the panels last computed, with the values they showed.

#include "formulas/selectiontable.h"

#include <QLocale>
#include <QMap>
#include <QString>
#include <cmath>
#include <limits>
#include <optional>

namespace Response {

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

    // The name of the section's circuit picture and network
    // ("picpas12dbali"), for Circuit::network.
    QString circuitName() const;
};

// A crossover section of that selection from the texts, as the main window
// computes it (SelectionTable::compute and componentValues); std::nullopt
// where no routine serves the selection. The value maps are empty where a
// value comes out as no finite number.
std::optional<Crossover> crossover(const SelectionTable::Selection &selection,
                                   const QString &frequency, const QString &second,
                                   qint32 unitMultiplier, const QLocale &locale);

// The texts of the compensation panels' driver boxes.
struct DriverTexts {
    QString resarja; // Re of the series resonance panel
    QString fs;
    QString qes;
    QString qms;
    QString re; // Re of the impedance equalisation panel
    QString le; // millihenries
};

// The driver's impedance model: Re and Le in series with the parallel
// resonance Res, Lces, Cmes. Ohms, henries, hertz. Without fs (0) the model
// has no resonance: Re and Le alone.
struct DriverModel {
    double re = 0.0;
    double le = 0.0;
    double fs = 0.0;
    double qes = 0.0;
    double qms = 0.0;

    bool resonates() const { return fs > 0.0; }
    double res() const;  // Re * Qms / Qes
    double lces() const; // Re / (2 pi fs Qes)
    double cmes() const; // Qes / (2 pi fs Re)
};

// The model of the driver the panels describe: Re of the series resonance
// panel (that of the impedance equalisation where the first is empty), a
// positive number, with the resonance where fs, Qes and Qms are all positive
// numbers and Le where it is filled, not negative. With fs, Qes and Qms all
// empty, Re and Le alone. std::nullopt when a filled box is not such a
// number, when only some of fs, Qes and Qms are filled, or when there is
// neither the resonance nor Le.
std::optional<DriverModel> driverModel(const DriverTexts &texts, const QLocale &locale);

// Series resonance circuit C, L, Rc across the driver (farads, henries, ohms).
struct SeriesResonance {
    double c = 0.0;
    double l = 0.0;
    double r = 0.0;
};

// Impedance equalisation Rc in series with C across the driver.
struct Equalisation {
    double c = 0.0;
    double r = 0.0;
};

// The values a compensation panel's result text shows ("C=... uF",
// "L=... mH", "Rc=... ohm"); std::nullopt for any other text, such as a
// crossover result or a refusal.
std::optional<SeriesResonance> seriesResonanceShown(const QString &resultText,
                                                    const QLocale &locale);
std::optional<Equalisation> equalisationShown(const QString &resultText, const QLocale &locale);

// One way's driver as the compensation panels describe it, and the
// compensation networks computed across that driver.
// With it, the way's level as the system window set it: an L-pad between
// the section and the driver (the resistors it gave for its attenuation),
// the driver's polarity and its acoustic offset.
struct WayDriver {
    DriverTexts driver;
    std::optional<SeriesResonance> series;
    std::optional<Equalisation> equalisation;
    double padDecibels = 0.0;
    double padSeries = 0.0;                                       // ohms; 0: none
    double padParallel = std::numeric_limits<double>::infinity(); // ohms; infinite: none
    bool inverted = false;
    double offsetMm = 0.0; // positive: the driver's acoustic centre further back

    bool hasPad() const { return padSeries > 0.0 || std::isfinite(padParallel); }

    bool operator==(const WayDriver &other) const;
};

struct Design {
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
};

} // namespace Response
