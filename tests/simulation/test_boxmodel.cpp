// SPDX-License-Identifier: GPL-3.0-or-later
// The box simulator's circuit against the textbook: every expected figure is
// worked out here from the Thiele/Small parameters by another route than the
// model's (the mechanical side instead of the acoustic one, the normalised
// transfer functions of the closed, vented and bandpass box, the impedance
// measurement of Q, the limits at the box's tuning), never by calling the
// model's own formulas.
#include "simulation/boxmodel.h"

#include <QTest>

#include <cmath>
#include <complex>

using BoxModel::BoxType;
using Complex = std::complex<double>;

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr double rho = 1.204;
constexpr double c = 343.2;

// The example driver: Vas 60 l, fs 30 Hz, Qes 0.4, Qms 4 (Qts 0.3636),
// Re 6 Ω, Sd 220 cm², Xmax 5 mm; without Le where a textbook formula
// knows none.
BoxModel::Inputs example(BoxType type, double le = 0.0)
{
    BoxModel::Inputs in;
    in.driver.vas = 0.060;
    in.driver.fs = 30.0;
    in.driver.qes = 0.4;
    in.driver.qms = 4.0;
    in.driver.re = 6.0;
    in.driver.le = le;
    in.driver.sd = 0.022;
    in.driver.xmax = 0.005;
    in.box.type = type;
    in.box.vb = type == BoxType::Closed ? 0.020 : 0.040;
    in.box.vf = 0.015;
    in.box.fb = type == BoxType::Bandpass ? 60.0 : 30.0;
    in.box.ql = 7.0;
    in.box.portDiameter = 0.05;
    return in;
}

double qts(const BoxModel::Driver &d)
{
    return d.qes * d.qms / (d.qes + d.qms);
}

// η0 = 4π²fs³Vas/(c³Qes), and the half-space SPL of 1 W from it.
double referenceSpl(const BoxModel::Driver &d)
{
    const double eta0 = 4.0 * pi * pi * std::pow(d.fs, 3) * d.vas / (std::pow(c, 3) * d.qes);
    return 112.1 + 10.0 * std::log10(eta0);
}

// 10 log10 |H|² of the closed box: second-order high-pass at fc with Qtc.
double closedShape(double f, double fc, double q)
{
    const double u = (f / fc) * (f / fc);
    return 10.0 * std::log10(u * u / ((u - 1.0) * (u - 1.0) + u / (q * q)));
}

// The vented box's fourth-order high-pass with leakage QL (Small), in
// frequency normalised to fs: s⁴ / (s⁴ + a3 s³ + a2 s² + a1 s + a0).
Complex ventedShape(double f, double fs, double fb, double vas, double vb, double qt, double ql)
{
    const double h = fb / fs;
    const double a = vas / vb;
    const Complex s(0.0, f / fs);
    const Complex d = std::pow(s, 4) + (h / ql + 1.0 / qt) * std::pow(s, 3)
                      + (h / (ql * qt) + a + h * h + 1.0) * s * s + (h / ql + h * h / qt) * s
                      + h * h;
    return std::pow(s, 4) / d;
}

// The fourth-order bandpass: s²ωb²(1 + s/(ωb·QL)) / D(s) with the closed
// rear chamber (αr = Vas/Vr) and the vented front chamber (αf = Vas/Vf,
// tuned to ωb, leakage QL); the leak radiates with the port, which adds the
// factor (1 + s/(ωb·QL)) to the usual numerator s²ωb².
Complex bandpassShape(double f, double fs, double fb, double vas, double vr, double vf, double qt,
                      double ql)
{
    const double ws = 2.0 * pi * fs;
    const double wb = 2.0 * pi * fb;
    const double ar = vas / vr;
    const double af = vas / vf;
    const Complex s(0.0, 2.0 * pi * f);
    const Complex d = std::pow(s, 4) + (ws / qt + wb / ql) * std::pow(s, 3)
                      + (wb * wb + ws * ws * (1.0 + ar + af) + wb * ws / (ql * qt)) * s * s
                      + (wb * wb * ws / qt + wb * ws * ws * (1.0 + ar) / ql) * s
                      + wb * wb * ws * ws * (1.0 + ar);
    return s * s * wb * wb * (1.0 + s / (wb * ql)) / d;
}

