// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The two-way speaker as a whole: each way's crossover section driving its
// whole load (an L-pad, then the driver's measured or modelled impedance in
// parallel with its compensation networks), the driver's acoustic response,
// its polarity and its acoustic offset; the complex sum of the two ways at
// the listening point and the impedance the amplifier sees.
//
// Pressures are complex values whose magnitude in dB is the sound pressure
// level at 2.83 V and 1 m: a driver's response is given at 2.83 V, and each
// way is fed 2.83 V.

#include "circuit/network.h"
#include "response/responsedesign.h"
#include "simulation/boxmodel.h"
#include "system/measurement.h"

#include <QLocale>
#include <QStringList>
#include <QVector>
#include <complex>
#include <limits>
#include <optional>

namespace SystemResponse {

using Complex = std::complex<double>;

// Metres a second, at about 20 degrees C.
constexpr double speedOfSound = 343.0;

// An L-pad: `series` from the section to the driver, `parallel` across the
// driver (infinite: none).
struct LPad {
    double series = 0.0;
    double parallel = std::numeric_limits<double>::infinity();
};

// The L-pad that lowers the level by `decibels` into a load of
// `nominalOhms` and keeps the impedance the section sees at that value:
// with k = 10^(-dB/20), series = R (1 - k), parallel = R k / (1 - k).
// No pad (0, infinite) for 0 dB; std::nullopt for a negative or non-finite
// attenuation or a nominal impedance that is not positive.
std::optional<LPad> lPad(double decibels, double nominalOhms);

// The driver models used where a way has no measured files: the impedance
// of the T/S model (as the response window draws it) and, as the response,
// a second-order high-pass at fs with Q = Qts (Qes Qms / (Qes + Qms)) in
// front of the sensitivity (dB at 2.83 V, 1 m). Without a resonance the
// response is flat at the sensitivity.
QVector<Complex> modelImpedance(const QVector<double> &frequencies,
                                const Response::DriverModel &driver);
QVector<Complex> modelResponse(const QVector<double> &frequencies,
                               const Response::DriverModel &driver, double sensitivityDb);

// A driver's response and impedance at the frequencies of the computation.
struct DriverCurves {
    QVector<Complex> response;  // pressure at 2.83 V over 20 µPa
    QVector<Complex> impedance; // ohms
};

// The bass driver in the box simulator's box: the box model fed 2.83 V
// (whatever power its inputs name) through the simulator's subsonic filter,
// where it has one, its complex pressure at 1 m in half space over 20 µPa
// as the response and its complex input impedance (the box's drivers in
// parallel). The inputs must be valid (BoxModel::isValid).
DriverCurves boxDriver(const QVector<double> &frequencies, const BoxModel::Inputs &box);

// One way, with everything at the frequencies of the computation.
struct Way {
    // The crossover section with no load; std::nullopt: unfiltered.
    std::optional<Circuit::Network> section;
    QVector<Complex> response;  // the driver's pressure at 2.83 V; NaN: no data there
    QVector<Complex> impedance; // the driver's impedance, ohms; NaN: no data there
    LPad pad;
    bool inverted = false;
    double offsetMm = 0.0; // positive: the driver's acoustic centre further back
    std::optional<Response::SeriesResonance> series;
    std::optional<Response::Equalisation> equalisation;
    double crossoverHz = 0.0; // the section's crossover frequency; 0 without a section
};

struct WayResult {
    QVector<Complex> electrical; // driver voltage over section input voltage
    QVector<Complex> pressure;   // with the driver's response, polarity and offset
    // What the source feeding the way sees: the section's input impedance
    // for a passive or no section, the load's for an active one (fed by its
    // own amplifier).
    QVector<Complex> input;
    double crossoverHz = 0.0; // the way's crossover frequency (Way::crossoverHz)
};

struct Result {
    QVector<double> frequencies;
    WayResult bass;
    WayResult treble;
    QVector<Complex> sum;       // bass + treble pressures
    QVector<Complex> impedance; // both ways' input impedances in parallel
};

WayResult computeWay(const QVector<double> &frequencies, const Way &way);
Result compute(const QVector<double> &frequencies, const Way &bass, const Way &treble);

// 20 log10 |value|; NaN where it is not finite.
double decibels(Complex value);

// The frequency at which a way's level falls 3 dB below its highest level
// on the grid: the highest such crossing for a low-pass way (`upper`), the
// lowest for a high-pass way; interpolated in log-frequency; 0 for none.
double cutoff(const QVector<double> &frequencies, const QVector<Complex> &pressure, bool upper);

// The crossover frequency the figures of the sum are set around: the way's
// own section's, else the other way's, else defaultCrossover.
inline constexpr double defaultCrossover = 2000.0; // Hz
double crossoverOf(const Result &result, bool bass);

// A way's own passband, where its mean level is taken: from three octaves
// to one octave below the crossover frequency for the low-pass way (fc/8 to
// fc/2), from one to three octaves above it for the high-pass way (2 fc to
// 8 fc). Far enough from the crossover that the section has not begun to
// fall, and from the band edges where the drivers roll off by themselves.
struct Band {
    double low = 0.0;  // Hz
    double high = 0.0; // Hz
};
Band passband(double crossoverHz, bool lowPass);

// A way's -3 dB point measured from its mean level over its passband: the
// mean of its levels (dB) at the grid's points within the band, and the
// first frequency, going from the band's middle towards the crossover (up
// for a low-pass way, `upper`, down for a high-pass way), at which the level
// falls 3 dB below that mean, interpolated in log-frequency. A peak beyond
// the crossover (a woofer's cone breakup) moves neither. `frequency` is 0
// where the level does not fall that far on the grid; `mean` is NaN where
// the band holds no level.
struct PassbandCutoff {
    double mean = std::numeric_limits<double>::quiet_NaN();
    double frequency = 0.0;
};
PassbandCutoff passbandCutoff(const QVector<double> &frequencies, const QVector<Complex> &pressure,
                              const Band &band, bool upper);

// A null of the sum at the crossover that the other polarity of the tweeter
// would fill. Within an octave either side of the crossover frequency
// (crossoverOf), the sum is compared with the power sum of the two ways
// (|bass|² + |treble|²): a null is where the sum falls more than
// nullDepth below it; the other polarity fills it when, with the tweeter's
// pressure turned over, the sum stays within fillDepth of the power sum
// over the whole band. The null's frequency is where the two ways' levels
// are equal nearest the deepest point (the deepest point where they do not
// cross there). std::nullopt where there is no such null, or without a
// section in either way.
inline constexpr double nullDepth = 6.0; // dB
inline constexpr double fillDepth = 3.0; // dB
std::optional<double> fillableNull(const Result &result);

// The status line's hint for fillableNull(), its frequency to three
// significant digits: "Summassa kuoppa 2500 Hz:ssä: kokeile käännettyä
// napaisuutta diskantille" (or "...normaalia napaisuutta..." where the
// tweeter is inverted already); empty without a null. Nothing is changed:
// the builder decides.
QString polarityHint(const Result &result, bool trebleInverted, const QLocale &locale);

// The mean level of the sum (dB, over the grid's points) from 200 Hz to
// 10 kHz and its largest deviation from that mean (below a microdecibel:
// none, the round-off of the mean); NaN without points.
struct Flatness {
    double mean = std::numeric_limits<double>::quiet_NaN();
    double deviation = std::numeric_limits<double>::quiet_NaN();
};
Flatness flatness(const QVector<double> &frequencies, const QVector<Complex> &sum);

// The label `rajat`: each way's -3 dB point from its mean level over its
// passband ("Basso -3 dB keskitasosta: 2480 Hz", passbandCutoff), the sum's
// flatness and the lowest impedance with its frequency, one line each. The
// figures are readings (NumberText::reading).
QStringList limitLines(const Result &result, const QLocale &locale);

// The label `arvot` at the result's first frequency: "Basso: <dB> dB",
// "Diskantti: <dB> dB", "Summa: <dB> dB", "Impedanssi: <ohms> ohm", as
// readings (NumberText::reading); a value that has no number there is "-".
QStringList valueLines(const Result &result, const QLocale &locale);

} // namespace SystemResponse

