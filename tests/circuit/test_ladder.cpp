// SPDX-License-Identifier: GPL-3.0-or-later
// A way's circuit as a ladder of parts: every crossover picture of the
// passive routines is a ladder that solves as the picture does, each kind
// of part is the circuit a builder would wire by hand, and the netlist of a
// three-way run in a circuit simulator gives the voltages Kovra computes.

#include "circuit/ladder.h"
#include "circuit/solver.h"
#include "circuit/spice.h"
#include "images/pictures.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <complex>

using Circuit::LadderPart;
using Circuit::Rung;
using Complex = std::complex<double>;

Q_DECLARE_METATYPE(Circuit::Ladder)

namespace {

constexpr double pi = 3.14159265358979323846;

// The network with a resistor across its output, as a driver of that
// impedance would be.
Circuit::Network loaded(Circuit::Network network, double ohms)
{
    network.add({QStringLiteral("kuorma"), Circuit::Kind::Resistor, network.output, 0, ohms});
    return network;
}

// The driver's impedance model across the output: Re, Le, then Res, Lces
// and Cmes in parallel to ground.
Circuit::Network withDriver(Circuit::Network network, const Circuit::DriverLoad &d)
{
    const int a = network.addNode();
    const int b = network.addNode();
    network.add({QStringLiteral("Re"), Circuit::Kind::Resistor, network.output, a, d.re});
    network.add({QStringLiteral("Le"), Circuit::Kind::Inductor, a, b, d.le});
    network.add({QStringLiteral("Res"), Circuit::Kind::Resistor, b, 0, d.res});
    network.add({QStringLiteral("Lces"), Circuit::Kind::Inductor, b, 0, d.lces});
    network.add({QStringLiteral("Cmes"), Circuit::Kind::Capacitor, b, 0, d.cmes});
    return network;
}

Complex parallel(Complex a, Complex b)
{
    return a * b / (a + b);
}

LadderPart part(Rung rung, double l, double c, double r, double dcr = 0.0)
{
    LadderPart p;
    p.rung = rung;
    p.inductance = l;
    p.capacitance = c;
    p.resistance = r;
    p.dcr = dcr;
    return p;
}

} // namespace

class TestLadder : public QObject
{
    Q_OBJECT

private slots:
    // Every passive crossover picture reads as a ladder, and the ladder
    // solves exactly as the picture's network does.
    void picturesAreLadders()
    {
        int checked = 0;
        for (const QString &name : Pictures::circuitNames()) {
            Circuit::Network picture = Circuit::network(name);
            if (!picture.opAmps.isEmpty())
                continue;
            for (qsizetype i = 0; i < picture.components.size(); ++i) {
                Circuit::Component &c = picture.components[i];
                c.value = c.kind == Circuit::Kind::Inductor    ? 0.4e-3 * double(i + 1)
                          : c.kind == Circuit::Kind::Capacitor ? 12e-6 / double(i + 1)
                                                               : 5.0 + double(i);
            }
            const std::optional<Circuit::Ladder> ladder = Circuit::ladderOf(picture);
            QVERIFY2(ladder, qPrintable(name));
            QCOMPARE(ladder->size(), picture.components.size());
            // The parts keep the names the picture gives them, so that a
            // coil's resistance or a part's choice stays with its part.
            QStringList pictureNames, ladderNames;
            for (const Circuit::Component &c : picture.components)
                pictureNames << c.name;
            for (const QStringList &own : Circuit::componentNames(*ladder))
                ladderNames << own;
            pictureNames.sort();
            ladderNames.sort();
            QCOMPARE(ladderNames, pictureNames);
            for (const QString &n : ladderNames) {
                const Circuit::Component *c = Circuit::network(*ladder).find(n);
                QVERIFY(c);
                QCOMPARE(c->value, picture.find(n)->value);
            }
            const Circuit::Network rebuilt = loaded(Circuit::network(*ladder), 6.0);
            for (const double f : {50.0, 700.0, 2500.0, 18000.0}) {
                const Complex want = Circuit::transfer(loaded(picture, 6.0), f);
                const Complex got = Circuit::transfer(rebuilt, f);
                QVERIFY2(std::abs(got - want) < 1e-12 * std::max(1.0, std::abs(want)),
                         qPrintable(QStringLiteral("%1 at %2 Hz").arg(name).arg(f)));
            }
            ++checked;
        }
        QVERIFY(checked >= 8); // high- and low-pass of four slopes
    }

