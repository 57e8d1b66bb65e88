// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulation/boxmodel.h"

#include "common/pi.h"

#include <cmath>
#include <limits>

namespace BoxModel {

namespace {

using Complex = std::complex<double>;

using Kovra::pi;
constexpr double rmsToPeak = 1.4142135623730951; // √2
const double noValue = std::numeric_limits<double>::quiet_NaN();

bool positive(double v)
{
    return std::isfinite(v) && v > 0.0;
}

bool zeroOrPositive(double v)
{
    return std::isfinite(v) && v >= 0.0;
}

// The circuit's elements, worked out once for a set of inputs. Acoustic
// quantities are the mechanical ones divided by Sd² (impedances) or
// multiplied by it (compliances): Cas = Cms·Sd², Mas = Mms/Sd², and the
// force factor appears as Bl/Sd.
struct Circuit {
    explicit Circuit(const Inputs &in)
        : type(in.box.type)
        , drivers(in.box.drivers)
    {
        const Driver &d = in.driver;
        const double ws = 2.0 * pi * d.fs;
        const double rc2 = airDensity * soundSpeed * soundSpeed;
        cas = d.vas / rc2;                                // Cms·Sd² = Vas/(ρc²)
        mas = 1.0 / (ws * ws * cas);                      // Mms/Sd²
        ras = ws * mas / d.qms;                           // Rms/Sd²
        forceFactor = std::sqrt(ws * mas * d.re / d.qes); // Bl/Sd
        re = d.re;
        le = d.le;
        sd = d.sd;
        drive = std::sqrt(in.power * d.re / drivers);
        highPass = in.highPass;

        const Box &b = in.box;
        switch (type) {
        case BoxType::Closed: cab = b.vb / rc2; break;
        case BoxType::Vented:
        case BoxType::Bandpass: {
            // The vented chamber: the box itself, or the bandpass's front.
            const double volume = type == BoxType::Vented ? b.vb : b.vf;
            const double wb = 2.0 * pi * b.fb;
            cab = volume / rc2;
            map = 1.0 / (wb * wb * cab);
            ral = b.ql / (wb * cab);
            if (type == BoxType::Bandpass)
                rear = b.vb / rc2;
            break;
        }
        }
        portArea = b.ports * pi * b.portDiameter * b.portDiameter / 4.0;
    }

    // Volume velocities at angular frequency w: of one cone, of the ports
    // and of everything the box lets out (cone, ports and leak as they
    // radiate), and the input impedance of one driver.
    struct State {
        Complex cone;
        Complex port;
        Complex radiated;
        Complex impedance;
    };

    State solve(double w) const
    {
        const Complex s(0.0, w);
        const Complex voltage = drive * highPassTransfer(highPass, w / (2.0 * pi));
        const Complex ze = re + s * le;
        const Complex driver = ras + s * mas + 1.0 / (s * cas);
        // The box's acoustic impedance and, for the vented chamber, its
        // pressure per volume velocity that the cones push into it.
        Complex box;
        Complex vented;
        switch (type) {
        case BoxType::Closed: box = 1.0 / (s * cab); break;
        case BoxType::Vented:
            vented = 1.0 / (s * cab + 1.0 / ral + 1.0 / (s * map));
            box = vented;
            break;
        case BoxType::Bandpass:
            vented = 1.0 / (s * cab + 1.0 / ral + 1.0 / (s * map));
            box = 1.0 / (s * rear) + vented;
            break;
        }
        // Each cone carries the pressure of every cone's flow into the box.
        const Complex mechanical = driver + double(drivers) * box;
        const double b2 = forceFactor * forceFactor;

        State state;
        state.cone = forceFactor * voltage / (ze * mechanical + b2);
        state.impedance = ze + b2 / mechanical;
        const Complex into = double(drivers) * state.cone; // the cones' flow
        switch (type) {
        case BoxType::Closed: state.radiated = into; break;
        case BoxType::Vented: {
            // The cones moving out lower the box's pressure; the ports and
            // the leak let air in.
            const Complex pressure = -into * vented;
            state.port = pressure / (s * map);
            state.radiated = into + state.port + pressure / ral;
            break;
        }
        case BoxType::Bandpass: {
            // The cones moving out raise the front chamber's pressure; only
            // its ports and leak reach the room.
            const Complex pressure = into * vented;
            state.port = pressure / (s * map);
            state.radiated = state.port + pressure / ral;
            break;
        }
        }
        return state;
    }

    // Sound pressure at 1 m in half space from a radiated volume velocity.
    static Complex pressure(double w, Complex radiated)
    {
        return Complex(0.0, w) * airDensity * radiated / (2.0 * pi);
    }

