// SPDX-License-Identifier: GPL-3.0-or-later
#include "circuit/solver.h"
#include "common/significant.h"
#include "response/responsecurves.h"
#include "system/measurement.h"
#include "system/systemresponse.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace SystemResponse;
using Pictures::Method;
using Pictures::Side;
using SelectionTable::FilterType;

namespace {

constexpr double pi = 3.14159265358979323846;
const QLocale point(QLocale::English, QLocale::UnitedStates);

// Crossover frequency of every section here.
constexpr double fc = 2500.0;

// A file written by the test and read as the window reads it.
Measurement::Data fileData(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes,
                           Measurement::Kind kind)
{
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(bytes);
    file.close();
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const Measurement::ReadResult r = Measurement::read(file.readAll(), name, kind);
    return r.data ? *r.data : Measurement::Data{};
}

// 10 Hz to 40 kHz, 200 rows of `magnitude` at 0 degrees.
QByteArray flatFile(double magnitude)
{
    QByteArray bytes = "* tasainen\n";
    for (int i = 0; i < 200; ++i)
        bytes += QByteArray::number(10.0 * std::pow(4000.0, i / 199.0), 'f', 4) + '\t'
                 + QByteArray::number(magnitude) + "\t0\n";
    return bytes;
}

std::optional<Circuit::Network> section(FilterType type, int slope, Side side)
{
    const Response::Crossover crossover{{Method::Passive, type, slope, side},
                                        QString::number(fc),
                                        QStringLiteral("8"),
                                        0,
                                        {},
                                        {},
                                        {}};
    return Response::filterNetwork(crossover, side, point);
}

double db(Complex v)
{
    return 20.0 * std::log10(std::abs(v));
}

// A closed box of 25 litres for a driver of Vas 50 l, fs 25 Hz, Qes 0.4,
// Qms 4, Re 8 ohms and no Le; the power named is not the 2.83 V the way
// is fed.
BoxModel::Inputs closedBox()
{
    BoxModel::Inputs in;
    in.driver.vas = 0.050;
    in.driver.fs = 25.0;
    in.driver.qes = 0.4;
    in.driver.qms = 4.0;
    in.driver.re = 8.0;
    in.box.type = BoxModel::BoxType::Closed;
    in.box.vb = 0.025;
    in.power = 50.0;
    return in;
}

} // namespace

class TestSystemResponse : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void flatDriverFollowsTheSectionIntoEightOhms_data();
    void flatDriverFollowsTheSectionIntoEightOhms();
    void sums_data();
    void sums();
    void offsetMovesTheSumAsByHand();
    void lPadLowersTheWay();
    void firstOrderCrossoverIsConstantResistance();
    void modelDriver();
    void boxModelDriverIsTheBoxSimulatorsBox();
    void boxModelTakesWhatNoFileGives_data();
    void boxModelTakesWhatNoFileGives();
    void summaryTexts();
    void cutoffFromThePassbandPastABreakupPeak();
    void polarityHint_data();
    void polarityHint();

private:
    Way flatWay(const QVector<double> &f, std::optional<Circuit::Network> net) const;

    QTemporaryDir m_dir;
    Measurement::Data m_frd;
    Measurement::Data m_zma;
};

void TestSystemResponse::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_frd = fileData(m_dir, QStringLiteral("tasainen.frd"), flatFile(90.0),
                     Measurement::Kind::Response);
    m_zma = fileData(m_dir, QStringLiteral("vastus.zma"), flatFile(8.0),
                     Measurement::Kind::Impedance);
    QCOMPARE(m_frd.frequencies.size(), 200);
    QCOMPARE(m_zma.frequencies.size(), 200);
}

Way TestSystemResponse::flatWay(const QVector<double> &f, std::optional<Circuit::Network> net) const
{
    Way way;
    way.section = std::move(net);
    way.crossoverHz = way.section ? fc : 0.0;
    way.response = Measurement::sample(m_frd, f, false).values;
    way.impedance = Measurement::sample(m_zma, f, false).values;
    return way;
}

