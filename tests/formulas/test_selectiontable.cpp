// SPDX-License-Identifier: GPL-3.0-or-later
#include "formulas/active/aktiiviset.h"
#include "formulas/passive/passiiviset.h"
#include "formulas/selectiontable.h"

#include <QtTest>
#include <cmath>

using Pictures::Method;
using Pictures::Side;
using SelectionTable::FilterType;
using SelectionTable::Selection;

// Registers Selection with the meta-type system so it can serve as a QTest data column.
Q_DECLARE_METATYPE(Selection)

namespace {

// Short aliases for building rows; Yli is the high-pass side and Ali the low-pass side.
constexpr auto Pas = Method::Passive;
constexpr auto Akt = Method::Active;
constexpr auto BW = FilterType::Butterworth;
constexpr auto BE = FilterType::Bessel;
constexpr auto LR = FilterType::LinkwitzRiley;
constexpr auto Yli = Side::HighPass;
constexpr auto Ali = Side::LowPass;

// Shared inputs for rows that need no particular numbers: second is the impedance for passive
// selections and the capacitor text for active ones, read in nF through the multiplier below.
const QString f = QStringLiteral("1234.5");
const QString second = QStringLiteral("6.8");
constexpr qint32 nF = 1000000000;

} // namespace

// Checks SelectionTable's dispatch from a method, filter type, slope and side to a routine, its
// parsing of the unit box, its component values, its refusals and the warnings added to active
// results.
class TestSelectionTable : public QObject
{
    Q_OBJECT

private slots:
    void routes_data();
    void routes();
    void bothSides_data();
    void bothSides();
    void noRoutine_data();
    void noRoutine();
    void unitMultiplier_data();
    void unitMultiplier();
    void componentValues_data();
    void componentValues();
    void noComponentValues();
    void answer_data();
    void answer();
    void activeWarnings_data();
    void activeWarnings();
};

// Each expected text comes from calling the routine itself with the same inputs, so a row checks
// only that compute picks that routine, not the formula inside it.
void TestSelectionTable::routes_data()
{
    QTest::addColumn<Selection>("selection");
    QTest::addColumn<QString>("expected");
    const QLocale c = QLocale::c();

    // The routine parameter's type matches the passive routines; the akt helper below adds the
    // qint32 multiplier of the active ones.
    auto pas = [&](const char *name, FilterType type, int slope, Side side,
                   QString (*routine)(const QString &, const QString &, const QLocale &)) {
        QTest::newRow(name) << Selection{Pas, type, slope, side} << routine(f, second, c);
    };
    auto akt = [&](const char *name, FilterType type, int slope, Side side,
                   QString (*routine)(const QString &, const QString &, qint32, const QLocale &)) {
        QTest::newRow(name) << Selection{Akt, type, slope, side} << routine(f, second, nF, c);
    };

    pas("pas BW 6 ali", BW, 6, Ali, Passiiviset::butterworth6Ali);
    pas("pas BW 6 yli", BW, 6, Yli, Passiiviset::butterworth6Yli);
    // One passive 12 dB routine serves both sides, as do Bessel 12 and LR 12, so the Ali and Yli
    // rows both name the same routine.
    pas("pas BW 12 ali", BW, 12, Ali, Passiiviset::butterworth12);
    pas("pas BW 12 yli", BW, 12, Yli, Passiiviset::butterworth12);
    pas("pas BW 18 ali", BW, 18, Ali, Passiiviset::butterworth18Ali);
    pas("pas BW 18 yli", BW, 18, Yli, Passiiviset::butterworth18Yli);
    pas("pas BW 24 ali", BW, 24, Ali, Passiiviset::butterworth24Ali);
    pas("pas BW 24 yli", BW, 24, Yli, Passiiviset::butterworth24Yli);
    pas("pas Bessel 12 ali", BE, 12, Ali, Passiiviset::bessel12);
    pas("pas Bessel 12 yli", BE, 12, Yli, Passiiviset::bessel12);
    pas("pas Bessel 18 ali", BE, 18, Ali, Passiiviset::bessel18Ali);
    pas("pas Bessel 18 yli", BE, 18, Yli, Passiiviset::bessel18Yli);
    pas("pas Bessel 24 ali", BE, 24, Ali, Passiiviset::bessel24Ali);
    pas("pas Bessel 24 yli", BE, 24, Yli, Passiiviset::bessel24Yli);
    pas("pas LR 12 ali", LR, 12, Ali, Passiiviset::linkwitzRiley12);
    pas("pas LR 12 yli", LR, 12, Yli, Passiiviset::linkwitzRiley12);
    pas("pas LR 24 ali", LR, 24, Ali, Passiiviset::linkwitzRiley24Ali);
    pas("pas LR 24 yli", LR, 24, Yli, Passiiviset::linkwitzRiley24Yli);

    // The active 6 dB filter also has a single routine for both sides.
    akt("akt BW 6 ali", BW, 6, Ali, Aktiiviset::butterworth6);
    akt("akt BW 6 yli", BW, 6, Yli, Aktiiviset::butterworth6);
    akt("akt BW 12 ali", BW, 12, Ali, Aktiiviset::butterworth12Ali);
    akt("akt BW 12 yli", BW, 12, Yli, Aktiiviset::butterworth12Yli);
    akt("akt BW 18 ali", BW, 18, Ali, Aktiiviset::butterworth18Ali);
    akt("akt BW 18 yli", BW, 18, Yli, Aktiiviset::butterworth18Yli);
    akt("akt BW 24 ali", BW, 24, Ali, Aktiiviset::butterworth24Ali);
    akt("akt BW 24 yli", BW, 24, Yli, Aktiiviset::butterworth24Yli);
    akt("akt Bessel 12 ali", BE, 12, Ali, Aktiiviset::bessel12Ali);
    akt("akt Bessel 12 yli", BE, 12, Yli, Aktiiviset::bessel12Yli);
    akt("akt Bessel 18 ali", BE, 18, Ali, Aktiiviset::bessel18Ali);
    akt("akt Bessel 18 yli", BE, 18, Yli, Aktiiviset::bessel18Yli);
    akt("akt Bessel 24 ali", BE, 24, Ali, Aktiiviset::bessel24Ali);
    akt("akt Bessel 24 yli", BE, 24, Yli, Aktiiviset::bessel24Yli);
    akt("akt LR 24 ali", LR, 24, Ali, Aktiiviset::linkwitzRiley24Ali);
    akt("akt LR 24 yli", LR, 24, Yli, Aktiiviset::linkwitzRiley24Yli);
}