    BoxType type;
    int drivers;
    HighPass highPass;
    double cas = 0, mas = 0, ras = 0, forceFactor = 0, re = 0, le = 0, sd = 0, drive = 0;
    double cab = 0, map = 0, ral = 0, rear = 0, portArea = 0;
};

double decibels(Complex pressure)
{
    return 20.0 * std::log10(std::abs(pressure) / referencePressure);
}

// −dφ/dω of the pressure, from its phase a hair above and below: the ratio
// of the two values gives the phase step without wrapping.
double groupDelay(const Circuit &circuit, double w)
{
    constexpr double step = 1e-4;
    const double above = w * (1.0 + step);
    const double below = w * (1.0 - step);
    const Complex upper = Circuit::pressure(above, circuit.solve(above).radiated);
    const Complex lower = Circuit::pressure(below, circuit.solve(below).radiated);
    return -std::arg(upper / lower) / (above - below);
}

Point evaluate(const Circuit &circuit, const Inputs &inputs, double frequency)
{
    const double w = 2.0 * pi * frequency;
    const Circuit::State state = circuit.solve(w);
    Point p;
    p.frequency = frequency;
    p.pressure = Circuit::pressure(w, state.radiated);
    p.impedance = state.impedance / double(inputs.box.drivers);
    p.coneVelocity = state.cone;
    p.portVelocity = state.port;
    p.spl = decibels(p.pressure);
    p.excursion = circuit.sd > 0.0 ? rmsToPeak * std::abs(state.cone) / (w * circuit.sd) : noValue;
    p.portSpeed = inputs.box.type != BoxType::Closed && circuit.portArea > 0.0
                      ? rmsToPeak * std::abs(state.port) / circuit.portArea
                      : noValue;
    p.groupDelay = groupDelay(circuit, w);
    return p;
}

} // namespace

Complex highPassTransfer(const HighPass &filter, double frequency)
{
    if (!(filter.frequency > 0.0))
        return 1.0;
    // s normalised to the filter's frequency; each section s²/(s² + s/Q + 1).
    const Complex s(0.0, frequency / filter.frequency);
    const auto section = [&s](double q) { return s * s / (s * s + s / q + 1.0); };
    if (filter.order == 4)
        return section(0.5411961001461969) * section(1.3065629648763766);
    return section(0.7071067811865476);
}

bool isValid(const Inputs &in)
{
    const Driver &d = in.driver;
    const Box &b = in.box;
    if (!positive(d.vas) || !positive(d.fs) || !positive(d.qes) || !positive(d.qms)
        || !positive(d.re) || !zeroOrPositive(d.le) || !zeroOrPositive(d.sd)
        || !zeroOrPositive(d.xmax))
        return false;
    if (!positive(b.vb) || b.drivers < 1 || b.ports < 1 || !zeroOrPositive(b.portDiameter)
        || !positive(in.power))
        return false;
    if (b.type != BoxType::Closed && (!positive(b.fb) || !positive(b.ql)))
        return false;
    if (b.type == BoxType::Bandpass && !positive(b.vf))
        return false;
    const HighPass &h = in.highPass;
    if (!zeroOrPositive(h.frequency) || (h.order != 2 && h.order != 4))
        return false;
    return true;
}

Point at(const Inputs &inputs, double frequency)
{
    return evaluate(Circuit(inputs), inputs, frequency);
}

Response simulate(const Inputs &inputs, const QVector<double> &frequencies)
{
    const Circuit circuit(inputs);
    Response r;
    const qsizetype n = frequencies.size();
    r.frequencies = frequencies;
    r.spl.resize(n);
    r.excursion.resize(n);
    r.portSpeed.resize(n);
    r.impedance.resize(n);
    r.groupDelay.resize(n);
    r.pressure.resize(n);
    r.impedanceComplex.resize(n);
    for (qsizetype i = 0; i < n; ++i) {
        const Point p = evaluate(circuit, inputs, frequencies.at(i));
        r.spl[i] = p.spl;
        r.excursion[i] = p.excursion * 1e3;
        r.portSpeed[i] = p.portSpeed;
        r.impedance[i] = std::abs(p.impedance);
        r.groupDelay[i] = p.groupDelay * 1e3;
        r.pressure[i] = p.pressure;
        r.impedanceComplex[i] = p.impedance;
    }
    return r;
}

QVector<double> frequencies(int count, double lowest, double highest)
{
    QVector<double> result;
    if (count < 2)
        return {lowest};
    result.reserve(count);
    const double ratio = std::log(highest / lowest);
    for (int i = 0; i < count; ++i)
        result.append(lowest * std::exp(ratio * i / (count - 1)));
    result.last() = highest;
    return result;
}

double passbandLevel(const Inputs &inputs)
{
    const Circuit c(inputs);
    const double pressure = airDensity * inputs.box.drivers * c.forceFactor * c.drive
                            / (2.0 * pi * c.re * c.mas);
    return 20.0 * std::log10(pressure / referencePressure);
}

} // namespace BoxModel