void TestSystemResponse::flatDriverFollowsTheSectionIntoEightOhms_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("slope");
    QTest::addColumn<int>("side");
    QTest::addColumn<double>("atFc"); // dB at fc, textbook

    QTest::newRow("Butterworth 12 dB low-pass")
        << int(FilterType::Butterworth) << 12 << int(Side::LowPass) << -3.01;
    QTest::newRow("Butterworth 12 dB high-pass")
        << int(FilterType::Butterworth) << 12 << int(Side::HighPass) << -3.01;
    QTest::newRow("Linkwitz-Riley 12 dB low-pass")
        << int(FilterType::LinkwitzRiley) << 12 << int(Side::LowPass) << -6.02;
    QTest::newRow("Linkwitz-Riley 24 dB high-pass")
        << int(FilterType::LinkwitzRiley) << 24 << int(Side::HighPass) << -6.02;
}

void TestSystemResponse::flatDriverFollowsTheSectionIntoEightOhms()
{
    QFETCH(int, type);
    QFETCH(int, slope);
    QFETCH(int, side);
    QFETCH(double, atFc);
    const std::optional<Circuit::Network> net = section(FilterType(type), slope, Side(side));
    QVERIFY(net);
    Circuit::Network intoResistor = *net;
    Response::attachResistor(intoResistor, intoResistor.output, 8.0);

    const QVector<double> f = Response::frequencies(400) + QVector<double>{fc};
    const WayResult way = computeWay(f, flatWay(f, net));
    for (qsizetype i = 0; i < f.size(); ++i) {
        const Complex expected = Circuit::transfer(intoResistor, f[i]);
        QVERIFY2(std::abs(way.pressure[i] / std::pow(10.0, 90.0 / 20.0) - expected) < 1e-6,
                 qPrintable(QString::number(f[i])));
    }
    QVERIFY2(std::abs(db(way.pressure.last()) - 90.0 - atFc) < 0.05,
             qPrintable(QString::number(db(way.pressure.last()) - 90.0)));
    // The way's -3 dB point of a Butterworth section is fc.
    if (type == int(FilterType::Butterworth)) {
        const double edge = cutoff(f.mid(0, 400), way.pressure.mid(0, 400),
                                   side == int(Side::LowPass));
        QVERIFY2(std::abs(edge / fc - 1.0) < 0.01, qPrintable(QString::number(edge)));
    }
}

void TestSystemResponse::sums_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("slope");
    QTest::addColumn<bool>("inverted");
    QTest::addColumn<double>("atFc");      // the sum at fc re 90 dB
    QTest::addColumn<double>("deviation"); // largest deviation from 90 dB over 20 Hz - 20 kHz, or
                                           // -1 where it is not flat

    QTest::newRow("Linkwitz-Riley 12 dB in phase: null at fc")
        << int(FilterType::LinkwitzRiley) << 12 << false << -qInf() << -1.0;
    QTest::newRow("Linkwitz-Riley 12 dB, tweeter inverted: flat")
        << int(FilterType::LinkwitzRiley) << 12 << true << 0.0 << 0.1;
    QTest::newRow("Linkwitz-Riley 24 dB in phase: flat")
        << int(FilterType::LinkwitzRiley) << 24 << false << 0.0 << 0.1;
    QTest::newRow("Butterworth 12 dB inverted: +3 dB at fc")
        << int(FilterType::Butterworth) << 12 << true << 3.01 << -1.0;
}

