// SPDX-License-Identifier: GPL-3.0-or-later
#include "circuit/solver.h"
#include "crossover/compensation.h"
#include "response/responsecurves.h"

#include <QRegularExpression>
#include <QTest>

#include <cmath>

using namespace Response;
using Circuit::Kind;
using Circuit::Network;
using Pictures::Method;
using Pictures::Side;
using SelectionTable::FilterType;
using Complex = std::complex<double>;

Q_DECLARE_METATYPE(Design::Ways)
Q_DECLARE_METATYPE(Response::Crossover)
Q_DECLARE_METATYPE(Response::DriverTexts)

namespace {

const QLocale point(QLocale::English, QLocale::UnitedStates);

// A section as the main window keeps it: with its result and values where a
// routine serves the selection.
Crossover section(Method method, FilterType type, int slope, Side side, const char *frequency,
                  const char *second, qint32 unitMultiplier)
{
    const SelectionTable::Selection selection{method, type, slope, side};
    const QString f = QLatin1String(frequency), s = QLatin1String(second);
    if (const std::optional<Crossover> computed = crossover(selection, f, s, unitMultiplier, point))
        return *computed;
    return {selection, f, s, unitMultiplier, {}, {}, {}};
}

Crossover passive(FilterType type, int slope, Side side, const char *frequency, const char *ohms)
{
    return section(Method::Passive, type, slope, side, frequency, ohms, 0);
}

Crossover active(FilterType type, int slope, Side side, const char *frequency,
                 const char *capacitor)
{
    return section(Method::Active, type, slope, side, frequency, capacitor, 1000000000);
}

// The example driver of the compensation panels: Re 6, fs 30, Qes 0.4,
// Qms 4, Le 0.5 mH.
DriverTexts exampleDriver()
{
    return {QStringLiteral("6"), QStringLiteral("30"), QStringLiteral("0.4"),
            QStringLiteral("4"), QStringLiteral("6"),  QStringLiteral("0.5")};
}

const Curve *find(const QVector<Curve> &curves, CurveRole role)
{
    for (const Curve &c : curves)
        if (c.role == role)
            return &c;
    return nullptr;
}

// A network built component by component, nodes numbered by hand.
struct Hand {
    Network net;
    explicit Hand(int nodes)
    {
        net.nodeCount = nodes;
        net.input = 1;
    }
    Hand &r(int a, int b, double v) { return add(Kind::Resistor, a, b, v); }
    Hand &c(int a, int b, double v) { return add(Kind::Capacitor, a, b, v); }
    Hand &l(int a, int b, double v) { return add(Kind::Inductor, a, b, v); }
    Hand &add(Kind kind, int a, int b, double v)
    {
        net.add({QStringLiteral("X%1").arg(net.components.size()), kind, a, b, v});
        return *this;
    }
};

// The example driver between `node` and ground through the nodes `coil` and
// `motion`: Re, Le, then Res = 60, Lces = 6 / (2 pi 30 0.4), Cmes = 0.4 / (2 pi 30 6).
void exampleDriverByHand(Hand &h, int node, int coil, int motion)
{
    h.r(node, coil, 6.0).l(coil, motion, 0.5e-3);
    h.r(motion, 0, 60.0)
        .l(motion, 0, 6.0 / (2 * M_PI * 30 * 0.4))
        .c(motion, 0, 0.4 / (2 * M_PI * 30 * 6));
}

double dB(Complex h)
{
    return 20.0 * std::log10(std::abs(h));
}

} // namespace

class TestResponseCurves : public QObject
{
    Q_OBJECT

private slots:
    void frequencyGrid();
    void passiveCurvesEqualHandBuiltCircuits();
    void activeCurvesEqualTheSolver();
    void butterworthIsDownThreeDecibelsAtCrossover_data();
    void butterworthIsDownThreeDecibelsAtCrossover();
    void sumsThatAreFlat_data();
    void sumsThatAreFlat();
    void sumTakesTheFlatterPolarity_data();
    void sumTakesTheFlatterPolarity();
    void besselCutoffsInTheLegend_data();
    void besselCutoffsInTheLegend();
    void equalisationHoldsTheDriverFlat();
    void driverModelFromThePanels_data();
    void driverModelFromThePanels();
    void compensationValuesAsShown_data();
    void compensationValuesAsShown();
    void whichCurvesADesignGives_data();
    void whichCurvesADesignGives();
    void bothWaysEqualHandBuiltCircuits();
    void bothWaysAtTheCrossover_data();
    void bothWaysAtTheCrossover();
    void mirroredOnlyWhileAWayIsMissing_data();
    void mirroredOnlyWhileAWayIsMissing();
    void highPassInvertedForTheSlopes_data();
    void highPassInvertedForTheSlopes();
};

void TestResponseCurves::frequencyGrid()
{
    const QVector<double> f = frequencies();
    QCOMPARE(f.size(), 400);
    QCOMPARE(f.first(), 20.0);
    QCOMPARE(f.last(), 20000.0);
    // Even steps on the log scale.
    const double step = f[1] / f[0];
    for (qsizetype i = 1; i < f.size(); ++i)
        QVERIFY(qAbs(f[i] / f[i - 1] / step - 1.0) < 1e-9);
}

