// SPDX-License-Identifier: GPL-3.0-or-later
// Every crossover routine's values, put into the circuit that the main window
// draws for the selection and solved, must give the response of the filter
// it is named after.

#include "circuit/network.h"
#include "circuit/solver.h"
#include "formulas/selectiontable.h"

#include <QtTest>
#include <cmath>
#include <complex>
#include <functional>

using Pictures::Method;
using Pictures::Side;
using SelectionTable::FilterType;
using SelectionTable::Selection;

Q_DECLARE_METATYPE(Selection)

namespace {

using Complex = std::complex<double>;

constexpr auto Pas = Method::Passive;
constexpr auto Akt = Method::Active;
constexpr auto BW = FilterType::Butterworth;
constexpr auto BE = FilterType::Bessel;
constexpr auto LR = FilterType::LinkwitzRiley;
constexpr auto Yli = Side::HighPass;
constexpr auto Ali = Side::LowPass;

// The crossover frequency and the second input of every check: a driver of
// 8 ohms, or 10 nF capacitors.
constexpr double fc = 2000;
const QString frequency = QStringLiteral("2000");
const QString impedance = QStringLiteral("8");
const QString capacitor = QStringLiteral("10");
constexpr qint32 nF = 1000000000;

// Where the response is compared, as multiples of the crossover frequency.
const double multiples[] = {0.25, 0.5, 0.71, 1, 1.41, 2, 4};

double dB(double magnitude)
{
    return 20 * std::log10(magnitude);
}

// The selection's values in the circuit the window draws for it; passive
// filters drive a resistor of the typed impedance. An empty network when the
// routine gives no values.
Circuit::Network built(const Selection &s)
{
    const bool passive = s.method == Pas;
    const auto values = SelectionTable::componentValues(s, frequency,
                                                        passive ? impedance : capacitor, nF,
                                                        QLocale::c(),
                                                        SelectionTable::Rounding::Exact);
    if (!values)
        return {};
    Circuit::Network net = Circuit::network(Pictures::circuitName(s.method, s.slopeDb, s.side));
    if (!net.setValues(*values))
        return {};
    for (const Circuit::Component &c : net.components) {
        if (!values->contains(c.name))
            return {}; // a part the routine gives no value for
    }
    if (passive)
        net.add({QStringLiteral("load"), Circuit::Kind::Resistor, net.output, 0, 8.0});
    return net;
}

double response(const Circuit::Network &net, double hertz)
{
    return dB(std::abs(Circuit::transfer(net, hertz)));
}

// |H| of a low-pass prototype at x = f/fc, mirrored (fc/f) for a high-pass.
double butterworth(int order, double x)
{
    return dB(1 / std::sqrt(1 + std::pow(x, 2 * order)));
}

// Linkwitz-Riley of order 2n is a Butterworth of order n squared.
double linkwitzRiley(int order, double x)
{
    return 2 * butterworth(order / 2, x);
}

// Bessel (maximally flat delay) low-pass, scaled so that it is -3 dB at x = 1.
double bessel(int order, double x)
{
    // Reverse Bessel polynomials, constant term first.
    static const QList<QList<double>> polynomials = {{1, 1},
                                                     {3, 3, 1},
                                                     {15, 15, 6, 1},
                                                     {105, 105, 45, 10, 1}};
    const QList<double> &p = polynomials.at(order - 1);
    auto magnitude = [&p](double w) {
        Complex sum = 0;
        for (qsizetype k = p.size(); k-- > 0;)
            sum = sum * Complex(0, w) + p.at(k);
        return std::abs(p.first() / sum);
    };
    double lo = 0.1, hi = 10; // bisection for the -3 dB point
    for (int i = 0; i < 100; ++i) {
        const double mid = (lo + hi) / 2;
        (magnitude(mid) > 1 / std::sqrt(2.0) ? lo : hi) = mid;
    }
    return dB(magnitude(x * lo));
}

} // namespace

class TestCrossoverResponse : public QObject
{
    Q_OBJECT

private slots:
    void namedResponse_data();
    void namedResponse();
    void besselMirror_data();
    void besselMirror();
};

// Butterworth and Linkwitz-Riley on both methods, and the active Bessel
// filters, against their closed-form magnitude, within 0.3 dB.
void TestCrossoverResponse::namedResponse_data()
{
    QTest::addColumn<Selection>("selection");

    for (Method m : {Pas, Akt}) {
        for (Side side : {Ali, Yli}) {
            const char *method = m == Pas ? "pas" : "akt";
            const char *sideName = side == Ali ? "ali" : "yli";
            for (int slope : {6, 12, 18, 24})
                QTest::addRow("%s BW %d %s", method, slope, sideName)
                    << Selection{m, BW, slope, side};
            if (m == Pas)
                QTest::addRow("%s LR 12 %s", method, sideName) << Selection{m, LR, 12, side};
            QTest::addRow("%s LR 24 %s", method, sideName) << Selection{m, LR, 24, side};
            if (m == Akt) {
                for (int slope : {12, 18, 24})
                    QTest::addRow("%s Bessel %d %s", method, slope, sideName)
                        << Selection{m, BE, slope, side};
            }
        }
    }
}

void TestCrossoverResponse::namedResponse()
{
    QFETCH(Selection, selection);
    QVERIFY(SelectionTable::hasRoutine(selection));
    const Circuit::Network net = built(selection);
    QVERIFY(!net.components.isEmpty());

    const int order = selection.slopeDb / 6;
    const std::function<double(int, double)> reference = selection.type == BW   ? butterworth
                                                         : selection.type == LR ? linkwitzRiley
                                                                                : bessel;
    QString errors;
    double worst = 0;
    for (double m : multiples) {
        const double x = selection.side == Ali ? m : 1 / m;
        const double error = response(net, m * fc) - reference(order, x);
        errors += QStringLiteral(" %1:%2").arg(m).arg(error, 0, 'f', 2);
        worst = std::max(worst, std::abs(error));
    }
    QVERIFY2(worst <= 0.3, qPrintable(QStringLiteral("dB off at f/fc") + errors));
}

// The passive Bessel rows have their own normalisation: each high-pass must
// be the mirror image of its low-pass twin, within 0.5 dB.
void TestCrossoverResponse::besselMirror_data()
{
    QTest::addColumn<int>("slope");
    for (int slope : {12, 18, 24})
        QTest::addRow("pas Bessel %d", slope) << slope;
}

void TestCrossoverResponse::besselMirror()
{
    QFETCH(int, slope);
    const Circuit::Network highPass = built({Pas, BE, slope, Yli});
    const Circuit::Network lowPass = built({Pas, BE, slope, Ali});
    QVERIFY(!highPass.components.isEmpty() && !lowPass.components.isEmpty());

    QString errors;
    double worst = 0;
    for (double m : multiples) {
        const double error = response(highPass, m * fc) - response(lowPass, fc / m);
        errors += QStringLiteral(" %1:%2").arg(m).arg(error, 0, 'f', 2);
        worst = std::max(worst, std::abs(error));
    }
    QVERIFY2(worst <= 0.5, qPrintable(QStringLiteral("dB off at f/fc") + errors));
}

QTEST_APPLESS_MAIN(TestCrossoverResponse)
#include "test_crossoverresponse.moc"
