// SPDX-License-Identifier: GPL-3.0-or-later
#include "circuit/solver.h"
#include "common/inputcheck.h"
#include "common/numbertext.h"
#include "common/significant.h"
#include "parts/eseries.h"
#include "parts/partslist.h"
#include "response/responsecurves.h"
#include "response/tolerance.h"
#include "system/systemresponse.h"

#include <QTest>

#include <cmath>
#include <complex>
#include <random>

using Circuit::Kind;
using Circuit::Network;
using ESeries::Series;
using Pictures::Method;
using Pictures::Side;
using SelectionTable::FilterType;

// Registering ESeries::Series and Design::Ways as metatypes lets them serve as QTest data columns
// through addColumn and QFETCH.
Q_DECLARE_METATYPE(ESeries::Series)
Q_DECLARE_METATYPE(Design::Ways)

namespace {

// Tests pass these locales explicitly, so results don't depend on the default locale: `point`
// writes a decimal point, `comma` the Finnish decimal comma.
const QLocale point(QLocale::English, QLocale::UnitedStates);
const QLocale comma(QLocale::Finnish, QLocale::Finland);

// Builds a passive crossover of the given type, slope and side, with frequency and load kept as
// typed texts. The tests read them back as `frequency` and `second`. The unit multiplier is 0 and
// the last three members are left empty.
Response::Crossover passive(FilterType type, int slope, Side side, const char *f, const char *ohms)
{
    return {
        {Method::Passive, type, slope, side}, QLatin1String(f), QLatin1String(ohms), 0, {}, {}, {}};
}

// The example driver of the compensation panels: Re 6, fs 30, Qes 0.4,
// Qms 4, Le 0.5 mH.
Response::DriverTexts exampleDriver()
{
    // Six driver texts in the struct's field order; Response::driverModel later parses them with a
    // locale.
    return {QStringLiteral("6"), QStringLiteral("30"), QStringLiteral("0.4"),
            QStringLiteral("4"), QStringLiteral("6"),  QStringLiteral("0.5")};
}

// Linear search on the shown part name. It returns a pointer into `rows`, valid only while that
// vector lives unchanged, and nullptr when no row matches, which tests use to prove a part was
// left out.
const Parts::Row *rowOf(const QVector<Parts::Row> &rows, const QString &osa)
{
    for (const Parts::Row &row : rows)
        if (row.osa == osa)
            return &row;
    return nullptr;
}

} // namespace

// GUI-less tests of E-series rounding, significant-digit display, parts-list rows and CSV, peak
// power solved in circuit networks, and tolerance bands, each checked against values worked by
// hand.
class TestParts : public QObject
{
    Q_OBJECT

private slots:
    // Each `_data` slot fills a table, and QTest runs the slot of the same name once per row.
    void nearestValue_data();
    void nearestValue();
    void everyPublishedValueIsItsOwnNearest();
    void shownValue_data();
    void shownValue();
    void smallValuesAreBuyable_data();
    void smallValuesAreBuyable();
    void digitsTheValueHas_data();
    void digitsTheValueHas();
    void lPadPowerAsSolvedByHand();
    void coilResistanceHeatsAsSolvedByHand();
    void csvForTheShop();
    void bothWaysEachInItsOwnCircuit();
    void oneAmplifierFeedsEveryWay();
    void networkBelongsToItsWay();
    void toleranceBandHoldsEveryDraw_data();
    void toleranceBandHoldsEveryDraw();
};