// The passive Butterworth 12 dB low-pass at 3000 Hz, 8 ohms ("L1(mH) = 0.6",
// "C1(uF) = 4.69"), its high-pass twin, and the low-pass into the example
// driver with both compensation networks the panels show for it, each built
// here by hand and solved, equal the window's curves.
void TestResponseCurves::passiveCurvesEqualHandBuiltCircuits()
{
    Design::Ways design;
    design.crossover = passive(FilterType::Butterworth, 12, Side::LowPass, "3000", "8");
    design.bass.driver = exampleDriver();
    design.bass.series = seriesResonanceShown(Compensation::seriesResonance("6", "30", "0.4", "4",
                                                                            point),
                                              point);
    design.bass.equalisation = equalisationShown(Compensation::impedanceEqualisation("6", "0.5",
                                                                                     point),
                                                 point);
    QVERIFY(design.bass.series && design.bass.equalisation);
    const Curves curves = compute(design, point);

    const double l1 = 0.6e-3, c1 = 4.69e-6;
    // Low-pass: in -L1- 2, C1 across 2, load 8 ohms across 2.
    Hand lowPass(3);
    lowPass.l(1, 2, l1).c(2, 0, c1).r(2, 0, 8.0);
    lowPass.net.output = 2;
    // High-pass: in -C1- 2, L1 across 2.
    Hand highPass(3);
    highPass.c(1, 2, c1).l(2, 0, l1).r(2, 0, 8.0);
    highPass.net.output = 2;
    // Into the driver, and with the networks across it.
    Hand intoDriver(5);
    intoDriver.l(1, 2, l1).c(2, 0, c1);
    exampleDriverByHand(intoDriver, 2, 3, 4);
    intoDriver.net.output = 2;
    const SeriesResonance s = *design.bass.series;
    const Equalisation z = *design.bass.equalisation;
    QCOMPARE(s.c, 2211.1111e-6);
    QCOMPARE(z.r, 7.5);
    Hand compensated = intoDriver;
    compensated.net.nodeCount = 8;
    compensated.c(2, 5, s.c).l(5, 6, s.l).r(6, 0, s.r);
    compensated.r(2, 7, z.r).c(7, 0, z.c);
    // The driver's impedance, with each network and with both.
    Hand driver(4);
    exampleDriverByHand(driver, 1, 2, 3);
    driver.net.output = 1;
    Hand driverSeries = driver;
    driverSeries.net.nodeCount = 6;
    driverSeries.c(1, 4, s.c).l(4, 5, s.l).r(5, 0, s.r);
    Hand driverZobel = driver;
    driverZobel.net.nodeCount = 5;
    driverZobel.r(1, 4, z.r).c(4, 0, z.c);
    Hand driverBoth = driverSeries;
    driverBoth.net.nodeCount = 7;
    driverBoth.r(1, 6, z.r).c(6, 0, z.c);

    QCOMPARE(curves.level.size(), 5);
    QCOMPARE(curves.impedance.size(), 4);
    QCOMPARE(curves.crossover, 3000.0);
    for (int i : {0, 57, 133, 200, 251, 302, 399}) {
        const double f = curves.frequencies[i];
        const Complex lp = Circuit::transfer(lowPass.net, f);
        const Complex hp = Circuit::transfer(highPass.net, f);
        const struct {
            CurveRole role;
            double expected;
        } levels[] = {
            {CurveRole::Section, dB(lp)},
            {CurveRole::OtherHalf, dB(hp)},
            {CurveRole::Sum, dB(lp - hp)}, // 12 dB: the high-pass inverted
            {CurveRole::IntoDriver, dB(Circuit::transfer(intoDriver.net, f))},
            {CurveRole::Compensated, dB(Circuit::transfer(compensated.net, f))},
        };
        for (const auto &l : levels) {
            const double v = find(curves.level, l.role)->values[i];
            QVERIFY2(
                qAbs(v - l.expected) < 1e-9,
                qPrintable(
                    QStringLiteral("%1 Hz: %2 dB, by hand %3 dB").arg(f).arg(v).arg(l.expected)));
        }
        const struct {
            CurveRole role;
            const Network &net;
        } impedances[] = {{CurveRole::Driver, driver.net},
                          {CurveRole::DriverSeries, driverSeries.net},
                          {CurveRole::DriverEqualisation, driverZobel.net},
                          {CurveRole::DriverBoth, driverBoth.net}};
        for (const auto &z : impedances) {
            const double v = find(curves.impedance, z.role)->values[i];
            const double expected = std::abs(Circuit::inputImpedance(z.net, f));
            QVERIFY2(qAbs(v - expected) < 1e-9 * expected,
                     qPrintable(
                         QStringLiteral("%1 Hz: %2 ohm, by hand %3").arg(f).arg(v).arg(expected)));
        }
    }
    // The series resonance circuit flattens the peak at fs; the driver alone
    // has Re + Res there.
    const int atFs = int(std::lround(std::log10(30.0 / 20.0) / 3.0 * 399));
    QVERIFY(find(curves.impedance, CurveRole::Driver)->values[atFs] > 50.0);
    QVERIFY(find(curves.impedance, CurveRole::DriverSeries)->values[atFs] < 8.0);
}

// The active curves are the picture's circuit with the values the result
// shows, solved; the sum adds the two halves in phase at 24 dB.
void TestResponseCurves::activeCurvesEqualTheSolver()
{
    Design::Ways design;
    design.crossover = active(FilterType::Butterworth, 24, Side::HighPass, "500", "47");
    design.treble.driver = exampleDriver(); // no effect on an active crossover
    const Curves curves = compute(design, point);
    QCOMPARE(curves.level.size(), 3);
    QVERIFY(curves.impedance.size() == 1);
    const std::optional<Network> hp = filterNetwork(*design.crossover, Side::HighPass, point);
    const std::optional<Network> lp = filterNetwork(*design.crossover, Side::LowPass, point);
    QVERIFY(hp && lp);
    QVERIFY(!hp->opAmps.isEmpty());
    // The resistors are those of the result text.
    const auto values = SelectionTable::componentValues(design.crossover->selection, "500", "47",
                                                        1000000000, point,
                                                        SelectionTable::Rounding::AsShown);
    QVERIFY(values);
    QCOMPARE(hp->find(QStringLiteral("R1"))->value, values->value(QStringLiteral("R1")));
    for (int i : {0, 150, 170, 190, 399}) {
        const double f = curves.frequencies[i];
        const Complex h = Circuit::transfer(*hp, f);
        const Complex l = Circuit::transfer(*lp, f);
        QCOMPARE(find(curves.level, CurveRole::Section)->values[i], dB(h));
        QCOMPARE(find(curves.level, CurveRole::OtherHalf)->values[i], dB(l));
        QCOMPARE(find(curves.level, CurveRole::Sum)->values[i], dB(h + l));
    }
}

