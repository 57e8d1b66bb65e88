// SPDX-License-Identifier: GPL-3.0-or-later
// The front panel's edge diffraction against figures found without the
// model: the level of a small body in full space, the field of a source at
// the apex of a single wedge, the path difference to the edges of a square
// panel with the edge wave's quarter-period lag, the piston's first null, the
// mirror symmetry of the panel, and the limits of a very large panel and of
// high frequencies.
#include "baffle/bafflemodel.h"

#include <QTest>

#include <algorithm>
#include <cmath>

using BaffleModel::Order;
using BaffleModel::Panel;
using BaffleModel::Source;

Q_DECLARE_METATYPE(BaffleModel::Panel)
Q_DECLARE_METATYPE(BaffleModel::Source)

namespace {

constexpr double c = 343.2;

double dB(double ratio)
{
    return 20.0 * std::log10(ratio);
}

// `count` frequencies evenly spaced on a logarithmic scale, ends included.
QVector<double> logSpaced(int count, double lowest, double highest)
{
    QVector<double> f;
    for (int i = 0; i < count; ++i)
        f.append(lowest * std::pow(highest / lowest, double(i) / (count - 1)));
    return f;
}

double levelAt(const Panel &panel, const Source &source, double distance, double frequency,
               Order order = Order::Second)
{
    BaffleModel::Options options;
    options.order = order;
    return BaffleModel::response(panel, source, distance, {frequency}, options).level.first();
}

// Peak-to-peak of the level over the band.
double ripple(const Panel &panel, const Source &source, double lowest, double highest)
{
    const auto r = BaffleModel::response(panel, source, 2.0, logSpaced(300, lowest, highest));
    const auto [lo, hi] = std::minmax_element(r.level.cbegin(), r.level.cend());
    return *hi - *lo;
}

} // namespace

class TestBaffle : public QObject
{
    Q_OBJECT

private slots:
    void lowFrequencyLimit_data();
    void lowFrequencyLimit();
    void singleEdgeApexLimit();
    void centredSourceOnSquarePanel_data();
    void centredSourceOnSquarePanel();
    void rippleFallsAwayFromCentre_data();
    void rippleFallsAwayFromCentre();
    void highFrequencyMean_data();
    void highFrequencyMean();
    void mirroredSourcesRespondAlike_data();
    void mirroredSourcesRespondAlike();
    void largePanelApproachesHalfSpace();
    void pistonNullSilencesEdges();
    void edgeIntegralsConverge_data();
    void edgeIntegralsConverge();
    void invalidInputs_data();
    void invalidInputs();
};

// A box small against the wavelength radiates its source's volume velocity
// as a monopole into full space: half the pressure of the same source in an
// infinite baffle, 20 log10(1/2) = -6.02 dB, far from the box. First order
// alone overshoots to about -7.5 dB; the paths from edge to edge over the
// front face bring it back to within 0.6 dB (the third and higher orders,
// left out, make up the rest).
void TestBaffle::lowFrequencyLimit_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::newRow("0.3 x 0.5 centred") << 0.3 << 0.5 << 0.15 << 0.25;
    QTest::newRow("0.3 x 0.5 high, off centre") << 0.3 << 0.5 << 0.1 << 0.12;
    QTest::newRow("0.3 square centred") << 0.3 << 0.3 << 0.15 << 0.15;
}

void TestBaffle::lowFrequencyLimit()
{
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(double, x);
    QFETCH(double, y);
    const Panel panel{width, height, 0.3, 0.0};
    const Source source{x, y, 0.0};
    const double fullSpace = dB(0.5);
    for (const double f : {20.0, 50.0}) {
        const double first = levelAt(panel, source, 100.0, f, Order::First);
        const double second = levelAt(panel, source, 100.0, f, Order::Second);
        QVERIFY2(first < fullSpace - 1.0, qPrintable(QString::number(first)));
        QVERIFY2(std::abs(second - fullSpace) < 0.6, qPrintable(QString::number(second)));
        QVERIFY(std::abs(second - fullSpace) < std::abs(first - fullSpace));
    }
}

