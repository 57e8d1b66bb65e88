// SPDX-License-Identifier: GPL-3.0-or-later
// The box simulator as the window uses it: the typed texts read or refused,
// the values at one frequency and the design's verdict. The figures of the
// verdict are checked against textbook values worked out here.
#include "common/inputcheck.h"
#include "common/significant.h"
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

// The same from the mechanical side for the vented box: the box's acoustic
// impedance (Cab, the port's mass Map and the leak Ral in parallel) times
// Sd² loads the cone; the drive voltage goes through the subsonic filter
// of magnitude `filter` (worked out separately).
double ventedExcursion(const BoxModel::Inputs &in, double f, double filter)
{
    constexpr double rho = 1.204, c = 343.2;
    const BoxModel::Driver &d = in.driver;
    const double ws = 2.0 * pi * d.fs;
    const double cms = d.vas / (rho * c * c * d.sd * d.sd);
    const double mms = 1.0 / (ws * ws * cms);
    const double rms = ws * mms / d.qms;
    const double bl = std::sqrt(ws * mms * d.re / d.qes);
    const double wb = 2.0 * pi * in.box.fb;
    const double cab = in.box.vb / (rho * c * c);
    const double map = 1.0 / (wb * wb * cab);
    const double ral = in.box.ql / (wb * cab);
    const std::complex<double> jw(0.0, 2.0 * pi * f);
    const std::complex<double> zab = 1.0 / (jw * cab + 1.0 / ral + 1.0 / (jw * map));
    const std::complex<double> zm = rms + jw * mms + 1.0 / (jw * cms) + d.sd * d.sd * zab;
    const double eg = std::sqrt(in.power * d.re) * filter;
    return std::sqrt(2.0) * std::abs(bl * eg / (d.re * zm + bl * bl) / jw);
}

// The magnitude of a Butterworth high-pass of order n at x = f/fc:
// xⁿ / √(1 + x²ⁿ).
double butterworth(double x, int n)
{
    return std::pow(x, n) / std::sqrt(1.0 + std::pow(x, 2 * n));
}

// The number of a reading ("Impedanssi: 0.0140 ohm" gives "0.0140").
QString numberIn(const QString &line)
{
    return line.section(QLatin1String(": "), 1).section(QLatin1Char(' '), 0, 0);
}

