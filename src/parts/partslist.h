// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The parts list: every component of the crossover's ways and of the
// compensation networks with its computed value, the nearest value of a
// standard series, how far apart they are, and the power each resistor (and
// each coil's own resistance) turns into heat at a given amplifier power.

#include "circuit/network.h"
#include "design/ways.h"
#include "parts/eseries.h"
#include "response/responsecurves.h"

#include <QLocale>
#include <QMap>
#include <QString>
#include <QVector>

namespace Parts {

// Over this a resistor needs more than the usual 10 W rating.
inline constexpr double typicalRating = 10.0;

// One component to buy.
struct Part {
    QString id;        // unique and stable: group, "/", name in its circuit ("ali/L1", "sarja/Rs")
    QString name;      // as the list shows it: "C1", "Basso C1", "Sarjaresonanssi C"
    QString component; // its name in its circuit: "L1", "Cs"
    Circuit::Kind kind;
    double value; // as computed (not rounded for showing): ohms, farads, henries
    QString unit; // as the main window writes it: "uF", "nF", "mH", "ohm"
    double scale; // units per ohm, farad or henry
    // How the list writes the value. Empty: computed here, with at least
    // three significant digits. Otherwise the value is known only as a text
    // showed it (a compensation network as its panel wrote it, "L=0.63 mH"):
    // that text's pattern, so that the list shows the digits the value has
    // and adds none ("0.63", not "0.630").
    QString pattern = {};
};

// The way a side of the crossover feeds: "Basso" below, "Diskantti" above.
QString wayName(Pictures::Side side);

// Every part of the design: each computed way of the crossover, the
// low-pass first, its parts named with the way before the name ("Basso L1",
// "Diskantti C1"), then each way's compensation networks and L-pad, the
// woofer's first ("Basso Sarjaresonanssi C", "Diskantti Zobel Rc",
// "Diskantti L-pad Rs"). Empty without any result.
QVector<Part> parts(const Design::Ways &design, const QLocale &locale);

// The impedance the amplifier's power is given into: the smallest typed
// impedance of the passive ways, else the smallest Re of the ways'
// drivers; 0 without either.
double nominalImpedance(const Design::Ways &design, const QLocale &locale);

using Choice = ::Design::Choice;

// The highest power each resistor of the design dissipates between 20 Hz
// and 20 kHz, and each coil in its own resistance, in watts, by part id. One
// amplifier drives the whole speaker: every way sees the voltage that gives
// `watts` into the system's nominal impedance (nominalImpedance), and the
// parts have the standard values of the choice and the coil resistances.
// Each passive way is a circuit of its own: the section, the way's L-pad,
// then the way's driver model with its own compensation networks across it
// (a resistor of the way's typed impedance where the driver has no model).
// A way without a section has its networks and pad straight on the
// amplifier (its driver a resistor of the nominal impedance where it has
// no model). An active way has none (its resistors carry signal, not
// power).
QMap<QString, double> resistorPower(const Design::Ways &design, const Choice &choice, double watts,
                                    const QLocale &locale);

// The highest power each resistor of `network` dissipates over the
// frequencies, in watts by the resistor's name, with the source at `volts`
// (rms) instead of 1 V.
QMap<QString, double> peakPower(const Circuit::Network &network, double volts,
                                const QVector<double> &frequencies);

// One line of the list as the window and the printed sheet show it.
struct Row {
    QString id;
    QString osa;          // "Basso C1"
    QString computedText; // "17.5": the digits the computed value has (Part::pattern)
    QString laskettu;     // "17.5 uF"
    QString standardText; // "18": the standard value's digits
    QString vakioarvo;    // "18 uF"
    QString poikkeama;    // "+3.0"
    QString teho;         // "2.41"; empty for a capacitor or a coil without resistance
    bool overRating = false;
    bool coil = false;
    double computed = 0.0; // in the part's unit
    double standard = 0.0; // in the part's unit
    QString unit;
};

QVector<Row> rows(const QVector<Part> &parts, const Choice &choice,
                  const QMap<QString, double> &power, const QLocale &locale);

// The list as a spreadsheet reads it: UTF-8, fields separated by ";", the
// locale's decimal separator, a header row, numbers without their units in
// columns of their own. Each coil's resistance as given, by part id.
QByteArray csv(const QVector<Row> &rows, const QMap<QString, double> &coilResistance,
               const QLocale &locale);

} // namespace Parts