// hasRoutine and compute must agree: a routed selection returns some text, and that text is the
// routine's own.
void TestSelectionTable::routes()
{
    QFETCH(Selection, selection);
    QFETCH(QString, expected);
    QVERIFY(SelectionTable::hasRoutine(selection));
    const std::optional<QString> result = SelectionTable::compute(selection, f, second, nF,
                                                                  QLocale::c());
    QVERIFY(result.has_value());
    QCOMPARE(*result, expected);
}

// All rows use 3000 Hz and 8, with a uF multiplier. For active BW 6 this gives R1 = 1 / (6.28 ·
// 3000 · 8e-6) = 6.6 ohms, below 1 kΩ, so a warning follows the lines.
void TestSelectionTable::bothSides_data()
{
    QTest::addColumn<Method>("method");
    QTest::addColumn<FilterType>("type");
    QTest::addColumn<int>("slope");
    QTest::addColumn<QString>("expected");

    QTest::newRow("pas BW 12") << Pas << BW << 12 << "L1(mH) = 0.6\nC1(uF) = 4.69";
    QTest::newRow("pas Bessel 12") << Pas << BE << 12 << "L1(mH) = 0.73\nC1(uF) = 3.8";
    QTest::newRow("pas LR 12") << Pas << LR << 12 << "L1(mH) = 0.85\nC1(uF) = 3.32";
    QTest::newRow("akt BW 6") << Akt << BW << 6
                              << "R1 = 6.6\nC1= 8uF\nHuom: R1 alle 1 kΩ\n– valitse pienempi C.";
}

// One routine serves both sides: the same text whichever side is selected.
void TestSelectionTable::bothSides()
{
    QFETCH(Method, method);
    QFETCH(FilterType, type);
    QFETCH(int, slope);
    QFETCH(QString, expected);
    const auto yli = SelectionTable::compute({method, type, slope, Yli}, QStringLiteral("3000"),
                                             QStringLiteral("8"), 1000000, QLocale::c());
    const auto ali = SelectionTable::compute({method, type, slope, Ali}, QStringLiteral("3000"),
                                             QStringLiteral("8"), 1000000, QLocale::c());
    QVERIFY(yli && ali);
    QCOMPARE(*yli, expected);
    QCOMPARE(*ali, expected);
}

