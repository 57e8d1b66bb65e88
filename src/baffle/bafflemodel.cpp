// SPDX-License-Identifier: GPL-3.0-or-later
#include "baffle/bafflemodel.h"

#include "common/decibels.h"
#include "common/pi.h"
#include "simulation/boxmodel.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

namespace BaffleModel {

namespace {

using Complex = std::complex<double>;

// The wedge index of a right-angle box edge: the air around it spans 270°.
constexpr double nu = 2.0 / 3.0;
// The coefficient of each edge in the line integral, ν/4π.
constexpr double edgeCoefficient = nu / (4.0 * Kovra::pi);
// The factor of a second-order path that runs along a face.
constexpr double alongFace = 0.5;

struct Vec {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

Vec operator-(const Vec &a, const Vec &b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

Vec operator+(const Vec &a, const Vec &b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

Vec operator*(double s, const Vec &a)
{
    return {s * a.x, s * a.y, s * a.z};
}

double dot(const Vec &a, const Vec &b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

double length(const Vec &a)
{
    return std::sqrt(dot(a, a));
}

// The panel lies in the plane z = 0 with the air in front at z > 0; x runs
// from the left edge to the right, y from the top edge down.
struct EdgeLine {
    Vec origin; // one end
    Vec along;  // unit vector from that end to the other
    Vec inward; // unit vector in the front face, from the edge into the panel
    double length = 0.0;
};

std::array<EdgeLine, 4> edgeLines(const Panel &panel)
{
    const double w = panel.width;
    const double h = panel.height;
    std::array<EdgeLine, 4> edges;
    edges[int(Edge::Left)] = {{0.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {1.0, 0.0, 0.0}, h};
    edges[int(Edge::Right)] = {{w, 0.0, 0.0}, {0.0, 1.0, 0.0}, {-1.0, 0.0, 0.0}, h};
    edges[int(Edge::Top)] = {{0.0, 0.0, 0.0}, {1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, w};
    edges[int(Edge::Bottom)] = {{0.0, h, 0.0}, {1.0, 0.0, 0.0}, {0.0, -1.0, 0.0}, w};
    return edges;
}

// A point seen from an edge's line: where its foot lies along the edge, how
// far it is from the line, and its angle from the front face (0 on the front
// face, growing into the air in front).
struct Foot {
    double z = 0.0;
    double r = 0.0;
    double theta = 0.0;
};

Foot footOn(const EdgeLine &edge, const Vec &point)
{
    const Vec d = point - edge.origin;
    const double z = dot(d, edge.along);
    const Vec across = d - z * edge.along;
    return {z, length(across), std::atan2(across.z, dot(across, edge.inward))};
}

// β of the edge integral for a path from a point at `from` through the edge
// point z (m from `from`, l on to `to`) to a point at `to`.
double beta(const Foot &from, const Foot &to, double z, double m, double l)
{
    const double coshEta = (m * l + (z - from.z) * (z - to.z)) / (from.r * to.r);
    const double eta = std::acosh(std::max(coshEta, 1.0));
    const double coshNuEta = std::cosh(nu * eta);
    double sum = 0.0;
    for (const double phi : {Kovra::pi + from.theta + to.theta, Kovra::pi + from.theta - to.theta,
                             Kovra::pi - from.theta + to.theta, Kovra::pi - from.theta - to.theta})
        sum += std::sin(nu * phi) / (coshNuEta - std::cos(nu * phi));
    return sum;
}

// One cell of an edge integral: its weight (amplitude times the cell's
// length or area), its path length less the direct distance, and how fast
// the path length changes along each edge over the cell, as the cell's
// phase slope times half its length.
struct Cell {
    double weight = 0.0;
    double excess = 0.0;
    double halfSpan1 = 0.0; // (∂path/∂z1) · h1 / 2
    double halfSpan2 = 0.0; // (∂path/∂z2) · h2 / 2; 0 for a first-order cell
};

// The cells of every edge integral at one resolution, relative to the direct
// sound in half space (the factor r/2 of 2 e^{-jkr}/r is in the weights).
struct Grid {
    std::array<std::vector<Cell>, 4> first;
    std::vector<Cell> second; // every ordered pair of edges
};

struct Geometry {
    std::array<EdgeLine, 4> edges;
    Vec source;
    Vec listener;
    double distance = 0.0;
    // The distance from the source to its nearest edge: the smallest radius
    // of curvature of the path lengths along an edge.
    double nearestEdge = 0.0;
    double shortestSide = 0.0;
};

Geometry geometryOf(const Panel &panel, const Source &source, double distance)
{
    Geometry g;
    g.edges = edgeLines(panel);
    g.source = {source.x, source.y, 0.0};
    g.listener = {source.x, source.y, distance};
    g.distance = distance;
    g.nearestEdge = std::min({source.x, panel.width - source.x, source.y, panel.height - source.y});
    g.shortestSide = std::min(panel.width, panel.height);
    return g;
}

// The midpoints of `count` equal cells along an edge.
std::vector<Vec> cellCentres(const EdgeLine &edge, int count)
{
    std::vector<Vec> points;
    points.reserve(std::size_t(count));
    const double h = edge.length / count;
    for (int i = 0; i < count; ++i)
        points.push_back(edge.origin + ((i + 0.5) * h) * edge.along);
    return points;
}

// The cells of each edge (first order) and of each pair of edges (second
// order, `pairCounts` cells on each edge; none when it is empty).
Grid gridOf(const Geometry &g, const std::array<int, 4> &counts,
            const std::array<int, 4> &pairCounts)
{
    Grid grid;
    const double toHalfSpace = g.distance / 2.0;
    std::array<std::vector<Vec>, 4> centres;
    std::array<double, 4> steps{};
    std::array<Foot, 4> sourceFoot;
    std::array<Foot, 4> listenerFoot;
    for (int e = 0; e < 4; ++e) {
        centres[e] = cellCentres(g.edges[e], counts[e]);
        steps[e] = g.edges[e].length / counts[e];
        sourceFoot[e] = footOn(g.edges[e], g.source);
        sourceFoot[e].theta = 0.0; // on the front face
        listenerFoot[e] = footOn(g.edges[e], g.listener);
    }

    for (int e = 0; e < 4; ++e) {
        const EdgeLine &edge = g.edges[e];
        for (const Vec &p : centres[e]) {
            const double z = dot(p - edge.origin, edge.along);
            const double m = length(p - g.source);
            const double l = length(g.listener - p);
            const double b = beta(sourceFoot[e], listenerFoot[e], z, m, l);
            Cell cell;
            cell.weight = -edgeCoefficient * b / (m * l) * steps[e] * toHalfSpace;
            cell.excess = m + l - g.distance;
            cell.halfSpan1 = ((z - sourceFoot[e].z) / m + (z - listenerFoot[e].z) / l) * steps[e]
                             / 2.0;
            grid.first[e].push_back(cell);
        }
    }
    if (pairCounts[0] == 0)
        return grid;
    for (int e = 0; e < 4; ++e) {
        centres[e] = cellCentres(g.edges[e], pairCounts[e]);
        steps[e] = g.edges[e].length / pairCounts[e];
    }

    for (int e1 = 0; e1 < 4; ++e1) {
        for (int e2 = 0; e2 < 4; ++e2) {
            if (e1 == e2)
                continue;
            const EdgeLine &edge1 = g.edges[e1];
            const EdgeLine &edge2 = g.edges[e2];
            for (const Vec &p1 : centres[e1]) {
                const double z1 = dot(p1 - edge1.origin, edge1.along);
                const double m = length(p1 - g.source);
                Foot p1OnEdge2 = footOn(edge2, p1);
                p1OnEdge2.theta = 0.0;
                for (const Vec &p2 : centres[e2]) {
                    const double z2 = dot(p2 - edge2.origin, edge2.along);
                    const Vec step = p2 - p1;
                    const double d = length(step);
                    const double l = length(g.listener - p2);
                    Foot p2OnEdge1 = footOn(edge1, p2);
                    p2OnEdge1.theta = 0.0;
                    const double b1 = beta(sourceFoot[e1], p2OnEdge1, z1, m, d);
                    const double b2 = beta(p1OnEdge2, listenerFoot[e2], z2, d, l);
                    Cell cell;
                    cell.weight = alongFace * edgeCoefficient * edgeCoefficient * b1 * b2
                                  / (m * d * l) * steps[e1] * steps[e2] * toHalfSpace;
                    cell.excess = m + d + l - g.distance;
                    cell.halfSpan1 = ((z1 - sourceFoot[e1].z) / m - dot(step, edge1.along) / d)
                                     * steps[e1] / 2.0;
                    cell.halfSpan2 = (dot(step, edge2.along) / d + (z2 - listenerFoot[e2].z) / l)
                                     * steps[e2] / 2.0;
                    grid.second.push_back(cell);
                }
            }
        }
    }
    return grid;
}

// sin x / x; its series below 0.3 (the next term, x⁸/9!, is under 2e-10),
// which spares most cells a sine.
double sinc(double x)
{
    const double x2 = x * x;
    if (x2 < 0.09)
        return 1.0 - x2 / 6.0 * (1.0 - x2 / 20.0 * (1.0 - x2 / 42.0));
    return std::sin(x) / x;
}

// Σ weight · e^{-jk·excess} over the cells, each cell integrated with its
// path length taken as linear across it (the sinc of its phase span).
Complex sumCells(const std::vector<Cell> &cells, double k)
{
    double re = 0.0;
    double im = 0.0;
    for (const Cell &c : cells) {
        const double a = c.weight * sinc(k * c.halfSpan1) * sinc(k * c.halfSpan2);
        const double phase = k * c.excess;
        re += a * std::cos(phase);
        im -= a * std::sin(phase);
    }
    return {re, im};
}

// The resolution of the edge integrals: at least 16 cells on the shortest
// side and 4 cells over the source's distance to its nearest edge rc (the
// width of the peak of 1/m), and growing with frequency so that the path
// length, curved at most with the radius rc, stays within `tolerance` rad of
// linear across a cell: k h² / (8 rc) ≤ tolerance. It steps by a quarter so
// that nearby frequencies share one grid.
int levelFor(const Geometry &g, double k, double resolution, double tolerance)
{
    const double base = 16.0 / g.shortestSide; // cells per metre
    const double curvature = std::max(g.nearestEdge, 0.005);
    const double needed = resolution
                          * std::max({base, 4.0 / curvature,
                                      std::sqrt(k / (8.0 * tolerance * curvature))});
    return std::max(0, int(std::ceil(std::log(needed / base) / std::log(1.25) - 1e-9)));
}

// The phase tolerances of the first- and second-order cells, rad. The second
// order, weaker than the first wherever the cells are fine, takes twice the
// first's: its error stays within the first's.
constexpr double firstTolerance = 0.1;
constexpr double secondTolerance = 0.2;

std::array<int, 4> countsFor(const Geometry &g, int level)
{
    const double perMetre = 16.0 / g.shortestSide * std::pow(1.25, level);
    std::array<int, 4> counts{};
    for (int e = 0; e < 4; ++e)
        counts[e] = std::max(1, int(std::ceil(g.edges[e].length * perMetre - 1e-9)));
    return counts;
}

// The rounding and piston factors of one edge term at wavenumber k.
Complex edgeFactor(const Panel &panel, const Source &source, double k)
{
    Complex factor = 1.0 / Complex(1.0, k * panel.edgeRadius);
    const double ka = k * source.pistonRadius;
    if (ka > 1e-8)
        factor *= 2.0 * std::cyl_bessel_j(1.0, ka) / ka;
    return factor;
}

EdgeTerms termsOf(const Grid &grid, const Panel &panel, const Source &source, double k)
{
    const Complex factor = edgeFactor(panel, source, k);
    EdgeTerms terms;
    for (int e = 0; e < 4; ++e)
        terms.firstOrder[e] = factor * sumCells(grid.first[e], k);
    terms.secondOrder = factor * factor * sumCells(grid.second, k);
    return terms;
}

bool positive(double v)
{
    return std::isfinite(v) && v > 0.0;
}

} // namespace

bool isValid(const Panel &panel, const Source &source, double distance)
{
    if (!positive(panel.width) || !positive(panel.height) || !positive(panel.depth)
        || !positive(distance))
        return false;
    if (!std::isfinite(panel.edgeRadius) || panel.edgeRadius < 0.0
        || panel.edgeRadius > std::min(panel.width, panel.height) / 2.0)
        return false;
    if (!std::isfinite(source.pistonRadius) || source.pistonRadius < 0.0)
        return false;
    const double a = source.pistonRadius;
    return std::isfinite(source.x) && std::isfinite(source.y) && source.x - a > 0.0
           && source.x + a < panel.width && source.y - a > 0.0 && source.y + a < panel.height;
}

namespace {

// The grid for wavenumber k, from `grids` or made and kept there.
const Grid &gridFor(std::map<std::pair<int, int>, Grid> &grids, const Geometry &g, double k,
                    const Options &options)
{
    const int first = levelFor(g, k, options.resolution, firstTolerance);
    const int second = options.order == Order::Second
                           ? levelFor(g, k, options.resolution, secondTolerance)
                           : -1;
    const auto key = std::make_pair(first, second);
    auto it = grids.find(key);
    if (it == grids.end()) {
        const std::array<int, 4> none{};
        it = grids
                 .emplace(key,
                          gridOf(g, countsFor(g, first), second < 0 ? none : countsFor(g, second)))
                 .first;
    }
    return it->second;
}

} // namespace

EdgeTerms edgeTerms(const Panel &panel, const Source &source, double distance, double frequency,
                    const Options &options)
{
    const Geometry g = geometryOf(panel, source, distance);
    const double k = 2.0 * Kovra::pi * frequency / BoxModel::soundSpeed;
    std::map<std::pair<int, int>, Grid> grids;
    return termsOf(gridFor(grids, g, k, options), panel, source, k);
}

Response response(const Panel &panel, const Source &source, double distance,
                  const QVector<double> &frequencies, const Options &options)
{
    const Geometry g = geometryOf(panel, source, distance);
    std::map<std::pair<int, int>, Grid> grids;
    Response result;
    result.frequencies = frequencies;
    result.transfer.reserve(frequencies.size());
    result.level.reserve(frequencies.size());
    result.phase.reserve(frequencies.size());
    for (const double f : frequencies) {
        const double k = 2.0 * Kovra::pi * f / BoxModel::soundSpeed;
        const EdgeTerms terms = termsOf(gridFor(grids, g, k, options), panel, source, k);
        Complex h = 1.0 + terms.secondOrder;
        for (const Complex &t : terms.firstOrder)
            h += t;
        result.transfer.append(h);
        result.level.append(Decibels::of(h));
        result.phase.append(std::arg(h) * 180.0 / Kovra::pi);
    }
    return result;
}

} // namespace BaffleModel
