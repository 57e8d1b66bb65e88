// SPDX-License-Identifier: GPL-3.0-or-later
// The box simulator as the window uses it: the typed texts read or refused,
// the values at one frequency and the design's verdict. The figures of the
// verdict are checked against textbook values worked out here.
#include "common/inputcheck.h"
#include "simulation/simulation.h"

#include <QTest>

#include <cmath>
#include <complex>

using BoxModel::BoxType;
using Simulation::Texts;

namespace {

constexpr double pi = 3.14159265358979323846;
const QLocale point(QLocale::English, QLocale::UnitedStates);
const QLocale comma(QLocale::Finnish, QLocale::Finland);

// The example driver in the window's units, without Le unless asked.
Texts example(BoxType type)
{
    Texts t;
    t.vas = "60";
    t.fs = "30";
    t.qes = "0.4";
    t.qms = "4";
    t.re = "6";
    t.le = "";
    t.sd = "220";
    t.xmax = "5";
    t.pe = "100";
    t.type = type;
    t.vb = type == BoxType::Closed ? "20" : "40";
    t.vf = "15";
    t.fb = type == BoxType::Bandpass ? "60" : "30";
    t.ql = "7";
    t.dv = "5";
    t.putket = "1";
    t.kpl = "1";
    t.teho = "1";
    t.taajuus = "50";
    return t;
}

BoxModel::Inputs inputs(const Texts &t, const QLocale &locale = point)
{
    const Simulation::Reading r = Simulation::read(t, locale);
    if (!r.ok())
        qWarning() << r.refusal;
    return r.inputs;
}

// The cone's peak excursion in the closed box from the mechanical side, as
// in the model's own test.
double closedExcursion(const BoxModel::Inputs &in, double f)
{
    constexpr double rho = 1.204, c = 343.2;
    const BoxModel::Driver &d = in.driver;
    const double ws = 2.0 * pi * d.fs;
    const double cms = d.vas / (rho * c * c * d.sd * d.sd);
    const double mms = 1.0 / (ws * ws * cms);
    const double rms = ws * mms / d.qms;
    const double bl = std::sqrt(ws * mms * d.re / d.qes);
    const double stiffness = 1.0 / cms + d.sd * d.sd * rho * c * c / in.box.vb;
    const std::complex<double> jw(0.0, 2.0 * pi * f);
    const std::complex<double> zm = rms + jw * mms + stiffness / jw;
    const double eg = std::sqrt(in.power * d.re);
    return std::sqrt(2.0) * std::abs(bl * eg / (d.re * zm + bl * bl) / jw);
}

} // namespace

Q_DECLARE_METATYPE(Texts)

class TestSimulation : public QObject
{
    Q_OBJECT

private slots:
    void refusals_data();
    void refusals();
    void optionalBoxes();
    void startTexts();
    void readoutLines_data();
    void readoutLines();
    void closedBoxCutoff();
    void excursionLimits();
    void portSpeedVerdict();
    void verdictLines_data();
    void verdictLines();
};

