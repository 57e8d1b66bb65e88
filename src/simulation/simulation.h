// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The box simulator's calculation as the window asks for it: the typed
// texts read into the model's inputs (or a refusal that names the box to
// fix), the curves, the values at one frequency (`arvot`) and the design's
// verdict (`rajat`).

#include "simulation/boxmodel.h"

#include <QLocale>
#include <QString>

namespace Simulation {

// The texts of the window's boxes, in the units the window shows: Vas, Vb
// and Vf in litres, Le in mH, Sd in cm², Xmax in mm, the port diameter in
// cm, Pe and the power in W, frequencies in Hz.
struct Texts {
    QString vas, fs, qes, qms, re, le, sd, xmax, pe;
    BoxModel::BoxType type = BoxModel::BoxType::Closed;
    QString vb, vf, fb, ql, dv, putket, kpl, teho, taajuus;
    // The subsonic filter: its frequency (`ylipaasto`, empty for none) and
    // its order (`ylipaastokertaluku`: 2 for 12 dB, 4 for 24 dB an octave).
    QString ylipaasto;
    int highPassOrder = 2;
};

// A driver as the parameters window holds it (litres, Hz, Ω, mH, cm², mm,
// W), in the order of a speaker file's lines.
struct DriverTexts {
    QString vas, fs, qts, qes, qms, re, le, sd, xmax, pe;
};

// The enclosure designer's last result: the box it sized and the driver
// texts it sized it for.
struct DesignedBox {
    BoxModel::BoxType type = BoxModel::BoxType::Closed;
    QString vb; // litres: the closed or vented box, the bandpass's closed chamber
    QString vf; // litres: the bandpass's vented chamber
    QString fb; // Hz
    QString dv; // cm
    QString vas, fs, qts;
};

// The boxes' captions, as the refusals name them.
namespace Caption {
inline const QString vas = QStringLiteral("Vas");
inline const QString fs = QStringLiteral("fs");
inline const QString qes = QStringLiteral("Qes");
inline const QString qms = QStringLiteral("Qms");
inline const QString re = QStringLiteral("Re");
inline const QString le = QStringLiteral("Le");
inline const QString sd = QStringLiteral("Sd");
inline const QString xmax = QStringLiteral("Xmax");
inline const QString pe = QStringLiteral("Pe");
inline const QString vb = QStringLiteral("Vb");
inline const QString vf = QStringLiteral("Vf");
inline const QString fb = QStringLiteral("fb");
inline const QString ql = QStringLiteral("QL");
inline const QString dv = QStringLiteral("Dv");
inline const QString putket = QStringLiteral("Putkia");
inline const QString kpl = QStringLiteral("Kpl");
inline const QString teho = QStringLiteral("Teho");
inline const QString taajuus = QStringLiteral("Taajuus");
inline const QString ylipaasto = QStringLiteral("Ylipäästö");
} // namespace Caption

// The most power a box is given, as a multiple of its drivers' Pe: more is
// no power a driver lives through, and is refused as an input mistake.
inline constexpr double mostTimesPe = 100.0;

// Defaults of the boxes that have one: box losses, ports, drivers, power.
inline constexpr double defaultQl = 7.0;
inline constexpr int defaultPorts = 1;
inline constexpr int defaultDrivers = 1;
inline constexpr double defaultPower = 1.0;
inline constexpr double defaultReadoutFrequency = 50.0;

// The most ports or drivers one box takes.
inline constexpr int maxCount = 1000;

// The texts the window opens with: the driver of the parameters window
// (where given) or else the enclosure designer's Vas and fs, the designer's
// last box (where given, otherwise an empty closed box), and the defaults:
// QL 7, one port, one driver, 1 W, the readout at 50 Hz. Qes and Qms come
// only from the parameters window; where it has Qts and one of them, the
// other follows from 1/Qts = 1/Qes + 1/Qms.
Texts startTexts(const DriverTexts *driver, const DesignedBox *box, const QLocale &locale);

struct Reading {
    // Empty when the texts were read; otherwise the two lines of the
    // refusal: "Laskenta ei onnistu näillä arvoilla." and the reason.
    QString refusal;
    BoxModel::Inputs inputs;
    double pe = 0.0;               // W; 0 when not given
    double readoutFrequency = 0.0; // Hz
    // The curves at the charts' frequencies (curves()), every value finite
    // where the model gives one.
    BoxModel::Response response;
    QString verdict; // verdict()