void TestResponseCurves::butterworthIsDownThreeDecibelsAtCrossover_data()
{
    QTest::addColumn<Crossover>("crossover");
    QTest::newRow("passive 12 dB low-pass, 8 ohms")
        << passive(FilterType::Butterworth, 12, Side::LowPass, "3000", "8");
    QTest::newRow("passive 12 dB high-pass, 8 ohms")
        << passive(FilterType::Butterworth, 12, Side::HighPass, "3000", "8");
    QTest::newRow("passive 24 dB low-pass, 4 ohms")
        << passive(FilterType::Butterworth, 24, Side::LowPass, "800", "4");
}

// At the crossover frequency, and in the -3 dB line of `rajat`.
void TestResponseCurves::butterworthIsDownThreeDecibelsAtCrossover()
{
    QFETCH(Crossover, crossover);
    const double fc = crossover.frequency.toDouble();
    std::optional<Network> net = filterNetwork(crossover, crossover.selection.side, point);
    QVERIFY(net);
    attachResistor(*net, net->output, crossover.second.toDouble());
    QVERIFY(qAbs(dB(Circuit::transfer(*net, fc)) + 3.01) < 0.05);

    Design::Ways design;
    design.crossover = crossover;
    const Curves curves = compute(design, point);
    QCOMPARE(curves.cutoffs.size(), 1);
    static const QRegularExpression line(QStringLiteral("^(.+): (\\d+) Hz$"));
    const QRegularExpressionMatch m = line.match(curves.cutoffs.first());
    QVERIFY2(m.hasMatch(), qPrintable(curves.cutoffs.first()));
    QCOMPARE(m.captured(1), curves.level.first().name);
    QVERIFY2(qAbs(m.captured(2).toDouble() / fc - 1.0) < 0.005, qPrintable(m.captured(0)));
}

void TestResponseCurves::sumsThatAreFlat_data()
{
    QTest::addColumn<Crossover>("crossover");
    QTest::newRow("passive Linkwitz-Riley 24 dB")
        << passive(FilterType::LinkwitzRiley, 24, Side::LowPass, "3000", "8");
    QTest::newRow("passive Linkwitz-Riley 12 dB, high-pass inverted")
        << passive(FilterType::LinkwitzRiley, 12, Side::HighPass, "2500", "8");
    QTest::newRow("passive Butterworth 6 dB")
        << passive(FilterType::Butterworth, 6, Side::LowPass, "3000", "8");
    QTest::newRow("passive Butterworth 18 dB")
        << passive(FilterType::Butterworth, 18, Side::HighPass, "3000", "8");
    QTest::newRow("active Linkwitz-Riley 24 dB")
        << active(FilterType::LinkwitzRiley, 24, Side::LowPass, "2000", "10");
}

// Sums whose magnitude is flat: within 0.1 dB over the whole range.
void TestResponseCurves::sumsThatAreFlat()
{
    QFETCH(Crossover, crossover);
    Design::Ways design;
    design.crossover = crossover;
    const Curves curves = compute(design, point);
    const Curve *sum = find(curves.level, CurveRole::Sum);
    QVERIFY(sum);
    QCOMPARE(sum->values.size(), 400);
    for (qsizetype i = 0; i < sum->values.size(); ++i)
        QVERIFY2(
            qAbs(sum->values[i]) < 0.1,
            qPrintable(
                QStringLiteral("%1 dB at %2 Hz").arg(sum->values[i]).arg(curves.frequencies[i])));
    QCOMPARE(sum->name.contains(QStringLiteral("käännetty")), crossover.selection.slopeDb == 12);
}

// A textbook low-pass: a0 / P(s·k), with P's coefficients from s⁰ up and k
// chosen so that it is down 3 dB at ω = 1; its high-pass twin is P's at 1/s.
struct Textbook {
    QVector<double> p;
    double k = 1.0;
    Complex lowPass(Complex s) const
    {
        Complex v = 0.0;
        for (qsizetype i = p.size() - 1; i >= 0; --i)
            v = v * (s * k) + p[i];
        return p[0] / v;
    }
    Complex highPass(Complex s) const { return lowPass(1.0 / s); }
    // Largest |level| of LP ± HP from ω = 0.25 to 4.
    double deviation(double sign) const
    {
        double largest = 0.0;
        for (int i = 0; i <= 1600; ++i) {
            const Complex s(0.0, std::pow(16.0, i / 1600.0) / 4.0);
            largest = std::max(largest,
                               std::abs(20.0
                                        * std::log10(std::abs(lowPass(s) + sign * highPass(s)))));
        }
        return largest;
    }
};

Textbook normalised(const QVector<double> &p)
{
    Textbook t{p, 1.0};
    double lo = 0.1, hi = 10.0; // |LP(j)| falls as k grows
    for (int i = 0; i < 100; ++i) {
        t.k = std::sqrt(lo * hi);
        (std::abs(t.lowPass(Complex(0.0, 1.0))) > std::sqrt(0.5) ? lo : hi) = t.k;
    }
    return t;
}

