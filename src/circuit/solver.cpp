// SPDX-License-Identifier: GPL-3.0-or-later
#include "circuit/solver.h"

#include "common/pi.h"

#include <cmath>
#include <limits>
#include <vector>

namespace Circuit {

namespace {

using Complex = std::complex<double>;

using Kovra::pi;

// Returned by transfer() and inputImpedance() when solve() fails, so Decibels::of() turns the
// result into NaN.
const Complex notANumber(std::numeric_limits<double>::quiet_NaN(),
                         std::numeric_limits<double>::quiet_NaN());

// The impedance of a component at angular frequency w; infinite for an open
// circuit.
Complex impedance(const Component &c, double w)
{
    // A resistor's value is its impedance and an inductor gives jωL, so at 0 Hz an inductor is
    // exactly 0, which solve() treats as a short.
    switch (c.kind) {
    case Kind::Resistor: return c.value;
    case Kind::Inductor: return Complex(0.0, w * c.value);
    case Kind::Reactance: return Complex(0.0, c.value);
    case Kind::Capacitor: break;
    }
    // A capacitor gives -j/(ωC): 1 µF at 1 kHz makes ωC about 0.00628 and the impedance about
    // -j159 Ω; zero farads or zero hertz gives infinity, an open circuit that solve() leaves out.
    const double b = w * c.value;
    if (b == 0.0)
        return Complex(std::numeric_limits<double>::infinity(), 0.0);
    return Complex(0.0, -1.0 / b);
}

struct Solution {
    std::vector<Complex> voltages; // by node, node 0 included
    Complex sourceCurrent;         // from the source into the input
};

// Solves A·x = b in place by Gaussian elimination with partial pivoting,
// each row first scaled to its largest entry. False when singular.
bool solveLinear(std::vector<std::vector<Complex>> &a, std::vector<Complex> &b)
{
    // Scaling each row to its largest magnitude makes the later pivot threshold relative; an
    // all-zero row or an infinite entry ends the attempt at once.
    const size_t n = b.size();
    for (size_t r = 0; r < n; ++r) {
        double largest = 0.0;
        for (const Complex &v : a[r])
            largest = std::max(largest, std::abs(v));
        if (largest == 0.0 || !std::isfinite(largest))
            return false;
        for (Complex &v : a[r])
            v /= largest;
        b[r] /= largest;
    }
    for (size_t col = 0; col < n; ++col) {
        size_t pivot = col;
        for (size_t r = col + 1; r < n; ++r) {
            if (std::abs(a[r][col]) > std::abs(a[pivot][col]))
                pivot = r;
        }
        // After scaling, a pivot not above 1e-12 counts as singular; the negated test also rejects
        // NaN.
        if (!(std::abs(a[pivot][col]) > 1e-12))
            return false;
        std::swap(a[pivot], a[col]);
        std::swap(b[pivot], b[col]);
        for (size_t r = col + 1; r < n; ++r) {
            const Complex factor = a[r][col] / a[col][col];
            if (factor == Complex(0.0))
                continue;
            for (size_t k = col; k < n; ++k)
                a[r][k] -= factor * a[col][k];
            b[r] -= factor * b[col];
        }
    }
    // Back substitution writes each unknown into b from the last row up, so b ends up holding the
    // solution.
    for (size_t i = n; i-- > 0;) {
        Complex sum = b[i];
        for (size_t k = i + 1; k < n; ++k)
            sum -= a[i][k] * b[k];
        b[i] = sum / a[i][i];
    }
    return true;
}

// Unknowns: the voltages of nodes 1 … nodeCount-1, the source current, one
// output current per op-amp, and one current per component of zero
// impedance (a short, which has no admittance).
bool solve(const Network &net, double hertz, Solution &out)
{
    // Ground gets no unknown; the input must be a non-ground node because the source row pins it
    // to 1 V, while the output may be ground.
    const int nodes = net.nodeCount - 1;
    if (nodes < 1 || net.input <= 0 || net.input >= net.nodeCount || net.output < 0
        || net.output >= net.nodeCount)
        return false;
    const double w = 2.0 * pi * hertz;

    // Zero impedance has no admittance, so each such component gets a current unknown of its own
    // instead.
    QVector<int> shorts;
    for (int i = 0; i < net.components.size(); ++i) {
        if (impedance(net.components.at(i), w) == Complex(0.0))
            shorts.append(i);
    }
    // With nodeCount 5, 2 op-amps and 1 short: rows 0–3 are node voltages, 4 the source current,
    // 5–6 op-amp outputs, 7 the short, size 8.
    const int sourceIndex = nodes;
    const int firstOpAmp = sourceIndex + 1;
    const int firstShort = firstOpAmp + int(net.opAmps.size());
    const int size = firstShort + int(shorts.size());

    std::vector<std::vector<Complex>> a(size, std::vector<Complex>(size, 0.0));
    std::vector<Complex> b(size, 0.0);
    auto valid = [&](int node) { return node >= 0 && node < net.nodeCount; };
    auto row = [](int node) { return node - 1; }; // node 0 has no row

    for (int i = 0; i < net.components.size(); ++i) {
        const Component &c = net.components.at(i);
        if (!valid(c.a) || !valid(c.b))
            return false;
        // A finite non-zero impedance stamps +y on both ends' diagonals and -y between them: 1 kΩ
        // from node 1 to node 2 adds 0.001 at [0][0] and [1][1] and -0.001 at [0][1] and [1][0].
        const Complex z = impedance(c, w);
        if (z == Complex(0.0) || std::isinf(z.real()) || std::isinf(z.imag()))
            continue;
        const Complex y = 1.0 / z;
        if (c.a > 0)
            a[row(c.a)][row(c.a)] += y;
        if (c.b > 0)
            a[row(c.b)][row(c.b)] += y;
        if (c.a > 0 && c.b > 0) {
            a[row(c.a)][row(c.b)] -= y;
            a[row(c.b)][row(c.a)] -= y;
        }
    }
    // The source drives the input to 1 V against ground.
    a[row(net.input)][sourceIndex] -= 1.0;
    // This row is the equation V(input) = 1, so every voltage comes out per volt of source.
    a[sourceIndex][row(net.input)] = 1.0;
    b[sourceIndex] = 1.0;
    // An op-amp's output current enters its output node's balance, and its row states V(plus) −
    // V(minus) = 0; a follower has minus equal to output, so V(output) = V(plus).
    for (int k = 0; k < net.opAmps.size(); ++k) {
        const OpAmp &op = net.opAmps.at(k);
        if (!valid(op.plus) || !valid(op.minus) || op.output <= 0 || op.output >= net.nodeCount)
            return false;
        const int unknown = firstOpAmp + k;
        a[row(op.output)][unknown] -= 1.0;
        if (op.plus > 0)
            a[unknown][row(op.plus)] += 1.0;
        if (op.minus > 0)
            a[unknown][row(op.minus)] -= 1.0;
    }
    // A short adds +1 at a's balance and −1 at b's for its current, and a row V(a) − V(b) = 0.
    for (int k = 0; k < shorts.size(); ++k) {
        const Component &c = net.components.at(shorts.at(k));
        const int unknown = firstShort + k;
        if (c.a > 0) {
            a[row(c.a)][unknown] += 1.0;
            a[unknown][row(c.a)] += 1.0;
        }
        if (c.b > 0) {
            a[row(c.b)][unknown] -= 1.0;
            a[unknown][row(c.b)] -= 1.0;
        }
    }

    if (!solveLinear(a, b))
        return false;
    out.voltages.assign(net.nodeCount, 0.0);
    for (int n = 1; n < net.nodeCount; ++n)
        out.voltages[n] = b[row(n)];
    out.sourceCurrent = b[sourceIndex];
    return true;
}

} // namespace

std::complex<double> transfer(const Network &network, double hertz)
{
    Solution s;
    if (!solve(network, hertz, s))
        return notANumber;
    // V(input) is 1 by the source row, so this equals V(output).
    return s.voltages[network.output] / s.voltages[network.input];
}

std::complex<double> inputImpedance(const Network &network, double hertz)
{
    Solution s;
    if (!solve(network, hertz, s))
        return notANumber;
    // With V(input) at 1 V the impedance is 1/I.
    if (s.sourceCurrent == Complex(0.0))
        return Complex(std::numeric_limits<double>::infinity(), 0.0);
    return 1.0 / s.sourceCurrent;
}

std::vector<std::complex<double>> voltages(const Network &network, double hertz)
{
    Solution s;
    if (!solve(network, hertz, s))
        return {};
    return s.voltages;
}

} // namespace Circuit
