// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/systemresponse.h"

#include "circuit/solver.h"
#include "common/numbertext.h"
#include "common/pi.h"
#include "common/significant.h"
#include "response/responsecurves.h"

#include <algorithm>
#include <cmath>

namespace SystemResponse {

namespace {

using Kovra::pi;
// Quiet NaN in both parts marks a frequency with no value; it carries through the complex
// arithmetic below, so sums and products at that point stay non-finite.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
const Complex notANumber(nan, nan);

// The voltage every driver's response is given at, volts rms.
constexpr double referenceVoltage = 2.83;

// Patterns handed to NumberText::reading for levels, ohms and hertz in the text lines below.
const QString levelPattern = QStringLiteral("0.0");
const QString ohmPattern = QStringLiteral("0.0");
const QString hertzPattern = QStringLiteral("0");

// A complex value counts as usable only when both its real and its imaginary part are finite.
bool finite(Complex v)
{
    return std::isfinite(v.real()) && std::isfinite(v.imag());
}

// The way's network: the section (or a bare input), the pad, the driver as
// a resistor and a reactance set at each frequency, and the compensation.
struct WayNetwork {
    // The section copied with the load hung on its output; transfer and, for passive sections,
    // input impedance are solved on it.
    Circuit::Network full; // from the section's input
    // The pad, the driver and the compensation alone, from their own input node; input impedance
    // is read from it when the section has op-amps.
    Circuit::Network load; // from the pad's input
    // Component indices that set() writes through; they stay -1 until wayNetwork() has attached
    // both loads, so set() must not run before that.
    int fullResistor = -1;
    int fullReactance = -1;
    int loadResistor = -1;
    int loadReactance = -1;