void TestResponseCurves::sumTakesTheFlatterPolarity_data()
{
    QTest::addColumn<Crossover>("crossover");
    QTest::addColumn<QVector<double>>("polynomial");
    QTest::addColumn<bool>("atFc"); // normalised to -3 dB at fc (else as written)
    const double r2 = std::sqrt(2.0);
    // Bessel 3rd order: s³ + 6s² + 15s + 15. In phase its halves leave a
    // hole of 12.7 dB at fc; inverted, +2.9 dB.
    QTest::newRow("active Bessel 18 dB")
        << active(FilterType::Bessel, 18, Side::LowPass, "2000", "10")
        << QVector<double>{15, 15, 6, 1} << true;
    QTest::newRow("active Bessel 12 dB")
        << active(FilterType::Bessel, 12, Side::HighPass, "2000", "10") << QVector<double>{3, 3, 1}
        << true;
    QTest::newRow("active Bessel 24 dB")
        << active(FilterType::Bessel, 24, Side::LowPass, "2000", "10")
        << QVector<double>{105, 105, 45, 10, 1} << true;
    QTest::newRow("active Butterworth 12 dB")
        << active(FilterType::Butterworth, 12, Side::LowPass, "2000", "10")
        << QVector<double>{1, r2, 1} << false;
    QTest::newRow("active Butterworth 24 dB")
        << active(FilterType::Butterworth, 24, Side::HighPass, "2000", "10")
        << QVector<double>{1, 2.6131259, 3.4142136, 2.6131259, 1} << false;
    // Linkwitz-Riley: a squared Butterworth, down 6 dB at fc.
    QTest::newRow("passive Linkwitz-Riley 12 dB")
        << passive(FilterType::LinkwitzRiley, 12, Side::LowPass, "2500", "8")
        << QVector<double>{1, 2, 1} << false;
    // Either polarity sums to an all-pass: the phase rule decides.
    QTest::newRow("passive Butterworth 18 dB")
        << passive(FilterType::Butterworth, 18, Side::LowPass, "3000", "8")
        << QVector<double>{1, 2, 2, 1} << false;
}

// The sum is drawn with the polarity whose sum strays less from 0 dB
// between 0.25 and 4 × fc, and that deviation is the one a textbook
// transfer function of the same alignment gives, worked out apart from the
// circuits (their parts rounded as the results show them).
void TestResponseCurves::sumTakesTheFlatterPolarity()
{
    QFETCH(Crossover, crossover);
    QFETCH(QVector<double>, polynomial);
    QFETCH(bool, atFc);
    const Textbook book = atFc ? normalised(polynomial) : Textbook{polynomial, 1.0};
    const double same = book.deviation(1.0), inverted = book.deviation(-1.0);
    Design::Ways design;
    design.crossover = crossover;
    const Curves curves = compute(design, point);
    const Curve *sum = find(curves.level, CurveRole::Sum);
    QVERIFY(sum);
    if (qAbs(same - inverted) > 0.5)
        QCOMPARE(sum->name.contains(QStringLiteral("käännetty")), inverted < same);
    else
        QCOMPARE(sum->name.contains(QStringLiteral("käännetty")),
                 invertsHighPass(crossover.selection.slopeDb));
    const double expected = std::min(same, inverted);
    QVERIFY2(qAbs(curves.sumDeviation - expected) < 0.2,
             qPrintable(QStringLiteral("%1 dB, the textbook %2 dB (in phase %3 dB)")
                            .arg(curves.sumDeviation)
                            .arg(expected)
                            .arg(same)));
    QCOMPARE(limitLines(curves, point).last(),
             QStringLiteral("Summa 0.25–4 × fc: enint. %1 dB").arg(curves.sumDeviation, 0, 'f', 1));
}

// Where the Bessel rows' halves are down 3 dB, each into its resistor (the
// active ones on their own), as the line under the legend says: the passive
// ones short of fc, further the steeper they are; the active ones at fc.
void TestResponseCurves::besselCutoffsInTheLegend_data()
{
    QTest::addColumn<Crossover>("crossover");
    QTest::addColumn<QString>("line");
    QTest::addColumn<double>("hertz");
    QTest::newRow("passive 12 dB low-pass")
        << passive(FilterType::Bessel, 12, Side::LowPass, "1000", "8")
        << "Alipäästö: 786 Hz = 0.79 × fc" << 786.0;
    QTest::newRow("passive 12 dB high-pass")
        << passive(FilterType::Bessel, 12, Side::HighPass, "1000", "8")
        << "Ylipäästö: 1285 Hz = 1.28 × fc" << 1285.0;
    QTest::newRow("passive 18 dB low-pass")
        << passive(FilterType::Bessel, 18, Side::LowPass, "1000", "8")
        << "Alipäästö: 704 Hz = 0.70 × fc" << 704.0;
    QTest::newRow("passive 24 dB high-pass")
        << passive(FilterType::Bessel, 24, Side::HighPass, "1000", "8")
        << "Ylipäästö: 1516 Hz = 1.52 × fc" << 1516.0;
    QTest::newRow("active 18 dB low-pass")
        << active(FilterType::Bessel, 18, Side::LowPass, "1000", "10")
        << "Alipäästö: 998 Hz = 1.00 × fc" << 998.0;
}

void TestResponseCurves::besselCutoffsInTheLegend()
{
    QFETCH(Crossover, crossover);
    QFETCH(QString, line);
    QFETCH(double, hertz);
    Design::Ways design;
    design.crossover = crossover;
    const Curves curves = compute(design, point);
    QVERIFY(!curves.level.isEmpty());
    QCOMPARE(curves.cutoffs.value(0), line);
    // The level itself is down 3 dB there, read off the curve by hand.
    const QVector<double> &f = curves.frequencies;
    const QVector<double> &v = curves.level.first().values;
    qsizetype i = 1;
    while (i < f.size() && f[i] < hertz)
        ++i;
    QVERIFY(i < f.size());
    const double t = std::log(hertz / f[i - 1]) / std::log(f[i] / f[i - 1]);
    QVERIFY2(qAbs(v[i - 1] + t * (v[i] - v[i - 1]) + 3.0) < 0.05,
             qPrintable(QString::number(v[i - 1] + t * (v[i] - v[i - 1]))));
}