// The cone's peak excursion in a closed box from the mechanical side:
// Mms, Cms, Rms and Bl from the Thiele/Small parameters, the box's air as a
// spring Sd²ρc²/Vb added to 1/Cms, and the voice coil Re + jωLe driven by
// Eg = √(P·Re).
double closedExcursion(const BoxModel::Inputs &in, double f)
{
    const BoxModel::Driver &d = in.driver;
    const double ws = 2.0 * pi * d.fs;
    const double cms = d.vas / (rho * c * c * d.sd * d.sd);
    const double mms = 1.0 / (ws * ws * cms);
    const double rms = ws * mms / d.qms;
    const double bl = std::sqrt(ws * mms * d.re / d.qes);
    const double stiffness = 1.0 / cms + d.sd * d.sd * rho * c * c / in.box.vb;
    const double w = 2.0 * pi * f;
    const Complex jw(0.0, w);
    const Complex ze = d.re + jw * d.le;
    const Complex zm = rms + jw * mms + stiffness / jw;
    const double eg = std::sqrt(in.power * d.re);
    const Complex velocity = bl * eg / (ze * zm + bl * bl);
    return std::sqrt(2.0) * std::abs(velocity / jw);
}

// Local maxima and minima of |Z| on a fine scale from 5 Hz to 500 Hz.
struct Extremes {
    QVector<double> peaks;
    QVector<double> dips;
};
Extremes impedanceExtremes(const BoxModel::Inputs &in)
{
    const QVector<double> f = BoxModel::frequencies(20001, 5.0, 500.0);
    const BoxModel::Response r = BoxModel::simulate(in, f);
    Extremes e;
    for (qsizetype i = 1; i + 1 < f.size(); ++i) {
        const double z = r.impedance.at(i);
        if (z > r.impedance.at(i - 1) && z >= r.impedance.at(i + 1))
            e.peaks << f.at(i);
        if (z < r.impedance.at(i - 1) && z <= r.impedance.at(i + 1))
            e.dips << f.at(i);
    }
    return e;
}

double impedanceAt(const BoxModel::Inputs &in, double f)
{
    return std::abs(BoxModel::at(in, f).impedance);
}

} // namespace

class TestBoxModel : public QObject
{
    Q_OBJECT

private slots:
    void closedBoxIsSecondOrderHighPass_data();
    void closedBoxIsSecondOrderHighPass();
    void closedBoxResonanceAndQFromImpedance();
    void closedBoxGroupDelay();
    void ventedBoxIsSmallsFourthOrder();
    void ventedImpedanceMinimumAndPeaks();
    void ventedBlockedConeAtTuning();
    void bandpassIsFourthOrderBandpass();
    void sensitivityFromEfficiency_data();
    void sensitivityFromEfficiency();
    void closedExcursionFromMechanics_data();
    void closedExcursionFromMechanics();
    void ventedPortSpeed_data();
    void ventedPortSpeed();
    void twoDriversInTwiceTheVolume();
    void frequencyScale();
};

// fc = fs√(1 + Vas/Vb) and Qtc = Qts√(1 + Vas/Vb): with Vas/Vb = 3 the
// example driver gives fc 60 Hz and Qtc 0.7273; the SPL follows the
// second-order high-pass at every frequency.
void TestBoxModel::closedBoxIsSecondOrderHighPass_data()
{
    QTest::addColumn<double>("vb");
    QTest::newRow("Vb 20 l, alpha 3") << 0.020;
    QTest::newRow("Vb 60 l, alpha 1") << 0.060;
    QTest::newRow("Vb 7.5 l, alpha 8") << 0.0075;
}

void TestBoxModel::closedBoxIsSecondOrderHighPass()
{
    QFETCH(double, vb);
    BoxModel::Inputs in = example(BoxType::Closed);
    in.box.vb = vb;
    const double alpha = in.driver.vas / vb;
    const double fc = in.driver.fs * std::sqrt(1.0 + alpha);
    const double qtc = qts(in.driver) * std::sqrt(1.0 + alpha);
    const double top = BoxModel::at(in, 1000.0).spl - closedShape(1000.0, fc, qtc);
    for (double f : {10.0, 20.0, 35.0, fc, 90.0, 200.0, 500.0}) {
        const double shape = BoxModel::at(in, f).spl - top;
        QVERIFY2(std::abs(shape - closedShape(f, fc, qtc)) < 0.005,
                 qPrintable(QStringLiteral("%1 Hz: %2 dB, second order %3 dB")
                                .arg(f)
                                .arg(shape)
                                .arg(closedShape(f, fc, qtc))));
    }
}