// Combinations without a routine: Bessel 6, LR 6 and LR 18 for both methods and sides, plus active
// LR 12, 14 rows in all.
void TestSelectionTable::noRoutine_data()
{
    QTest::addColumn<Selection>("selection");
    for (Method m : {Pas, Akt}) {
        const char *method = m == Pas ? "pas" : "akt";
        for (Side s : {Yli, Ali}) {
            const char *side = s == Yli ? "yli" : "ali";
            QTest::addRow("%s Bessel 6 %s", method, side) << Selection{m, BE, 6, s};
            QTest::addRow("%s LR 6 %s", method, side) << Selection{m, LR, 6, s};
            QTest::addRow("%s LR 18 %s", method, side) << Selection{m, LR, 18, s};
        }
    }
    QTest::newRow("akt LR 12 yli") << Selection{Akt, LR, 12, Yli};
    QTest::newRow("akt LR 12 ali") << Selection{Akt, LR, 12, Ali};
}

// Without a routine, compute returns no value at all rather than the undefined-result text.
void TestSelectionTable::noRoutine()
{
    QFETCH(Selection, selection);
    QVERIFY(!SelectionTable::hasRoutine(selection));
    QVERIFY(!SelectionTable::compute(selection, f, second, nF, QLocale::c()).has_value());
}

// Only the exact texts "nF" and "uF" set a multiplier; any other text, a different case or a
// trailing blank keeps the previous one, even 0.
void TestSelectionTable::unitMultiplier_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<qint32>("previous");
    QTest::addColumn<qint32>("expected");

    QTest::newRow("nF") << "nF" << 0 << 1000000000;
    QTest::newRow("uF") << "uF" << 1000000000 << 1000000;
    QTest::newRow("UF keeps uF") << "UF" << 1000000 << 1000000;
    QTest::newRow("pF keeps nF") << "pF" << 1000000000 << 1000000000;
    QTest::newRow("nf keeps 0") << "nf" << 0 << 0;
    QTest::newRow("empty keeps 0") << "" << 0 << 0;
    QTest::newRow("blank after") << "uF " << 1000000000 << 1000000000;
}

void TestSelectionTable::unitMultiplier()
{
    QFETCH(QString, unit);
    QFETCH(qint32, previous);
    QFETCH(qint32, expected);
    QCOMPARE(SelectionTable::unitMultiplier(unit, previous), expected);
}

using Values = QMap<QString, double>;