// The equalisation the panel computes for Re 6, Le 0.6 mH (Rz = 1.25 Re,
// Cz = Le / Rz^2) holds the driver between 7.5 and 7.7 ohms from 2 to
// 20 kHz, where the driver alone rises from 9.6 to 76 ohms. The driver is
// that of the equalisation panel alone: Re and Le, no resonance.
void TestResponseCurves::equalisationHoldsTheDriverFlat()
{
    Design::Ways design;
    design.bass.driver.re = QStringLiteral("6"); // the equalisation panel alone
    design.bass.driver.le = QStringLiteral("0.6");
    design.bass.equalisation = equalisationShown(Compensation::impedanceEqualisation("6", "0.6",
                                                                                     point),
                                                 point);
    QVERIFY(design.bass.equalisation);
    const Curves curves = compute(design, point);
    QVERIFY(curves.level.isEmpty()); // no crossover computed yet
    const Curve *alone = find(curves.impedance, CurveRole::Driver);
    const Curve *zobel = find(curves.impedance, CurveRole::DriverEqualisation);
    QVERIFY(alone && zobel);
    int checked = 0;
    for (qsizetype i = 0; i < curves.frequencies.size(); ++i) {
        if (curves.frequencies[i] < 2000.0)
            continue;
        ++checked;
        // 7.7 to one decimal: with Rz = 1.25 Re the highest is 7.729 ohms,
        // at 3.2 kHz, and it falls towards Rz above.
        QVERIFY2(zobel->values[i] >= 7.5 - 1e-9 && zobel->values[i] < 7.73,
                 qPrintable(QStringLiteral("%1 ohm at %2 Hz")
                                .arg(zobel->values[i])
                                .arg(curves.frequencies[i])));
    }
    QVERIFY(checked > 100);
    const int at2k = int(curves.frequencies.indexOf(
        *std::lower_bound(curves.frequencies.cbegin(), curves.frequencies.cend(), 2000.0)));
    QVERIFY(qAbs(alone->values[at2k] - 9.6) < 0.15);
    QVERIFY(qAbs(alone->values.last() - 76.0) < 0.5);
}

void TestResponseCurves::driverModelFromThePanels_data()
{
    QTest::addColumn<DriverTexts>("texts");
    QTest::addColumn<bool>("modelled");
    QTest::addColumn<double>("re");
    QTest::addColumn<double>("le");
    const DriverTexts full = exampleDriver();
    QTest::newRow("every box") << full << true << 6.0 << 0.5e-3;
    DriverTexts t = full;
    t.le.clear();
    QTest::newRow("no Le: none in the model") << t << true << 6.0 << 0.0;
    t = full;
    t.resarja.clear();
    t.re = QStringLiteral("5.6");
    QTest::newRow("Re from the equalisation panel") << t << true << 5.6 << 0.5e-3;
    t = full;
    t.qms.clear();
    QTest::newRow("no Qms") << t << false << 0.0 << 0.0;
    t = DriverTexts();
    t.re = QStringLiteral("6");
    t.le = QStringLiteral("0.5");
    QTest::newRow("Re and Le alone") << t << true << 6.0 << 0.5e-3;
    t.le.clear();
    QTest::newRow("Re alone") << t << false << 0.0 << 0.0;
    t = full;
    t.fs = QStringLiteral("0");
    QTest::newRow("fs zero") << t << false << 0.0 << 0.0;
    t = full;
    t.qes = QStringLiteral("0,4");
    QTest::newRow("Qes in the other notation") << t << false << 0.0 << 0.0;
    t = full;
    t.le = QStringLiteral("-0.5");
    QTest::newRow("negative Le") << t << false << 0.0 << 0.0;
}

void TestResponseCurves::driverModelFromThePanels()
{
    QFETCH(DriverTexts, texts);
    QFETCH(bool, modelled);
    const std::optional<DriverModel> model = driverModel(texts, point);
    QCOMPARE(bool(model), modelled);
    if (!model)
        return;
    QFETCH(double, re);
    QFETCH(double, le);
    QCOMPARE(model->re, re);
    QCOMPARE(model->le, le);
    QCOMPARE(model->resonates(), !texts.fs.isEmpty());
    if (!model->resonates())
        return;
    // The resonance: Res = Re Qms / Qes, and Lces with Cmes resonating at fs.
    QCOMPARE(model->res(), re * 4.0 / 0.4);
    QVERIFY(qAbs(1.0 / (2 * M_PI * std::sqrt(model->lces() * model->cmes())) - 30.0) < 1e-9);
}

void TestResponseCurves::compensationValuesAsShown_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<bool>("series");
    QTest::addColumn<bool>("equalisation");
    QTest::addColumn<double>("c");
    QTest::addColumn<double>("r");
    const QLocale comma(QLocale::Finnish, QLocale::Finland);
    QTest::newRow("series resonance")
        << QStringLiteral("Sarjaresonanssipiiri\nC=2211,1111 uF\nL=12,736 mH\nRc=6,6 ohm") << comma
        << true << false << 2211.1111e-6 << 6.6;
    QTest::newRow("from fs alone, Re as typed")
        << QStringLiteral("Sarjaresonanssipiiri\nC=1001,0 uF\nL=28,1167 mH\nRc=6,00 ohm") << comma
        << true << false << 1001.0e-6 << 6.0;
    QTest::newRow("equalisation") << QStringLiteral("Impedanssin tasaus\nC=16.3265 uF\nRc=7 ohm")
                                  << point << false << true << 16.3265e-6 << 7.0;
    QTest::newRow("crossover result")
        << QStringLiteral("L1(mH) = 0.6\nC1(uF) = 4.69") << point << false << false << 0.0 << 0.0;
    QTest::newRow("refusal") << QStringLiteral("Laskenta ei onnistu näillä arvoilla.\nAnna Re.")
                             << point << false << false << 0.0 << 0.0;
    QTest::newRow("value in the other notation")
        << QStringLiteral("Impedanssin tasaus\nC=16,3265 uF\nRc=7 ohm") << point << false << false
        << 0.0 << 0.0;
}