void TestSystemResponse::sums()
{
    QFETCH(int, type);
    QFETCH(int, slope);
    QFETCH(bool, inverted);
    QFETCH(double, atFc);
    QFETCH(double, deviation);
    const QVector<double> f = Response::frequencies(400) + QVector<double>{fc};
    Way bass = flatWay(f, section(FilterType(type), slope, Side::LowPass));
    Way treble = flatWay(f, section(FilterType(type), slope, Side::HighPass));
    QVERIFY(bass.section && treble.section);
    treble.inverted = inverted;
    const Result r = compute(f, bass, treble);
    const double sumAtFc = db(r.sum.last()) - 90.0;
    if (std::isinf(atFc))
        QVERIFY2(sumAtFc < -40.0, qPrintable(QString::number(sumAtFc)));
    else
        QVERIFY2(std::abs(sumAtFc - atFc) < 0.05, qPrintable(QString::number(sumAtFc)));
    if (deviation >= 0.0) {
        double worst = 0.0;
        for (const Complex &v : r.sum)
            worst = std::max(worst, std::abs(db(v) - 90.0));
        QVERIFY2(worst <= deviation, qPrintable(QString::number(worst)));
    }
}

void TestSystemResponse::offsetMovesTheSumAsByHand()
{
    // 0.2 ms at 343 m/s is 68.6 mm.
    // Unfiltered flat ways: the sum is 90 dB + 20 log10 |1 + e^(-j 2 pi f 0.2 ms)|
    // = 90 + 20 log10 (2 |cos(pi f 0.2 ms)|): at 1 kHz 2 cos 36 deg = 1.618, 94.18 dB;
    // at 2.5 kHz half a period, a null; at 5 kHz a whole one, 96.02 dB.
    const QVector<double> f = {1000.0, 2500.0, 5000.0};
    Way bass = flatWay(f, std::nullopt);
    Way treble = flatWay(f, std::nullopt);
    treble.offsetMm = 68.6;
    const Result r = compute(f, bass, treble);
    QVERIFY(std::abs(db(r.sum[0]) - 94.18) < 0.01);
    QVERIFY(db(r.sum[1]) < 40.0);
    QVERIFY(std::abs(db(r.sum[2]) - 96.02) < 0.01);

    // Linkwitz-Riley 24 dB: at fc both ways are -6.02 dB and in phase (the
    // low-pass at -180 degrees, the high-pass at +180), so they add to 0 dB;
    // delaying the tweeter by half a period of fc (0.2 ms at 2.5 kHz) turns
    // that into a null.
    const QVector<double> atFc = {fc};
    Way lp = flatWay(atFc, section(FilterType::LinkwitzRiley, 24, Side::LowPass));
    Way hp = flatWay(atFc, section(FilterType::LinkwitzRiley, 24, Side::HighPass));
    QVERIFY(std::abs(db(compute(atFc, lp, hp).sum[0]) - 90.0) < 0.05);
    hp.offsetMm = 68.6;
    QVERIFY(db(compute(atFc, lp, hp).sum[0]) - 90.0 < -40.0);
}

void TestSystemResponse::lPadLowersTheWay()
{
    // k = 10^(-6/20) = 0.501187; series 8 (1 - k) = 3.9905 ohms,
    // parallel 8 k / (1 - k) = 8.0381 ohms.
    const std::optional<LPad> pad = lPad(6.0, 8.0);
    QVERIFY(pad);
    QVERIFY(std::abs(pad->series - 3.9905) < 0.0001);
    QVERIFY(std::abs(pad->parallel - 8.0381) < 0.0001);
    QVERIFY(!lPad(-1.0, 8.0));
    QVERIFY(!lPad(6.0, 0.0));
    QVERIFY(std::isinf(lPad(0.0, 8.0)->parallel));

    const QVector<double> f = Response::frequencies(50);
    const std::optional<Circuit::Network> lowPass = section(FilterType::Butterworth, 12,
                                                            Side::LowPass);
    Way plain = flatWay(f, lowPass);
    Way padded = plain;
    padded.pad = *pad;
    const WayResult a = computeWay(f, plain);
    const WayResult b = computeWay(f, padded);
    for (qsizetype i = 0; i < f.size(); ++i) {
        // Into 8 ohms the pad's input is 8 ohms too: the section's shape
        // stays and the level drops by 6 dB everywhere.
        QVERIFY(std::abs(db(b.pressure[i]) - db(a.pressure[i]) + 6.0) < 1e-6);
        QVERIFY(std::abs(std::arg(b.pressure[i] / a.pressure[i])) < 1e-9);
    }
}