// The textbook measurement on the simulated impedance: the peak at fc with
// |Z| = Re(1 + Qms/Qes) and zero phase, the two frequencies where
// |Z| = √(Re·Zmax) give Qmc = fc√r0/(f2 − f1), Qec = Qmc/(r0 − 1) and
// Qtc = Qmc·Qec/(Qmc + Qec) = 0.7273.
void TestBoxModel::closedBoxResonanceAndQFromImpedance()
{
    const BoxModel::Inputs in = example(BoxType::Closed);
    const Extremes e = impedanceExtremes(in);
    QCOMPARE(e.peaks.size(), 1);
    const double fc = e.peaks.first();
    QVERIFY2(std::abs(fc - 60.0) < 0.05, qPrintable(QString::number(fc)));
    const double zmax = impedanceAt(in, 60.0);
    QVERIFY(std::abs(zmax - 66.0) < 1e-6);
    QVERIFY(std::abs(std::arg(BoxModel::at(in, 60.0).impedance)) < 1e-9);

    const double r0 = zmax / in.driver.re;
    const double z12 = std::sqrt(in.driver.re * zmax);
    const auto crossing = [&in, z12](double low, double high) {
        for (int i = 0; i < 80; ++i) {
            const double mid = (low + high) / 2.0;
            const bool lowBelow = impedanceAt(in, low) < z12;
            if ((impedanceAt(in, mid) < z12) == lowBelow)
                low = mid;
            else
                high = mid;
        }
        return (low + high) / 2.0;
    };
    const double f1 = crossing(10.0, 60.0);
    const double f2 = crossing(60.0, 400.0);
    QVERIFY(std::abs(f1 * f2 - 3600.0) < 1e-6); // √(f1·f2) = fc
    const double qmc = 60.0 * std::sqrt(r0) / (f2 - f1);
    const double qec = qmc / (r0 - 1.0);
    const double qtc = qmc * qec / (qmc + qec);
    QVERIFY2(std::abs(qtc - 0.8 / 1.1) < 1e-6, qPrintable(QString::number(qtc)));
}

// The group delay of a second-order high-pass,
// τ = (ωc/Q)(ωc² + ω²) / ((ωc² − ω²)² + (ωωc/Q)²), 2Q/ωc = 3.86 ms at fc.
void TestBoxModel::closedBoxGroupDelay()
{
    const BoxModel::Inputs in = example(BoxType::Closed);
    const double wc = 2.0 * pi * 60.0;
    const double q = 0.8 / 1.1;
    for (double f : {15.0, 40.0, 60.0, 100.0, 300.0}) {
        const double w = 2.0 * pi * f;
        const double expected = (wc / q) * (wc * wc + w * w)
                                / (std::pow(wc * wc - w * w, 2) + std::pow(w * wc / q, 2));
        const double tau = BoxModel::at(in, f).groupDelay;
        QVERIFY2(std::abs(tau - expected) < 1e-6 * (1.0 + 1e3 * expected),
                 qPrintable(
                     QStringLiteral("%1 Hz: %2 s, expected %3 s").arg(f).arg(tau).arg(expected)));
    }
    QVERIFY(std::abs(BoxModel::at(in, 60.0).groupDelay * 1e3 - 3.858) < 0.001);
}

// Vb 40 l tuned to 30 Hz, QL 7: the SPL follows Small's fourth-order
// vented-box response with leakage losses at every frequency.
void TestBoxModel::ventedBoxIsSmallsFourthOrder()
{
    const BoxModel::Inputs in = example(BoxType::Vented);
    const auto shape = [&in](double f) {
        return 20.0
               * std::log10(
                   std::abs(ventedShape(f, 30.0, 30.0, 0.060, 0.040, qts(in.driver), 7.0)));
    };
    const double top = BoxModel::at(in, 1000.0).spl - shape(1000.0);
    for (double f : {10.0, 18.0, 25.0, 30.0, 40.0, 60.0, 150.0}) {
        const double level = BoxModel::at(in, f).spl - top;
        QVERIFY2(std::abs(level - shape(f)) < 0.005,
                 qPrintable(
                     QStringLiteral("%1 Hz: %2 dB, Small %3 dB").arg(f).arg(level).arg(shape(f))));
    }
}