void TestResponseCurves::compensationValuesAsShown()
{
    QFETCH(QString, text);
    QFETCH(QLocale, locale);
    QFETCH(bool, series);
    QFETCH(bool, equalisation);
    QFETCH(double, c);
    QFETCH(double, r);
    const auto s = seriesResonanceShown(text, locale);
    const auto e = equalisationShown(text, locale);
    QCOMPARE(bool(s), series);
    QCOMPARE(bool(e), equalisation);
    if (s) {
        QCOMPARE(s->c, c);
        QCOMPARE(s->r, r);
    }
    if (e) {
        QCOMPARE(e->c, c);
        QCOMPARE(e->r, r);
    }
}

void TestResponseCurves::whichCurvesADesignGives_data()
{
    QTest::addColumn<Design::Ways>("design");
    QTest::addColumn<QList<int>>("level");
    QTest::addColumn<QList<int>>("impedance");
    QTest::addColumn<int>("cutoffs");
    using R = CurveRole;
    const auto roles = [](std::initializer_list<R> list) {
        QList<int> r;
        for (R role : list)
            r << int(role);
        return r;
    };
    Design::Ways d;
    QTest::newRow("nothing computed") << d << QList<int>() << QList<int>() << 0;
    d.crossover = passive(FilterType::Bessel, 18, Side::HighPass, "2500", "6");
    QTest::newRow("passive, no driver")
        << d << roles({R::Section, R::OtherHalf, R::Sum}) << QList<int>() << 1;
    // The same driver on both ways, so that the rows below may change the
    // way computed last.
    d.bass.driver = d.treble.driver = exampleDriver();
    QTest::newRow("passive into the driver")
        << d << roles({R::Section, R::OtherHalf, R::Sum, R::IntoDriver}) << roles({R::Driver}) << 2;
    d.bass.series = d.treble.series = SeriesResonance{2211.1111e-6, 12.736e-3, 6.6};
    QTest::newRow("and a series resonance circuit")
        << d << roles({R::Section, R::OtherHalf, R::Sum, R::IntoDriver, R::Compensated})
        << roles({R::Driver, R::DriverSeries}) << 3;
    d.crossover = active(FilterType::Bessel, 12, Side::LowPass, "2500", "22");
    QTest::newRow("active: no driver curves") << d << roles({R::Section, R::OtherHalf, R::Sum})
                                              << roles({R::Driver, R::DriverSeries}) << 1;
    d.crossover = passive(FilterType::Bessel, 6, Side::LowPass, "2500", "8");
    QTest::newRow("selection without a routine")
        << d << QList<int>() << roles({R::Driver, R::DriverSeries}) << 0;
    d = Design::Ways();
    d.setWay(passive(FilterType::Butterworth, 12, Side::LowPass, "2000", "8"));
    d.setWay(passive(FilterType::Butterworth, 12, Side::HighPass, "2000", "6"));
    QTest::newRow("both ways") << d << roles({R::Section, R::OtherWay, R::Sum}) << QList<int>()
                               << 2;
    d.bass.driver = d.treble.driver = exampleDriver();
    QTest::newRow("both ways, the last into the driver")
        << d << roles({R::Section, R::OtherWay, R::Sum, R::IntoDriver}) << roles({R::Driver}) << 3;
    d.lowPass = passive(FilterType::Bessel, 6, Side::LowPass, "2500", "8");
    QTest::newRow("the other way without a routine")
        << d << QList<int>() << roles({R::Driver}) << 0;
}

// Both ways computed, each with its own values: the Butterworth 12 dB
// low-pass at 2000 Hz for 8 ohms (L1 = 8 sqrt2 / (2 pi 2000) = 0.9003 mH,
// shown 0.9; C1 = 1 / (sqrt2 8 2 pi 2000) = 7.034 uF, shown 7.03) and the
// high-pass at 2000 Hz for 6 ohms (C1 = 9.378 uF, shown 9.38; L1 = 0.6752 mH,
// shown 0.68), each into its own load, built here by hand and solved.
void TestResponseCurves::bothWaysEqualHandBuiltCircuits()
{
    Design::Ways design;
    design.setWay(passive(FilterType::Butterworth, 12, Side::LowPass, "2000", "8"));
    design.setWay(passive(FilterType::Butterworth, 12, Side::HighPass, "2000", "6"));
    QCOMPARE(design.lowPass->values.value(QStringLiteral("L1")), 0.9e-3);
    const Curves curves = compute(design, point);

    Hand lowPass(3);
    lowPass.l(1, 2, 0.9e-3).c(2, 0, 7.03e-6).r(2, 0, 8.0);
    lowPass.net.output = 2;
    Hand highPass(3);
    highPass.c(1, 2, 9.38e-6).l(2, 0, 0.68e-3).r(2, 0, 6.0);
    highPass.net.output = 2;
    QCOMPARE(curves.level.size(), 3);
    QCOMPARE(curves.level[0].name, QStringLiteral("Ylipäästö, vastus 6 Ω"));
    QCOMPARE(curves.level[1].name, QStringLiteral("Alipäästö, vastus 8 Ω"));
    for (int i : {0, 100, 233, 266, 300, 399}) {
        const double f = curves.frequencies[i];
        const Complex lp = Circuit::transfer(lowPass.net, f);
        const Complex hp = Circuit::transfer(highPass.net, f);
        const double expected[] = {dB(hp), dB(lp), dB(lp - hp)};
        for (int c = 0; c < 3; ++c)
            QVERIFY2(qAbs(curves.level[c].values[i] - expected[c]) < 1e-9,
                     qPrintable(QStringLiteral("%1 at %2 Hz: %3 dB, by hand %4 dB")
                                    .arg(curves.level[c].name)
                                    .arg(f)
                                    .arg(curves.level[c].values[i])
                                    .arg(expected[c])));
    }
}

