// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/numbertext.h"
#include "formulas/passive/passiiviset.h"

#include <QMap>
#include <QtTest>

namespace {

using Routine = QString (*)(const QString &, const QString &, const QLocale &);

// Looks up a passive routine by the name used in the data rows. A name not in the map gives a null
// pointer, which results() catches with QVERIFY.
Routine routine(const QString &name)
{
    // Built once on the first call; passive routines take only frequency, impedance and locale,
    // with no unit multiplier.
    static const QMap<QString, Routine> routines = {
        {"butterworth6Ali", Passiiviset::butterworth6Ali},
        {"butterworth6Yli", Passiiviset::butterworth6Yli},
        {"butterworth12", Passiiviset::butterworth12},
        {"bessel12", Passiiviset::bessel12},
        {"linkwitzRiley12", Passiiviset::linkwitzRiley12},
        {"butterworth18Ali", Passiiviset::butterworth18Ali},
        {"butterworth18Yli", Passiiviset::butterworth18Yli},
        {"bessel18Ali", Passiiviset::bessel18Ali},
        {"bessel18Yli", Passiiviset::bessel18Yli},
        {"butterworth24Ali", Passiiviset::butterworth24Ali},
        {"butterworth24Yli", Passiiviset::butterworth24Yli},
        {"bessel24Ali", Passiiviset::bessel24Ali},
        {"bessel24Yli", Passiiviset::bessel24Yli},
        {"linkwitzRiley24Ali", Passiiviset::linkwitzRiley24Ali},
        {"linkwitzRiley24Yli", Passiiviset::linkwitzRiley24Yli},
    };
    return routines.value(name);
}

} // namespace

// Data-driven tests of the passive crossover routines: each _data slot adds rows that the slot of
// the same name reads back with QFETCH.
class TestPassiiviset : public QObject
{
    Q_OBJECT

private slots:
    void results_data();
    void results();
    void undefined_data();
    void undefined();
    void commaLocale();
};

