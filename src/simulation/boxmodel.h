// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The box simulator's model: one or more identical drivers in a closed,
// vented or fourth-order bandpass box, as a lumped circuit solved at each
// frequency in complex arithmetic, in SI units. The driver's electrical side
// (Re + jωLe) drives its mechanical side through Bl; the mechanical side is
// Mms, Cms and Rms from the Thiele/Small parameters; the box loads the cone
// with Sd² times its acoustic impedance. The sound is the volume velocity
// the box lets out, radiated into half space; SPL at 1 m re 20 µPa.
//
// Everything is worked in the acoustic domain (mechanical impedances divided
// by Sd²), where Sd cancels from everything but the cone's excursion: a
// driver without Sd still has its SPL, impedance, port speed and group delay.

#include <QVector>

#include <complex>

namespace BoxModel {

// Air at about 20 °C.
inline constexpr double airDensity = 1.204; // kg/m³
inline constexpr double soundSpeed = 343.2; // m/s
// The reference of sound pressure level, Pa.
inline constexpr double referencePressure = 20e-6;
// Port air speed (peak) above which port noise begins: 5 % of the speed of
// sound.
inline constexpr double portNoiseSpeed = 0.05 * soundSpeed; // m/s

enum class BoxType {
    Closed,   // the cone's rear into a closed, lossless box Vb
    Vented,   // the cone's rear into Vb tuned by its ports to fb, leakage QL
    Bandpass, // the closed chamber Vb behind the cone, the vented chamber Vf
              // (fb, QL) in front; only the front chamber radiates
};

struct Driver {
    double vas = 0.0;  // m³
    double fs = 0.0;   // Hz
    double qes = 0.0;  //
    double qms = 0.0;  //
    double re = 0.0;   // Ω
    double le = 0.0;   // H; 0 for none
    double sd = 0.0;   // m²; 0 when not known: no excursion
    double xmax = 0.0; // m, one-way peak; 0 when not known
};

struct Box {
    BoxType type = BoxType::Closed;
    double vb = 0.0;           // m³: the box, or the bandpass's closed rear chamber
    double vf = 0.0;           // m³: the bandpass's vented front chamber
    double fb = 0.0;           // Hz: tuning of the vented box or chamber
    double ql = 7.0;           // leakage Q of the vented box or chamber at fb
    double portDiameter = 0.0; // m; 0 when not known: no port air speed
    int ports = 1;             // identical ports sharing the port flow
    int drivers = 1;           // identical drivers in the box, wired in parallel
};

// A Butterworth high-pass (a subsonic filter) in front of the amplifier:
// the drive voltage times s²/(s² + √2 ωc s + ωc²) for the second order
// (12 dB an octave), or times the product of two second-order sections with
// Q 0.5412 and 1.3066 for the fourth (24 dB an octave). It shapes the
// pressure, the excursion and the port flow, not the impedance.
struct HighPass {
    double frequency = 0.0; // Hz, -3 dB; 0 for none
    int order = 2;          // 2 or 4
};

// The high-pass's transfer at `frequency` Hz: 1 for none.
std::complex<double> highPassTransfer(const HighPass &filter, double frequency);

struct Inputs {
    Driver driver;
    Box box;
    // Electrical power into the drivers' Re in parallel (Re / drivers), W:
    // the drive voltage is √(P·Re/drivers) rms and the drivers share P.
    double power = 1.0;
    HighPass highPass;
};

// The box at one frequency.
struct Point {
    double frequency = 0.0;            // Hz
    std::complex<double> pressure;     // Pa rms at 1 m, half space
    std::complex<double> impedance;    // Ω, the drivers in parallel
    std::complex<double> coneVelocity; // m³/s rms, the volume velocity of one cone
    std::complex<double> portVelocity; // m³/s rms, of all ports together
    double spl = 0.0;                  // dB re 20 µPa
    double excursion = 0.0;            // m peak of one cone; NaN without Sd
    double portSpeed = 0.0;            // m/s peak in one port; NaN without a port diameter
    double groupDelay = 0.0;           // s, of the pressure (without the 1 m flight time)
};

// The curves of the simulator's charts at each frequency, in the charts'
// units.
struct Response {
    QVector<double> frequencies; // Hz
    QVector<double> spl;         // dB re 20 µPa at 1 m
    QVector<double> excursion;   // mm peak; NaN without Sd
    QVector<double> portSpeed;   // m/s peak; NaN for a closed box or without a port diameter
    QVector<double> impedance;   // |Z|, Ω
    QVector<double> groupDelay;  // ms
    // The complex pressure (Pa rms at 1 m) and input impedance (Ω), for
    // whoever combines the box with a crossover.
    QVector<std::complex<double>> pressure;
    QVector<std::complex<double>> impedanceComplex;
};

// True when the inputs describe a box the model can solve: every quantity it
// divides by is above zero and finite (Sd, Xmax and the port diameter may be
// 0: not known), and the high-pass is none (0) or above zero and finite, of
// order 2 or 4.
bool isValid(const Inputs &inputs);

// The box at one frequency (Hz, above zero). The inputs must be valid.
Point at(const Inputs &inputs, double frequency);

// The box at each frequency. The inputs must be valid.
Response simulate(const Inputs &inputs, const QVector<double> &frequencies);

// `count` frequencies from `lowest` to `highest` Hz evenly spaced on a
// logarithmic scale, both ends included. The charts use 400 from 10 Hz to
// 1 kHz.
QVector<double> frequencies(int count = 400, double lowest = 10.0, double highest = 1000.0);

// The level of the passband far above the box's and the driver's
// resonances, without Le, dB at 1 m: the asymptote that the closed and
// vented box approach and the reference of their -3 dB frequency. For one
// driver at 1 W it is 112.16 + 10 log10 η0.
double passbandLevel(const Inputs &inputs);

} // namespace BoxModel