void TestSystemResponse::firstOrderCrossoverIsConstantResistance()
{
    // A first-order pair into 8 ohms: the coil's and the capacitor's
    // branches in parallel are 8 ohms at every frequency (textbook), and the
    // two ways add up to the input exactly.
    const QVector<double> f = Response::frequencies(60);
    Way bass = flatWay(f, section(FilterType::Butterworth, 6, Side::LowPass));
    Way treble = flatWay(f, section(FilterType::Butterworth, 6, Side::HighPass));
    QVERIFY(bass.section && treble.section);
    const Result r = compute(f, bass, treble);
    for (qsizetype i = 0; i < f.size(); ++i) {
        QVERIFY2(std::abs(r.impedance[i] - Complex(8.0, 0.0)) < 0.05,
                 qPrintable(QString::number(f[i])));
        QVERIFY(std::abs(db(r.sum[i]) - 90.0) < 0.05);
    }
    // Unfiltered: two 8 ohm drivers in parallel are 4 ohms.
    const Result both = compute(f, flatWay(f, std::nullopt), flatWay(f, std::nullopt));
    QVERIFY(std::abs(both.impedance[10] - Complex(4.0, 0.0)) < 1e-9);
}

void TestSystemResponse::modelDriver()
{
    // Re 6, fs 30, Qes 0.4, Qms 4, Le 0.5 mH: at fs the impedance is
    // Re + Res = 6 + 6 * 4 / 0.4 = 66 ohms (plus Le, nearly nothing), and
    // the response is Qts = 0.4 * 4 / 4.4 = 0.3636 of the sensitivity,
    // -8.79 dB, leading by 90 degrees.
    Response::DriverModel driver;
    driver.re = 6.0;
    driver.fs = 30.0;
    driver.qes = 0.4;
    driver.qms = 4.0;
    driver.le = 0.5e-3;
    const QVector<double> f = {30.0, 3000.0};
    const QVector<Complex> z = modelImpedance(f, driver);
    QVERIFY(std::abs(std::abs(z[0]) - 66.0) < 0.01);
    const QVector<Complex> p = modelResponse(f, driver, 88.0);
    QVERIFY(std::abs(db(p[0]) - (88.0 + 20.0 * std::log10(0.4 * 4.0 / 4.4))) < 1e-9);
    QVERIFY(std::abs(std::arg(p[0]) - pi / 2.0) < 1e-9);
    QVERIFY(std::abs(db(p[1]) - 88.0) < 0.01);
}