// A single wedge: first order is its exact solution. A source at the apex
// of a wedge of open angle θw excites only the wedge's uniform mode, which is
// the free field times 2π/θw: relative to half space (2× free field) π/θw =
// 2/3 for a 270° wedge, -3.52 dB. A source a from the apex adds the wedge's
// next mode, which grows as (a/r)^ν, ν = 2/3: halving a shrinks the
// deviation by 2^(2/3) = 1.587. The panel is 200 m so that its other edges,
// 100 m away, stay below 0.02 dB.
void TestBaffle::singleEdgeApexLimit()
{
    const Panel panel{200.0, 200.0, 1.0, 0.0};
    const double apex = dB(2.0 / 3.0);
    const double near = levelAt(panel, {0.005, 100.0, 0.0}, 1.0, 2.0, Order::First) - apex;
    const double nearer = levelAt(panel, {0.0025, 100.0, 0.0}, 1.0, 2.0, Order::First) - apex;
    QVERIFY2(std::abs(near) < 0.2, qPrintable(QString::number(near)));
    const double ratio = near / nearer;
    QVERIFY2(std::abs(ratio - std::pow(2.0, 2.0 / 3.0)) < 0.08, qPrintable(QString::number(ratio)));
}

// A source at the centre of a square panel of side 2a, the listener r in
// front: each edge's nearest point is Δ = √(r² + a²) + a − r farther than
// the source. The edge wave is inverted and lags a further quarter period
// behind a simple reflection (π/4, the edge wave of the geometrical theory
// of diffraction), so the first dip lies where kΔ + π/4 = 2π:
// f = (7/8) c/Δ. For a 0.4 m panel at 2 m: Δ = 0.2100 m, 1430 Hz.
void TestBaffle::centredSourceOnSquarePanel_data()
{
    QTest::addColumn<double>("side");
    QTest::addColumn<double>("distance");
    QTest::newRow("0.3 m at 2 m") << 0.3 << 2.0;
    QTest::newRow("0.4 m at 2 m") << 0.4 << 2.0;
    QTest::newRow("0.6 m at 1 m") << 0.6 << 1.0;
    QTest::newRow("0.4 m at 10 m") << 0.4 << 10.0;
}

void TestBaffle::centredSourceOnSquarePanel()
{
    QFETCH(double, side);
    QFETCH(double, distance);
    const Panel panel{side, side, 0.3, 0.0};
    const Source source{side / 2.0, side / 2.0, 0.0};

    const auto terms = BaffleModel::edgeTerms(panel, source, distance, 1000.0);
    for (const auto &t : terms.firstOrder)
        QVERIFY(std::abs(t - terms.firstOrder[0]) < 1e-9 * std::abs(terms.firstOrder[0]));

    const double a = side / 2.0;
    const double delta = std::sqrt(distance * distance + a * a) + a - distance;
    const double expected = 7.0 / 8.0 * c / delta;
    const auto f = logSpaced(600, expected / 3.0, expected * 1.5);
    const auto r = BaffleModel::response(panel, source, distance, f);
    // The first dip after the first peak.
    double dip = 0.0;
    bool pastPeak = false;
    for (int i = 1; i + 1 < f.size() && dip == 0.0; ++i) {
        if (r.level[i] > r.level[i - 1] && r.level[i] >= r.level[i + 1])
            pastPeak = true;
        else if (pastPeak && r.level[i] < r.level[i - 1] && r.level[i] <= r.level[i + 1])
            dip = f[i];
    }
    QVERIFY2(std::abs(dip / expected - 1.0) < 0.03,
             qPrintable(QStringLiteral("dip %1 Hz, expected %2 Hz").arg(dip).arg(expected)));
}

// The centred source's four edge waves arrive together; anywhere else they
// spread in time and the ripple (peak to peak, 1–10 kHz, 0.4 m square panel)
// falls; rounding the edges lowers it further.
void TestBaffle::rippleFallsAwayFromCentre_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("radius");
    QTest::newRow("off centre") << 0.15 << 0.17 << 0.0;
    QTest::newRow("toward a corner") << 0.10 << 0.12 << 0.0;
    QTest::newRow("centred, rounded 20 mm") << 0.2 << 0.2 << 0.02;
    QTest::newRow("toward a corner, rounded 20 mm") << 0.10 << 0.12 << 0.02;
}