    // Each kind of part, after a 0.5 mH coil (0.3 ohm) into 8 ohms, against
    // the circuit worked out with complex impedances by hand.
    void eachPartAsWired_data()
    {
        QTest::addColumn<Circuit::Ladder>("ladder");
        QTest::addColumn<double>("hertz");
        QTest::addColumn<Complex>("expected");
        const double w = 2.0 * pi * 2000.0;
        const Complex j(0.0, 1.0);
        const Complex coil = j * w * 0.5e-3 + 0.3;
        const Complex load = 8.0;
        const auto divider = [&](Complex across) { return across / (coil + across); };
        const LadderPart first = part(Rung::SeriesInductor, 0.5e-3, 0, 0, 0.3);
        // The notch: L 1 mH, C tuned to 2 kHz, R 2 ohm; at 2 kHz L and C
        // cancel and R alone is across the driver.
        const double cTrap = 1.0 / (w * w * 1e-3);
        QTest::newRow("Imupiiri at its tuning")
            << Circuit::Ladder{first, part(Rung::Trap, 1e-3, cTrap, 2.0)} << 2000.0
            << divider(parallel(load, 2.0));
        QTest::newRow("Estopiiri at its tuning: open")
            << Circuit::Ladder{first, part(Rung::BandStop, 1e-3, cTrap, 0)} << 2000.0
            << Complex(0.0, 0.0);
        QTest::newRow("Zobel") << Circuit::Ladder{first, part(Rung::Zobel, 0, 10e-6, 6.8)} << 2000.0
                               << divider(parallel(load, 6.8 + 1.0 / (j * w * 10e-6)));
        QTest::newRow("Sarjavastus: a divider into the load")
            << Circuit::Ladder{first, part(Rung::SeriesResistor, 0, 0, 4.0)} << 2000.0
            << load / (coil + 4.0 + load);
        QTest::newRow("Rinnakkaiskela with its resistance")
            << Circuit::Ladder{first, part(Rung::ShuntInductor, 2e-3, 0, 0, 0.5)} << 2000.0
            << divider(parallel(load, j * w * 2e-3 + 0.5));
        QTest::newRow("Sarjakondensaattori then Rinnakkaisvastus")
            << Circuit::Ladder{first, part(Rung::SeriesCapacitor, 0, 22e-6, 0),
                               part(Rung::ShuntResistor, 0, 0, 12.0)}
            << 2000.0
            << parallel(12.0, load) / (coil + 1.0 / (j * w * 22e-6) + parallel(12.0, load));
    }

    void eachPartAsWired()
    {
        QFETCH(Circuit::Ladder, ladder);
        QFETCH(double, hertz);
        QFETCH(Complex, expected);
        const Complex got = Circuit::transfer(loaded(Circuit::network(ladder), 8.0), hertz);
        QVERIFY2(std::abs(got - expected) < 1e-9,
                 qPrintable(QStringLiteral("%1%2j, expected %3%4j")
                                .arg(got.real())
                                .arg(got.imag(), 0, 'g', 6, QLatin1Char('+'))
                                .arg(expected.real())
                                .arg(expected.imag())));
    }

    void namesFollowTheLadder()
    {
        const Circuit::Ladder ladder{part(Rung::SeriesInductor, 1e-3, 0, 0),
                                     part(Rung::Trap, 1e-3, 1e-6, 1),
                                     part(Rung::ShuntCapacitor, 0, 1e-6, 0),
                                     part(Rung::Zobel, 0, 1e-6, 1)};
        const QVector<QStringList> names = Circuit::componentNames(ladder);
        QCOMPARE(names, (QVector<QStringList>{{"L1"}, {"L2", "C1", "R1"}, {"C2"}, {"C3", "R2"}}));
        // A ladder that is no picture's shape is still read back from its
        // own network only where it is a plain chain: a trap is not.
        QVERIFY(!Circuit::ladderOf(Circuit::network(ladder)));
        QVERIFY(Circuit::ladderOf(Circuit::network({ladder.at(0), ladder.at(2)})));
    }