void TestResponseCurves::bothWaysAtTheCrossover_data()
{
    QTest::addColumn<Crossover>("low");
    QTest::addColumn<Crossover>("high");
    QTest::addColumn<double>("lowDb"); // each half and the sum at the crossover frequency
    QTest::addColumn<double>("highDb");
    QTest::addColumn<double>("sumDb");
    QTest::addColumn<bool>("inverted");
    QTest::addColumn<bool>("flat"); // the sum within 0.1 dB over the whole range

    // Butterworth 12 dB: each half 1 / (j sqrt2) at fc, -3.01 dB; they are
    // half a turn apart, so the high-pass inverted gives |2 / sqrt2| = +3.01 dB.
    QTest::newRow("passive Butterworth 12 dB, 8 and 8 ohms")
        << passive(FilterType::Butterworth, 12, Side::LowPass, "2000", "8")
        << passive(FilterType::Butterworth, 12, Side::HighPass, "2000", "8") << -3.01 << -3.01
        << 3.01 << true << false;
    QTest::newRow("passive Butterworth 12 dB, 8 and 4 ohms")
        << passive(FilterType::Butterworth, 12, Side::LowPass, "2000", "8")
        << passive(FilterType::Butterworth, 12, Side::HighPass, "2000", "4") << -3.01 << -3.01
        << 3.01 << true << false;
    QTest::newRow("active low-pass, passive high-pass")
        << active(FilterType::Butterworth, 12, Side::LowPass, "2000", "10")
        << passive(FilterType::Butterworth, 12, Side::HighPass, "2000", "8") << -3.01 << -3.01
        << 3.01 << true << false;
    // Linkwitz-Riley 24 dB: each half -6.02 dB and in phase at fc, the sum
    // an all-pass, flat; with 8 and 6 ohms each half into its own load.
    QTest::newRow("passive Linkwitz-Riley 24 dB, 8 and 6 ohms")
        << passive(FilterType::LinkwitzRiley, 24, Side::LowPass, "2000", "8")
        << passive(FilterType::LinkwitzRiley, 24, Side::HighPass, "2000", "6") << -6.02 << -6.02
        << 0.0 << false << true;
    // 6 dB low-pass 1 / (1 + j) = (1 - j) / 2 and 12 dB high-pass j / sqrt2,
    // 135 degrees apart: inverted, |0.5 - j (0.5 + 0.7071)| = 1.3066, +2.32 dB.
    QTest::newRow("passive Butterworth 6 dB low, 12 dB high")
        << passive(FilterType::Butterworth, 6, Side::LowPass, "2000", "8")
        << passive(FilterType::Butterworth, 12, Side::HighPass, "2000", "8") << -3.01 << -3.01
        << 2.32 << true << false;
}

// Each real section at the crossover frequency, the sum of the two, and
// each section's own -3 dB line.
void TestResponseCurves::bothWaysAtTheCrossover()
{
    QFETCH(Crossover, low);
    QFETCH(Crossover, high);
    QFETCH(double, lowDb);
    QFETCH(double, highDb);
    QFETCH(double, sumDb);
    QFETCH(bool, inverted);
    QFETCH(bool, flat);
    Design::Ways design;
    design.setWay(low);
    design.setWay(high);
    const Curves curves = compute(design, point);
    QCOMPARE(curves.level.size(), 3);
    const Curve *section = find(curves.level, CurveRole::Section);
    const Curve *other = find(curves.level, CurveRole::OtherWay);
    const Curve *sum = find(curves.level, CurveRole::Sum);
    QVERIFY(section && other && sum);
    QVERIFY(!other->name.contains(QStringLiteral("peilattu")));
    QCOMPARE(curves.crossover, 2000.0);
    // 2000 Hz is no sample: the window's samples are read between their
    // neighbours, and the halves solved at fc itself.
    const std::optional<Network> lowNet = filterNetwork(low, Side::LowPass, point);
    const std::optional<Network> highNet = filterNetwork(high, Side::HighPass, point);
    QVERIFY(lowNet && highNet);
    Network lowLoaded = *lowNet, highLoaded = *highNet;
    if (low.selection.method == Method::Passive)
        attachResistor(lowLoaded, lowLoaded.output, low.second.toDouble());
    attachResistor(highLoaded, highLoaded.output, high.second.toDouble());
    const Complex l = Circuit::transfer(lowLoaded, 2000.0);
    const Complex h = Circuit::transfer(highLoaded, 2000.0);
    QVERIFY2(qAbs(dB(l) - lowDb) < 0.05, qPrintable(QString::number(dB(l))));
    QVERIFY2(qAbs(dB(h) - highDb) < 0.05, qPrintable(QString::number(dB(h))));
    QVERIFY2(qAbs(dB(inverted ? l - h : l + h) - sumDb) < 0.05,
             qPrintable(QString::number(dB(inverted ? l - h : l + h))));
    QCOMPARE(sum->name.contains(QStringLiteral("käännetty")), inverted);
    const qsizetype at = std::lower_bound(curves.frequencies.cbegin(), curves.frequencies.cend(),
                                          2000.0)
                         - curves.frequencies.cbegin();
    for (const auto &[curve, expected] :
         {std::pair{section, highDb}, std::pair{other, lowDb}, std::pair{sum, sumDb}}) {
        const double below = curve->values[at - 1], above = curve->values[at];
        QVERIFY2(qAbs(0.5 * (below + above) - expected) < 0.2,
                 qPrintable(
                     QStringLiteral("%1: %2 and %3 dB").arg(curve->name).arg(below).arg(above)));
    }
    if (flat) {
        for (double v : sum->values)
            QVERIFY2(qAbs(v) < 0.1, qPrintable(QString::number(v)));
    }
    // One -3 dB line each, near the crossover for these Butterworth halves.
    QCOMPARE(curves.cutoffs.size(), 2);
    QVERIFY(curves.cutoffs[0].startsWith(section->name + QStringLiteral(": ")));
    QVERIFY(curves.cutoffs[1].startsWith(other->name + QStringLiteral(": ")));
}