void TestBaffle::rippleFallsAwayFromCentre()
{
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(double, radius);
    const Panel sharp{0.4, 0.4, 0.3, 0.0};
    const double centred = ripple(sharp, {0.2, 0.2, 0.0}, 1000.0, 10000.0);
    Panel panel = sharp;
    panel.edgeRadius = radius;
    const double here = ripple(panel, {x, y, 0.0}, 1000.0, 10000.0);
    QVERIFY2(here < centred - 0.5, qPrintable(QStringLiteral("%1 vs %2").arg(here).arg(centred)));
    if (radius > 0.0)
        QVERIFY(here < ripple(sharp, {x, y, 0.0}, 1000.0, 10000.0));
}

// Far above the baffle step the edge waves are weak and their phases turn
// many times over the band: the mean level in dB of 1 + ε e^{jφ} is 0 to
// first order in ε.
void TestBaffle::highFrequencyMean_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("piston");
    QTest::newRow("0.3 square centred") << 0.3 << 0.3 << 0.15 << 0.15 << 0.0;
    QTest::newRow("0.3 x 0.5 centred") << 0.3 << 0.5 << 0.15 << 0.25 << 0.0;
    QTest::newRow("0.3 x 0.5 off centre") << 0.3 << 0.5 << 0.1 << 0.15 << 0.0;
    QTest::newRow("0.3 x 0.5 piston 30 mm") << 0.3 << 0.5 << 0.15 << 0.1 << 0.03;
}

void TestBaffle::highFrequencyMean()
{
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(double, piston);
    const auto r = BaffleModel::response({width, height, 0.3, 0.0}, {x, y, piston}, 2.0,
                                         logSpaced(200, 5000.0, 20000.0));
    double sum = 0.0;
    for (const double l : r.level)
        sum += l;
    QVERIFY2(std::abs(sum / r.level.size()) < 0.5, qPrintable(QString::number(sum / 200.0)));
}

// Mirroring the source across the panel's vertical or horizontal centre line
// mirrors the geometry: the same response.
void TestBaffle::mirroredSourcesRespondAlike_data()
{
    QTest::addColumn<bool>("acrossVertical");
    QTest::addColumn<bool>("acrossHorizontal");
    QTest::newRow("left-right") << true << false;
    QTest::newRow("top-bottom") << false << true;
    QTest::newRow("both") << true << true;
}

void TestBaffle::mirroredSourcesRespondAlike()
{
    QFETCH(bool, acrossVertical);
    QFETCH(bool, acrossHorizontal);
    const Panel panel{0.3, 0.5, 0.3, 0.01};
    const Source source{0.09, 0.13, 0.02};
    Source mirrored = source;
    if (acrossVertical)
        mirrored.x = panel.width - source.x;
    if (acrossHorizontal)
        mirrored.y = panel.height - source.y;
    const auto f = logSpaced(40, 20.0, 20000.0);
    const auto a = BaffleModel::response(panel, source, 2.0, f);
    const auto b = BaffleModel::response(panel, mirrored, 2.0, f);
    for (int i = 0; i < f.size(); ++i)
        QVERIFY2(std::abs(a.transfer[i] - b.transfer[i]) < 1e-9, qPrintable(QString::number(f[i])));
}

// Without edges the response is the half space's. The edge waves of a
// panel of side s weaken at least as 1/s (the distances to the edges), so
// four times the panel shows at most a quarter of the deviation.
void TestBaffle::largePanelApproachesHalfSpace()
{
    const auto f = logSpaced(60, 100.0, 20000.0);
    auto worst = [&f](double side) {
        const auto r = BaffleModel::response({side, side, 1.0, 0.0}, {side / 2, side / 2, 0.0}, 2.0,
                                             f);
        double w = 0.0;
        for (const double l : r.level)
            w = std::max(w, std::abs(l));
        return w;
    };
    const double big = worst(20.0);
    QVERIFY2(big < 0.25, qPrintable(QString::number(big)));
    QVERIFY(big < worst(5.0) / 4.0);
}