// Impedance of a vented box: a minimum of Re at fb, and two peaks with
// fL·fH = fs·fb and fL² + fH² = fb² + (1 + α)fs² (lossless box, Qms large):
// with α = 1.5, fs = fb = 30 Hz: fL 16.81 Hz, fH 53.55 Hz. With the losses
// of a real box (Qms 4, QL 7) the minimum stays at fb.
void TestBoxModel::ventedImpedanceMinimumAndPeaks()
{
    BoxModel::Inputs in = example(BoxType::Vented);
    in.driver.qms = 1e4;
    in.box.ql = 1e6;
    const double sum = 900.0 + 2.5 * 900.0;
    const double product = 900.0 * 900.0;
    const double fh = std::sqrt((sum + std::sqrt(sum * sum - 4.0 * product)) / 2.0);
    const double fl = std::sqrt((sum - std::sqrt(sum * sum - 4.0 * product)) / 2.0);
    QVERIFY(std::abs(fl - 16.81) < 0.01 && std::abs(fh - 53.55) < 0.01);

    Extremes e = impedanceExtremes(in);
    QCOMPARE(e.peaks.size(), 2);
    QCOMPARE(e.dips.size(), 1);
    QVERIFY2(std::abs(e.peaks.at(0) / fl - 1.0) < 0.002,
             qPrintable(QString::number(e.peaks.at(0))));
    QVERIFY2(std::abs(e.peaks.at(1) / fh - 1.0) < 0.002,
             qPrintable(QString::number(e.peaks.at(1))));
    QVERIFY2(std::abs(e.dips.at(0) / 30.0 - 1.0) < 0.001,
             qPrintable(QString::number(e.dips.at(0))));
    QVERIFY(std::abs(impedanceAt(in, 30.0) - in.driver.re) < 0.01);

    in = example(BoxType::Vented);
    e = impedanceExtremes(in);
    QCOMPARE(e.peaks.size(), 2);
    QCOMPARE(e.dips.size(), 1);
    QVERIFY2(std::abs(e.dips.at(0) / 30.0 - 1.0) < 0.01, qPrintable(QString::number(e.dips.at(0))));
}

// At fb the lossless vented chamber blocks the cone: the current is
// Eg/Re, the box pressure Bl·I/Sd, and the ports carry
// U = (Bl/Sd)·(Eg/Re)·ωb·Vb/(ρc²) with (Bl/Sd)² = ρc²·Re/(ωs·Vas·Qes).
// The vented box and the bandpass's front chamber alike.
void TestBoxModel::ventedBlockedConeAtTuning()
{
    for (BoxType type : {BoxType::Vented, BoxType::Bandpass}) {
        BoxModel::Inputs in = example(type);
        in.box.ql = 1e9;
        const BoxModel::Driver &d = in.driver;
        const double ws = 2.0 * pi * d.fs;
        const double wb = 2.0 * pi * in.box.fb;
        const double volume = type == BoxType::Vented ? in.box.vb : in.box.vf;
        const double b = std::sqrt(rho * c * c * d.re / (ws * d.vas * d.qes));
        const double eg = std::sqrt(d.re);
        const double port = b * (eg / d.re) * wb * volume / (rho * c * c);
        const BoxModel::Point p = BoxModel::at(in, in.box.fb);
        QVERIFY(std::abs(p.coneVelocity) < 1e-6 * port);
        QVERIFY(std::abs(std::abs(p.portVelocity) / port - 1.0) < 1e-6);
        const double area = pi * 0.05 * 0.05 / 4.0;
        QVERIFY(std::abs(p.portSpeed / (std::sqrt(2.0) * port / area) - 1.0) < 1e-6);
        // Only the port radiates: p = ωρU/(2π) at 1 m.
        const double spl = 20.0 * std::log10(wb * rho * port / (2.0 * pi) / 20e-6);
        QVERIFY2(std::abs(p.spl - spl) < 1e-4, qPrintable(QString::number(p.spl - spl)));
        QVERIFY(std::abs(std::abs(p.impedance) - d.re) < 1e-6);
    }
}