void TestResponseCurves::mirroredOnlyWhileAWayIsMissing_data()
{
    QTest::addColumn<Design::Ways>("design");
    QTest::addColumn<QStringList>("names");
    const Crossover low = passive(FilterType::Butterworth, 12, Side::LowPass, "2000", "8");
    const Crossover high = active(FilterType::Butterworth, 24, Side::HighPass, "2000", "10");
    Design::Ways d;
    d.setWay(low);
    QTest::newRow("low-pass alone")
        << d
        << QStringList{"Alipäästö, vastus 8 Ω", "Ylipäästö (peilattu), vastus 8 Ω",
                       "Summa, ylipäästö käännetty"};
    d = Design::Ways();
    d.setWay(high);
    QTest::newRow("high-pass alone")
        << d << QStringList{"Ylipäästö", "Alipäästö (peilattu)", "Summa, napaisuus sama"};
    d.setWay(low);
    QTest::newRow("both, the low-pass last")
        << d << QStringList{"Alipäästö, vastus 8 Ω", "Ylipäästö", "Summa, napaisuus sama"};
    d.setWay(high);
    QTest::newRow("both, the high-pass last")
        << d << QStringList{"Ylipäästö", "Alipäästö, vastus 8 Ω", "Summa, napaisuus sama"};
    d = Design::Ways();
    d.crossover = low;
    QTest::newRow("the last section alone")
        << d
        << QStringList{"Alipäästö, vastus 8 Ω", "Ylipäästö (peilattu), vastus 8 Ω",
                       "Summa, ylipäästö käännetty"};
}

// The legend says which half is a mirror; a mirror is drawn only while its
// way has no section of its own.
void TestResponseCurves::mirroredOnlyWhileAWayIsMissing()
{
    QFETCH(Design::Ways, design);
    QFETCH(QStringList, names);
    const Curves curves = compute(design, point);
    QStringList shown;
    for (const Curve &c : curves.level)
        shown << c.name;
    QCOMPARE(shown, names);
    const bool mirrored = names[1].contains(QStringLiteral("peilattu"));
    QCOMPARE(curves.level[1].role, mirrored ? CurveRole::OtherHalf : CurveRole::OtherWay);
    QCOMPARE(curves.cutoffs.size(), mirrored ? 1 : 2);
}

void TestResponseCurves::highPassInvertedForTheSlopes_data()
{
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");
    QTest::addColumn<bool>("inverted");
    // Butterworth halves at fc: the low-pass n x 45 degrees behind, the
    // high-pass m x 45 ahead.
    QTest::newRow("6 and 6: 90 degrees, either") << 6 << 6 << false;
    QTest::newRow("12 and 12: 180") << 12 << 12 << true;
    QTest::newRow("18 and 18: 270, either") << 18 << 18 << false;
    QTest::newRow("24 and 24: 360") << 24 << 24 << false;
    QTest::newRow("6 and 12: 135") << 6 << 12 << true;
    QTest::newRow("12 and 6: 135") << 12 << 6 << true;
    QTest::newRow("6 and 18: 180") << 6 << 18 << true;
    QTest::newRow("12 and 24: 270, either") << 12 << 24 << false;
    QTest::newRow("18 and 24: 315") << 18 << 24 << false;
}

// Checked against the sum itself: the polarity chosen is never the one that
// gives the deeper sum at fc for Butterworth halves.
void TestResponseCurves::highPassInvertedForTheSlopes()
{
    QFETCH(int, low);
    QFETCH(int, high);
    QFETCH(bool, inverted);
    QCOMPARE(invertsHighPass(low, high), inverted);
    Design::Ways design;
    design.setWay(active(FilterType::Butterworth, low, Side::LowPass, "1000", "10"));
    design.setWay(active(FilterType::Butterworth, high, Side::HighPass, "1000", "10"));
    const std::optional<Network> l = filterNetwork(*design.lowPass, Side::LowPass, point);
    const std::optional<Network> h = filterNetwork(*design.highPass, Side::HighPass, point);
    QVERIFY(l && h);
    const Complex lp = Circuit::transfer(*l, 1000.0);
    const Complex hp = Circuit::transfer(*h, 1000.0);
    const double same = std::abs(lp + hp), turned = std::abs(lp - hp);
    if (qAbs(same - turned) > 0.05)
        QCOMPARE(inverted, turned > same);
}

void TestResponseCurves::whichCurvesADesignGives()
{
    QFETCH(Design::Ways, design);
    QFETCH(QList<int>, level);
    QFETCH(QList<int>, impedance);
    QFETCH(int, cutoffs);
    const Curves curves = compute(design, point);
    QList<int> l, z;
    for (const Curve &c : curves.level) {
        l << int(c.role);
        QCOMPARE(c.values.size(), curves.frequencies.size());
    }
    for (const Curve &c : curves.impedance)
        z << int(c.role);
    QCOMPARE(l, level);
    QCOMPARE(z, impedance);
    QCOMPARE(curves.cutoffs.size(), cutoffs);
}

QTEST_GUILESS_MAIN(TestResponseCurves)
#include "test_responsecurves.moc"
