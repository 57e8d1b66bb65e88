// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The front panel of the box as a baffle: the on-axis response of a source on
// the panel at the listening distance, relative to the same source in an
// infinite baffle (half space).
//
// The box is a rectangular solid; its front face is the panel and the side
// faces meet it at right angles, so each of the four front edges is a rigid
// wedge whose open side is 270° (wedge index ν = π/θw = 2/3). The sound is
// the direct sound (with its image in the panel, twice the free field) plus
// the sound diffracted by the edges, in the edge-diffraction model of Biot,
// Tolstoy and Medwin written as a line integral along each finite edge
// (Svensson, Fred and Vanderkooy 1999), in the frequency domain:
//
//   first order   D1 = -(ν/4π) ∫ β e^{-jk(m+l)} / (m l) dz
//   second order  D2 = ½ (ν/4π)² ∫∫ β1 β2 e^{-jk(m+d+l)} / (m d l) dz1 dz2
//
// m from the source to the edge point, l from the (last) edge point to the
// listener, d between the points of the two edges; β is the sum of the four
// terms sin(νφ) / (cosh(νη) − cos(νφ)), φ = π ± θS ± θR. The second order
// runs from one front edge to another over the front face they share; ½ is
// the factor of a path along a face. The paths over the side faces to the
// back edges are left out.
//
// Relative to half space: H = 1 + (D1 + D2) / (2 e^{-jkr} / r). Without
// edges (an infinite panel) H is exactly 1.
//
// Rounded edges: each edge term is multiplied by 1 / (1 + jkρ) for an edge
// radius ρ, as though the rounding smeared the edge's impulse over ρ/c.
// A piston source: each edge term is multiplied by the piston's far-field
// directivity along the panel (90° off its axis), 2 J1(ka) / (ka).

#include <QVector>

#include <array>
#include <complex>

namespace BaffleModel {

struct Panel {
    double width = 0.0;      // m, the front face's horizontal side
    double height = 0.0;     // m, the front face's vertical side
    double depth = 0.0;      // m, from the front face to the back
    double edgeRadius = 0.0; // m, rounding of the front edges; 0 for sharp
};

// A source on the front face, its centre measured from the panel's left and
// top edges.
struct Source {
    double x = 0.0;            // m from the left edge
    double y = 0.0;            // m from the top edge
    double pistonRadius = 0.0; // m; 0 for a point source
};

enum class Order {
    First,  // the direct sound and each edge once
    Second, // and the paths from one front edge to another over the front face
};

struct Options {
    Order order = Order::Second;
    // Multiplies the number of points of the edge integrals (1 is the
    // default resolution; 2 doubles it).
    double resolution = 1.0;
};

// The front edges, in the order of EdgeTerms::firstOrder.
enum class Edge { Left, Right, Top, Bottom };

// The parts of the response at one frequency, each relative to the direct
// sound in half space (so H = 1 + Σ firstOrder + secondOrder).
struct EdgeTerms {
    std::array<std::complex<double>, 4> firstOrder; // by Edge
    std::complex<double> secondOrder;               // every pair of edges together
};

struct Response {
    QVector<double> frequencies;            // Hz
    QVector<std::complex<double>> transfer; // H, relative to half space
    QVector<double> level;                  // dB relative to half space
    QVector<double> phase;                  // degrees, of H (after the flight time)
};

// True when the panel has positive, finite sides and depth, the edge radius
// is at least 0 and at most half the shorter side, the piston radius is at
// least 0, the source (with its piston) lies on the panel and the listening
// distance is above zero.
bool isValid(const Panel &panel, const Source &source, double distance);

// The listener is on the source's axis: the normal of the front face through
// the source's centre, `distance` metres in front of the source.

// The edge terms at one frequency (Hz, above zero). The inputs must be valid.
EdgeTerms edgeTerms(const Panel &panel, const Source &source, double distance, double frequency,
                    const Options &options = {});

// The response at each frequency (Hz, above zero). The inputs must be valid.
Response response(const Panel &panel, const Source &source, double distance,
                  const QVector<double> &frequencies, const Options &options = {});

} // namespace BaffleModel
