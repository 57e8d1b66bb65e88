// SPDX-License-Identifier: GPL-3.0-or-later
#include "circuit/network.h"
#include "circuit/solver.h"

#include <QtTest>
#include <cmath>
#include <complex>

using Circuit::Component;
using Circuit::Kind;
using Circuit::Network;
using Complex = std::complex<double>;

Q_DECLARE_METATYPE(Network)
Q_DECLARE_METATYPE(Complex)

namespace {

constexpr double pi = 3.14159265358979323846;

// A network from its components: node 1 the input, `output` the output.
Network make(const QVector<Component> &components, int output,
             const QVector<Circuit::OpAmp> &opAmps = {})
{
    Network n;
    n.components = components;
    n.opAmps = opAmps;
    n.input = 1;
    n.output = output;
    for (const Component &c : components)
        n.nodeCount = std::max({n.nodeCount, c.a + 1, c.b + 1});
    for (const Circuit::OpAmp &op : opAmps)
        n.nodeCount = std::max({n.nodeCount, op.plus + 1, op.minus + 1, op.output + 1});
    return n;
}

bool near(Complex a, Complex b)
{
    return std::abs(a - b) <= 1e-9 * std::max(1.0, std::abs(b));
}

} // namespace

class TestSolver : public QObject
{
    Q_OBJECT

private slots:
    void textbook_data();
    void textbook();
    void noUniqueSolution_data();
    void noUniqueSolution();
    void pictureNetworks_data();
    void pictureNetworks();
    void networksOnValues();
};

// Transfer function and input impedance of circuits whose answer is known in
// closed form, at one frequency each.
void TestSolver::textbook_data()
{
    QTest::addColumn<Network>("network");
    QTest::addColumn<double>("hertz");
    QTest::addColumn<Complex>("transfer");
    QTest::addColumn<Complex>("impedance");

    const Complex j(0.0, 1.0);
    {
        // RC low-pass at its corner: 1/(1+j), the source sees R + 1/(jωC) = R(1 - j).
        const double r = 1000, c = 1e-6, fc = 1 / (2 * pi * r * c);
        QTest::newRow("RC low-pass at the corner")
            << make({{"R1", Kind::Resistor, 1, 2, r}, {"C1", Kind::Capacitor, 2, 0, c}}, 2) << fc
            << 1.0 / (1.0 + j) << r * (1.0 - j);
        QTest::newRow("CR high-pass at twice the corner")
            << make({{"C1", Kind::Capacitor, 1, 2, c}, {"R1", Kind::Resistor, 2, 0, r}}, 2)
            << 2 * fc << 2.0 * j / (1.0 + 2.0 * j) << r * (1.0 - 0.5 * j);
    }
    {
        // Series RLC: at resonance the reactances cancel; across R the full input.
        const double r = 8, l = 1e-3, c = 10e-6, f0 = 1 / (2 * pi * std::sqrt(l * c));
        QTest::newRow("series RLC at resonance, across R")
            << make({{"L1", Kind::Inductor, 1, 2, l},
                     {"C1", Kind::Capacitor, 2, 3, c},
                     {"R1", Kind::Resistor, 3, 0, r}},
                    3)
            << f0 << Complex(1.0) << Complex(r);
        // Second-order LC low-pass loaded by R: at ω0, H = 1/(jω0L/R) = -jR/(ω0L), that is -jQ.
        const double w0 = 2 * pi * f0;
        const Complex zShunt = 1.0 / (j * w0 * c + 1.0 / r);
        QTest::newRow("LC low-pass loaded, at resonance")
            << make({{"L1", Kind::Inductor, 1, 2, l},
                     {"C1", Kind::Capacitor, 2, 0, c},
                     {"R1", Kind::Resistor, 2, 0, r}},
                    2)
            << f0 << -j * r / (w0 * l) << j * w0 * l + zShunt;
        QTest::newRow("LC low-pass at DC passes everything into R")
            << make({{"L1", Kind::Inductor, 1, 2, l},
                     {"C1", Kind::Capacitor, 2, 0, c},
                     {"R1", Kind::Resistor, 2, 0, r}},
                    2)
            << 0.0 << Complex(1.0) << Complex(r);
    }
    {
        // Resistive divider with a zero-ohm and a zero-henry part (shorts) in the line.
        QTest::newRow("divider through shorts") << make({{"R0", Kind::Resistor, 1, 2, 0.0},
                                                         {"L0", Kind::Inductor, 2, 3, 0.0},
                                                         {"R1", Kind::Resistor, 3, 4, 300},
                                                         {"R2", Kind::Resistor, 4, 0, 100}},
                                                        4)
                                                << 50.0 << Complex(0.25) << Complex(400);
    }
    {
        // Ideal op-amps: inverting amplifier -R2/R1 (input sees R1), follower.
        QTest::newRow("inverting amplifier")
            << make({{"R1", Kind::Resistor, 1, 2, 1000}, {"R2", Kind::Resistor, 2, 3, 4700}}, 3,
                    {{"IC1", 0, 2, 3}})
            << 1000.0 << Complex(-4.7) << Complex(1000);
        // Unity-gain Sallen-Key low-pass, equal R, C1 = 2·C2: Butterworth, -3 dB and
        // -90° at ω0 = 1/(R·C2·√2).
        const double r = 10e3, c2 = 10e-9, w0 = 1 / (r * c2 * std::sqrt(2.0));
        QTest::newRow("Sallen-Key low-pass at its corner")
            << make({{"R1", Kind::Resistor, 1, 2, r},
                     {"C1", Kind::Capacitor, 2, 4, 2 * c2},
                     {"R2", Kind::Resistor, 2, 3, r},
                     {"C2", Kind::Capacitor, 3, 0, c2}},
                    4, {{"IC1", 3, 4, 4}})
            << w0 / (2 * pi) << -j / std::sqrt(2.0)
            << Complex(std::numeric_limits<double>::quiet_NaN()); // not checked
    }
}