// Exact values are the formulas in henries, farads and ohms, while asShown values are what the
// rounded text reads back as; for the comma row both are read through the Finnish locale.
void TestSelectionTable::componentValues_data()
{
    QTest::addColumn<Selection>("selection");
    QTest::addColumn<QString>("frequency");
    QTest::addColumn<QString>("second");
    QTest::addColumn<qint32>("multiplier");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<Values>("exact");
    QTest::addColumn<Values>("asShown");

    const QLocale c = QLocale::c();
    const QLocale fi(QLocale::Finnish, QLocale::Finland);
    // L1 = 0.2251·8/3000 H shows as 0.6 mH, C1 = 0.1125/(8·3000) F as 4.69 uF.
    QTest::newRow("pas BW 12 ali")
        << Selection{Pas, BW, 12, Ali} << "3000"
        << "8" << nF << c << Values{{"L1", 0.2251 * 8 / 3000}, {"C1", 0.1125 / (8.0 * 3000)}}
        << Values{{"L1", 0.6e-3}, {"C1", 4.69e-6}};
    QTest::newRow("pas BW 6 yli, comma locale")
        << Selection{Pas, BW, 6, Yli} << "2000"
        << "8" << nF << fi << Values{{"C1", 0.159 / (8.0 * 2000)}} << Values{{"C1", 9.94e-6}};
    // Every capacitor the result names is there, at the typed value.
    QTest::newRow("akt BW 6, uF typed with a comma")
        << Selection{Akt, BW, 6, Ali} << "1000"
        << "0,1" << qint32(1000000) << fi << Values{{"R1", 1 / (0.1e-6 * 6280)}, {"C1", 0.1e-6}}
        << Values{{"R1", 1592.4}, {"C1", 0.1e-6}};
    // Low-pass: equal resistors, the feedback capacitor computed as 4·Q² times the typed one.
    const double r12 = std::sqrt(1.414 * 0.707) / (2 * 0.7071) / (10e-9 * 2000 * 6.28);
    // sqrt(1.414 · 0.707) / (2 · 0.7071) = 0.707, divided by 10e-9 · 2000 · 6.28, gives 5628.99
    // ohms, which the text shows as 5629.0.
    QTest::newRow("akt BW 12 ali")
        << Selection{Akt, BW, 12, Ali} << "2000"
        << "10" << nF << c
        << Values{{"R1", r12}, {"R2", r12}, {"C1", 4 * 0.7071 * 0.7071 * 10e-9}, {"C2", 10e-9}}
        << Values{{"R1", 5629.0}, {"R2", 5629.0}, {"C1", 20.0e-9}, {"C2", 10e-9}};
    QTest::newRow("akt LR 24 yli")
        << Selection{Akt, LR, 24, Yli} << "100"
        << "1" << qint32(1000000) << c
        << Values{{"R1", 1 / (1e-6 * 100 * 8.87992)},
                  {"R2", 2 / (1e-6 * 100 * 8.87992)},
                  {"R3", 1 / (1e-6 * 100 * 8.87992)},
                  {"R4", 2 / (1e-6 * 100 * 8.87992)},
                  {"C1", 1e-6},
                  {"C2", 1e-6},
                  {"C3", 1e-6},
                  {"C4", 1e-6}}
        << Values{{"R1", 1126.1}, {"R2", 2252.3}, {"R3", 1126.1}, {"R4", 2252.3},
                  {"C1", 1e-6},   {"C2", 1e-6},   {"C3", 1e-6},   {"C4", 1e-6}};
}

// Runs both roundings on one row. Key lists must match exactly, since QMap keeps its keys sorted,
// and each value must lie within a relative 1e-12 of the expected one.
void TestSelectionTable::componentValues()
{
    QFETCH(Selection, selection);
    QFETCH(QString, frequency);
    QFETCH(QString, second);
    QFETCH(qint32, multiplier);
    QFETCH(QLocale, locale);
    QFETCH(Values, exact);
    QFETCH(Values, asShown);

    for (auto rounding : {SelectionTable::Rounding::Exact, SelectionTable::Rounding::AsShown}) {
        const Values &expected = rounding == SelectionTable::Rounding::Exact ? exact : asShown;
        const std::optional<Values> values = SelectionTable::componentValues(selection, frequency,
                                                                             second, multiplier,
                                                                             locale, rounding);
        QVERIFY(values);
        QCOMPARE(values->keys(), expected.keys());
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            QVERIFY2(qAbs(values->value(it.key()) - it.value()) <= 1e-12 * qAbs(it.value()),
                     qPrintable(QStringLiteral("%1 = %2, expected %3")
                                    .arg(it.key())
                                    .arg(values->value(it.key()), 0, 'g', 17)
                                    .arg(it.value(), 0, 'g', 17)));
        }
    }
}

// No routine, or a routine without a result: no values.
void TestSelectionTable::noComponentValues()
{
    // Four cases give no values: a selection without a routine (passive LR 18, active Bessel 6), a
    // zero frequency and a zero capacitor.
    const QLocale c = QLocale::c();
    for (auto rounding : {SelectionTable::Rounding::Exact, SelectionTable::Rounding::AsShown}) {
        QVERIFY(!SelectionTable::componentValues({Pas, LR, 18, Ali}, f, second, nF, c, rounding));
        QVERIFY(!SelectionTable::componentValues({Pas, BW, 12, Ali}, "0", second, nF, c, rounding));
        QVERIFY(!SelectionTable::componentValues({Akt, BW, 12, Ali}, f, "0", nF, c, rounding));
        QVERIFY(!SelectionTable::componentValues({Akt, BE, 6, Ali}, f, second, nF, c, rounding));
    }
}