// The bandpass box follows the fourth-order bandpass of a closed rear
// chamber and a vented front chamber with leakage QL at every frequency: the
// difference is one constant.
void TestBoxModel::bandpassIsFourthOrderBandpass()
{
    const BoxModel::Inputs in = example(BoxType::Bandpass);
    const auto shape = [&in](double f) {
        return 20.0
               * std::log10(std::abs(
                   bandpassShape(f, 30.0, 60.0, 0.060, 0.040, 0.015, qts(in.driver), 7.0)));
    };
    const double offset = BoxModel::at(in, 60.0).spl - shape(60.0);
    for (double f : {10.0, 25.0, 40.0, 80.0, 120.0, 300.0, 1000.0}) {
        const double level = BoxModel::at(in, f).spl - offset;
        QVERIFY2(
            std::abs(level - shape(f)) < 0.005,
            qPrintable(
                QStringLiteral("%1 Hz: %2 dB, bandpass %3 dB").arg(f).arg(level).arg(shape(f))));
    }
}

// SPL = 112.1 + 10 log η0 at 1 W in the passband (η0 = 4π²fs³Vas/(c³Qes)
// = 0.003955 for the example driver: 88.07 dB), within 0.2 dB, for the
// closed and the vented box alike.
void TestBoxModel::sensitivityFromEfficiency_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("frequency");
    QTest::newRow("closed, 300 Hz") << int(BoxType::Closed) << 300.0;
    QTest::newRow("closed, 600 Hz") << int(BoxType::Closed) << 600.0;
    QTest::newRow("vented, 200 Hz") << int(BoxType::Vented) << 200.0;
    QTest::newRow("vented, 500 Hz") << int(BoxType::Vented) << 500.0;
}

void TestBoxModel::sensitivityFromEfficiency()
{
    QFETCH(int, type);
    QFETCH(double, frequency);
    const BoxModel::Inputs in = example(BoxType(type));
    const double expected = referenceSpl(in.driver);
    QVERIFY(std::abs(expected - 88.07) < 0.01);
    const double spl = BoxModel::at(in, frequency).spl;
    QVERIFY2(std::abs(spl - expected) < 0.2, qPrintable(QString::number(spl)));
    QVERIFY(std::abs(BoxModel::passbandLevel(in) - expected) < 0.2);
}

// The cone's excursion in the closed box against the mechanical side
// solved separately, with and without Le, at 1 W and at 50 W.
void TestBoxModel::closedExcursionFromMechanics_data()
{
    QTest::addColumn<double>("le");
    QTest::addColumn<double>("power");
    QTest::newRow("Le 0, 1 W") << 0.0 << 1.0;
    QTest::newRow("Le 0.5 mH, 1 W") << 0.0005 << 1.0;
    QTest::newRow("Le 2 mH, 50 W") << 0.002 << 50.0;
}

void TestBoxModel::closedExcursionFromMechanics()
{
    QFETCH(double, le);
    QFETCH(double, power);
    BoxModel::Inputs in = example(BoxType::Closed, le);
    in.power = power;
    for (double f : {5.0, 20.0, 60.0, 200.0, 800.0}) {
        const double expected = closedExcursion(in, f);
        const double x = BoxModel::at(in, f).excursion;
        QVERIFY2(std::abs(x / expected - 1.0) < 1e-9,
                 qPrintable(
                     QStringLiteral("%1 Hz: %2 m, expected %3 m").arg(f).arg(x).arg(expected)));
    }
    // Far below fc the cone moves as on a spring: Bl·(Eg/Re)/(1/Cms +
    // Sd²ρc²/Vb) = 1.204 mm peak at 1 W.
    if (le == 0.0)
        QVERIFY(std::abs(BoxModel::at(in, 1.0).excursion * 1e3 - 1.2038 * std::sqrt(power))
                < 0.0005);
}

