// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/numbertext.h"
#include "formulas/active/aktiiviset.h"

#include <QMap>
#include <QtTest>

namespace {

using Routine = QString (*)(const QString &, const QString &, qint32, const QLocale &);

// Looks up an active routine by the name used in the data rows. QMap::value returns a null
// function pointer for a name not in the map, so results() checks the pointer before calling it.
Routine routine(const QString &name)
{
    // Built once, on the first call, and shared by every row after that. Each key is spelled
    // exactly like the routine it maps to, so a row's name column picks the routine directly.
    static const QMap<QString, Routine> routines = {
        {"butterworth6", Aktiiviset::butterworth6},
        {"butterworth12Ali", Aktiiviset::butterworth12Ali},
        {"butterworth12Yli", Aktiiviset::butterworth12Yli},
        {"butterworth18Ali", Aktiiviset::butterworth18Ali},
        {"butterworth18Yli", Aktiiviset::butterworth18Yli},
        {"butterworth24Ali", Aktiiviset::butterworth24Ali},
        {"butterworth24Yli", Aktiiviset::butterworth24Yli},
        {"bessel12Ali", Aktiiviset::bessel12Ali},
        {"bessel12Yli", Aktiiviset::bessel12Yli},
        {"bessel18Ali", Aktiiviset::bessel18Ali},
        {"bessel18Yli", Aktiiviset::bessel18Yli},
        {"bessel24Ali", Aktiiviset::bessel24Ali},
        {"bessel24Yli", Aktiiviset::bessel24Yli},
        {"linkwitzRiley24Ali", Aktiiviset::linkwitzRiley24Ali},
        {"linkwitzRiley24Yli", Aktiiviset::linkwitzRiley24Yli},
    };
    return routines.value(name);
}

// Units per farad: the typed capacitor divided by the multiplier gives farads, so 100 with nF is
// 100e-9 F and 2.2 with uF is 2.2e-6 F.
constexpr qint32 nF = 1000000000;
constexpr qint32 uF = 1000000;

} // namespace

// Data-driven tests: each _data slot adds named rows, and the slot of the same name without the
// suffix runs once per row, reading the columns with QFETCH.
class TestAktiiviset : public QObject
{
    Q_OBJECT

private slots:
    void results_data();
    void results();
    void undefined_data();
    void undefined();
    void commaLocale();
};