// A click of the compute button: the inputs are refused before any routine
// runs when they are not numbers above zero, naming the box by its caption;
// the unit box is read once both texts are numbers.
void TestSelectionTable::answer_data()
{
    // Columns: unit box text, the multiplier kept from an earlier click, the expected text and the
    // multiplier the answer carries on.
    QTest::addColumn<Selection>("selection");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("frequency");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<qint32>("previous");
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint32>("multiplier");

    const Selection passive{Pas, BW, 12, Ali};
    const Selection active{Akt, BW, 6, Yli};
    const QLocale c = QLocale::c();
    const QLocale fi(QLocale::Finnish, QLocale::Finland);
    // Every refusal starts with the same first line, followed by the reason on the next.
    const auto refusal = [](const QString &reason) {
        return QStringLiteral("Laskenta ei onnistu näillä arvoilla.\n") + reason;
    };
    const auto above = [&](const char *caption) {
        return refusal(QStringLiteral("Anna kenttään %1 luku, joka on yli 0.")
                           .arg(QString::fromUtf8(caption)));
    };
    constexpr qint32 uF = 1000000;

    // Passive selections never read the unit box, so the multiplier stays 0.
    QTest::newRow("passive result") << passive << c << "3000"
                                    << "8"
                                    << "" << 0 << "L1(mH) = 0.6\nC1(uF) = 4.69" << 0;
    // 0.001 Hz is accepted: L1 = 0.2251 · 8 / 0.001 H = 1800.8 H, which is 1800800 mH.
    QTest::newRow("passive, just above zero")
        << passive << c << "0.001"
        << "8"
        << "" << 0 << "L1(mH) = 1800800.0\nC1(uF) = 14062500.0" << 0;
    QTest::newRow("active result, nF") << active << c << "1000"
                                       << "100"
                                       << "nF" << 0 << "R1 = 1592.4\nC1= 100nF" << nF;
    // "pF" changes nothing, so the uF kept from before reads 0.1 as 0.1 uF.
    QTest::newRow("active, other unit keeps the last")
        << active << c << "1000"
        << "0.1"
        << "pF" << uF << "R1 = 1592.4\nC1= 0.1uF" << uF;

    QTest::newRow("frequency empty") << passive << c << ""
                                     << "8"
                                     << "" << 0 << refusal("Anna kenttään Jakotaajuus luku.") << 0;
    QTest::newRow("impedance empty")
        << passive << c << "3000"
        << ""
        << "" << 0 << refusal("Anna kenttään Elementin impedanssi luku.") << 0;
    // The frequency box is checked first, so only it is named.
    QTest::newRow("both empty: the first named")
        << passive << c << ""
        << ""
        << "" << 0 << refusal("Anna kenttään Jakotaajuus luku.") << 0;
    QTest::newRow("capacitor letters")
        << active << c << "1000"
        << "abc"
        << "nF" << 0 << refusal("Kentässä Kondensaattorin arvo ei ole luku.") << 0;
    // A point typed in a comma locale is refused with a request for the decimal comma, naming the
    // box.
    QTest::newRow("point in a comma locale")
        << passive << fi << "28.5"
        << "8"
        << "" << 0 << refusal("Käytä kentässä Jakotaajuus desimaalipilkkua.") << 0;
    QTest::newRow("comma in a point locale") << active << c << "1000"
                                             << "4,7"
                                             << "nF" << 0
                                             << refusal("Käytä kentässä Kondensaattorin arvo "
                                                        "desimaalipistettä.")
                                             << 0;
    QTest::newRow("frequency zero") << passive << c << "0"
                                    << "8"
                                    << "" << 0 << above("Jakotaajuus") << 0;
    QTest::newRow("frequency negative") << passive << c << "-3000"
                                        << "8"
                                        << "" << 0 << above("Jakotaajuus") << 0;
    QTest::newRow("impedance negative") << passive << c << "3000"
                                        << "-8"
                                        << "" << 0 << above("Elementin impedanssi") << 0;
    // Both texts are numbers, so the unit box has already set nF when the zero capacitor is
    // refused.
    QTest::newRow("capacitor zero") << active << c << "1000"
                                    << "0"
                                    << "nF" << 0 << above("Kondensaattorin arvo") << nF;
    // An active selection whose unit box never held nF or uF has multiplier 0, and it is refused
    // before any routine runs.
    QTest::newRow("active without a unit yet")
        << active << c << "1000"
        << "100"
        << "pF" << 0 << refusal("Valitse yksiköksi nF tai uF.") << 0;
    // The frequency is refused before the unit box is read, so the typed uF is ignored and nF is
    // kept.
    QTest::newRow("a text not a number leaves the multiplier")
        << active << c << ""
        << "100"
        << "uF" << nF << refusal("Anna kenttään Jakotaajuus luku.") << nF;
    // Both inputs pass the checks, and the result, too large for a double, is refused with a
    // message of its own.
    QTest::newRow("overflow") << passive << c << "1e-300"
                              << "1e300"
                              << "" << 0 << refusal("Luvut ovat liian suuria tai liian pieniä.")
                              << 0;
}