// Port air speed of the lossless vented box away from fb: the ports carry
// |U|·fb²/f² of the volume velocity U that the box radiates, U from
// Small's response times the passband's (Bl/Sd)·(Eg/Re)/(ωMas).
void TestBoxModel::ventedPortSpeed_data()
{
    QTest::addColumn<double>("frequency");
    QTest::newRow("15 Hz") << 15.0;
    QTest::newRow("25 Hz") << 25.0;
    QTest::newRow("45 Hz") << 45.0;
    QTest::newRow("100 Hz") << 100.0;
}

void TestBoxModel::ventedPortSpeed()
{
    QFETCH(double, frequency);
    BoxModel::Inputs in = example(BoxType::Vented);
    in.box.ql = 1e9;
    const BoxModel::Driver &d = in.driver;
    const double ws = 2.0 * pi * d.fs;
    const double w = 2.0 * pi * frequency;
    const double mas = rho * c * c / (ws * ws * d.vas);
    const double b = std::sqrt(rho * c * c * d.re / (ws * d.vas * d.qes));
    const double eg = std::sqrt(d.re);
    const double passband = b * eg / (d.re * w * mas);
    const double radiated = passband
                            * std::abs(
                                ventedShape(frequency, 30.0, 30.0, 0.060, 0.040, qts(d), 1e9));
    const double port = radiated * 900.0 / (frequency * frequency);
    const double speed = std::sqrt(2.0) * port / (pi * 0.05 * 0.05 / 4.0);
    const double simulated = BoxModel::at(in, frequency).portSpeed;
    QVERIFY2(std::abs(simulated / speed - 1.0) < 1e-6,
             qPrintable(QStringLiteral("%1 m/s, expected %2 m/s").arg(simulated).arg(speed)));
}

// Two drivers in twice the volume: at equal total power +3 dB (each gets
// half the power) and 1/√2 of the excursion; at equal voltage (twice the
// power into half the resistance) +6 dB and the same excursion; the
// impedance halves. At every frequency and in every box.
void TestBoxModel::twoDriversInTwiceTheVolume()
{
    const QVector<double> f = BoxModel::frequencies(40);
    for (BoxType type : {BoxType::Closed, BoxType::Vented, BoxType::Bandpass}) {
        const BoxModel::Inputs one = example(type, 0.0005);
        BoxModel::Inputs two = one;
        two.box.drivers = 2;
        two.box.vb *= 2.0;
        two.box.vf *= 2.0;
        two.box.ports = 2;
        BoxModel::Inputs twoAtVoltage = two;
        twoAtVoltage.power = 2.0;
        const BoxModel::Response r1 = BoxModel::simulate(one, f);
        const BoxModel::Response r2 = BoxModel::simulate(two, f);
        const BoxModel::Response r2v = BoxModel::simulate(twoAtVoltage, f);
        for (qsizetype i = 0; i < f.size(); ++i) {
            QVERIFY(std::abs(r2.spl[i] - r1.spl[i] - 3.0103) < 1e-6);
            QVERIFY(std::abs(r2v.spl[i] - r1.spl[i] - 6.0206) < 1e-6);
            QVERIFY(std::abs(r2.excursion[i] / r1.excursion[i] - std::sqrt(0.5)) < 1e-9);
            QVERIFY(std::abs(r2v.excursion[i] / r1.excursion[i] - 1.0) < 1e-9);
            QVERIFY(std::abs(r2.impedance[i] / r1.impedance[i] - 0.5) < 1e-9);
            QVERIFY(std::abs(r2.groupDelay[i] - r1.groupDelay[i]) < 1e-6);
            if (type != BoxType::Closed)
                QVERIFY(std::abs(r2v.portSpeed[i] / r1.portSpeed[i] - 1.0) < 1e-9);
        }
    }
}

void TestBoxModel::frequencyScale()
{
    const QVector<double> f = BoxModel::frequencies();
    QCOMPARE(f.size(), 400);
    QCOMPARE(f.first(), 10.0);
    QCOMPARE(f.last(), 1000.0);
    // Evenly spaced on a logarithmic scale: 100 Hz halfway (index 199.5).
    QVERIFY(std::abs(std::sqrt(f[199] * f[200]) - 100.0) < 1e-9);
    QVERIFY(std::abs(BoxModel::portNoiseSpeed - 17.16) < 1e-12);
}

QTEST_APPLESS_MAIN(TestBoxModel)
#include "test_boxmodel.moc"