// Columns: routine name, frequency text in Hz, capacitor text, unit multiplier and the exact text
// the routine should return.
void TestAktiiviset::results_data()
{
    QTest::addColumn<QString>("routine");
    QTest::addColumn<QString>("f");
    QTest::addColumn<QString>("c");
    QTest::addColumn<qint32>("multiplier");
    QTest::addColumn<QString>("expected");

    // R1 = 1 / (2π f C): 1 / (6.28 · 1000 · 100e-9) = 1592.36, shown with one decimal as 1592.4;
    // the capacitor line repeats the typed text and its unit.
    QTest::newRow("BW 6") << "butterworth6"
                          << "1000"
                          << "100" << nF << "R1 = 1592.4\nC1= 100nF";
    // Low-pass sections: equal resistors, the typed capacitor to ground and
    // 4·Q² times it in the feedback path.
    QTest::newRow("BW 12 ali") << "butterworth12Ali"
                               << "2000"
                               << "10" << nF << "R1=R2 = 5629.0\nC1= 20.0nF\nC2= 10nF";
    // High-pass section: equal capacitors at the typed value, with R2 twice R1 (5629.0 and
    // 11258.0).
    QTest::newRow("BW 12 yli") << "butterworth12Yli"
                               << "2000"
                               << "10" << nF << "R1 = 5629.0\nR2 = 11258.0\nC1=C2= 10nF";
    QTest::newRow("BW 18 ali") << "butterworth18Ali"
                               << "500"
                               << "47" << nF
                               << "R1=R2 = 3388.0\nR3 = 6776.0\nC1= 188.0nF\nC2=C3= 47nF";
    QTest::newRow("BW 18 yli") << "butterworth18Yli"
                               << "500"
                               << "47" << nF
                               << "R1 = 3388.0\nR2 = 13552.0\nR3 = 6776.0\nC1=C2=C3= 47nF";
    // Two sections: C1 and C3 are computed from the typed value, while C2 and C4 share the typed
    // value.
    QTest::newRow("BW 24 ali") << "butterworth24Ali"
                               << "1000"
                               << "100" << nF
                               << "R1=R2 = 1471.2\nR3=R4 = 609.3\nC1= 117.16nF\nC3= 682.88nF\n"
                                  "C2=C4= 100nF";
    QTest::newRow("BW 24 yli") << "butterworth24Yli"
                               << "2000"
                               << "10" << nF
                               << "R1 = 7355.9\nR2 = 8617.8\nR3 = 3047.0\nR4 = 20804.1\n"
                                  "C1=C2=C3=C4= 10nF";
    QTest::newRow("Bessel 12 ali") << "bessel12Ali"
                                   << "1000"
                                   << "100" << nF << "R1=R2 = 1084.0\nC1= 133.36nF\nC2= 100nF";
    QTest::newRow("Bessel 12 yli") << "bessel12Yli"
                                   << "2000"
                                   << "10" << nF << "R1 = 8771.5\nR2 = 11694.3\nC1=C2= 10nF";
    QTest::newRow("Bessel 18 ali")
        << "bessel18Ali"
        << "500"
        << "47" << nF << "R1=R2 = 3387.0\nR3 = 5122.6\nC1= 89.77nF\nC2=C3= 47nF";
    QTest::newRow("Bessel 18 yli")
        << "bessel18Yli"
        << "1000"
        << "100" << nF << "R1 = 1667.8\nR2 = 3186.0\nR3 = 2106.4\nC1=C2=C3= 100nF";
    QTest::newRow("Bessel 24 ali") << "bessel24Ali"
                                   << "2000"
                                   << "10" << nF
                                   << "R1=R2 = 5333.3\nR3=R4 = 3082.3\nC1= 10.9nF\nC3= 25.95nF\n"
                                      "C2=C4= 10nF";
    QTest::newRow("Bessel 24 yli") << "bessel24Yli"
                                   << "500"
                                   << "47" << nF
                                   << "R1 = 9283.8\nR2 = 10115.9\nR3 = 6743.5\nR4 = 17502.4\n"
                                      "C1=C2=C3=C4= 47nF";
    // R1 = 1 / (C · f · 8.87992) = 1 / (1e-6 · 100 · 8.87992) = 1126.1 ohms, and R2 is twice that;
    // both sections repeat the same pair.
    QTest::newRow("LR 24 yli") << "linkwitzRiley24Yli"
                               << "100"
                               << "1" << uF
                               << "R1 = 1126.1\nR2 = 2252.3\nR3 = 1126.1\nR4 = 2252.3\n"
                                  "C1=C2=C3=C4= 1uF";
    QTest::newRow("LR 24 ali") << "linkwitzRiley24Ali"
                               << "1000"
                               << "100" << nF
                               << "R1=R2 = 1126.1\nR3=R4 = 1126.1\nC1= 200.0nF\nC3= 200.0nF\n"
                                  "C2=C4= 100nF";

    // 2.2 uF at 3000 Hz: the computed C1 is about twice the typed value (4.4 uF), written in the
    // same unit as the one typed.
    QTest::newRow("microfarads") << "butterworth12Ali"
                                 << "3000"
                                 << "2.2" << uF << "R1=R2 = 17.1\nC1= 4.4uF\nC2= 2.2uF";
    // The capacitor is repeated as typed; only exactly 1000000 means uF.
    QTest::newRow("typed with zeros") << "butterworth6"
                                      << "1000"
                                      << "0100.00" << nF << "R1 = 1592.4\nC1= 0100.00nF";
    QTest::newRow("typed with exponent") << "butterworth6"
                                         << "1000"
                                         << "1e2" << nF << "R1 = 1592.4\nC1= 1e2nF";
    // A multiplier of 1000 is neither constant above, and the routine answers with the undefined
    // text instead of a result.
    QTest::newRow("other multiplier is nF") << "butterworth6"
                                            << "1000"
                                            << "100" << 1000 << NumberText::undefinedResult();
    // The routine itself does not refuse a negative capacitor: the sign carries into R1, and the
    // typed text is repeated with its minus.
    QTest::newRow("negative capacitor") << "butterworth6"
                                        << "1000"
                                        << "-100" << nF << "R1 = -1592.4\nC1= -100nF";
}

