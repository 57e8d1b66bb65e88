// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the response window draws from: the main window's last successful
// crossover computation, the driver texts of the compensation panels at that
// moment, and the compensation networks the panels last computed, with the
// values they showed.

#include "crossover/selectiontable.h"

#include <QLocale>
#include <QString>
#include <optional>

namespace Response {

// A crossover the main window computed: its selection and the texts it was
// computed from.
struct Crossover {
    SelectionTable::Selection selection;
    QString frequency;
    QString second; // impedance (passive) or capacitor value (active)
    qint32 unitMultiplier = 0;
};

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

struct Design {
    std::optional<Crossover> crossover;
    DriverTexts driver;
    std::optional<SeriesResonance> series;
    std::optional<Equalisation> equalisation;
};

} // namespace Response