void TestParts::nearestValue_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<Series>("series");
    QTest::addColumn<double>("expected");
    // Decade edges: below one the next decade's 1.0 may be the nearer.
    QTest::newRow("0.95 E12 up to 1.0") << 0.95 << Series::E12 << 1.0;
    // By ratio, 0.95 / 0.91 = 1.044 is smaller than 1.0 / 0.95 = 1.053, so E24 keeps 0.91. E12 has
    // 0.82 below, and 0.95 / 0.82 = 1.159 loses to 1.0.
    QTest::newRow("0.95 E24 stays at 0.91") << 0.95 << Series::E24 << 0.91;
    QTest::newRow("9.6 E6 up to 10") << 9.6 << Series::E6 << 10.0;
    QTest::newRow("9.6 E12 up to 10") << 9.6 << Series::E12 << 10.0;
    // 9.6 / 9.1 = 1.055 against 10 / 9.6 = 1.042, so the next decade's 10 wins.
    QTest::newRow("9.6 E24 up to 10 past 9.1") << 9.6 << Series::E24 << 10.0;
    QTest::newRow("100 E6 exact") << 100.0 << Series::E6 << 100.0;
    QTest::newRow("1000 E24 exact") << 1000.0 << Series::E24 << 1000.0;
    // By ratio, not by difference: the geometric mean of 1.0 and 1.2 is 1.0954.
    QTest::newRow("1.09 E12 down") << 1.09 << Series::E12 << 1.0;
    // 1.10 lies 0.10 from both neighbours, so difference can't decide. It is above the geometric
    // mean 1.0954, so ratio picks 1.2.
    QTest::newRow("1.10 E12 up") << 1.10 << Series::E12 << 1.2;
    QTest::newRow("8.0 E6 down (mean 8.25)") << 8.0 << Series::E6 << 6.8;
    QTest::newRow("5.4 E6 down (mean 5.65)") << 5.4 << Series::E6 << 4.7;
    // The neighbours are 15 and 18; the geometric mean √270 = 16.43 lies below 17.47.
    QTest::newRow("17.47 uF E12") << 17.47 << Series::E12 << 18.0;
    // √(0.33 · 0.39) = 0.3587, so 0.35 rounds down.
    QTest::newRow("0.35 mH E12") << 0.35 << Series::E12 << 0.33;
    QTest::newRow("0.00398 ohm E12") << 0.00398 << Series::E12 << 0.0039;
    // 1.1255 is above 1.0954 scaled to micro, so the value rounds up to 1.2e-6.
    QTest::newRow("1.1255e-6 H E12") << 1.1255e-6 << Series::E12 << 1.2e-6;
}

void TestParts::nearestValue()
{
    QFETCH(double, value);
    QFETCH(Series, series);
    QFETCH(double, expected);
    const double got = ESeries::nearest(value, series);
    // A relative error under 1e-12 stands in for equality, because values such as 0.91 or 1.2e-6
    // aren't exact in binary. The message prints 17 digits to show the gap.
    QVERIFY2(std::abs(got / expected - 1.0) < 1e-12,
             qPrintable(QStringLiteral("%1 gave %2").arg(value).arg(got, 0, 'g', 17)));
}

void TestParts::everyPublishedValueIsItsOwnNearest()
{
    // IEC 60063, written out here rather than taken from the code.
    const QMap<Series, QString> published{
        {Series::E6, "1.0 1.5 2.2 3.3 4.7 6.8"},
        {Series::E12, "1.0 1.2 1.5 1.8 2.2 2.7 3.3 3.9 4.7 5.6 6.8 8.2"},
        {Series::E24,
         "1.0 1.1 1.2 1.3 1.5 1.6 1.8 2.0 2.2 2.4 2.7 3.0 3.3 3.6 3.9 4.3 4.7 5.1 5.6 6.2 6.8 7.5 "
         "8.2 9.1"}};
    for (auto it = published.cbegin(); it != published.cend(); ++it) {
        const QStringList values = it.value().split(QLatin1Char(' '));
        // The code's decade must hold as many values as the written list: 6, 12 or 24.
        QCOMPARE(ESeries::decade(it.key()).size(), values.size());
        for (const QString &text : values) {
            // The scales span the magnitudes of farads, henries and ohms, so the decade rounding
            // is checked far from 1 as well.
            for (double scale : {1e-9, 1e-6, 1e-3, 0.1, 1.0, 10.0, 1000.0}) {
                const double value = text.toDouble() * scale;
                const double got = ESeries::nearest(value, it.key());
                QVERIFY2(std::abs(got / value - 1.0) < 1e-12,
                         qPrintable(text + QStringLiteral(" x %1").arg(scale)));
                // Shown as the series writes it.
                const QString shown = NumberText::significant(got / scale, 2, point);
                QCOMPARE(shown, text);
                QCOMPARE(shown.toDouble(), text.toDouble());
            }
        }
    }
}

// Digits count significant figures. Trailing zeros stay ("0.600"), a whole part longer than the
// digits stays whole ("1235"), and a carry keeps the count ("9.996" gives "10.0").
void TestParts::shownValue_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("digits");
    QTest::addColumn<QString>("expected");
    QTest::newRow("17.4683") << 17.4683 << 3 << "17.5";
    QTest::newRow("0.0412345") << 0.0412345 << 3 << "0.0412";
    QTest::newRow("0.6 keeps its zeros") << 0.6 << 3 << "0.600";
    QTest::newRow("1234.5 keeps its whole part") << 1234.5 << 3 << "1235";
    QTest::newRow("18 in two digits") << 18.0 << 2 << "18";
    QTest::newRow("0.68 in two digits") << 0.68 << 2 << "0.68";
    QTest::newRow("9.996 carries") << 9.996 << 3 << "10.0";
    QTest::newRow("0.0011255") << 0.0011255 << 3 << "0.00113";
}