// Runs one row in the C locale, so numbers are read and written with a decimal point. A name not
// in the map fails the QVERIFY instead of calling a null pointer.
void TestAktiiviset::results()
{
    QFETCH(QString, routine);
    QFETCH(QString, f);
    QFETCH(QString, c);
    QFETCH(qint32, multiplier);
    QFETCH(QString, expected);
    const Routine run = ::routine(routine);
    QVERIFY(run);
    QCOMPARE(run(f, c, multiplier, QLocale::c()), expected);
}

// Inputs for which the routine returns NumberText::undefinedResult() rather than component lines:
// zero inputs, a zero multiplier and a result too large for a double.
void TestAktiiviset::undefined_data()
{
    QTest::addColumn<QString>("routine");
    QTest::addColumn<QString>("f");
    QTest::addColumn<QString>("c");
    QTest::addColumn<qint32>("multiplier");

    QTest::newRow("zero frequency") << "butterworth6"
                                    << "0"
                                    << "100" << nF;
    QTest::newRow("zero capacitor") << "bessel18Yli"
                                    << "1000"
                                    << "0.0" << nF;
    // A fresh window that never saw a valid unit passes 0.
    QTest::newRow("zero multiplier") << "butterworth24Ali"
                                     << "1000"
                                     << "100" << 0;
    QTest::newRow("LR zero multiplier") << "linkwitzRiley24Yli"
                                        << "1000"
                                        << "100" << 0;
    QTest::newRow("LR zero frequency") << "linkwitzRiley24Ali"
                                       << "0"
                                       << "100" << uF;
    // R = 1 / (6.28 · 1e-300 · 1e-29 F) is far above the largest double, so the resistor is
    // infinite and no line is written.
    QTest::newRow("resistor overflows") << "butterworth12Yli"
                                        << "1e-300"
                                        << "1e-20" << nF;
}

// Every name in these rows is in the map, so the routine is called directly and its text compared
// with the undefined result.
void TestAktiiviset::undefined()
{
    QFETCH(QString, routine);
    QFETCH(QString, f);
    QFETCH(QString, c);
    QFETCH(qint32, multiplier);
    QCOMPARE(::routine(routine)(f, c, multiplier, QLocale::c()), NumberText::undefinedResult());
}

// In the Finnish locale the routines read a decimal comma ("3000,0", "2,2") and write one in the
// resistor and capacitor values, while the layout and unit text stay the same.
void TestAktiiviset::commaLocale()
{
    const QLocale finnish(QLocale::Finnish, QLocale::Finland);
    QCOMPARE(Aktiiviset::butterworth6(QStringLiteral("1000"), QStringLiteral("100"), nF, finnish),
             QStringLiteral("R1 = 1592,4\nC1= 100nF"));
    QCOMPARE(Aktiiviset::butterworth12Ali(QStringLiteral("3000,0"), QStringLiteral("2,2"), uF,
                                          finnish),
             QStringLiteral("R1=R2 = 17,1\nC1= 4,4uF\nC2= 2,2uF"));
}

// The routines only turn text into text, so the test runs without a QApplication.
QTEST_APPLESS_MAIN(TestAktiiviset)
#include "test_aktiiviset.moc"