// A piston radiates nothing along its baffle where 2 J1(ka)/(ka) = 0: the
// first zero of J1 is ka = 3.8317 (tables of Bessel functions). For a
// 50 mm piston that is 4186 Hz, and the edges are silent.
void TestBaffle::pistonNullSilencesEdges()
{
    const Panel panel{0.3, 0.5, 0.3, 0.0};
    const double f = 3.8317 * c / (2.0 * 3.14159265358979 * 0.05);
    const auto silent = BaffleModel::edgeTerms(panel, {0.15, 0.2, 0.05}, 2.0, f);
    const auto point = BaffleModel::edgeTerms(panel, {0.15, 0.2, 0.0}, 2.0, f);
    for (int e = 0; e < 4; ++e)
        QVERIFY(std::abs(silent.firstOrder[e]) < 1e-4 * std::abs(point.firstOrder[e]));
}

// Twice the points on every edge integral changes no level by 0.05 dB.
void TestBaffle::edgeIntegralsConverge_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("piston");
    QTest::addColumn<double>("radius");
    QTest::newRow("centred") << 0.15 << 0.25 << 0.0 << 0.0;
    QTest::newRow("near the top edge") << 0.12 << 0.04 << 0.0 << 0.0;
    QTest::newRow("piston, rounded") << 0.1 << 0.15 << 0.03 << 0.015;
}

void TestBaffle::edgeIntegralsConverge()
{
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(double, piston);
    QFETCH(double, radius);
    const Panel panel{0.3, 0.5, 0.3, radius};
    const auto f = logSpaced(80, 10.0, 20000.0);
    BaffleModel::Options fine;
    fine.resolution = 2.0;
    const auto a = BaffleModel::response(panel, {x, y, piston}, 2.0, f);
    const auto b = BaffleModel::response(panel, {x, y, piston}, 2.0, f, fine);
    for (int i = 0; i < f.size(); ++i)
        QVERIFY2(std::abs(a.level[i] - b.level[i]) < 0.05,
                 qPrintable(
                     QStringLiteral("%1 Hz: %2 vs %3").arg(f[i]).arg(a.level[i]).arg(b.level[i])));
}

void TestBaffle::invalidInputs_data()
{
    QTest::addColumn<Panel>("panel");
    QTest::addColumn<Source>("source");
    QTest::addColumn<double>("distance");
    QTest::addColumn<bool>("valid");
    const Panel p{0.3, 0.5, 0.3, 0.01};
    QTest::newRow("a panel") << p << Source{0.15, 0.25, 0.05} << 2.0 << true;
    QTest::newRow("no width") << Panel{0.0, 0.5, 0.3, 0.0} << Source{0.15, 0.25, 0.0} << 2.0
                              << false;
    QTest::newRow("no depth") << Panel{0.3, 0.5, 0.0, 0.0} << Source{0.15, 0.25, 0.0} << 2.0
                              << false;
    QTest::newRow("radius over half a side")
        << Panel{0.3, 0.5, 0.3, 0.16} << Source{0.15, 0.25, 0.0} << 2.0 << false;
    QTest::newRow("negative radius")
        << Panel{0.3, 0.5, 0.3, -0.01} << Source{0.15, 0.25, 0.0} << 2.0 << false;
    QTest::newRow("source off the panel") << p << Source{0.31, 0.25, 0.0} << 2.0 << false;
    QTest::newRow("source on an edge") << p << Source{0.15, 0.0, 0.0} << 2.0 << false;
    QTest::newRow("piston over the edge") << p << Source{0.04, 0.25, 0.05} << 2.0 << false;
    QTest::newRow("no distance") << p << Source{0.15, 0.25, 0.0} << 0.0 << false;
    QTest::newRow("NaN position") << p << Source{std::nan(""), 0.25, 0.0} << 2.0 << false;
}

void TestBaffle::invalidInputs()
{
    QFETCH(Panel, panel);
    QFETCH(Source, source);
    QFETCH(double, distance);
    QFETCH(bool, valid);
    QCOMPARE(BaffleModel::isValid(panel, source, distance), valid);
}

QTEST_GUILESS_MAIN(TestBaffle)
#include "test_baffle.moc"