void TestSystemResponse::boxModelDriverIsTheBoxSimulatorsBox()
{
    const BoxModel::Inputs box = closedBox();
    WayInput input;
    input.texts.fromBox = true;
    input.box = box;
    const QVector<double> f = Response::frequencies(400);
    const PreparedWay p = prepareWay(input, f, point);
    QVERIFY2(p.problem.isEmpty(), qPrintable(p.problem));
    QCOMPARE(legendName(QStringLiteral("Basso"), p), QStringLiteral("Basso (suljettu kotelo)"));
    QVERIFY2(p.notes.contains(QStringLiteral("Vaste ja impedanssi kotelon simuloinnin mallista.")),
             qPrintable(p.notes.join(" | ")));

    // Unfiltered, the way is the box simulator's box fed 2.83 V: 8.01 W
    // into Re 8 ohms.
    BoxModel::Inputs fed = box;
    fed.power = 2.83 * 2.83 / 8.0;
    const BoxModel::Response simulated = BoxModel::simulate(fed, f);
    const WayResult way = computeWay(f, p.way);
    for (qsizetype i = 0; i < f.size(); ++i) {
        QVERIFY(std::abs(way.electrical[i] - Complex(1.0, 0.0)) < 1e-12);
        QVERIFY2(std::abs(db(way.pressure[i]) - simulated.spl[i]) < 0.01,
                 qPrintable(QString::number(f[i])));
        QVERIFY(std::abs(way.input[i] / simulated.impedanceComplex[i] - 1.0) < 1e-9);
    }

    // By hand: alpha = Vas / Vb = 2, so fc = fs sqrt(1 + alpha) = 43.30 Hz
    // and Qtc = Qts sqrt(1 + alpha) = 0.3636 * 1.732 = 0.6298. The passband
    // at 1 W is 112.16 dB + 10 log10 eta0, eta0 = 4 pi^2 fs^3 Vas / (c^3 Qes)
    // = 0.0019074 (-27.20 dB); 2.83 V into 8 ohms is 1.0011 W: 84.97 dB.
    // A second-order high-pass is Qtc (-4.02 dB) at fc, leading by 90
    // degrees: 80.95 dB. The impedance peaks there at Re (1 + Qms / Qes)
    // = 88 ohms, resistive.
    const double alpha = box.driver.vas / box.box.vb;
    const double fc = box.driver.fs * std::sqrt(1.0 + alpha);
    const double qts = box.driver.qes * box.driver.qms / (box.driver.qes + box.driver.qms);
    const double qtc = qts * std::sqrt(1.0 + alpha);
    QVERIFY(std::abs(fc - 43.30) < 0.01 && std::abs(qtc - 0.6298) < 0.0001);
    const QVector<double> at = {fc, fc / 2.0, 4.0 * fc};
    const WayResult atFc = computeWay(at, prepareWay(input, at, point).way);
    QVERIFY2(std::abs(db(atFc.pressure[0]) - 80.95) < 0.01,
             qPrintable(QString::number(db(atFc.pressure[0]))));
    QVERIFY(std::abs(std::arg(atFc.pressure[0]) - pi / 2.0) < 1e-6);
    QVERIFY(std::abs(atFc.input[0] - Complex(88.0, 0.0)) < 1e-6);
    // An octave below, |H| = x^2 / sqrt((1 - x^2)^2 + (x / Qtc)^2) with
    // x = 1/2: 0.25 / sqrt(0.5625 + 0.6302) = 0.2289, -12.81 dB: 72.16 dB;
    // two octaves above, x = 4: 16 / sqrt(225 + 40.33) = 0.9821: 84.81 dB.
    QVERIFY2(std::abs(db(atFc.pressure[1]) - 72.16) < 0.01,
             qPrintable(QString::number(db(atFc.pressure[1]))));
    QVERIFY2(std::abs(db(atFc.pressure[2]) - 84.81) < 0.01,
             qPrintable(QString::number(db(atFc.pressure[2]))));

    // Two drivers in the box, in parallel: the L-pad is for Re / 2.
    input.box->box.drivers = 2;
    input.texts.attenuation = QStringLiteral("6");
    QCOMPARE(prepareWay(input, at, point).padText,
             QStringLiteral("L-vaimennin 4.00 ohmille:\nsarjaan 2.00, rinnalle 4.02 ohm"));
}

