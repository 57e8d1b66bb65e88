// SPDX-License-Identifier: GPL-3.0-or-later
// A way's circuit edited by the builder is what every view solves: the
// response, the parts list and the parts' power follow the edited ladder,
// and the edit stays with its way until the way is computed anew.

#include "circuit/ladder.h"
#include "common/pi.h"
#include "design/designmodel.h"
#include "parts/partslist.h"
#include "response/responsecurves.h"

#include <QTest>

#include <cmath>
#include <complex>

using Complex = std::complex<double>;

namespace {

const QLocale c = QLocale::c();

// A Butterworth 12 dB low-pass at 2 kHz into 8 ohms, as the main window
// computes it.
Design::Ways butterworthWoofer(const char *hertz = "2000")
{
    const SelectionTable::Selection selection{Pictures::Method::Passive,
                                              SelectionTable::FilterType::Butterworth, 12,
                                              Pictures::Side::LowPass};
    Design::Ways ways;
    ways.setWay(*Response::crossover(selection, QLatin1String(hertz), QStringLiteral("8"), 0, c));
    return ways;
}

// The notch: L 0.22 mH with C tuned to 5.6 kHz and 2 ohms, across the
// woofer after the section.
constexpr double notchHertz = 5600.0;
Circuit::LadderPart notch()
{
    const double w = 2.0 * Kovra::pi * notchHertz;
    Circuit::LadderPart p;
    p.rung = Circuit::Rung::Trap;
    p.inductance = 0.22e-3;
    p.capacitance = 1.0 / (w * w * p.inductance);
    p.resistance = 2.0;
    return p;
}

Circuit::Ladder withNotch(const Design::Ways &ways)
{
    Circuit::Network routine = Circuit::network(ways.lowPass->circuitName());
    routine.setValues(ways.lowPass->values);
    Circuit::Ladder ladder = *Circuit::ladderOf(routine);
    ladder << notch();
    return ladder;
}

// The grid point of the response window's curves nearest to `hertz`.
qsizetype nearest(const QVector<double> &frequencies, double hertz)
{
    qsizetype at = 0;
    for (qsizetype i = 0; i < frequencies.size(); ++i) {
        if (std::abs(std::log(frequencies.at(i) / hertz))
            < std::abs(std::log(frequencies.at(at) / hertz)))
            at = i;
    }
    return at;
}

// The section's level at the grid point nearest to `hertz`, and that point.
std::pair<double, double> sectionLevelAt(const Design::Ways &ways, double hertz)
{
    const Response::Curves curves = Response::compute(ways, c);
    const qsizetype at = nearest(curves.frequencies, hertz);
    for (const Response::Curve &curve : curves.level) {
        if (curve.role == Response::CurveRole::Section)
            return {curve.values.at(at), curves.frequencies.at(at)};
    }
    return {std::nan(""), 0.0};
}

} // namespace

class TestEditedCircuit : public QObject
{
    Q_OBJECT

private slots:
    // The response window's section with a notch added, at the notch's
    // frequency, against the circuit worked by hand: L1 in series, then C1,
    // the 8 ohm load and the notch (its L and C cancel there, leaving 2
    // ohms) across the line.
    void notchIsInTheResponse()
    {
        Design::Ways ways = butterworthWoofer();
        const double plain = sectionLevelAt(ways, notchHertz).first;
        ways.lowPass->circuit = withNotch(ways);
        ways.crossover = ways.lowPass;
        const auto [notched, f] = sectionLevelAt(ways, notchHertz);

        const double l1 = ways.lowPass->values.value(QStringLiteral("L1"));
        const double c1 = ways.lowPass->values.value(QStringLiteral("C1"));
        const Complex j(0.0, 1.0);
        const double w = 2.0 * Kovra::pi * f;
        const Circuit::LadderPart n = notch();
        const Complex trap = j * w * n.inductance + 1.0 / (j * w * n.capacitance) + 2.0;
        const Complex across = 1.0 / (1.0 / 8.0 + j * w * c1 + 1.0 / trap);
        const double expected = 20.0 * std::log10(std::abs(across / (j * w * l1 + across)));
        QVERIFY2(std::abs(notched - expected) < 1e-6,
                 qPrintable(QStringLiteral("%1 dB, by hand %2 dB").arg(notched).arg(expected)));
        // Near its tuning the notch leaves about 2 || 8 = 1.6 ohms across
        // the line: several dB below the section without it.
        QVERIFY2(notched < plain - 6.0,
                 qPrintable(QStringLiteral("%1 dB against %2 dB").arg(notched).arg(plain)));
    }

    // The parts list lists the notch's parts, named on after the routine's,
    // and its resistor's power is solved in the edited circuit.
    void partsFollowTheCircuit()
    {
        Design::Ways ways = butterworthWoofer();
        ways.lowPass->circuit = withNotch(ways);
        ways.crossover = ways.lowPass;
        QStringList names;
        for (const Parts::Part &p : Parts::parts(ways, c))
            names << p.name;
        QCOMPARE(names, (QStringList{"Basso L1", "Basso C1", "Basso L2", "Basso C2", "Basso R1"}));
        const QMap<QString, double> power = Parts::resistorPower(ways, Parts::Choice(), 100.0, c);
        QVERIFY(power.value(QStringLiteral("ali/R1")) > 0.0);
        // At the notch the trap is 2 ohms across 1.6 ohms' line: a part of
        // the 28.3 V (100 W into 8 ohms) reaches it; its power is below
        // what the whole voltage would give, 28.3² / 2 = 400 W.
        QVERIFY(power.value(QStringLiteral("ali/R1")) < 400.0);
    }

    // The edit stays while the main window publishes the same way again,
    // and goes when the way is computed with other inputs.
    void editStaysWithItsWay()
    {
        Design::DesignModel model;
        const Design::Ways ways = butterworthWoofer();
        model.setCrossover(ways);
        model.setCircuit(Pictures::Side::LowPass, withNotch(ways));
        QVERIFY(model.crossover().lowPass->circuit);
        model.setCrossover(ways);
        QVERIFY(model.crossover().lowPass->circuit);
        QCOMPARE(model.crossover().lowPass->circuit->size(), 3);
        model.setCrossover(butterworthWoofer("2500"));
        QVERIFY(!model.crossover().lowPass->circuit);
        // Back to the routine's by hand.
        model.setCircuit(Pictures::Side::LowPass, withNotch(ways));
        model.setCircuit(Pictures::Side::LowPass, std::nullopt);
        QVERIFY(!model.crossover().lowPass->circuit);
    }
};

QTEST_GUILESS_MAIN(TestEditedCircuit)
#include "test_editedcircuit.moc"