void TestParts::shownValue()
{
    QFETCH(double, value);
    QFETCH(int, digits);
    QFETCH(QString, expected);
    QCOMPARE(NumberText::significant(value, digits, point), expected);
    // The comma locale must give the same digits, with only the decimal separator changed.
    QCOMPARE(NumberText::significant(value, digits, comma),
             QString(expected).replace(QLatin1Char('.'), QLatin1Char(',')));
}

// `today` is a line of the selection table's result text. That line may round a tiny value
// coarsely, while the parts row still shows three digits and a buyable E12 value.
void TestParts::smallValuesAreBuyable_data()
{
    QTest::addColumn<Design::Ways>("design");
    QTest::addColumn<QString>("today"); // the line of the result text
    QTest::addColumn<QString>("osa");
    QTest::addColumn<QString>("laskettu");
    QTest::addColumn<QString>("vakioarvo");

    Design::Ways coil;
    // 0.2251 · 1 / 20000 = 11.255 uH, shown as "0.0113 mH". It lies above 10.954, so E12 gives
    // 0.012 mH.
    coil.crossover = passive(FilterType::Butterworth, 12, Side::LowPass, "20000", "1");
    // L1 = 0.2251 R / f = 11.255 uH, between E12's 10 and 12 (mean 10.954).
    QTest::newRow("passive coil of hundredths") << coil << "L1(mH) = 0.01"
                                                << "Basso L1"
                                                << "0.0113 mH"
                                                << "0.012 mH";
    Design::Ways resistor;
    // R = 0.398 ohm lies below √(0.39 · 0.47) = 0.428, so E12 gives 0.39. The result text shows
    // only "0.4".
    resistor.crossover = Response::Crossover{
        {Method::Active, FilterType::Butterworth, 6, Side::LowPass},
        "2000",
        "200",
        1000000,
        {},
        {},
        {}};
    // R = 1 / (C 2 3.14 f) = 1 / (2e-4 * 12560) = 0.398 ohm.
    QTest::newRow("active resistor of tenths") << resistor << "R1 = 0.4"
                                               << "Basso R1"
                                               << "0.398 ohm"
                                               << "0.39 ohm";
    // 1.1255 uH would read "L1(mH) = 0.0": the result is refused, and
    // nothing of it is listed.
    Design::Ways refused;
    // With 0.1 ohm, L1 = 0.0011255 mH. The expected row texts are empty because the row must not
    // exist.
    refused.crossover = passive(FilterType::Butterworth, 12, Side::LowPass, "20000", "0.1");
    QTest::newRow("passive coil reading 0.0")
        << refused << NumberText::undefinedResult() << "Basso L1" << QString() << QString();
}

void TestParts::smallValuesAreBuyable()
{
    QFETCH(Design::Ways, design);
    QFETCH(QString, today);
    QFETCH(QString, osa);
    QFETCH(QString, laskettu);
    QFETCH(QString, vakioarvo);
    const Response::Crossover &c = *design.crossover;
    // The result text must exist even for a refusal, since the refusal is itself the text.
    const std::optional<QString> text = SelectionTable::compute(c.selection, c.frequency, c.second,
                                                                c.unitMultiplier, point);
    QVERIFY(text);
    // Empty choice and power maps: no coil resistance has been typed and no power has been solved.
    const QVector<Parts::Row> rows = Parts::rows(Parts::parts(design, point), {}, {}, point);
    const Parts::Row *row = rowOf(rows, osa);
    // A refused result is the whole text, and the part must be missing from the list.
    if (InputCheck::isRefusal(today)) {
        QCOMPARE(*text, today);
        QVERIFY(!row);
        return;
    }
    // Otherwise the expected line is one of the result's lines, and the row carries the finer
    // value.
    QVERIFY(text->split(QLatin1Char('\n')).contains(today));
    QVERIFY(row);
    QCOMPARE(row->laskettu, laskettu);
    QCOMPARE(row->vakioarvo, vakioarvo);
}