void TestSolver::textbook()
{
    QFETCH(Network, network);
    QFETCH(double, hertz);
    QFETCH(Complex, transfer);
    QFETCH(Complex, impedance);

    const Complex h = Circuit::transfer(network, hertz);
    QVERIFY2(near(h, transfer), qPrintable(QStringLiteral("H = %1 %2j, expected %3 %4j")
                                               .arg(h.real())
                                               .arg(h.imag())
                                               .arg(transfer.real())
                                               .arg(transfer.imag())));
    if (!std::isnan(impedance.real())) {
        const Complex z = Circuit::inputImpedance(network, hertz);
        QVERIFY2(near(z, impedance), qPrintable(QStringLiteral("Z = %1 %2j, expected %3 %4j")
                                                    .arg(z.real())
                                                    .arg(z.imag())
                                                    .arg(impedance.real())
                                                    .arg(impedance.imag())));
    }
}

void TestSolver::noUniqueSolution_data()
{
    QTest::addColumn<Network>("network");

    // A node joined to nothing but an open capacitor floats.
    QTest::newRow("floating node")
        << make({{"R1", Kind::Resistor, 1, 2, 100}, {"C1", Kind::Capacitor, 2, 3, 0.0}}, 3);
    // Two ideal op-amps driving the same node against each other.
    QTest::newRow("op-amp output shorted to the source")
        << make({{"R1", Kind::Resistor, 1, 2, 100}}, 1, {{"IC1", 2, 1, 1}});
    QTest::newRow("source shorted") << make({{"R0", Kind::Resistor, 1, 0, 0.0}}, 1);
    QTest::newRow("component on a node that is not there") << [] {
        Network n = make({{"R1", Kind::Resistor, 1, 0, 100}}, 1);
        n.components.append({"R2", Kind::Resistor, 1, 7, 100});
        return n;
    }();
}

void TestSolver::noUniqueSolution()
{
    QFETCH(Network, network);
    QVERIFY(std::isnan(Circuit::transfer(network, 1000).real()));
    QVERIFY(std::isnan(Circuit::inputImpedance(network, 1000).real()));
}