// The significant digits a number is written with: 0.0140 has three.
int significantDigits(QString number)
{
    number.remove(QLatin1Char('-')).remove(QLatin1Char('.'));
    while (number.startsWith(QLatin1Char('0')))
        number.remove(0, 1);
    return int(number.size());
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
    void powerBeyondPe_data();
    void powerBeyondPe();
    void subsonicFilterAtHalfTheTuning_data();
    void subsonicFilterAtHalfTheTuning();
    void readingsOfAThousandDrivers();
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
    t.pe = "";
    t.teho = "1e250";
    QTest::newRow("power: excursion of hundreds of digits") << t << InputCheck::outOfRangeReason();
    t = example(BoxType::Closed);
    t.pe = "";
    t.teho = "  1e250 ";
    QTest::newRow("blanks around a number are no part of it")
        << t << InputCheck::outOfRangeReason();
    // Beyond a hundred times Pe is no power a driver takes: a mistake.
    t = example(BoxType::Closed);
    t.teho = "1e9";
    QTest::newRow("power a billion watts into Pe 100 W")
        << t << "Anna kenttään Teho luku, joka on enintään 10000 (100 × Pe).";
    t = example(BoxType::Vented);
    t.teho = "20001";
    t.kpl = "2";
    QTest::newRow("two drivers share a hundred times Pe each")
        << t << "Anna kenttään Teho luku, joka on enintään 20000 (100 × Pe).";
    t = example(BoxType::Closed);
    t.ylipaasto = "0";
    QTest::newRow("subsonic filter at zero") << t << "Anna kenttään Ylipäästö luku, joka on yli 0.";
    t = example(BoxType::Closed);
    t.ylipaasto = "abc";
    QTest::newRow("subsonic filter not a number") << t << "Kentässä Ylipäästö ei ole luku.";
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
                             .arg(NumberText::reading(peak.value, "0.0", point),
                                  NumberText::reading(peak.frequency, "0.0", point));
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

// Power above each driver's Pe gets a line of its own in the verdict, first;
// without Pe, or within it, there is none.
void TestSimulation::powerBeyondPe_data()
{
    QTest::addColumn<Texts>("texts");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("line"); // empty: none

    Texts t = example(BoxType::Closed);
    t.teho = "100";
    QTest::newRow("at Pe") << t << point << QString();
    t.teho = "150";
    QTest::newRow("above Pe") << t << point << "Teho ylittää kaiuttimen kestotehon (Pe 100 W)";
    t.teho = "10000";
    QTest::newRow("a hundred times Pe is still read")
        << t << point << "Teho ylittää kaiuttimen kestotehon (Pe 100 W)";
    t = example(BoxType::Vented);
    t.teho = "150";
    t.kpl = "2";
    QTest::newRow("two drivers share the power") << t << point << QString();
    t.teho = "250";
    QTest::newRow("two drivers each above Pe")
        << t << point << "Teho ylittää kaiuttimen kestotehon (Pe 100 W, kaiutinta kohti 125 W)";
    t = example(BoxType::Closed);
    t.pe = "";
    t.teho = "1000";
    QTest::newRow("Pe not known") << t << point << QString();
    t = example(BoxType::Bandpass);
    t.qes = "0,4";
    t.pe = "50,5";
    t.teho = "60";
    QTest::newRow("comma locale") << t << comma << "Teho ylittää kaiuttimen kestotehon (Pe 50,5 W)";
}

void TestSimulation::powerBeyondPe()
{
    QFETCH(Texts, texts);
    QFETCH(QLocale, locale);
    QFETCH(QString, line);
    const Simulation::Reading r = Simulation::read(texts, locale);
    QVERIFY2(r.ok(), qPrintable(r.refusal));
    QCOMPARE(Simulation::exceedsPe(r.inputs, r.pe), !line.isEmpty());
    const QStringList lines = r.verdict.split('\n');
    if (line.isEmpty()) {
        QVERIFY2(!r.verdict.contains("kestotehon"), qPrintable(r.verdict));
    } else {
        QCOMPARE(lines.first(), line);
        QVERIFY(lines[1].startsWith("-3 dB: "));
    }
    QCOMPARE(Simulation::verdict(r.inputs, locale, r.pe), r.verdict);
}

// The subsonic filter at 25 Hz in front of the vented box tuned to 30 Hz:
// at fb/2 = 15 Hz (x = 0.6) the Butterworth magnitude is 0.36/√1.1296 =
// 0.33872 for 12 dB and 0.1296/√1.016796 = 0.12852 for 24 dB an octave,
// and the cone moves that much less than without the filter, as the
// mechanical side solved by hand gives. The power within Xmax is then found
// from 10 Hz up, and the verdict says the filter is in.
void TestSimulation::subsonicFilterAtHalfTheTuning_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<int>("order");
    QTest::addColumn<double>("magnitude"); // at 15 Hz, worked out above

    QTest::newRow("no filter") << "" << 2 << 1.0;
    QTest::newRow("12 dB at 25 Hz") << "25" << 2 << 0.33872;
    QTest::newRow("24 dB at 25 Hz") << "25" << 4 << 0.12852;
}