// A value computed here is shown with three significant digits; a
// compensation network's value is known only as its panel wrote it, and is
// shown with those digits and no more.
void TestParts::digitsTheValueHas_data()
{
    QTest::addColumn<Design::Ways>("design");
    QTest::addColumn<QString>("osa");
    QTest::addColumn<QString>("laskettu");

    Design::Ways series;
    series.bass.driver = exampleDriver();
    // The fields are read by the row names as C, L and Rc. They are shown as the panel wrote them,
    // so 0.63e-3 gives "0.63 mH" and not "0.630".
    series.bass.series = Response::SeriesResonance{250e-6, 0.63e-3, 6.3};
    QTest::newRow("panel's 0.63 mH stays 0.63") << series << "Basso Sarjaresonanssi L"
                                                << "0.63 mH";
    QTest::newRow("panel's 250.0 uF") << series << "Basso Sarjaresonanssi C"
                                      << "250.0 uF";
    QTest::newRow("typed Rc 6.3 ohm") << series << "Basso Sarjaresonanssi Rc"
                                      << "6.3 ohm";
    Design::Ways zobel;
    zobel.treble.driver = exampleDriver();
    // Four decimals of the panel's value survive: "8.8889 uF".
    zobel.treble.equalisation = Response::Equalisation{8.8889e-6, 7.5};
    QTest::newRow("panel's four places") << zobel << "Diskantti Zobel C"
                                         << "8.8889 uF";
    QTest::newRow("panel's 7.5 ohm") << zobel << "Diskantti Zobel Rc"
                                     << "7.5 ohm";
    Design::Ways pad;
    // Pad values count as computed, so 2.5 is shown with three digits as "2.50".
    pad.treble.level.padSeries = 2.5;
    pad.treble.level.padParallel = 13.6569;
    QTest::newRow("a computed pad: three digits") << pad << "Diskantti L-pad Rs"
                                                  << "2.50 ohm";
    Design::Ways coil;
    // 0.2251 · 8 / 2858 = 0.63009 mH; its computed third digit keeps the trailing zero in "0.630".
    coil.crossover = passive(FilterType::Butterworth, 12, Side::LowPass, "2858", "8");
    // L1 = 0.2251 R / f = 0.63009 mH, computed: its third digit is its own.
    QTest::newRow("a computed coil: three digits") << coil << "Basso L1"
                                                   << "0.630 mH";
}

// Checks that `laskettu` is computedText, a space and the unit, and that the CSV holds
// computedText as a whole field between semicolons, so table and file show the same digits.
void TestParts::digitsTheValueHas()
{
    QFETCH(Design::Ways, design);
    QFETCH(QString, osa);
    QFETCH(QString, laskettu);
    const QVector<Parts::Row> rows = Parts::rows(Parts::parts(design, point), {}, {}, point);
    const Parts::Row *row = rowOf(rows, osa);
    QVERIFY2(row, qPrintable(osa));
    QCOMPARE(row->laskettu, laskettu);
    QCOMPARE(row->laskettu, row->computedText + QLatin1Char(' ') + row->unit);
    QVERIFY(Parts::csv(rows, {}, point).contains(';' + row->computedText.toUtf8() + ';'));
}

void TestParts::lPadPowerAsSolvedByHand()
{
    // An L-pad of 6 dB into 8 ohms: Rs = 8 (1 - a) = 3.9905, Rp = 8 a / (1 - a)
    // = 8.0381 with a = 10^(-6/20) = 0.501187; the source sees 8 ohms, so
    // 8 W is 8 V and 1 A: Rs takes 3.9905 W, and the 4.0095 V across the
    // parallel pair give Rp 2.0000 W and the load 2.0095 W.
    const double a = std::pow(10.0, -6.0 / 20.0);
    Network net;
    // Rp and the load both run from the output to node 0, the return the circuit shares.
    net.input = net.addNode();
    net.output = net.addNode();
    net.add({QStringLiteral("Rs"), Kind::Resistor, net.input, net.output, 8.0 * (1.0 - a)});
    net.add({QStringLiteral("Rp"), Kind::Resistor, net.output, 0, 8.0 * a / (1.0 - a)});
    net.add({QStringLiteral("Rkuorma"), Kind::Resistor, net.output, 0, 8.0});
    // √(8 · 8) = 8 V is 8 W into 8 ohms. Pure resistors don't vary with frequency, so the peak
    // over the list equals the single worked value.
    const QMap<QString, double> power = Parts::peakPower(net, std::sqrt(8.0 * 8.0),
                                                         Response::frequencies());
    // Rounded to milliwatts; the load is rounded a step finer so that 2.0095 W is told apart from
    // Rp's 2.0000.
    QCOMPARE(qRound(power.value("Rs") * 1000), 3991);
    QCOMPARE(qRound(power.value("Rp") * 1000), 2000);
    QCOMPARE(qRound(power.value("Rkuorma") * 10000), 20095);
}