void TestSimulation::refusals_data()
{
    QTest::addColumn<Texts>("texts");
    QTest::addColumn<QString>("reason");

    Texts t = example(BoxType::Closed);
    t.vas = "";
    QTest::newRow("Vas empty") << t << "Anna kenttään Vas luku.";
    t = example(BoxType::Closed);
    t.fs = "0";
    QTest::newRow("fs zero") << t << "Anna kenttään fs luku, joka on yli 0.";
    t = example(BoxType::Closed);
    t.qes = "0,4";
    QTest::newRow("Qes with the other separator") << t << "Käytä kentässä Qes desimaalipistettä.";
    t = example(BoxType::Closed);
    t.le = "-0.1";
    QTest::newRow("Le negative") << t << "Anna kenttään Le luku, joka on vähintään 0.";
    t = example(BoxType::Closed);
    t.sd = "abc";
    QTest::newRow("Sd not a number") << t << "Kentässä Sd ei ole luku.";
    t = example(BoxType::Closed);
    t.vb = "-20";
    QTest::newRow("Vb negative") << t << "Anna kenttään Vb luku, joka on yli 0.";
    t = example(BoxType::Bandpass);
    t.vf = "";
    QTest::newRow("bandpass without Vf") << t << "Anna kenttään Vf luku.";
    t = example(BoxType::Vented);
    t.fb = "";
    QTest::newRow("vented without fb") << t << "Anna kenttään fb luku.";
    t = example(BoxType::Vented);
    t.ql = "0";
    QTest::newRow("QL zero") << t << "Anna kenttään QL luku, joka on yli 0.";
    t = example(BoxType::Vented);
    t.putket = "1.5";
    QTest::newRow("half a port") << t << "Anna kenttään Putkia kokonaisluku väliltä 1–1000.";
    t = example(BoxType::Closed);
    t.kpl = "0";
    QTest::newRow("no driver") << t << "Anna kenttään Kpl kokonaisluku väliltä 1–1000.";
    t = example(BoxType::Closed);
    t.teho = "";
    QTest::newRow("power empty") << t << "Anna kenttään Teho luku.";
    t = example(BoxType::Closed);
    t.taajuus = "";
    QTest::newRow("readout frequency empty") << t << "Anna kenttään Taajuus luku.";
    t = example(BoxType::Closed);
    t.qms = "";
    t.re = "";
    QTest::newRow("first box to fix named") << t << "Anna kenttään Qms luku.";
    // Each number fine on its own, the circuit beyond a double.
    t = example(BoxType::Closed);
    t.vas = "1e-320";
    QTest::newRow("Vas beyond range") << t << InputCheck::outOfRangeReason();
    t = example(BoxType::Vented);
    t.fs = "1e300";
    QTest::newRow("fs beyond range") << t << InputCheck::outOfRangeReason();
    // Finite, but the values would be written with hundreds of digits.
    t = example(BoxType::Vented);
    t.teho = "1e250";
    QTest::newRow("power: excursion of hundreds of digits") << t << InputCheck::outOfRangeReason();
    t = example(BoxType::Closed);
    t.teho = "  1e250 ";
    QTest::newRow("blanks around a number are no part of it")
        << t << InputCheck::outOfRangeReason();
}

void TestSimulation::refusals()
{
    QFETCH(Texts, texts);
    QFETCH(QString, reason);
    const Simulation::Reading r = Simulation::read(texts, point);
    QCOMPARE(r.refusal, InputCheck::refusal(reason));
    QVERIFY(r.response.spl.isEmpty());
}

// Boxes the box type does not use, and the optional ones, may be empty; a
// closed box is read whatever the port boxes hold.
void TestSimulation::optionalBoxes()
{
    Texts t = example(BoxType::Closed);
    t.le = t.sd = t.xmax = t.pe = "";
    t.vf = t.fb = t.ql = t.dv = t.putket = "x";
    Simulation::Reading r = Simulation::read(t, point);
    QVERIFY2(r.ok(), qPrintable(r.refusal));
    QCOMPARE(r.inputs.driver.sd, 0.0);
    QCOMPARE(r.response.spl.size(), 400);
    QVERIFY(std::isnan(r.response.excursion.first()));
    QVERIFY(std::isnan(r.response.portSpeed.first()));

    // Units: litres, mH, cm², mm and cm to SI.
    t = example(BoxType::Bandpass);
    t.le = "0.5";
    r = Simulation::read(t, point);
    QVERIFY(r.ok());
    QCOMPARE(r.inputs.driver.vas, 0.060);
    QCOMPARE(r.inputs.driver.le, 0.0005);
    QCOMPARE(r.inputs.driver.sd, 0.022);
    QCOMPARE(r.inputs.driver.xmax, 0.005);
    QCOMPARE(r.inputs.box.vb, 0.040);
    QCOMPARE(r.inputs.box.vf, 0.015);
    QCOMPARE(r.inputs.box.portDiameter, 0.05);
    QCOMPARE(r.pe, 100.0);
    QCOMPARE(r.readoutFrequency, 50.0);

    // The comma locale reads its own notation.
    t = example(BoxType::Closed);
    t.qes = "0,4";
    QVERIFY(Simulation::read(t, comma).ok());
}