// Columns: routine name, frequency text in Hz, impedance text in ohms and the expected lines,
// coils in mH and capacitors in uF.
void TestPassiiviset::results_data()
{
    QTest::addColumn<QString>("routine");
    QTest::addColumn<QString>("f");
    QTest::addColumn<QString>("r");
    QTest::addColumn<QString>("expected");

    // 3000 Hz, 8 ohm through every section; the lines follow the components
    // from the amplifier, the 12 dB sections starting with the coil.
    QTest::newRow("BW 6 ali") << "butterworth6Ali"
                              << "3000"
                              << "8"
                              << "L1(mH) = 0.42";
    // C1 = 0.159 / (R · f) = 0.159 / (8 · 3000) F = 6.625 uF, which rounds half up to 6.63.
    QTest::newRow("BW 6 yli") << "butterworth6Yli"
                              << "3000"
                              << "8"
                              << "C1(uF) = 6.63";
    // L1 = 0.2251 · 8 / 3000 H = 0.6003 mH, shown as 0.6 with the trailing zero dropped; C1 =
    // 0.1125 / (8 · 3000) F = 4.6875 uF, shown as 4.69.
    QTest::newRow("BW 12") << "butterworth12"
                           << "3000"
                           << "8"
                           << "L1(mH) = 0.6\nC1(uF) = 4.69";
    QTest::newRow("Bessel 12") << "bessel12"
                               << "3000"
                               << "8"
                               << "L1(mH) = 0.73\nC1(uF) = 3.8";
    QTest::newRow("LR 12") << "linkwitzRiley12"
                           << "3000"
                           << "8"
                           << "L1(mH) = 0.85\nC1(uF) = 3.32";
    QTest::newRow("BW 18 ali") << "butterworth18Ali"
                               << "3000"
                               << "8"
                               << "L1(mH) = 0.64\nC1(uF) = 8.84\nL2(mH) = 0.21";
    // The high-pass third-order section starts with a capacitor: capacitor, coil, capacitor, the
    // mirror of the low-pass coil, capacitor, coil order.
    QTest::newRow("BW 18 yli") << "butterworth18Yli"
                               << "3000"
                               << "8"
                               << "C1(uF) = 4.42\nL1(mH) = 0.32\nC2(uF) = 13.26";
    QTest::newRow("Bessel 18 ali") << "bessel18Ali"
                                   << "3000"
                                   << "8"
                                   << "L1(mH) = 0.88\nC1(uF) = 7.9\nL2(mH) = 0.18";
    QTest::newRow("Bessel 18 yli") << "bessel18Yli"
                                   << "3000"
                                   << "8"
                                   << "C1(uF) = 3.3\nL1(mH) = 0.35\nC2(uF) = 16.47";
    QTest::newRow("BW 24 ali") << "butterworth24Ali"
                               << "3000"
                               << "8"
                               << "L1(mH) = 0.65\nC1(uF) = 10.45\nL2(mH) = 0.46\nC2(uF) = 2.54";
    QTest::newRow("BW 24 yli") << "butterworth24Yli"
                               << "3000"
                               << "8"
                               << "C1(uF) = 4.33\nL1(mH) = 0.27\nC2(uF) = 6.13\nL2(mH) = 1.11";
    QTest::newRow("Bessel 24 ali") << "bessel24Ali"
                                   << "3000"
                                   << "8"
                                   << "L1(mH) = 0.96\nC1(uF) = 9.73\nL2(mH) = 0.39\nC2(uF) = 2.1";
    // L1 0.1084 and C2 0.1731: the high-pass transform of the low-pass twin.
    QTest::newRow("Bessel 24 yli") << "bessel24Yli"
                                   << "3000"
                                   << "8"
                                   << "C1(uF) = 2.93\nL1(mH) = 0.29\nC2(uF) = 7.21\nL2(mH) = 1.33";
    QTest::newRow("LR 24 ali") << "linkwitzRiley24Ali"
                               << "3000"
                               << "8"
                               << "L1(mH) = 0.8\nC1(uF) = 10.55\nL2(mH) = 0.4\nC2(uF) = 2.35";
    QTest::newRow("LR 24 yli") << "linkwitzRiley24Yli"
                               << "3000"
                               << "8"
                               << "C1(uF) = 3.52\nL1(mH) = 0.27\nC2(uF) = 7.03\nL2(mH) = 1.2";

    // 500 Hz, 4 ohm: larger values and other roundings.
    QTest::newRow("BW 18 ali 500/4") << "butterworth18Ali"
                                     << "500"
                                     << "4"
                                     << "L1(mH) = 1.91\nC1(uF) = 106.1\nL2(mH) = 0.64";
    // A value that rounds to a whole number still keeps one decimal, as 52.0 shows.
    QTest::newRow("BW 24 yli 500/4")
        << "butterworth24Yli"
        << "500"
        << "4"
        << "C1(uF) = 52.0\nL1(mH) = 0.81\nC2(uF) = 73.5\nL2(mH) = 3.33";
    QTest::newRow("Bessel 24 yli 500/4")
        << "bessel24Yli"
        << "500"
        << "4"
        << "C1(uF) = 35.1\nL1(mH) = 0.87\nC2(uF) = 86.55\nL2(mH) = 3.99";

    // 0.159 / 16000 F = 9.9375 uF: the half rounds up.
    QTest::newRow("BW 6 yli 2000/8") << "butterworth6Yli"
                                     << "2000"
                                     << "8"
                                     << "C1(uF) = 9.94";
    // 0.159 / (2 · 50) F = 1590 uF: printed with no group separator and one decimal.
    QTest::newRow("no grouping") << "butterworth6Yli"
                                 << "50"
                                 << "2"
                                 << "C1(uF) = 1590.0";
    // 0.0013 mH would read "0.0": no part at all.
    QTest::newRow("below 0.005") << "butterworth6Ali"
                                 << "1000000"
                                 << "8" << NumberText::undefinedResult();
    // The routines do not refuse negative input: one negative value makes both parts negative,
    // while two negatives cancel, since L follows r / f and C follows 1 / (r · f).
    QTest::newRow("negative f") << "butterworth12"
                                << "-3000"
                                << "8"
                                << "L1(mH) = -0.6\nC1(uF) = -4.69";
    QTest::newRow("both negative") << "butterworth12"
                                   << "-3000"
                                   << "-8"
                                   << "L1(mH) = 0.6\nC1(uF) = 4.69";
    // An exponent and a redundant decimal are read as the same 3000 Hz and 8 ohm, giving the same
    // values as the plain LR 12 row.
    QTest::newRow("decimals and exponent") << "linkwitzRiley12"
                                           << "3e3"
                                           << "8.0"
                                           << "L1(mH) = 0.85\nC1(uF) = 3.32";
}