// The networks of the pictures: which nodes each part joins, seen through
// the solver on simple values.
void TestSolver::pictureNetworks_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("opAmps");

    QTest::newRow("passive 24 dB low-pass")
        << "picpas24dbali" << QStringList{"L1", "C1", "L2", "C2"} << 0;
    QTest::newRow("passive 6 dB high-pass") << "picpas6dbyli" << QStringList{"C1"} << 0;
    QTest::newRow("active 12 dB high-pass")
        << "pic12dbyli" << QStringList{"C1", "R1", "C2", "R2"} << 1;
    QTest::newRow("active 18 dB low-pass, single pole buffered")
        << "pic18dbali" << QStringList{"R1", "C1", "R2", "C2", "R3", "C3"} << 2;
    QTest::newRow("active 24 dB high-pass, two sections")
        << "pic24dbyli" << QStringList{"C1", "R1", "C2", "R2", "C3", "R3", "C4", "R4"} << 2;
    QTest::newRow("series resonance") << "sarjaresonanssi" << QStringList{"C", "L", "Rc"} << 0;
    QTest::newRow("impedance equalisation") << "inpedanssitasaus" << QStringList{"Rc", "C"} << 0;
    QTest::newRow("no such picture") << "pic36dbali" << QStringList{} << 0;
}

void TestSolver::pictureNetworks()
{
    QFETCH(QString, picture);
    QFETCH(QStringList, names);
    QFETCH(int, opAmps);

    const Network n = Circuit::network(picture);
    QStringList found;
    for (const Component &c : n.components) {
        found << c.name;
        QCOMPARE(c.value, 0.0);
        QVERIFY(c.a >= 0 && c.a < n.nodeCount && c.b >= 0 && c.b < n.nodeCount && c.a != c.b);
    }
    QCOMPARE(found, names);
    QCOMPARE(int(n.opAmps.size()), opAmps);
}

// Each picture's network, on values whose answer is known: what the parts
// join decides the response.
void TestSolver::networksOnValues()
{
    const Complex j(0.0, 1.0);
    // Passive 12 dB low-pass into 8 ohms: L1 in line, C1 across the output.
    Network lowPass = Circuit::network(QStringLiteral("picpas12dbali"));
    QVERIFY(lowPass.setValue(QStringLiteral("L1"), 1e-3));
    QVERIFY(lowPass.setValue(QStringLiteral("C1"), 10e-6));
    QVERIFY(!lowPass.setValue(QStringLiteral("L9"), 1.0));
    lowPass.add({QStringLiteral("Rload"), Kind::Resistor, lowPass.output, 0, 8.0});
    const double f0 = 1 / (2 * pi * std::sqrt(1e-3 * 10e-6));
    QVERIFY(near(Circuit::transfer(lowPass, f0), -j * 8.0 / (2 * pi * f0 * 1e-3)));
    QCOMPARE(lowPass.find(QStringLiteral("C1"))->value, 10e-6);
    QCOMPARE(lowPass.find(QStringLiteral("L9")), nullptr);

    // Series resonance network across the source: C, L and Rc in series.
    Network resonance = Circuit::network(QStringLiteral("sarjaresonanssi"));
    QVERIFY(resonance.setValues({{"C", 100e-6}, {"L", 10e-3}, {"Rc", 6.0}}));
    const double fr = 1 / (2 * pi * std::sqrt(100e-6 * 10e-3));
    QVERIFY(near(Circuit::inputImpedance(resonance, fr), Complex(6.0)));
    QVERIFY(near(Circuit::inputImpedance(resonance, 2 * fr),
                 6.0 + j * (2 * pi * 2 * fr * 10e-3 - 1 / (2 * pi * 2 * fr * 100e-6))));

    // Active 6 dB low-pass: R1 in line, C1 to ground, follower to the output.
    Network active = Circuit::network(QStringLiteral("pic6dbali"));
    QVERIFY(active.setValues({{"R1", 1000.0}, {"C1", 1e-6}}));
    QVERIFY(near(Circuit::transfer(active, 1 / (2 * pi * 1e-3)), 1.0 / (1.0 + j)));
}

QTEST_GUILESS_MAIN(TestSolver)
#include "test_solver.moc"