    // Puts the driver's measured impedance into both networks as a series resistor (real part) and
    // reactance (imaginary part); call it at each frequency before solving.
    void set(Complex z)
    {
        full.components[fullResistor].value = z.real();
        full.components[fullReactance].value = z.imag();
        load.components[loadResistor].value = z.real();
        load.components[loadReactance].value = z.imag();
    }
};

// Adds the load from `node`; returns the driver node, and the indices of
// the driver's resistor and reactance.
int attachLoad(Circuit::Network &net, int node, const Way &way, int &resistor, int &reactance)
{
    using Circuit::Kind;
    // The series pad resistor is added only when positive; it opens a new node, so the shunt, the
    // driver and the compensation all hang after it.
    if (way.pad.series > 0.0) {
        const int next = net.addNode();
        net.add({QStringLiteral("Rsarja"), Kind::Resistor, node, next, way.pad.series});
        node = next;
    }
    // A non-finite parallel value means no shunt resistor to ground (node 0).
    if (std::isfinite(way.pad.parallel))
        net.add({QStringLiteral("Rrinnan"), Kind::Resistor, node, 0, way.pad.parallel});
    const int inner = net.addNode();
    // Taken before the add, so set() can later reach this component by index.
    resistor = int(net.components.size());
    // The values 1.0 and 0.0 are placeholders until set() overwrites them with the impedance at
    // each frequency.
    net.add({QStringLiteral("Rkaiutin"), Kind::Resistor, node, inner, 1.0});
    reactance = int(net.components.size());
    net.add({QStringLiteral("Xkaiutin"), Kind::Reactance, inner, 0, 0.0});
    // The compensation circuits are attached at the driver node, after the pad, so the pad sees
    // them together with the driver.
    if (way.series)
        Response::attachSeriesResonance(net, node, *way.series);
    if (way.equalisation)
        Response::attachEqualisation(net, node, *way.equalisation);
    // Returns the node after the series pad, which is where the driver and its compensation are
    // attached.
    return node;
}

WayNetwork wayNetwork(const Way &way)
{
    WayNetwork w;
    // The section is copied, so solving with the driver in it never changes the caller's network.
    if (way.section) {
        w.full = *way.section;
    } else {
        // With no section, input and output are one node, so the load hangs directly on the input.
        w.full.input = w.full.addNode();
        w.full.output = w.full.input;
    }
    w.full.output = attachLoad(w.full, w.full.output, way, w.fullResistor, w.fullReactance);
    // Built separately so the load's own input impedance can be solved without the section in
    // front of it.
    w.load.input = w.load.addNode();
    w.load.output = attachLoad(w.load, w.load.input, way, w.loadResistor, w.loadReactance);
    return w;
}

// Writes "-" for NaN or infinite values instead of a number.
QString numberOr(double value, const QString &pattern, const QLocale &locale)
{
    return std::isfinite(value) ? NumberText::reading(value, pattern, locale) : QStringLiteral("-");
}

} // namespace

std::optional<LPad> lPad(double decibels, double nominalOhms)
{
    // The negated comparison also refuses a NaN impedance.
    if (!std::isfinite(decibels) || decibels < 0.0 || !std::isfinite(nominalOhms)
        || !(nominalOhms > 0.0))
        return std::nullopt;
    // Zero dB returns the default pad, before the 1 - k in the divisor becomes zero.
    if (decibels == 0.0)
        return LPad{};
    const double k = std::pow(10.0, -decibels / 20.0);
    return LPad{nominalOhms * (1.0 - k), nominalOhms * k / (1.0 - k)};
}

QVector<Complex> modelImpedance(const QVector<double> &frequencies,
                                const Response::DriverModel &driver)
{
    Circuit::Network net;
    net.input = net.addNode();
    net.output = net.input;
    // The driver model hangs on a bare input node, so the input impedance is the driver's own
    // impedance.
    Response::attachDriver(net, net.input, driver);
    QVector<Complex> z;
    z.reserve(frequencies.size());
    for (double f : frequencies)
        z.append(Circuit::inputImpedance(net, f));
    return z;
}

// A second-order high-pass s²/(s² + s/Qts + 1) with s = jf/fs, scaled by the sensitivity. At f =
// fs this gives j·Qts·gain, so Qts = 0.5 lies 6 dB below the sensitivity there; a model that does
// not resonate gives a flat gain.
QVector<Complex> modelResponse(const QVector<double> &frequencies,
                               const Response::DriverModel &driver, double sensitivityDb)
{
    const double gain = std::pow(10.0, sensitivityDb / 20.0);
    QVector<Complex> h;
    h.reserve(frequencies.size());
    // Qts is Qes and Qms combined like parallel resistors; it is computed only for a resonating
    // model, which keeps the division from happening otherwise.
    const double qts = driver.resonates() ? driver.qes * driver.qms / (driver.qes + driver.qms)
                                          : 0.0;
    for (double f : frequencies) {
        if (!driver.resonates()) {
            h.append(gain);
            continue;
        }
        const Complex s(0.0, f / driver.fs);
        h.append(gain * s * s / (s * s + s / qts + 1.0));
    }
    return h;
}

DriverCurves boxDriver(const QVector<double> &frequencies, const BoxModel::Inputs &box)
{
    // The model is fed √(P Re / drivers) volts.
    BoxModel::Inputs fed = box;
    // Power = V²·drivers/Re, so the model's √(P·Re/drivers) equals the reference voltage; one
    // 8-ohm driver gives about 1.0 W.
    fed.power = referenceVoltage * referenceVoltage * double(box.box.drivers) / box.driver.re;
    const BoxModel::Response r = BoxModel::simulate(fed, frequencies);
    DriverCurves curves;
    curves.response.reserve(r.pressure.size());
    // Each pressure is divided by BoxModel::referencePressure, so the response is a ratio rather
    // than a pressure.
    for (const Complex &p : r.pressure)
        curves.response.append(p / BoxModel::referencePressure);
    curves.impedance = r.impedanceComplex;
    return curves;
}

WayResult computeWay(const QVector<double> &frequencies, const Way &way)
{
    WayResult r;
    const qsizetype n = frequencies.size();
    r.electrical.reserve(n);
    r.pressure.reserve(n);
    r.input.reserve(n);
    r.crossoverHz = way.crossoverHz;
    WayNetwork net = wayNetwork(way);
    // With op-amps in the section, the input impedance is taken from the load network; otherwise
    // from the whole network.
    const bool active = way.section && !way.section->opAmps.isEmpty();
    const double sign = way.inverted ? -1.0 : 1.0;
    // Offset in millimetres becomes a delay in seconds; below it turns into a phase of -2πf·delay,
    // linear in frequency.
    const double delay = way.offsetMm / 1000.0 / speedOfSound;
    for (qsizetype i = 0; i < n; ++i) {
        const double f = frequencies[i];
        // Curves shorter than the frequency list read as NaN beyond their end.
        const Complex z = i < way.impedance.size() ? way.impedance[i] : notANumber;
        const Complex p = i < way.response.size() ? way.response[i] : notANumber;
        // Without a usable impedance the network cannot be solved, so all three outputs are NaN at
        // this point.
        if (!finite(z)) {
            r.electrical.append(notANumber);
            r.pressure.append(notANumber);
            r.input.append(notANumber);
            continue;
        }
        net.set(z);
        const Complex h = Circuit::transfer(net.full, f);
        r.electrical.append(h);
        r.input.append(Circuit::inputImpedance(active ? net.load : net.full, f));
        // A missing response spoils only the pressure; the electrical transfer and the input
        // impedance are still kept.
        r.pressure.append(finite(p) ? sign * h * p * std::polar(1.0, -2.0 * pi * f * delay)
                                    : notANumber);
    }
    return r;
}

// Both ways' results have one entry per frequency, which the loop below relies on when it indexes
// them.
Result compute(const QVector<double> &frequencies, const Way &bass, const Way &treble)
{
    Result r;
    r.frequencies = frequencies;
    r.bass = computeWay(frequencies, bass);
    r.treble = computeWay(frequencies, treble);
    const qsizetype n = frequencies.size();
    r.sum.reserve(n);
    r.impedance.reserve(n);
    for (qsizetype i = 0; i < n; ++i) {
        // Pressures are added as complex values, so phase decides whether the ways reinforce or
        // cancel each other.
        r.sum.append(r.bass.pressure[i] + r.treble.pressure[i]);
        const Complex zb = r.bass.input[i];
        const Complex zt = r.treble.input[i];
        // The two ways' input impedances in parallel: 8 and 8 ohms give 4 ohms.
        r.impedance.append(finite(zb) && finite(zt) ? zb * zt / (zb + zt) : notANumber);
    }
    return r;
}

double decibels(Complex value)
{
    return Response::decibels(value);
}

// Finds where the level crosses 3 dB below its highest finite value. Returns 0 when no level is
// finite or no crossing is found.
double cutoff(const QVector<double> &frequencies, const QVector<Complex> &pressure, bool upper)
{
    const qsizetype n = std::min(frequencies.size(), pressure.size());
    QVector<double> level(n);
    double highest = -std::numeric_limits<double>::infinity();
    for (qsizetype i = 0; i < n; ++i) {
        level[i] = decibels(pressure[i]);
        if (std::isfinite(level[i]))
            highest = std::max(highest, level[i]);
    }
    if (!std::isfinite(highest))
        return 0.0;
    const double target = highest - 3.0;
    double found = 0.0;
    // A lower cutoff is the first rising crossing; an upper cutoff keeps being overwritten, so the
    // last falling crossing wins.
    for (qsizetype i = 0; i + 1 < n; ++i) {
        const double a = level[i] - target;
        const double b = level[i + 1] - target;
        if (!std::isfinite(a) || !std::isfinite(b))
            continue;
        const bool falls = a >= 0.0 && b < 0.0;
        const bool rises = a < 0.0 && b >= 0.0;
        if ((upper && !falls) || (!upper && !rises))
            continue;
        // Interpolated linearly in level against log-frequency: 1 dB above the target at 1000 Hz
        // and 1 dB below it at 2000 Hz gives w = 0.5, about 1414 Hz.
        const double w = a / (a - b);
        found = frequencies[i] * std::pow(frequencies[i + 1] / frequencies[i], w);
        if (!upper)
            return found;
    }
    return found;
}

Flatness flatness(const QVector<double> &frequencies, const QVector<Complex> &sum)
{
    QVector<double> levels;
    const qsizetype n = std::min(frequencies.size(), sum.size());
    for (qsizetype i = 0; i < n; ++i) {
        const double l = decibels(sum[i]);
        // Only finite levels between 200 Hz and 10 kHz count.
        if (frequencies[i] >= 200.0 && frequencies[i] <= 10000.0 && std::isfinite(l))
            levels.append(l);
    }
    Flatness result;
    if (levels.isEmpty())
        return result;
    double total = 0.0;
    for (double l : levels)
        total += l;
    result.mean = total / double(levels.size());
    result.deviation = 0.0;
    // The deviation is the largest absolute departure from the mean, not an average one.
    for (double l : levels)
        result.deviation = std::max(result.deviation, std::abs(l - result.mean));
    // What is left of a flat sum is the round-off of the mean.
    constexpr double roundOff = 1e-6; // dB
    if (result.deviation < roundOff)
        result.deviation = 0.0;
    return result;
}

// A way's own crossover, else the other way's, else defaultCrossover.
double crossoverOf(const Result &result, bool bass)
{
    const double own = bass ? result.bass.crossoverHz : result.treble.crossoverHz;
    const double other = bass ? result.treble.crossoverHz : result.bass.crossoverHz;
    if (own > 0.0)
        return own;
    return other > 0.0 ? other : defaultCrossover;
}

// Bands an octave or more away from the crossover: at 2000 Hz, low-pass 250-1000 Hz and high-pass
// 4000-16000 Hz.
Band passband(double crossoverHz, bool lowPass)
{
    return lowPass ? Band{crossoverHz / 8.0, crossoverHz / 2.0}
                   : Band{crossoverHz * 2.0, crossoverHz * 8.0};
}

// Measures the mean level in the passband, then finds where the level first drops 3 dB below it,
// going from the band's geometric middle towards the crossover.
PassbandCutoff passbandCutoff(const QVector<double> &frequencies, const QVector<Complex> &pressure,
                              const Band &band, bool upper)
{
    PassbandCutoff result;
    const qsizetype n = std::min(frequencies.size(), pressure.size());
    QVector<double> level(n);
    double total = 0.0;
    int count = 0;
    for (qsizetype i = 0; i < n; ++i) {
        level[i] = decibels(pressure[i]);
        if (frequencies[i] >= band.low && frequencies[i] <= band.high && std::isfinite(level[i])) {
            total += level[i];
            ++count;
        }
    }
    if (count == 0)
        return result;
    result.mean = total / count;
    const double target = result.mean - 3.0;
    // From the band's middle outwards, towards the crossover.
    const double middle = std::sqrt(band.low * band.high);
    // The same log-frequency interpolation as in cutoff(), here from point a towards point b.
    const auto crossingBetween = [&](qsizetype a, qsizetype b) {
        const double w = (level[a] - target) / (level[a] - level[b]);
        return frequencies[a] * std::pow(frequencies[b] / frequencies[a], w);
    };
    if (upper) {
        // For a low-pass, pairs are scanned upwards, starting with the first pair whose lower
        // point lies at or above the middle.
        for (qsizetype i = 1; i < n; ++i) {
            if (frequencies[i - 1] < middle || !std::isfinite(level[i - 1])
                || !std::isfinite(level[i]))
                continue;
            if (level[i - 1] >= target && level[i] < target) {
                result.frequency = crossingBetween(i - 1, i);
                return result;
            }
        }
    } else {
        // For a high-pass, pairs are scanned downwards, starting with the last pair whose upper
        // point lies at or below the middle.
        for (qsizetype i = n - 1; i > 0; --i) {
            if (frequencies[i] > middle || !std::isfinite(level[i - 1]) || !std::isfinite(level[i]))
                continue;
            if (level[i] >= target && level[i - 1] < target) {
                result.frequency = crossingBetween(i, i - 1);
                return result;
            }
        }
    }
    return result;
}

// Looks for a dip in the sum near the crossover that reversing one way's polarity would fill, and
// returns its frequency.
std::optional<double> fillableNull(const Result &result)
{
    // Without any crossover frequency there is nowhere to look.
    if (!(result.bass.crossoverHz > 0.0) && !(result.treble.crossoverHz > 0.0))
        return std::nullopt;
    // The search window is one octave either side of fc.
    const double fc = crossoverOf(result, false);
    const QVector<double> &f = result.frequencies;
    const qsizetype n = std::min(
        {f.size(), result.bass.pressure.size(), result.treble.pressure.size()});
    // Each sum against the power sum, dB.
    const auto against = [](Complex sum, double power) {
        // |sum|² against |b|² + |t|². Equal b and t in opposite phase give minus infinity for b +
        // t and +3 dB for b - t.
        return 10.0 * std::log10(std::norm(sum) / power);
    };
    double deepest = std::numeric_limits<double>::infinity();
    qsizetype at = -1;
    double otherWorst = std::numeric_limits<double>::infinity();
    for (qsizetype i = 0; i < n; ++i) {
        if (f[i] < fc / 2.0 || f[i] > fc * 2.0)
            continue;
        const Complex b = result.bass.pressure[i];
        const Complex t = result.treble.pressure[i];
        const double power = std::norm(b) + std::norm(t);
        if (!finite(b) || !finite(t) || !(power > 0.0))
            continue;
        const double now = against(b + t, power);
        // b - t is the sum as it would be with one way inverted.
        const double other = against(b - t, power);
        if (now < deepest) {
            deepest = now;
            at = i;
        }
        otherWorst = std::min(otherWorst, other);
    }
    // A hint needs a dip deeper than nullDepth that the inverted sum never repeats below
    // -fillDepth.
    if (at < 0 || !(deepest < -nullDepth) || !(otherWorst >= -fillDepth))
        return std::nullopt;
    // Where the two ways' levels cross beside the deepest point.
    const auto difference = [&](qsizetype i) {
        return decibels(result.bass.pressure[i]) - decibels(result.treble.pressure[i]);
    };
    // Checks the neighbouring pairs around the deepest point; the first pair where the
    // bass-minus-treble level changes sign gives an interpolated crossing.
    for (qsizetype i = std::max<qsizetype>(at - 1, 1); i <= std::min(at + 1, n - 1); ++i) {
        const double a = difference(i - 1);
        const double b = difference(i);
        if (std::isfinite(a) && std::isfinite(b) && (a >= 0.0) != (b >= 0.0)) {
            const double w = a / (a - b);
            return f[i - 1] * std::pow(f[i] / f[i - 1], w);
        }
    }
    // When the levels do not cross nearby, the deepest sampled frequency is used.
    return f[at];
}

QString polarityHint(const Result &result, bool trebleInverted, const QLocale &locale)
{
    const std::optional<double> null = fillableNull(result);
    if (!null)
        return QString();
    // Where about: three significant digits, as a crossover frequency is
    // typed (the null of a section whose values are rounded lies a few
    // hertz off).
    const double step = std::pow(10.0,
                                 std::floor(std::log10(*null)) - (NumberText::readingDigits - 1));
    return QStringLiteral("Summassa kuoppa %1 Hz:ssä: kokeile %2 napaisuutta diskantille")
        .arg(NumberText::reading(std::round(*null / step) * step, hertzPattern, locale),
             trebleInverted ? QStringLiteral("normaalia") : QStringLiteral("käännettyä"));
}

QStringList limitLines(const Result &result, const QLocale &locale)
{
    QStringList lines;
    // The bass edge is searched as an upper cutoff in its low-pass band, and the treble edge as a
    // lower cutoff in its high-pass band.
    const auto cutoffLine = [&](const QString &name, const QVector<Complex> &p, bool bass) {
        const PassbandCutoff edge = passbandCutoff(result.frequencies, p,
                                                   passband(crossoverOf(result, bass), bass), bass);
        lines.append(name + QStringLiteral(" -3 dB keskitasosta: ")
                     + (edge.frequency > 0.0
                            ? NumberText::reading(edge.frequency, hertzPattern, locale)
                                  + QStringLiteral(" Hz")
                            : QStringLiteral("ei alueella")));
    };
    cutoffLine(QStringLiteral("Basso"), result.bass.pressure, true);
    cutoffLine(QStringLiteral("Diskantti"), result.treble.pressure, false);
    const Flatness flat = flatness(result.frequencies, result.sum);
    if (std::isfinite(flat.mean)) {
        lines.append(QStringLiteral("Summa 200 Hz - 10 kHz: %1 dB ±%2 dB")
                         .arg(NumberText::reading(flat.mean, levelPattern, locale),
                              NumberText::reading(flat.deviation, levelPattern, locale)));
    } else {
        lines.append(QStringLiteral("Summa 200 Hz - 10 kHz: ei arvoja"));
    }
    double lowest = std::numeric_limits<double>::infinity();
    double at = 0.0;
    // The strict comparison keeps the first frequency when several share the lowest magnitude.
    for (qsizetype i = 0; i < result.impedance.size() && i < result.frequencies.size(); ++i) {
        const double z = std::abs(result.impedance[i]);
        if (std::isfinite(z) && z < lowest) {
            lowest = z;
            at = result.frequencies[i];
        }
    }
    if (std::isfinite(lowest)) {
        lines.append(QStringLiteral("Pienin impedanssi: %1 ohm (%2 Hz)")
                         .arg(NumberText::reading(lowest, ohmPattern, locale),
                              NumberText::reading(at, hertzPattern, locale)));
    } else {
        lines.append(QStringLiteral("Pienin impedanssi: -"));
    }
    return lines;
}

QStringList valueLines(const Result &result, const QLocale &locale)
{
    const auto level = [&](const QVector<Complex> &v) {
        // Only the first point of each curve is read; an empty curve shows "-".
        return numberOr(v.isEmpty() ? nan : decibels(v.first()), levelPattern, locale);
    };
    const double z = result.impedance.isEmpty() ? nan : std::abs(result.impedance.first());
    return {QStringLiteral("Basso: %1 dB").arg(level(result.bass.pressure)),
            QStringLiteral("Diskantti: %1 dB").arg(level(result.treble.pressure)),
            QStringLiteral("Summa: %1 dB").arg(level(result.sum)),
            QStringLiteral("Impedanssi: %1 ohm").arg(numberOr(z, ohmPattern, locale))};
}

} // namespace SystemResponse

