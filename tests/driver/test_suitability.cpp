// SPDX-License-Identifier: GPL-3.0-or-later
#include "driver/suitability.h"

#include <QTest>
#include <limits>

namespace {
const QLocale point(QLocale::English, QLocale::UnitedStates);
const QLocale comma(QLocale::Finnish, QLocale::Finland);
const double inf = std::numeric_limits<double>::infinity();
} // namespace

class TestSuitability : public QObject
{
    Q_OBJECT

private slots:
    void fromTexts_data();
    void fromTexts();
    void fromRatio_data();
    void fromRatio();
};

void TestSuitability::fromTexts_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("fs");
    QTest::addColumn<QString>("qes");
    QTest::addColumn<int>("gauge");

    QTest::newRow("30 / 0.3 is the middle") << point << "30"
                                            << "0.3" << 100;
    QTest::newRow("25 / 0.5 = 50") << point << "25"
                                   << "0.5" << 50;
    QTest::newRow("40 / 0.2 = 200, right end") << point << "40"
                                               << "0.2" << 200;
    QTest::newRow("20 / 0.05 = 400, shown as 200") << point << "20"
                                                   << "0.05" << 200;
    QTest::newRow("0.5 / 1, shown as 1") << point << "0.5"
                                         << "1" << 1;
    QTest::newRow("negative ratio, shown as 1") << point << "-30"
                                                << "0.3" << 1;
    QTest::newRow("comma locale") << comma << "25"
                                  << "0,5" << 50;
    QTest::newRow("fs 0 gives the left end") << point << "0"
                                             << "0.3" << 1;
    QTest::newRow("Qes 0: +inf, right end") << point << "30"
                                            << "0" << 200;
    QTest::newRow("Qes -0: -inf, left end") << point << "30"
                                            << "-0" << 1;
    QTest::newRow("0 / 0 is not a number: middle") << point << "0"
                                                   << "0" << 100;
    QTest::newRow("ratio beyond a double: right end") << point << "1e300"
                                                      << "1e-300" << 200;
    QTest::newRow("ratio beyond a double, negative: left end") << point << "-1e300"
                                                               << "1e-300" << 1;

    QTest::newRow("error: empty fs") << point << ""
                                     << "0.3" << 100;
    QTest::newRow("error: empty Qes") << point << "30"
                                      << "" << 100;
    QTest::newRow("error: letters") << point << "30"
                                    << "abc" << 100;
    QTest::newRow("error: other notation") << point << "30"
                                           << "0,3" << 100;
    QTest::newRow("error: blanks") << point << " 30"
                                   << "0.3" << 100;
}

void TestSuitability::fromTexts()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, fs);
    QFETCH(QString, qes);
    QFETCH(int, gauge);
    QCOMPARE(Suitability::gaugePosition(fs, qes, locale), gauge);
}

void TestSuitability::fromRatio_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<int>("gauge");

    QTest::newRow("100.5 goes down to even 100") << 100.5 << 100;
    QTest::newRow("101.5 goes up to even 102") << 101.5 << 102;
    QTest::newRow("2.5 goes to 2") << 2.5 << 2;
    QTest::newRow("just above a half rounds up") << 100.500001 << 101;
    QTest::newRow("just below a half rounds down") << 99.499999 << 99;
    QTest::newRow("199.5 goes to 200") << 199.5 << 200;
    QTest::newRow("200.4 is limited first") << 200.4 << 200;
    QTest::newRow("1.5 goes to 2") << 1.5 << 2;
    QTest::newRow("0.9 is limited to 1") << 0.9 << 1;
    QTest::newRow("+inf") << inf << 200;
    QTest::newRow("-inf") << -inf << 1;
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 100;
}

void TestSuitability::fromRatio()
{
    QFETCH(double, ratio);
    QFETCH(int, gauge);
    QCOMPARE(Suitability::gaugePosition(ratio), gauge);
}

QTEST_APPLESS_MAIN(TestSuitability)
#include "test_suitability.moc"
