// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The curves of the response window, computed by solving the circuits: the
// crossover section as computed, its other half and their sum, the passive
// section into the driver's impedance model without and with the
// compensation networks, and the driver's impedance with each network.

#include "circuit/network.h"
#include "parts/eseries.h"
#include "response/responsedesign.h"

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QVector>
#include <complex>
#include <limits>
#include <optional>

namespace Response {

enum class CurveRole {
    // Level, dB
    Section,     // the section into a resistor (passive) or on its own (active)
    OtherWay,    // the other way's own section, the same way
    OtherHalf,   // while the other way is missing: the section's mirror, the
                 // other side of the same selection and texts
    Sum,         // the two halves added, the high-pass inverted where that sums flatter
    IntoDriver,  // the passive section into the driver model
    Compensated, // the same with the compensation networks across the driver
    // Impedance, ohms
    Driver,
    DriverSeries,
    DriverEqualisation,
    DriverBoth,
};

struct Curve {
    CurveRole role;
    QString name;
    QVector<double> values; // at each frequency; NaN where the circuit has no solution
};

// The band within which a curve lies when its parts are off by up to the
// tolerance, in dB at each frequency.
struct Band {
    CurveRole role; // of the curve it surrounds
    QString name;
    QVector<double> low;
    QVector<double> high;
};

// The groups the parts of a design fall in: a way of the crossover by its
// side ("ali", "yli"), and the two compensation networks of each way. A part's id is its
// group, "/" and its name in its circuit.
QString groupOf(Pictures::Side side);
inline const QString seriesGroup = QStringLiteral("sarja");
inline const QString equalisationGroup = QStringLiteral("tasaus");
// The group of a way's compensation network: the way's group, "/" and the
// network's ("ali/sarja", "yli/tasaus").
QString networkGroup(Pictures::Side side, const QString &network);
// The names of the compensation networks' parts in their circuits.
QStringList seriesNames();
QStringList equalisationNames();

// How the circuits are built: with the values the results show, or with
// the nearest standard values of a series and each coil's own resistance;
// and the tolerance of every part for the band.
struct Build {
    std::optional<ESeries::Series> standard; // none: the values as shown
    QMap<QString, double> coilResistance;    // ohms by part id ("ali/L1"), see Parts::Part
    double tolerance = 0.0;                  // a fraction (0.1 for ±10 %); 0: no band
};

struct Curves {
    QVector<double> frequencies;
    QVector<Curve> level;     // dB
    QVector<Curve> impedance; // ohms
    double crossover = 0.0;   // hertz; 0 without a crossover
    // The -3 dB frequency of the section and of the section into the driver,
    // one line each: the curve's name, ": ", whole hertz and " Hz".
    QStringList cutoffs;
    // The sum's largest deviation from 0 dB from 0.25 to 4 times the
    // crossover frequency, dB; NaN without a sum or a crossover frequency.
    double sumDeviation = std::numeric_limits<double>::quiet_NaN();
    // With a tolerance: the band of the section's curve into its load (the
    // driver with its compensation where the design has them).
    QVector<Band> bands;
};

// Frequencies from 20 Hz to 20 kHz, evenly spaced on a logarithmic scale,
// both ends included.
QVector<double> frequencies(int count = 400);

// True when the high-pass half is added inverted: where the two halves are
// nearer half a turn apart than in phase at the crossover frequency, as a
// low-pass and a high-pass of these slopes at one frequency are (at 12 dB
// per octave each, half a turn; a tie, as 6 and 6 dB, is summed as it is).
bool invertsHighPass(int slopeDb);
bool invertsHighPass(int lowPassSlopeDb, int highPassSlopeDb);

// The circuit of the crossover's picture for that side, with the values its
// result text shows; std::nullopt where the selection has no routine or the
// texts give no result. A passive way whose circuit was edited is that
// circuit instead, its coils with their resistances. No load is connected. With standard values in
// the build each part takes the standard value nearest to its computed value, and each coil gets
// its own resistance in series.
std::optional<Circuit::Network> filterNetwork(const Crossover &crossover, Pictures::Side side,
                                              const QLocale &locale, const Build &build = {});

// Applies the build to the named components of a group of parts (see
// Parts::Part): standard values, and each coil's resistance as a resistor
// "<name> DCR" in series with it.
void applyBuild(Circuit::Network &network, const QString &group, const QStringList &names,
                const Build &build);

// Loads connected between `node` and ground; each adds the nodes it needs.
void attachResistor(Circuit::Network &network, int node, double ohms);
void attachDriver(Circuit::Network &network, int node, const DriverModel &driver);
void attachSeriesResonance(Circuit::Network &network, int node, const SeriesResonance &series);
void attachEqualisation(Circuit::Network &network, int node, const Equalisation &equalisation);

// 20 log10 of the magnitude; NaN for a value that is not finite.
double decibels(std::complex<double> value);

// Every curve the design gives, at `frequencies()`: the section computed
// last (design.crossover) and the other way, its own section where that way
// was computed and the section's mirror while it was not (named so in the
// legend, "(peilattu)"), their sum with the high-pass's polarity that sums
// flatter from 0.25 to 4 × fc (a tie as invertsHighPass() says), and the
// section computed last into the driver, built as `build` says.
Curves compute(const ::Design::Ways &design, const QLocale &locale, const Build &build = {});

// The lines under the level chart: the -3 dB frequencies, then the sum's
// largest deviation from 0 dB around fc ("Summa 0,25–4 × fc: enint.
// 2,9 dB") where there is a sum.
QStringList limitLines(const Curves &curves, const QLocale &locale);

} // namespace Response