// resistorPower takes the design, the typed coil resistances, the amplifier watts and a locale. It
// returns the peak heat for each part id.
void TestParts::coilResistanceHeatsAsSolvedByHand()
{
    // Butterworth 6 dB low-pass at 3000 Hz into 8 ohms: L1 = 8 / (6.28 * 3000)
    // = 0.4246 mH, E12 0.39 mH. At 20 Hz its reactance is 0.049 ohm, so 100 W
    // into 8 ohms (28.28 V) drive 28.28 / 8.5 = 3.327 A through the coil's
    // 0.5 ohm: 5.54 W, the most over the range.
    Design::Ways design;
    design.crossover = passive(FilterType::Butterworth, 6, Side::LowPass, "3000", "8");
    Parts::Choice choice;
    choice.coilResistance.insert(QStringLiteral("ali/L1"), 0.5);
    const QMap<QString, double> power = Parts::resistorPower(design, choice, 100.0, point);
    // The coil is the design's only part that gets a power entry.
    QCOMPARE(power.keys(), QStringList{"ali/L1"});
    QCOMPARE(qRound(power.value("ali/L1") * 100), 554);
    const QVector<Parts::Row> rows = Parts::rows(Parts::parts(design, point), choice, power, point);
    QCOMPARE(rows.size(), 1);
    // 0.39 lies below √(0.39 · 0.47) = 0.428. Deviation: 0.39 / 0.4246 − 1 = −8.15 %, shown as
    // "-8.2".
    QCOMPARE(rows[0].vakioarvo, QStringLiteral("0.39 mH"));
    QCOMPARE(rows[0].poikkeama, QStringLiteral("-8.2"));
    QCOMPARE(rows[0].teho, QStringLiteral("5.54"));
    // At 5.54 W the coil's row stays unmarked.
    QVERIFY(!rows[0].overRating);

    // 1000 W: the compensation's resistor of 6 ohm across a 6 ohm driver
    // behind nothing takes far more than 10 W and is marked.
    Design::Ways compensation;
    compensation.bass.driver = exampleDriver();
    // A Zobel of 10 uF and 6 ohm on the woofer with no crossover set, so the driver's network
    // alone takes the full 1000 W.
    compensation.bass.equalisation = Response::Equalisation{10e-6, 6.0};
    const QMap<QString, double> hot = Parts::resistorPower(compensation, {}, 1000.0, point);
    const QVector<Parts::Row> hotRows = Parts::rows(Parts::parts(compensation, point), {}, hot,
                                                    point);
    const Parts::Row *rc = rowOf(hotRows, QStringLiteral("Basso Zobel Rc"));
    QVERIFY(rc);
    QVERIFY(rc->overRating);
}

void TestParts::csvForTheShop()
{
    Design::Ways design;
    design.crossover = passive(FilterType::Butterworth, 12, Side::HighPass, "3000", "8");
    Parts::Choice choice;
    choice.coilResistance.insert(QStringLiteral("yli/L1"), 0.25);
    const QVector<Parts::Row> rows = Parts::rows(Parts::parts(design, comma), choice, {}, comma);
    // The DCR column is filled from this map. The power column stays empty because no power map
    // was passed to rows.
    const QByteArray csv = Parts::csv(rows, choice.coilResistance, comma);
    const QStringList lines = QString::fromUtf8(csv).split(QStringLiteral("\r\n"));
    QCOMPARE(lines.value(0), QStringLiteral("Osa;Laskettu;Vakioarvo;Yksikkö;Poikkeama (%);Teho "
                                            "(W);DCR (ohm)"));
    // C1 = 0.1125 / (8 * 3000) = 4.6875 uF, E12 4.7; L1 = 0.2251 * 8 / 3000
    // = 0.6003 mH, E12 0.56 (the mean of 0.56 and 0.68 is 0.617).
    QCOMPARE(lines.mid(1, 2), (QStringList{"Diskantti C1;4,69;4,7;uF;+0,3;;",
                                           "Diskantti L1;0,600;0,56;mH;-6,7;;0,25"}));
    // A header and two parts, plus the empty string that split returns after the final CRLF.
    QCOMPARE(lines.size(), 4); // and the last line break
}

