// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Steady-state AC analysis of a Network by modified nodal analysis: complex
// admittances for the components, the ideal source and the ideal op-amps as
// extra unknowns, Gaussian elimination with partial pivoting.
//
// A resistor or inductor of zero impedance is a short, a capacitor of zero
// farads an open circuit.

#include "circuit/network.h"

#include <complex>
#include <vector>

namespace Circuit {

// V(output) / V(input) at the frequency; NaN when the network has no
// unique solution.
std::complex<double> transfer(const Network &network, double hertz);

// The impedance the ideal source sees at the input; NaN when the network has
// no unique solution, infinite when no current flows.
std::complex<double> inputImpedance(const Network &network, double hertz);

// The voltage of every node, node 0 (ground, 0 V) included, with the ideal
// source's 1 V at the input; empty when the network has no unique solution.
std::vector<std::complex<double>> voltages(const Network &network, double hertz);

} // namespace Circuit