// text is an optional, compared with one holding the expected text, so an answer without text
// fails the row.
void TestSelectionTable::answer()
{
    QFETCH(Selection, selection);
    QFETCH(QLocale, locale);
    QFETCH(QString, frequency);
    QFETCH(QString, second);
    QFETCH(QString, unit);
    QFETCH(qint32, previous);
    QFETCH(QString, text);
    QFETCH(qint32, multiplier);

    const SelectionTable::Answer a = SelectionTable::answer(selection, frequency, second, unit,
                                                            previous, locale);
    QCOMPARE(a.text, std::optional<QString>(text));
    QCOMPARE(a.unitMultiplier, multiplier);
}

// Expected lines come from the routine; the warnings column holds only what compute adds below
// them.
void TestSelectionTable::activeWarnings_data()
{
    QTest::addColumn<Selection>("selection");
    QTest::addColumn<QString>("frequency");
    QTest::addColumn<QString>("capacitor"); // nF
    QTest::addColumn<QString>("result");    // the filter's own lines
    QTest::addColumn<QString>("warnings");  // the lines under them

    const QLocale c = QLocale::c();
    // Every row uses the nF multiplier, so the capacitor column is read in nF.
    auto row = [&](const char *name, Selection selection, const QString &frequency,
                   const QString &capacitor,
                   QString (*routine)(const QString &, const QString &, qint32, const QLocale &),
                   const QString &warnings) {
        QTest::newRow(name) << selection << frequency << capacitor
                            << routine(frequency, capacitor, nF, c) << warnings;
    };
    // R = 1 / (2π f C) for the 6 dB filter: 1591.5 ohms at 1 kHz and 100 nF,
    // 159.2 ohms at 1 uF and 1.59 Mohm at 100 pF.
    row("within", Selection{Akt, BW, 6, Ali}, "1000", "100", Aktiiviset::butterworth6, "");
    // 1000 nF is 1 uF, so R1 = 159.2 ohms, below 1 kΩ.
    row("below 1 kohm", Selection{Akt, BW, 6, Ali}, "1000", "1000", Aktiiviset::butterworth6,
        "Huom: R1 alle 1 kΩ\n– valitse pienempi C.");
    // 0.1 nF is 100 pF, so R1 = 1.59 MΩ, above 1 MΩ.
    row("above 1 Mohm", Selection{Akt, BW, 6, Yli}, "1000", "0.1", Aktiiviset::butterworth6,
        "Huom: R1 yli 1 MΩ\n– valitse suurempi C.");
    // R1=R2 1471.2 ohms, R3=R4 609.3: only the second section's are named.
    row("one section of two", Selection{Akt, BW, 24, Ali}, "1000", "100",
        Aktiiviset::butterworth24Ali, "Huom: R3, R4 alle 1 kΩ\n– valitse pienempi C.");
    // This row passes the frequency straight to the routine and, whatever text it gives back,
    // expects no warning line under it.
    row("refused, no warning", Selection{Akt, BW, 6, Ali}, "1e308", "100", Aktiiviset::butterworth6,
        "");
}

// An active result an op-amp cannot drive, or a noisy one, keeps its lines
// and gets its warning under them.
void TestSelectionTable::activeWarnings()
{
    // compute returns the routine's text alone when there is no warning, or the text, a newline
    // and the warning lines.
    QFETCH(Selection, selection);
    QFETCH(QString, frequency);
    QFETCH(QString, capacitor);
    QFETCH(QString, result);
    QFETCH(QString, warnings);
    const std::optional<QString> text = SelectionTable::compute(selection, frequency, capacitor, nF,
                                                                QLocale::c());
    QVERIFY(text);
    QCOMPARE(*text, warnings.isEmpty() ? result : result + QLatin1Char('\n') + warnings);
}

// Only text and numbers are tested, so no QApplication is created.
QTEST_APPLESS_MAIN(TestSelectionTable)
#include "test_selectiontable.moc"