// setWay keeps each crossover under its side, so both ways stay in the design. Rows list the
// woofer first, with ids prefixed "ali/" or "yli/".
void TestParts::bothWaysEachInItsOwnCircuit()
{
    // The woofer's way a Butterworth 6 dB low-pass, the tweeter's a 12 dB
    // high-pass, both at 3000 Hz into 8 ohms, computed in that order.
    Design::Ways design;
    design.setWay(passive(FilterType::Butterworth, 6, Side::LowPass, "3000", "8"));
    design.setWay(passive(FilterType::Butterworth, 12, Side::HighPass, "3000", "8"));
    Parts::Choice choice;
    choice.coilResistance.insert(QStringLiteral("ali/L1"), 0.5);
    choice.coilResistance.insert(QStringLiteral("yli/L1"), 0.25);
    const QMap<QString, double> power = Parts::resistorPower(design, choice, 100.0, point);
    const QVector<Parts::Row> rows = Parts::rows(Parts::parts(design, point), choice, power, point);
    QStringList names, ids;
    for (const Parts::Row &row : rows) {
        names << row.osa;
        ids << row.id;
    }
    QCOMPARE(names, (QStringList{"Basso L1", "Diskantti C1", "Diskantti L1"}));
    QCOMPARE(ids, (QStringList{"ali/L1", "yli/C1", "yli/L1"}));
    QCOMPARE(power.keys(), (QStringList{"ali/L1", "yli/L1"}));
    // The low-pass alone, as solved by hand above: 5.54 W.
    QCOMPARE(qRound(power.value("ali/L1") * 100), 554);
    // The high-pass ladder by hand: C 4.7 uF in series, then the 0.56 mH
    // coil with its 0.25 ohm across the 8 ohm load; 28.28 V from the
    // amplifier (100 W into 8 ohms).
    using Complex = std::complex<double>;
    // √(100 · 8) = 28.28 V, the voltage of 100 W into 8 ohms.
    const double volts = std::sqrt(100.0 * 8.0);
    double most = 0.0;
    for (double hertz : Response::frequencies()) {
        const double w = 2.0 * M_PI * hertz;
        const Complex coil(0.25, w * 0.56e-3);
        // The coil with its 0.25 ohm, in parallel with the 8 ohm load.
        const Complex across = 1.0 / (1.0 / coil + 1.0 / 8.0);
        const Complex total = Complex(0.0, -1.0 / (w * 4.7e-6)) + across;
        // The voltage across the pair, divided by the coil's impedance, is the coil current; its
        // norm is |I|², and times 0.25 ohm it gives the heat.
        const Complex current = volts / total * across / coil;
        most = std::max(most, std::norm(current) * 0.25);
    }
    // Makes sure the hand loop found real heat, so matching roundings can't be two zeros.
    QVERIFY(most > 0.1);
    // Compares in milliwatts over the same frequency list the code solves on.
    QCOMPARE(qRound(power.value("yli/L1") * 1000), qRound(most * 1000));
}

// A two-way worked by hand: the woofer's Butterworth 6 dB low-pass into
// 8 ohms, the tweeter's 12 dB high-pass into 4 ohms behind a 6 dB L-pad,
// both at 3000 Hz. One amplifier of 100 W into the system's 4 ohms gives
// 20 V to both ways (each way's own impedance would give the woofer's way
// 28.3 V).
void TestParts::oneAmplifierFeedsEveryWay()
{
    Design::Ways design;
    design.setWay(passive(FilterType::Butterworth, 6, Side::LowPass, "3000", "8"));
    design.setWay(passive(FilterType::Butterworth, 12, Side::HighPass, "3000", "4"));
    // lPad gives the series and parallel resistors of 6 dB into 4 ohms; an empty optional would
    // mean no pad.
    const std::optional<SystemResponse::LPad> pad = SystemResponse::lPad(6.0, 4.0);
    QVERIFY(pad);
    design.treble.level.padDecibels = 6.0;
    design.treble.level.padSeries = pad->series;
    design.treble.level.padParallel = pad->parallel;
    Parts::Choice choice;
    choice.coilResistance.insert(QStringLiteral("ali/L1"), 0.5);
    choice.coilResistance.insert(QStringLiteral("yli/L1"), 0.25);
    // The system's nominal 4 ohms sets the drive: √(100 · 4) = 20 V to every way.
    QCOMPARE(Parts::nominalImpedance(design, point), 4.0);
    const QMap<QString, double> power = Parts::resistorPower(design, choice, 100.0, point);
    const QVector<Parts::Row> rows = Parts::rows(Parts::parts(design, point), choice, power, point);
    QStringList names;
    for (const Parts::Row &row : rows)
        names << row.osa;
    // The pad's parts come after the tweeter's filter parts, Rs before Rp.
    QCOMPARE(names, (QStringList{"Basso L1", "Diskantti C1", "Diskantti L1", "Diskantti L-pad Rs",
                                 "Diskantti L-pad Rp"}));
    // Returns a row's standard value in its listed unit (mH, uF or ohm), or 0 if the row is
    // missing. The lines below scale it to henries and farads.
    const auto standard = [&](const char *osa) {
        const Parts::Row *row = rowOf(rows, QLatin1String(osa));
        return row ? row->standard : 0.0;
    };

    // By hand, with the standard values: the coil and its resistance in
    // series with 8 ohms; the capacitor, then the coil across the pad's
    // input, Rs, then Rp across the 4 ohm load.
    using Complex = std::complex<double>;
    const double volts = 20.0;
    const double lowL = standard("Basso L1") * 1e-3;
    const double c = standard("Diskantti C1") * 1e-6;
    const double highL = standard("Diskantti L1") * 1e-3;
    const double rs = standard("Diskantti L-pad Rs");
    const double rp = standard("Diskantti L-pad Rp");
    double bassCoil = 0.0, trebleCoil = 0.0, series = 0.0, parallel = 0.0;
    for (double hertz : Response::frequencies()) {
        const double w = 2.0 * M_PI * hertz;
        // Woofer: the coil and its 0.5 ohm in series with the 8 ohm load.
        const Complex low = volts / (Complex(0.5, w * lowL) + 8.0);
        bassCoil = std::max(bassCoil, std::norm(low) * 0.5);
        // The pad's input impedance is Rs plus Rp in parallel with the 4 ohm load.
        const Complex padIn = rs + 1.0 / (1.0 / rp + 1.0 / 4.0);
        const Complex coil(0.25, w * highL);
        const Complex across = 1.0 / (1.0 / coil + 1.0 / padIn);
        // The series capacitor and the coil-pad pair form a divider, giving the voltage at the
        // pad's input.
        const Complex fed = volts * across / (Complex(0.0, -1.0 / (w * c)) + across);
        trebleCoil = std::max(trebleCoil, std::norm(fed / coil) * 0.25);
        // The current into the pad flows through Rs.
        series = std::max(series, std::norm(fed / padIn) * rs);
        // padIn − rs is Rp ∥ 4, so this is the voltage across Rp and the driver.
        const Complex atDriver = fed / padIn * (padIn - rs);
        parallel = std::max(parallel, std::norm(atDriver) / rp);
    }
    // Equal within one part in a million of the larger value.
    const auto same = [](double a, double b) { return std::abs(a - b) <= 1e-6 * std::max(a, b); };
    QVERIFY2(same(power.value("ali/L1"), bassCoil), qPrintable(QString::number(bassCoil)));
    QVERIFY(same(power.value("yli/L1"), trebleCoil));
    // In the power map, "yli/lpad/Rpad" and "yli/lpad/Rpadp" are the pad's series and parallel
    // resistors.
    QVERIFY2(same(power.value("yli/lpad/Rpad"), series), qPrintable(QString::number(series)));
    QVERIFY(same(power.value("yli/lpad/Rpadp"), parallel));
    // The woofer's coil at 20 Hz: 20 V over 8.5 ohms heat 0.5 ohm by 2.77 W.
    QCOMPARE(qRound(bassCoil * 100), 277);
    // The row's power text is the same peak written with three significant digits.
    QVERIFY(rowOf(rows, QStringLiteral("Diskantti L-pad Rs"))->teho
            == NumberText::significant(series, 3, point));
}