void TestSystemResponse::boxModelTakesWhatNoFileGives_data()
{
    QTest::addColumn<bool>("frd");
    QTest::addColumn<bool>("zma");
    QTest::addColumn<bool>("fromBox");
    QTest::addColumn<int>("box"); // 0 none, 1 the closed box, 2 a box the model cannot solve
    QTest::addColumn<QString>("problem");
    QTest::addColumn<QString>("legend");
    QTest::addColumn<QString>("note");

    const QString noBox = QStringLiteral("Ei kotelon mallia: laske kotelo ikkunassa "
                                         "Kotelon simulointi (Näytä-valikko).");
    QTest::newRow("no box yet") << false << false << true << 0 << noBox << QString() << QString();
    QTest::newRow("a box the model cannot solve")
        << false << false << true << 2 << noBox << QString() << QString();
    QTest::newRow("both files: no box needed")
        << true << true << true << 0 << QString() << QStringLiteral("Basso") << QString();
    QTest::newRow("response file, impedance of the box")
        << true << false << true << 1 << QString() << QStringLiteral("Basso")
        << QStringLiteral("Impedanssi kotelon simuloinnin mallista.");
    QTest::newRow("impedance file, response of the box")
        << false << true << true << 1 << QString() << QStringLiteral("Basso (suljettu kotelo)")
        << QStringLiteral("Vaste kotelon simuloinnin mallista.");
    QTest::newRow("unchecked: the driver model's boxes, here empty")
        << false << false << false << 1
        << QStringLiteral("Ei tiedostoja eikä mallia: anna taajuusvaste- ja impedanssitiedosto "
                          "tai kaiuttimen Re, fs, Qes ja Qms.")
        << QString() << QString();
}

void TestSystemResponse::boxModelTakesWhatNoFileGives()
{
    QFETCH(bool, frd);
    QFETCH(bool, zma);
    QFETCH(bool, fromBox);
    QFETCH(int, box);
    QFETCH(QString, problem);
    QFETCH(QString, legend);
    QFETCH(QString, note);
    WayInput input;
    input.texts.fromBox = fromBox;
    if (frd)
        input.response = m_frd;
    if (zma)
        input.impedance = m_zma;
    if (box > 0) {
        input.box = closedBox();
        if (box == 2)
            input.box->box.vb = 0.0;
    }
    const QVector<double> f = {20.0, 1000.0};
    const PreparedWay p = prepareWay(input, f, point);
    QCOMPARE(p.problem, problem);
    if (!problem.isEmpty())
        return;
    QCOMPARE(legendName(QStringLiteral("Basso"), p), legend);
    for (const QString &n : p.notes)
        QVERIFY2(!n.contains(QStringLiteral("mallista")) || n == note, qPrintable(n));
    if (!note.isEmpty())
        QVERIFY2(p.notes.contains(note), qPrintable(p.notes.join(" | ")));
    // A file's curve is the file's wherever it is given.
    if (frd)
        QCOMPARE(p.way.response, Measurement::sample(m_frd, f, false).values);
    if (zma)
        QCOMPARE(p.way.impedance, Measurement::sample(m_zma, f, false).values);
    if (!zma)
        QVERIFY(std::abs(p.way.impedance[0] - BoxModel::at(closedBox(), 20.0).impedance) < 1e-9);
}

