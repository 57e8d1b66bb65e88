// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the windows that show the whole speaker draw from: the last successful
// crossover computation of each way of the main window (the low-pass way to
// the woofer, the high-pass way to the tweeter), the driver texts of the
// compensation panels at the last computation, and the compensation networks
// the panels last computed, with the values they showed.

#include "design/ways.h"

#include <QLocale>
#include <QMap>
#include <QString>
#include <cmath>
#include <limits>
#include <optional>

namespace Response {

using Crossover = ::Design::Crossover;
using DriverTexts = ::Design::DriverTexts;
using SeriesResonance = ::Design::SeriesResonance;
using Equalisation = ::Design::Equalisation;
using WayDriver = ::Design::WayDriver;

// A crossover section of that selection from the texts, as the main window
// computes it (SelectionTable::compute and componentValues); std::nullopt
// where no routine serves the selection. The value maps are empty where a
// value comes out as no finite number.
std::optional<Crossover> crossover(const SelectionTable::Selection &selection,
                                   const QString &frequency, const QString &second,
                                   qint32 unitMultiplier, const QLocale &locale);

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

// The values a compensation panel's result text shows ("C=... uF",
// "L=... mH", "Rc=... ohm"); std::nullopt for any other text, such as a
// crossover result or a refusal.
std::optional<SeriesResonance> seriesResonanceShown(const QString &resultText,
                                                    const QLocale &locale);
std::optional<Equalisation> equalisationShown(const QString &resultText, const QLocale &locale);

} // namespace Response