// A network across the tweeter is solved in the tweeter's circuit, with
// the same power whichever way was computed last, and named after its way.
void TestParts::networkBelongsToItsWay()
{
    // The Zobel is set on the tweeter's driver only.
    Design::Ways design;
    design.treble.driver = exampleDriver();
    design.treble.equalisation = Response::Equalisation{10e-6, 6.0};
    const Response::Crossover low = passive(FilterType::Butterworth, 12, Side::LowPass, "2500",
                                            "8");
    const Response::Crossover high = passive(FilterType::Butterworth, 12, Side::HighPass, "2500",
                                             "8");
    design.setWay(low);
    design.setWay(high);
    // Power is solved once with the high-pass set last and once more after the low-pass is set
    // again. Rz must keep its "yli/" key and its value both times.
    const QMap<QString, double> highLast = Parts::resistorPower(design, {}, 100.0, point);
    design.setWay(low);
    const QMap<QString, double> lowLast = Parts::resistorPower(design, {}, 100.0, point);
    QVERIFY(highLast.value("yli/tasaus/Rz") > 0.0);
    QCOMPARE(lowLast.value("yli/tasaus/Rz"), highLast.value("yli/tasaus/Rz"));
    QVERIFY(!lowLast.contains("ali/tasaus/Rz"));
    const QVector<Parts::Part> parts = Parts::parts(design, point);
    QStringList names;
    for (const Parts::Part &part : parts)
        names << part.name;
    QVERIFY(names.contains(QStringLiteral("Diskantti Zobel Rc")));
    QVERIFY(names.contains(QStringLiteral("Diskantti Zobel C")));
    // The parts are named by the tweeter's way, and no woofer copy appears.
    QVERIFY(!names.contains(QStringLiteral("Basso Zobel Rc")));
}