void TestSimulation::subsonicFilterAtHalfTheTuning()
{
    QFETCH(QString, filter);
    QFETCH(int, order);
    QFETCH(double, magnitude);
    Texts t = example(BoxType::Vented);
    t.ylipaasto = filter;
    t.highPassOrder = order;
    const Simulation::Reading r = Simulation::read(t, point);
    QVERIFY2(r.ok(), qPrintable(r.refusal));
    const BoxModel::Inputs &in = r.inputs;
    QCOMPARE(in.highPass.order, order);
    const double f = 30.0 / 2.0;
    if (!filter.isEmpty())
        QVERIFY(std::abs(butterworth(f / 25.0, order) - magnitude) < 1e-5);

    const double hand = ventedExcursion(in, f, magnitude);
    const double model = BoxModel::at(in, f).excursion;
    QVERIFY2(std::abs(model / hand - 1.0) < 1e-4,
             qPrintable(QStringLiteral("%1 against %2 m").arg(model).arg(hand)));
    // Without the filter the cone moves 1/magnitude times as far there.
    BoxModel::Inputs open = in;
    open.highPass = {};
    QVERIFY(std::abs(BoxModel::at(open, f).excursion * magnitude / model - 1.0) < 1e-4);

    // The power within Xmax: the largest excursion from 10 Hz up (20 Hz
    // without a filter), found by a fine scan of the hand-worked cone.
    const double lowest = filter.isEmpty() ? 20.0 : 10.0;
    QCOMPARE(Simulation::powerLimitLowest(in), lowest);
    double largest = 0.0;
    for (int i = 0; i <= 20000; ++i) {
        const double at = lowest * std::pow(1000.0 / lowest, i / 20000.0);
        const double h = filter.isEmpty() ? 1.0 : butterworth(at / 25.0, order);
        largest = std::max(largest, ventedExcursion(in, at, h));
    }
    const double expected = in.power * std::pow(0.005 / largest, 2.0);
    const double power = Simulation::powerAtXmax(in);
    QVERIFY2(std::abs(power / expected - 1.0) < 1e-3,
             qPrintable(QStringLiteral("%1 W against %2 W").arg(power).arg(expected)));
    const QString line = filter.isEmpty()
                             ? QStringLiteral("Suurin teho Xmax-rajalla: ")
                             : QStringLiteral("Suurin teho Xmax-rajalla (ylipäästö 25 Hz): ");
    QVERIFY2(r.verdict.split('\n').last()
                 == line + NumberText::reading(power, "0.0", point) + QStringLiteral(" W"),
             qPrintable(r.verdict));
}

// A thousand drivers in parallel: every value at the readout frequency and
// of the verdict keeps at least three significant digits and none reads
// zero (the impedance is about Re/1000).
void TestSimulation::readingsOfAThousandDrivers()
{
    Texts t = example(BoxType::Vented);
    t.kpl = "1000";
    t.vb = "40000";
    t.dv = "50";
    t.putket = "100";
    t.taajuus = "200";
    const Simulation::Reading r = Simulation::read(t, point);
    QVERIFY2(r.ok(), qPrintable(r.refusal));
    const QStringList values = Simulation::readout(r.inputs, r.readoutFrequency, point).split('\n');
    QCOMPARE(values.size(), 5);
    QVERIFY2(values[3].startsWith("Impedanssi: 0.0"), qPrintable(values[3]));
    QStringList numbers;
    for (const QString &line : values)
        numbers << numberIn(line);
    for (const QString &line : r.verdict.split('\n')) {
        if (line.startsWith("Suurin ilmannopeus: "))
            numbers << numberIn(line) << line.section('(', 1).section(' ', 0, 0);
        else if (line.startsWith("Xmax ylittyy alle "))
            numbers << line.section(' ', 3, 3);
        else if (line != "Xmax ei ylity")
            numbers << line.section(QLatin1String(": "), -1).section(' ', 0, 0);
    }
    QVERIFY2(numbers.size() >= 5 + 4, qPrintable(r.verdict));
    for (const QString &number : numbers) {
        QVERIFY2(significantDigits(number) >= 3, qPrintable(number));
        QVERIFY2(number.toDouble() != 0.0, qPrintable(number));
    }
}

QTEST_APPLESS_MAIN(TestSimulation)
#include "test_simulation.moc"