void TestSystemResponse::summaryTexts()
{
    const QVector<double> f = Response::frequencies(400);
    Way bass = flatWay(f, section(FilterType::LinkwitzRiley, 24, Side::LowPass));
    Way treble = flatWay(f, section(FilterType::LinkwitzRiley, 24, Side::HighPass));
    const QStringList lines = limitLines(compute(f, bass, treble), point);
    QCOMPARE(lines.size(), 4);
    // Linkwitz-Riley 24 dB is a Butterworth 12 dB squared: |H|^2 = 1 / (1 + x^4)^2
    // is 1/2 at x = (sqrt 2 - 1)^(1/4) = 0.802, so the low-pass is -3 dB at
    // 0.802 fc and the high-pass at fc / 0.802.
    // The -3 dB is taken from the mean over the passband (fc/8 to fc/2 and
    // 2 fc to 8 fc), a little under 0 dB: with m the mean, 1 + x^4 =
    // 10^((3 - m)/20).
    double total = 0.0;
    int count = 0;
    for (double hertz : f) {
        if (hertz >= fc / 8.0 && hertz <= fc / 2.0) {
            total += -20.0 * std::log10(1.0 + std::pow(hertz / fc, 4.0));
            ++count;
        }
    }
    const double mean = total / count;
    QVERIFY(mean < -0.05 && mean > -0.5);
    const double x = std::pow(std::pow(10.0, (3.0 - mean) / 20.0) - 1.0, 0.25);
    QVERIFY(std::abs(x - std::pow(std::sqrt(2.0) - 1.0, 0.25)) < 0.01);
    const auto hertzIn = [](const QString &line) {
        return line.section(QLatin1Char(':'), 1).remove(QStringLiteral(" Hz")).toDouble();
    };
    QVERIFY2(lines[0].startsWith(QStringLiteral("Basso -3 dB keskitasosta: ")),
             qPrintable(lines[0]));
    QVERIFY2(lines[1].startsWith(QStringLiteral("Diskantti -3 dB keskitasosta: ")),
             qPrintable(lines[1]));
    QVERIFY2(std::abs(hertzIn(lines[0]) / (fc * x) - 1.0) < 0.002, qPrintable(lines[0]));
    QVERIFY2(std::abs(hertzIn(lines[1]) / (fc / x) - 1.0) < 0.002, qPrintable(lines[1]));
    // The sections' values are rounded as the formulas give them: the sum
    // is flat within hundredths of a dB, and the line says how flat.
    const Flatness flat = flatness(f, compute(f, bass, treble).sum);
    QVERIFY(flat.deviation < 0.01);
    QCOMPARE(lines[2], QStringLiteral("Summa 200 Hz - 10 kHz: 90.0 dB ±%1 dB")
                           .arg(NumberText::reading(flat.deviation, QStringLiteral("0.0"), point)));
    QVERIFY2(lines[3].startsWith(QStringLiteral("Pienin impedanssi: ")), qPrintable(lines[3]));

    // At fc each way is -6.02 dB and the two are in phase.
    const Result at = compute({fc}, flatWay({fc}, bass.section), flatWay({fc}, treble.section));
    QCOMPARE(valueLines(at, point),
             (QStringList{QStringLiteral("Basso: 84.0 dB"), QStringLiteral("Diskantti: 84.0 dB"),
                          QStringLiteral("Summa: 90.0 dB"), valueLines(at, point).last()}));
}

// A woofer whose cone breaks up at 6 kHz, above its Butterworth 12 dB
// low-pass at 2.5 kHz, strongly enough that the way has a peak 12 dB above
// its passband there. Measured from the way's highest level the -3 dB
// point lands on the peak's far side; measured from its mean over its own
// passband (fc/8 to fc/2) it is where the section falls, 3 dB below that
// mean, worked out here from |H|² = 1/(1 + x^4) times the peaking filter.
void TestSystemResponse::cutoffFromThePassbandPastABreakupPeak()
{
    const QVector<double> f = Response::frequencies(400);
    // The peak: (s² + s A/Q + 1)/(s² + s/(A Q) + 1) at 6 kHz, Q 4, A² the
    // 12 dB above the passband and the 15.34 dB the section is down there.
    const double gain = 12.0 + 10.0 * std::log10(1.0 + std::pow(6000.0 / fc, 4.0));
    const double a = std::pow(10.0, gain / 40.0);
    const auto peak = [a](double hertz) {
        const Complex s(0.0, hertz / 6000.0);
        return (s * s + s * a / 4.0 + 1.0) / (s * s + s / (a * 4.0) + 1.0);
    };
    QVERIFY(std::abs(db(peak(6000.0)) - gain) < 1e-9);
    const auto level = [&](double hertz) {
        return 90.0 - 10.0 * std::log10(1.0 + std::pow(hertz / fc, 4.0)) + db(peak(hertz));
    };
    QVERIFY(std::abs(level(6000.0) - 102.0) < 1e-9);

    Way bass = flatWay(f, section(FilterType::Butterworth, 12, Side::LowPass));
    for (qsizetype i = 0; i < f.size(); ++i)
        bass.response[i] *= peak(f[i]);
    const Way treble = flatWay(f, section(FilterType::Butterworth, 12, Side::HighPass));
    const Result r = compute(f, bass, treble);
    QVERIFY(cutoff(f, r.bass.pressure, true) > 6000.0); // from the highest level

    double total = 0.0;
    int count = 0;
    for (double hertz : f) {
        if (hertz >= fc / 8.0 && hertz <= fc / 2.0) {
            total += level(hertz);
            ++count;
        }
    }
    const double target = total / count - 3.0;
    double low = fc / 2.0, high = 1.5 * fc;
    QVERIFY(level(low) > target && level(high) < target);
    for (int i = 0; i < 60; ++i) {
        const double middle = std::sqrt(low * high);
        (level(middle) >= target ? low : high) = middle;
    }
    const PassbandCutoff edge = passbandCutoff(f, r.bass.pressure, passband(fc, true), true);
    QVERIFY2(std::abs(edge.mean - (target + 3.0)) < 0.01, qPrintable(QString::number(edge.mean)));
    QVERIFY2(std::abs(edge.frequency / low - 1.0) < 0.003,
             qPrintable(QStringLiteral("%1 Hz against %2 Hz").arg(edge.frequency).arg(low)));
    QCOMPARE(limitLines(r, point).first(),
             QStringLiteral("Basso -3 dB keskitasosta: %1 Hz")
                 .arg(NumberText::reading(edge.frequency, QStringLiteral("0"), point)));
}