namespace SystemResponse {

// What the window holds for one way: its texts, the files it loaded and the
// section and networks the main window gives it.
struct WayTexts {
    QString attenuation; // dB, empty: 0
    QString offset;      // mm, empty: 0
    QString re;          // the driver model, used where a file is missing
    QString fs;
    QString qes;
    QString qms;
    QString le;          // mH
    QString sensitivity; // dB at 2.83 V, 1 m
    bool inverted = false;
    bool compensated = false; // the compensation networks across this driver
    bool fromBox = false;     // the box simulator's model in place of the driver model
};

struct WayInput {
    WayTexts texts;
    std::optional<Measurement::Data> response;  // a loaded FRD
    std::optional<Measurement::Data> impedance; // a loaded ZMA
    std::optional<Response::Crossover> crossover;
    std::optional<Response::SeriesResonance> series;
    std::optional<Response::Equalisation> equalisation;
    // The box simulator's current box, where it has one: used with
    // `texts.fromBox` for what no file gives.
    std::optional<BoxModel::Inputs> box;
    bool continueFlat = false; // beyond a file's range, its end value
};

// A way ready to compute, with what the window says of it.
struct PreparedWay {
    Way way;
    QVector<bool> extended; // where a file's value was continued beyond its range
    QString problem;        // a text box that cannot be used; the way is not drawn
    QStringList notes;      // unfiltered, model used, min. phase, ...
    QString padText;        // the L-pad's resistors, or empty without a pad
    bool phaseRebuilt = false;
    // The box type whose model gives the response, or std::nullopt.
    std::optional<BoxModel::BoxType> responseBox;
};

// The way at the frequencies. A quantity without its file comes from the
// box model where `texts.fromBox` asks for it (refused without a valid
// box), else from the driver model of the texts. The L-pad is for the
// section's impedance (passive), else the driver's Re (of the box's
// drivers in parallel), else the smallest impedance of the file.
PreparedWay prepareWay(const WayInput &input, const QVector<double> &frequencies,
                       const QLocale &locale);

// The way's name in the legend: "Basso", with "(min. vaihe)" for a file's
// rebuilt phase or the box its response is modelled in, "(suljettu
// kotelo)", "(refleksikotelo)", "(kaistanpäästökotelo)".
QString legendName(const QString &way, const PreparedWay &prepared);

} // namespace SystemResponse