// Runs one row in the C locale, so the decimal point is used both in reading the inputs and in
// writing the values.
void TestPassiiviset::results()
{
    QFETCH(QString, routine);
    QFETCH(QString, f);
    QFETCH(QString, r);
    QFETCH(QString, expected);
    const Routine run = ::routine(routine);
    QVERIFY(run);
    QCOMPARE(run(f, r, QLocale::c()), expected);
}

// Inputs whose result is NumberText::undefinedResult(): a zero frequency or impedance, or a value
// too large for a double.
void TestPassiiviset::undefined_data()
{
    QTest::addColumn<QString>("routine");
    QTest::addColumn<QString>("f");
    QTest::addColumn<QString>("r");

    // Both parts divide by the frequency, so a zero frequency leaves neither a coil nor a
    // capacitor.
    QTest::newRow("zero frequency") << "butterworth12"
                                    << "0"
                                    << "8";
    QTest::newRow("zero impedance") << "butterworth24Yli"
                                    << "3000"
                                    << "0";
    // The coil alone would come out 0 here, the impedance is still zero.
    QTest::newRow("6 dB coil, zero impedance") << "butterworth6Ali"
                                               << "3000"
                                               << "0.0";
    QTest::newRow("6 dB coil, zero frequency") << "butterworth6Ali"
                                               << "0"
                                               << "8";
    QTest::newRow("both zero") << "bessel18Ali"
                               << "0"
                               << "0";
    // "-0" reads as negative zero, which counts as zero, so it is refused like "0".
    QTest::newRow("negative zero") << "linkwitzRiley24Ali"
                                   << "-0"
                                   << "8";
    // L follows r / f: 1e300 / 1e-300 lies far above the largest double, so the coil comes out
    // infinite.
    QTest::newRow("coil overflows") << "linkwitzRiley12"
                                    << "1e-300"
                                    << "1e300";
    // C = 0.159 / (1e-10 · 1e-300) is about 1.6e309 F, past the largest double, so the capacitor
    // is infinite.
    QTest::newRow("capacitor overflows") << "butterworth6Yli"
                                         << "1e-300"
                                         << "1e-10";
}

// Every name in these rows is in the map, so the routine is called without a pointer check.
void TestPassiiviset::undefined()
{
    QFETCH(QString, routine);
    QFETCH(QString, f);
    QFETCH(QString, r);
    QCOMPARE(::routine(routine)(f, r, QLocale::c()), NumberText::undefinedResult());
}

// In the Finnish locale the inputs are read, and the values written, with a decimal comma.
void TestPassiiviset::commaLocale()
{
    const QLocale finnish(QLocale::Finnish, QLocale::Finland);
    // The same row as BW 12 in results_data, with only the decimal separator changed from point to
    // comma.
    QCOMPARE(Passiiviset::butterworth12(QStringLiteral("3000"), QStringLiteral("8"), finnish),
             QStringLiteral("L1(mH) = 0,6\nC1(uF) = 4,69"));
    // 1,5 kHz and 8,0 ohm read with the comma.
    QCOMPARE(Passiiviset::butterworth18Yli(QStringLiteral("1500,0"), QStringLiteral("8,0"),
                                           finnish),
             QStringLiteral("C1(uF) = 8,84\nL1(mH) = 0,64\nC2(uF) = 26,53"));
}

// The routines need no QApplication, only text in and text out.
QTEST_APPLESS_MAIN(TestPassiiviset)
#include "test_passiiviset.moc"