// The window opens with the parameters window's driver over the enclosure
// designer's, the designer's box and the defaults; Qms follows from Qts and
// Qes: 1/(1/0.3636 − 1/0.4) = 3.9956.
void TestSimulation::startTexts()
{
    Simulation::DesignedBox box;
    box.type = BoxType::Vented;
    box.vb = "37.55";
    box.fb = "34.69";
    box.dv = "5";
    box.vas = "60";
    box.fs = "30";
    box.qts = "0.35";
    Texts t = Simulation::startTexts(nullptr, &box, point);
    QCOMPARE(t.type, BoxType::Vented);
    QCOMPARE(QStringList({t.vas, t.fs, t.qes, t.qms, t.vb, t.fb, t.dv}),
             QStringList({"60", "30", "", "", "37.55", "34.69", "5"}));
    QCOMPARE(QStringList({t.ql, t.putket, t.kpl, t.teho, t.taajuus}),
             QStringList({"7", "1", "1", "1", "50"}));

    Simulation::DriverTexts driver{"61", "29", "0.3636", "0.4", "", "6", "0.5", "220", "5", "100"};
    t = Simulation::startTexts(&driver, &box, point);
    QCOMPARE(QStringList({t.vas, t.fs, t.qes, t.qms, t.re, t.le, t.sd, t.xmax, t.pe}),
             QStringList({"61", "29", "0.4", "4.00", "6", "0.5", "220", "5", "100"}));

    driver = {"", "", "0,3636", "", "4", "", "", "", "", ""};
    t = Simulation::startTexts(&driver, nullptr, comma);
    QCOMPARE(t.type, BoxType::Closed);
    QCOMPARE(QStringList({t.qes, t.qms, t.vb}), QStringList({"0,40", "4", ""}));
}

void TestSimulation::readoutLines_data()
{
    QTest::addColumn<Texts>("texts");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QStringList>("starts");

    QTest::newRow("closed box") << example(BoxType::Closed) << point
                                << QStringList{"SPL: ", "Kartion liike: ", "Impedanssi: ",
                                               "Ryhmäviive: "};
    QTest::newRow("vented box") << example(BoxType::Vented) << point
                                << QStringList{"SPL: ", "Kartion liike: ", "Putken ilmannopeus: ",
                                               "Impedanssi: ", "Ryhmäviive: "};
    Texts t = example(BoxType::Vented);
    t.sd = "";
    t.dv = "";
    QTest::newRow("vented without Sd and port diameter")
        << t << point << QStringList{"SPL: ", "Impedanssi: ", "Ryhmäviive: "};
    t = example(BoxType::Bandpass);
    t.qes = "0,4";
    QTest::newRow("bandpass, comma locale")
        << t << comma
        << QStringList{"SPL: ", "Kartion liike: ", "Putken ilmannopeus: ", "Impedanssi: ",
                       "Ryhmäviive: "};
}

void TestSimulation::readoutLines()
{
    QFETCH(Texts, texts);
    QFETCH(QLocale, locale);
    QFETCH(QStringList, starts);
    const Simulation::Reading r = Simulation::read(texts, locale);
    QVERIFY2(r.ok(), qPrintable(r.refusal));
    const QStringList lines = Simulation::readout(r.inputs, r.readoutFrequency, locale).split('\n');
    QCOMPARE(lines.size(), starts.size());
    const QString separator = locale.decimalPoint();
    const QString other = separator == "." ? "," : ".";
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QVERIFY2(lines[i].startsWith(starts[i]), qPrintable(lines[i]));
        QVERIFY2(lines[i].contains(separator) && !lines[i].contains(other), qPrintable(lines[i]));
    }
    QVERIFY(lines.last().endsWith(" ms"));
}

// f3 of the closed box (fc 60 Hz, Qtc 0.7273, no Le) from the second-order
// high-pass: f3/fc = √((1/Q² − 2 + √((1/Q² − 2)² + 4))/2) = 0.97304, so
// 58.38 Hz.
void TestSimulation::closedBoxCutoff()
{
    const BoxModel::Inputs in = inputs(example(BoxType::Closed));
    const double q = 0.8 / 1.1;
    const double a = 1.0 / (q * q) - 2.0;
    const double f3 = 60.0 * std::sqrt((a + std::sqrt(a * a + 4.0)) / 2.0);
    QVERIFY(std::abs(f3 - 58.38) < 0.01);
    QVERIFY2(std::abs(Simulation::cutoff(in) - f3) < 0.005,
             qPrintable(QString::number(Simulation::cutoff(in))));
    QVERIFY(Simulation::verdict(in, point).startsWith("-3 dB: 58.4 Hz\n"));
}