namespace SystemResponse {

namespace {

const QString resistorPattern = QStringLiteral("0.00");

// A typed value: empty gives `empty`; otherwise a finite number at least
// `lowest`.
std::optional<double> typed(const QString &text, double empty, double lowest, const QLocale &locale)
{
    // Blank or whitespace text gives `empty`; other text must parse, be at least `lowest` and fit
    // NumberText::upToTwoPlaces.
    if (text.trimmed().isEmpty())
        return empty;
    const std::optional<double> v = NumberText::parse(text, locale);
    if (!v || *v < lowest || !NumberText::fits(*v, NumberText::upToTwoPlaces, locale))
        return std::nullopt;
    return v;
}

} // namespace

PreparedWay prepareWay(const WayInput &input, const QVector<double> &frequencies,
                       const QLocale &locale)
{
    // Checks run in order and the first failure returns with only `problem` set, before any curve
    // is built.
    PreparedWay p;
    const WayTexts &t = input.texts;
    const std::optional<double> attenuation = typed(t.attenuation, 0.0, 0.0, locale);
    if (!attenuation) {
        p.problem = QStringLiteral("Vaimennus ei kelpaa: anna desibelit, 0 tai enemmän.");
        return p;
    }
    const std::optional<double> offset = typed(t.offset, 0.0, -std::numeric_limits<double>::max(),
                                               locale);
    if (!offset) {
        p.problem = QStringLiteral("Siirto ei kelpaa: anna millimetrit.");
        return p;
    }
    // A model is needed only when a file is missing; a box simulation, when chosen, supplies
    // whichever curve is missing.
    const bool needsModel = !input.response || !input.impedance;
    const bool fromBox = needsModel && t.fromBox;
    std::optional<Response::DriverModel> model;
    std::optional<double> sensitivity;
    std::optional<DriverCurves> boxed;
    if (fromBox) {
        if (!input.box || !BoxModel::isValid(*input.box)) {
            p.problem = QStringLiteral("Ei kotelon mallia: laske kotelo ikkunassa "
                                       "Kotelon simulointi (Näytä-valikko).");
            return p;
        }
        boxed = boxDriver(frequencies, *input.box);
    } else if (needsModel) {
        model = Response::driverModel({t.re, t.fs, t.qes, t.qms, t.re, t.le}, locale);
        if (!model) {
            p.problem = QStringLiteral("Ei tiedostoja eikä mallia: anna taajuusvaste- ja "
                                       "impedanssitiedosto tai kaiuttimen Re, fs, Qes ja Qms.");
            return p;
        }
    }
    // Sensitivity is needed only when the response comes from the driver model.
    if (!input.response && !boxed) {
        sensitivity = NumberText::parse(t.sensitivity, locale);
        if (!sensitivity || !NumberText::fits(*sensitivity, NumberText::upToTwoPlaces, locale)) {
            p.problem = QStringLiteral("Herkkyys puuttuu: anna kaiuttimen taso (dB, 2.83 V / 1 m) "
                                       "tai taajuusvastetiedosto.");
            return p;
        }
    }

    Way &way = p.way;
    // Cleared to one false per frequency; each file sampled below ORs its marks in.
    p.extended.fill(false, frequencies.size());
    if (input.crossover) {
        way.section = Response::filterNetwork(*input.crossover, input.crossover->selection.side,
                                              locale);
    }
    // The crossover frequency is kept only with a section, and only when its text parses to a
    // positive finite number.
    if (!way.section)
        p.notes.append(QStringLiteral("Ei jakosuodinta: suodattamaton."));
    else if (const std::optional<double> hertz = NumberText::parse(input.crossover->frequency,
                                                                   locale);
             hertz && *hertz > 0.0 && std::isfinite(*hertz))
        way.crossoverHz = *hertz;
    // A file's curve at the frequencies, marking where it was continued.
    const auto sampled = [&](const Measurement::Data &data) {
        const Measurement::Sampled s = Measurement::sample(data, frequencies, input.continueFlat);
        for (qsizetype i = 0; i < s.extended.size(); ++i)
            p.extended[i] = p.extended[i] || s.extended[i];
        return s.values;
    };
    QStringList modelled;
    if (input.response) {
        way.response = sampled(*input.response);
        p.phaseRebuilt = input.response->phaseRebuilt;
    } else {
        way.response = boxed ? boxed->response : modelResponse(frequencies, *model, *sensitivity);
        if (boxed)
            p.responseBox = input.box->box.type;
        modelled.append(QStringLiteral("Vaste"));
    }
    if (input.impedance) {
        way.impedance = sampled(*input.impedance);
    } else {
        way.impedance = boxed ? boxed->impedance : modelImpedance(frequencies, *model);
        // The capital goes on whichever name comes first, so the note reads "Vaste ja impedanssi
        // ..." or "Impedanssi ...".
        modelled.append(modelled.isEmpty() ? QStringLiteral("Impedanssi")
                                           : QStringLiteral("impedanssi"));
    }
    if (!modelled.isEmpty()) {
        p.notes.append(modelled.join(QStringLiteral(" ja "))
                       + (boxed ? QStringLiteral(" kotelon simuloinnin mallista.")
                                : QStringLiteral(" mallista.")));
    }

    // The pad's impedance is chosen in order: a passive crossover's second value, the model's Re,
    // the box driver's Re divided by the number of drivers, then the lowest magnitude in the
    // impedance file.
    double nominal = 0.0;
    if (input.crossover && input.crossover->selection.method == Pictures::Method::Passive) {
        const std::optional<double> ohms = NumberText::parse(input.crossover->second, locale);
        nominal = ohms && std::isfinite(*ohms) ? *ohms : 0.0;
    }
    if (!(nominal > 0.0) && model)
        nominal = model->re;
    if (!(nominal > 0.0) && boxed)
        nominal = input.box->driver.re / double(input.box->box.drivers);
    if (!(nominal > 0.0) && input.impedance) {
        // An impedance file with no magnitudes leaves infinity, which lPad refuses.
        nominal = std::numeric_limits<double>::infinity();
        for (double m : input.impedance->magnitudes)
            nominal = std::min(nominal, m);
    }
    // With zero attenuation the way keeps its default pad and no pad text is set.
    if (*attenuation > 0.0) {
        const std::optional<LPad> pad = lPad(*attenuation, nominal);
        if (!pad) {
            p.problem = QStringLiteral("L-vaimennin: ei impedanssia, jolle se mitoitetaan.");
            return p;
        }
        way.pad = *pad;
        p.padText = QStringLiteral("L-vaimennin %1 ohmille:\nsarjaan %2, rinnalle %3 ohm")
                        .arg(NumberText::reading(nominal, resistorPattern, locale),
                             NumberText::reading(pad->series, resistorPattern, locale),
                             NumberText::reading(pad->parallel, resistorPattern, locale));
    }
    way.inverted = t.inverted;
    way.offsetMm = *offset;
    // Compensation applies only when asked for; when none was calculated, a note says so.
    if (t.compensated) {
        way.series = input.series;
        way.equalisation = input.equalisation;
        if (!input.series && !input.equalisation)
            p.notes.append(QStringLiteral("Ei laskettua korjauspiiriä."));
    }
    return p;
}

QString legendName(const QString &way, const PreparedWay &prepared)
{
    // A rebuilt phase takes precedence over the box label in the legend.
    if (prepared.phaseRebuilt)
        return way + QStringLiteral(" (min. vaihe)");
    if (!prepared.responseBox)
        return way;
    switch (*prepared.responseBox) {
    case BoxModel::BoxType::Closed: return way + QStringLiteral(" (suljettu kotelo)");
    case BoxModel::BoxType::Vented: return way + QStringLiteral(" (refleksikotelo)");
    case BoxModel::BoxType::Bandpass: return way + QStringLiteral(" (kaistanpäästökotelo)");
    }
    return way;
}

} // namespace SystemResponse