    bool ok() const { return refusal.isEmpty(); }
};

// Reads the texts in the locale's notation. Vas, fs, Qes, Qms, Re, Vb and
// the power must be numbers above zero; so must fb and QL for the vented and
// bandpass box, and Vf for the bandpass. Le may be empty (none) or a number
// of at least zero. Sd, Xmax, Pe, Dv and the subsonic filter's frequency may
// be empty (not known, none) or numbers above zero; the readout frequency
// must be a number above zero. The number of ports and of drivers are whole
// numbers from 1 to maxCount. With Pe, the power may be at most mostTimesPe
// times Pe for each driver. A refusal names the first box to fix; inputs
// from which the model gives no finite curve are refused too. The curves and
// the verdict come with the inputs read.
Reading read(const Texts &texts, const QLocale &locale);

// True when each driver is given more than its Pe (power / drivers > Pe);
// false where Pe is not known (0).
bool exceedsPe(const BoxModel::Inputs &inputs, double pe);

// The curves at the charts' 400 frequencies from 10 Hz to 1 kHz.
BoxModel::Response curves(const BoxModel::Inputs &inputs);

// The values at one frequency, one line each: "SPL: 84.4 dB", "Kartion
// liike: 0.420 mm" (with Sd), "Putken ilmannopeus: 2.60 m/s" (vented and
// bandpass boxes with a port diameter), "Impedanssi: 7.50 ohm",
// "Ryhmäviive: 9.80 ms", in the locale's notation, each a reading of at
// least three significant digits (NumberText::reading).
QString readout(const BoxModel::Inputs &inputs, double frequency, const QLocale &locale);

// The design's verdict, one line each, only where its inputs are given:
// "Teho ylittää kaiuttimen kestotehon (Pe <Pe> W)" (with Pe, where
// exceedsPe(); with more than one driver the line adds each driver's share,
// "(Pe 50 W, kaiutinta kohti 60 W)"); "-3 dB: <f> Hz"; "Xmax ylittyy alle
// <f> Hz" or "Xmax ei ylity" (10 Hz to 1 kHz, with Sd and Xmax); "Suurin
// ilmannopeus: <v> m/s (<f> Hz)" (10 Hz to 1 kHz, vented and bandpass boxes
// with a port diameter); "Suurin teho Xmax-rajalla: <P> W" (powerAtXmax(),
// with Sd and Xmax), "Suurin teho Xmax-rajalla (ylipäästö <fc> Hz): <P> W"
// with a subsonic filter. The figures are readings (NumberText::reading).
QString verdict(const BoxModel::Inputs &inputs, const QLocale &locale, double pe = 0.0);

// The -3 dB frequency in Hz, where the power is half (−3.01 dB): for the
// closed and vented box where the response, rising from 1 Hz, first reaches
// half the power of the passband level (BoxModel::passbandLevel); for the
// bandpass box where it first reaches half the power of its highest level in
// 10 Hz to 1 kHz. NaN where it does not.
double cutoff(const BoxModel::Inputs &inputs);

// The highest frequency in 10 Hz to 1 kHz at which the cone goes past
// Xmax; 0 when it stays within Xmax there. NaN without Sd and Xmax.
double xmaxExceededBelow(const BoxModel::Inputs &inputs);

// The largest peak excursion (m) from `lowest` Hz to 1 kHz, and where.
struct Peak {
    double value = 0.0;
    double frequency = 0.0;
};
Peak largestExcursion(const BoxModel::Inputs &inputs, double lowest);

// The largest port air speed (m/s peak) from 10 Hz to 1 kHz, and where.
Peak largestPortSpeed(const BoxModel::Inputs &inputs);

// The lowest frequency of the power within Xmax: 20 Hz, or 10 Hz (the
// charts' lowest) with a subsonic filter, which is what keeps the cone in
// below the box's tuning.
double powerLimitLowest(const BoxModel::Inputs &inputs);

// The largest power (W) at which the cone stays within Xmax from
// powerLimitLowest() to 1 kHz, the subsonic filter in place: excursion grows
// with the square root of power. NaN without Sd and Xmax.
double powerAtXmax(const BoxModel::Inputs &inputs);

} // namespace Simulation