// Two designs; `standard` says whether the circuit is built with E12 values.
void TestParts::toleranceBandHoldsEveryDraw_data()
{
    QTest::addColumn<Design::Ways>("design");
    QTest::addColumn<bool>("standard");
    Design::Ways lr;
    // No driver is given, so the hand-built circuit below ends in a plain 8 ohm resistor.
    lr.crossover = passive(FilterType::LinkwitzRiley, 24, Side::LowPass, "2000", "8");
    QTest::newRow("LR 24 dB into 8 ohm") << lr << false;
    Design::Ways driver;
    driver.crossover = passive(FilterType::Butterworth, 12, Side::LowPass, "300", "6");
    driver.bass.driver = exampleDriver();
    // A 300 Hz, 6 ohm low-pass into the example driver, with both a series resonance and a Zobel
    // attached.
    driver.bass.series = Response::SeriesResonance{500e-6, 50e-3, 2.0};
    driver.bass.equalisation = Response::Equalisation{15e-6, 6.0};
    QTest::newRow("BW 12 dB into the compensated driver, standard values") << driver << true;
}

// Computes the curves with ±10 % tolerance and expects exactly one band. It then rebuilds the same
// circuit by hand and checks that the nominal curve and 200 random draws all stay inside the band.
void TestParts::toleranceBandHoldsEveryDraw()
{
    QFETCH(Design::Ways, design);
    QFETCH(bool, standard);
    Response::Build build;
    // The same build goes to compute, filterNetwork and applyBuild, so the hand circuit has the
    // same values as the code's.
    if (standard)
        build.standard = Series::E12;
    build.tolerance = 0.1;
    const Response::Curves curves = Response::compute(design, point, build);
    QCOMPARE(curves.bands.size(), 1);
    const Response::Band &band = curves.bands.first();
    const QVector<double> &f = curves.frequencies;
    const Response::Curve *nominal = nullptr;
    // Finds the level curve with the band's role; if several match, the last one wins.
    for (const Response::Curve &c : curves.level)
        if (c.role == band.role)
            nominal = &c;
    QVERIFY(nominal);

    // The circuit of that curve, built here from its parts.
    const Side side = design.crossover->selection.side;
    Network net = *Response::filterNetwork(*design.crossover, side, point, build);
    // Only these names are drawn: the filter's parts and the parts of each attached network. The
    // driver model's own parts are never varied.
    QStringList varied;
    for (const Circuit::Component &c : net.components)
        varied << c.name;
    const Response::WayDriver &way = design.driverOf(side);
    const auto driver = Response::driverModel(way.driver, point);
    // If the driver texts don't parse, an 8 ohm resistor stands as the load.
    if (driver) {
        Response::attachDriver(net, net.output, *driver);
        if (way.series) {
            Response::attachSeriesResonance(net, net.output, *way.series);
            // Applies the build to the attached network's parts under its side's group name.
            Response::applyBuild(net, Response::networkGroup(side, Response::seriesGroup),
                                 Response::seriesNames(), build);
            varied += Response::seriesNames();
        }
        if (way.equalisation) {
            Response::attachEqualisation(net, net.output, *way.equalisation);
            Response::applyBuild(net, Response::networkGroup(side, Response::equalisationGroup),
                                 Response::equalisationNames(), build);
            varied += Response::equalisationNames();
        }
    } else {
        Response::attachResistor(net, net.output, 8.0);
    }

    // The margin absorbs rounding at the band's edges.
    const double margin = 1e-6; // dB
    double widest = 0.0;
    for (qsizetype i = 0; i < f.size(); ++i) {
        const double v = nominal->values[i];
        QVERIFY2(band.low[i] - margin <= v && v <= band.high[i] + margin,
                 qPrintable(QStringLiteral("nominal at %1 Hz").arg(f[i])));
        widest = std::max(widest, band.high[i] - band.low[i]);
    }
    // ±10 % moves such a filter by a few dB near its slope, not by nothing
    // and not by tens.
    QVERIFY2(widest > 0.5 && widest < 20.0, qPrintable(QString::number(widest)));

    // A fixed seed makes the 200 draws the same on every run.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> factor(0.9, 1.1);
    for (int draw = 0; draw < 200; ++draw) {
        // A fresh copy for each draw, so the factors don't compound.
        Network trial = net;
        for (Circuit::Component &c : trial.components)
            if (varied.contains(c.name))
                c.value *= factor(random);
        for (qsizetype i = 0; i < f.size(); ++i) {
            // The level in dB of the transfer magnitude, the same measure the band uses.
            const double v = 20.0 * std::log10(std::abs(Circuit::transfer(trial, f[i])));
            QVERIFY2(band.low[i] - margin <= v && v <= band.high[i] + margin,
                     qPrintable(QStringLiteral("draw %1 at %2 Hz: %3 outside %4 .. %5")
                                    .arg(draw)
                                    .arg(f[i])
                                    .arg(v)
                                    .arg(band.low[i])
                                    .arg(band.high[i])));
        }
    }
}

// Runs without a GUI application, unlike the window tests, which need QApplication.
QTEST_GUILESS_MAIN(TestParts)
#include "test_parts.moc"