// A null at the crossover that the tweeter's other polarity fills is told;
// a sum that has none, or whose null the other polarity would not fill,
// gets no hint.
void TestSystemResponse::polarityHint_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("slope");
    QTest::addColumn<bool>("inverted");
    QTest::addColumn<QString>("hint");

    const QString same = QStringLiteral(
        "Summassa kuoppa 2500 Hz:ssä: kokeile käännettyä napaisuutta diskantille");
    QTest::newRow("Linkwitz-Riley 12 dB, same polarity: null")
        << int(FilterType::LinkwitzRiley) << 12 << false << same;
    QTest::newRow("Linkwitz-Riley 12 dB, tweeter inverted: none")
        << int(FilterType::LinkwitzRiley) << 12 << true << QString();
    QTest::newRow("Linkwitz-Riley 24 dB, same polarity: none")
        << int(FilterType::LinkwitzRiley) << 24 << false << QString();
    QTest::newRow("Linkwitz-Riley 24 dB, tweeter inverted: null")
        << int(FilterType::LinkwitzRiley) << 24 << true
        << QStringLiteral("Summassa kuoppa 2500 Hz:ssä: kokeile normaalia napaisuutta diskantille");
    QTest::newRow("Butterworth 12 dB, same polarity: null")
        << int(FilterType::Butterworth) << 12 << false << same;
    QTest::newRow("Butterworth 18 dB: the halves a quarter turn apart, none")
        << int(FilterType::Butterworth) << 18 << false << QString();
}

void TestSystemResponse::polarityHint()
{
    QFETCH(int, type);
    QFETCH(int, slope);
    QFETCH(bool, inverted);
    QFETCH(QString, hint);
    const QVector<double> f = Response::frequencies(400);
    const Way bass = flatWay(f, section(FilterType(type), slope, Side::LowPass));
    Way treble = flatWay(f, section(FilterType(type), slope, Side::HighPass));
    QVERIFY(bass.section && treble.section);
    treble.inverted = inverted;
    const Result r = compute(f, bass, treble);
    QCOMPARE(SystemResponse::polarityHint(r, inverted, point), hint);
    const std::optional<double> null = fillableNull(r);
    QCOMPARE(null.has_value(), !hint.isEmpty());
    if (null)
        QVERIFY2(std::abs(*null / fc - 1.0) < 1e-3, qPrintable(QString::number(*null)));
    // Without a section there is no crossover to look at.
    QVERIFY(!fillableNull(compute(f, flatWay(f, {}), flatWay(f, {}))));
}

QTEST_GUILESS_MAIN(TestSystemResponse)
#include "test_systemresponse.moc"