    // A passive three-way with every kind of part, run in ngspice: the
    // voltage across each driver agrees with the solver's within 0.01 dB and
    // 0.1 degrees from 10 Hz to 40 kHz.
    void netlistRunsInACircuitSimulator()
    {
        const QString ngspice = QStandardPaths::findExecutable(QStringLiteral("ngspice"));
        if (ngspice.isEmpty())
            QSKIP("ngspice is not installed (scripts/deps --checks installs it)");
        const Circuit::DriverLoad woofer{5.6, 0.8e-3, 45.0, 0.045, 0.00045};
        const Circuit::DriverLoad mid{6.2, 0.25e-3, 30.0, 0.008, 0.00012};
        const Circuit::DriverLoad tweeter{4.8, 0.04e-3, 12.0, 0.0009, 0.000015};
        const QVector<Circuit::SpiceWay> ways = {
            {QStringLiteral("Basso"),
             {part(Rung::SeriesInductor, 1.8e-3, 0, 0, 0.35),
              part(Rung::ShuntCapacitor, 0, 33e-6, 0), part(Rung::Zobel, 0, 15e-6, 6.8),
              part(Rung::Trap, 0.22e-3, 3.6e-6, 1.5, 0.1)},
             woofer},
            {QStringLiteral("Keski"),
             {part(Rung::SeriesCapacitor, 0, 47e-6, 0),
              part(Rung::ShuntInductor, 3.3e-3, 0, 0, 0.6),
              part(Rung::SeriesInductor, 0.39e-3, 0, 0, 0.2),
              part(Rung::ShuntCapacitor, 0, 8.2e-6, 0),
              part(Rung::BandStop, 0.1e-3, 10e-6, 0, 0.05)},
             mid},
            {QStringLiteral("Diskantti"),
             {part(Rung::SeriesResistor, 0, 0, 2.2), part(Rung::SeriesCapacitor, 0, 6.8e-6, 0),
              part(Rung::ShuntInductor, 0.33e-3, 0, 0, 0.25),
              part(Rung::ShuntResistor, 0, 0, 15.0)},
             tweeter},
        };
        QString netlist = Circuit::spiceNetlist(QStringLiteral("kolmitie, 1,5 kHz"), ways);
        QVERIFY(netlist.contains(QStringLiteral(".ac dec 100 10 40k")));
        QVERIFY(!netlist.contains(QStringLiteral("1,5e"))); // "." decimals
        QTemporaryDir dir;
        dir.setAutoRemove(!qEnvironmentVariableIsSet("KOVRA_KEEP_NETLIST"));
        const QString out = dir.filePath(QStringLiteral("jannitteet.txt"));
        QStringList vectors;
        for (const Circuit::SpiceWay &way : ways)
            vectors << QStringLiteral("v(%1)").arg(Circuit::driverNode(way.name));
        netlist.replace(QStringLiteral("\n.end\n"),
                        QStringLiteral("\n.control\nrun\nwrdata %1 %2\n.endc\n.end\n")
                            .arg(out, vectors.join(u' ')));
        QFile file(dir.filePath(QStringLiteral("kolmitie.cir")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(netlist.toUtf8());
        file.close();
        QProcess run;
        run.start(ngspice, {QStringLiteral("-b"), file.fileName()});
        QVERIFY(run.waitForFinished(60000));
        QFile results(out);
        QVERIFY2(results.open(QIODevice::ReadOnly), run.readAllStandardOutput().constData());
        int rows = 0;
        double worstDb = 0.0, worstDegrees = 0.0;
        while (!results.atEnd()) {
            const QStringList columns =
                QString::fromLatin1(results.readLine()).simplified().split(QLatin1Char(' '));
            if (columns.size() != 3 * ways.size())
                continue;
            const double f = columns.at(0).toDouble();
            for (qsizetype w = 0; w < ways.size(); ++w) {
                const Complex spice(columns.at(3 * w + 1).toDouble(),
                                    columns.at(3 * w + 2).toDouble());
                const Complex kovra = 2.83
                                      * Circuit::transfer(withDriver(Circuit::network(
                                                                         ways.at(w).ladder),
                                                                     ways.at(w).driver),
                                                          f);
                worstDb = std::max(worstDb,
                                   std::abs(20.0 * std::log10(std::abs(spice) / std::abs(kovra))));
                worstDegrees = std::max(worstDegrees,
                                        std::abs(std::arg(spice / kovra)) * 180.0 / pi);
            }
            ++rows;
        }
        qInfo("ngspice against the solver over %d frequencies: %.2g dB, %.2g degrees at worst",
              rows, worstDb, worstDegrees);
        QVERIFY2(rows >= 360, qPrintable(QString::number(rows))); // 3.6 decades at 100 a decade
        QVERIFY2(worstDb < 0.01, qPrintable(QString::number(worstDb)));
        QVERIFY2(worstDegrees < 0.1, qPrintable(QString::number(worstDegrees)));
    }
};

QTEST_GUILESS_MAIN(TestLadder)
#include "test_ladder.moc"