// The power at Xmax drives the largest excursion from 20 Hz up exactly to
// Xmax; "Xmax ylittyy alle f": at f the cone is at Xmax, by the mechanical
// side worked out separately.
void TestSimulation::excursionLimits()
{
    BoxModel::Inputs in = inputs(example(BoxType::Closed));
    // 1.204 mm at 1 W far below fc: Xmax 5 mm at (5/1.204)² = 17.2 W.
    const double power = Simulation::powerAtXmax(in);
    QVERIFY2(std::abs(power - 17.25) < 0.1, qPrintable(QString::number(power)));
    in.power = power;
    QVERIFY(std::abs(Simulation::largestExcursion(in, 20.0).value - 0.005) < 1e-9);
    QVERIFY(std::abs(closedExcursion(in, 20.0) - 0.005) < 0.00002);
    QVERIFY(Simulation::verdict(in, point).contains("Xmax ylittyy alle "));

    in.power = 4.0 * power;
    const double below = Simulation::xmaxExceededBelow(in);
    QVERIFY(below > 20.0 && below < 1000.0);
    QVERIFY2(std::abs(closedExcursion(in, below) / 0.005 - 1.0) < 1e-6,
             qPrintable(QString::number(closedExcursion(in, below))));
    QVERIFY(closedExcursion(in, below * 0.99) > 0.005);
    QVERIFY(closedExcursion(in, below * 1.01) < 0.005);

    in.power = 1.0;
    QCOMPARE(Simulation::xmaxExceededBelow(in), 0.0);
    QVERIFY(Simulation::verdict(in, point).contains("\nXmax ei ylity\n"));
}

// The vented box's fastest port air: below fb, where the response falls at
// 18 dB an octave the ports' volume velocity (the box's output times fb²/f²,
// the output falling as 1/f in the passband) peaks; the verdict gives the
// highest value of the scan and where it is.
void TestSimulation::portSpeedVerdict()
{
    const BoxModel::Inputs in = inputs(example(BoxType::Vented));
    const Simulation::Peak peak = Simulation::largestPortSpeed(in);
    QVERIFY2(peak.frequency > 0.7 * 30.0 && peak.frequency < 30.0,
             qPrintable(QString::number(peak.frequency)));
    for (double f : BoxModel::frequencies(1000))
        QVERIFY(BoxModel::at(in, f).portSpeed <= peak.value);
    const QString line = QStringLiteral("Suurin ilmannopeus: %1 m/s (%2 Hz)")
                             .arg(QString::number(peak.value, 'f', 1),
                                  QString::number(peak.frequency, 'f', 1));
    QVERIFY2(Simulation::verdict(in, point).contains(line),
             qPrintable(Simulation::verdict(in, point)));
}

void TestSimulation::verdictLines_data()
{
    QTest::addColumn<Texts>("texts");
    QTest::addColumn<QStringList>("starts");

    QTest::newRow("closed box") << example(BoxType::Closed)
                                << QStringList{"-3 dB: ", "Xmax ", "Suurin teho Xmax-rajalla: "};
    QTest::newRow("vented box") << example(BoxType::Vented)
                                << QStringList{"-3 dB: ", "Xmax ", "Suurin ilmannopeus: ",
                                               "Suurin teho Xmax-rajalla: "};
    QTest::newRow("bandpass box") << example(BoxType::Bandpass)
                                  << QStringList{"-3 dB: ", "Xmax ", "Suurin ilmannopeus: ",
                                                 "Suurin teho Xmax-rajalla: "};
    Texts t = example(BoxType::Vented);
    t.xmax = "";
    t.dv = "";
    QTest::newRow("vented without Xmax and port diameter") << t << QStringList{"-3 dB: "};
}

void TestSimulation::verdictLines()
{
    QFETCH(Texts, texts);
    QFETCH(QStringList, starts);
    const QStringList lines = Simulation::verdict(inputs(texts), point).split('\n');
    QCOMPARE(lines.size(), starts.size());
    for (qsizetype i = 0; i < lines.size(); ++i)
        QVERIFY2(lines[i].startsWith(starts[i]), qPrintable(lines[i]));
    // The window shows the verdict that came with the reading.
    QCOMPARE(Simulation::read(texts, point).verdict, Simulation::verdict(inputs(texts), point));
}

QTEST_APPLESS_MAIN(TestSimulation)
#include "test_simulation.moc"
