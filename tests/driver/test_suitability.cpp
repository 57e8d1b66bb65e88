// SPDX-License-Identifier: GPL-3.0-or-later
#include "driver/suitability.h"

#include <QTest>
#include <limits>

namespace {
// A point and a comma locale, fixed by country so that parsing does not depend on the system.
const QLocale point(QLocale::English, QLocale::UnitedStates);
const QLocale comma(QLocale::Finnish, QLocale::Finland);
// Infinity is used to show how the gauge treats ratios beyond any finite double.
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

// The gauge's verdict from the two texts: a position where fs and Qes are
// numbers above zero, otherwise none (-1 here) and the reason naming the
// first box to fix.
void TestSuitability::fromTexts_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("fs");
    QTest::addColumn<QString>("qes");
    QTest::addColumn<int>("gauge");
    QTest::addColumn<QString>("reason");

    // Reasons are compared as exact texts, so changing a message means changing these rows.
    const QString fsAbove0 = QStringLiteral("Anna kenttään fs luku, joka on yli 0.");
    const QString qesAbove0 = QStringLiteral("Anna kenttään Qes luku, joka on yli 0.");
    // The position is fs divided by Qes, rounded and held within 1 to 200. 30/0.3 gives 100,
    // 20/0.05 gives 400 shown as 200, and 0.5/1 gives 0.5 raised to 1.
    QTest::newRow("30 / 0.3 is the middle") << point << "30"
                                            << "0.3" << 100 << "";
    QTest::newRow("25 / 0.5 = 50") << point << "25"
                                   << "0.5" << 50 << "";
    QTest::newRow("40 / 0.2 = 200, right end") << point << "40"
                                               << "0.2" << 200 << "";
    QTest::newRow("20 / 0.05 = 400, shown as 200") << point << "20"
                                                   << "0.05" << 200 << "";
    QTest::newRow("0.5 / 1, shown as 1") << point << "0.5"
                                         << "1" << 1 << "";
    QTest::newRow("comma locale") << comma << "25"
                                  << "0,5" << 50 << "";
    // 1e300/1e-300 overflows to infinity, which still gives the right end instead of no verdict.
    QTest::newRow("ratio beyond a double: right end") << point << "1e300"
                                                      << "1e-300" << 200 << "";

    QTest::newRow("no verdict: negative fs") << point << "-30"
                                             << "0.3" << -1 << fsAbove0;
    // The quotient here is negative infinity, yet the reason names fs, so the sign of each box is
    // checked before any division result is used.
    QTest::newRow("no verdict: negative fs beyond a double") << point << "-1e300"
                                                             << "1e-300" << -1 << fsAbove0;
    QTest::newRow("no verdict: fs 0") << point << "0"
                                      << "0.3" << -1 << fsAbove0;
    QTest::newRow("no verdict: Qes 0") << point << "30"
                                       << "0" << -1 << qesAbove0;
    // "-0" is negative zero, which is still not above zero.
    QTest::newRow("no verdict: Qes -0") << point << "30"
                                        << "-0" << -1 << qesAbove0;
    // With both boxes wrong, the reason names fs, the first box to fix.
    QTest::newRow("no verdict: 0 / 0") << point << "0"
                                       << "0" << -1 << fsAbove0;
    QTest::newRow("no verdict: empty fs") << point << ""
                                          << "0.3" << -1 << "Anna kenttään fs luku.";
    QTest::newRow("no verdict: empty Qes") << point << "30"
                                           << "" << -1 << "Anna kenttään Qes luku.";
    QTest::newRow("no verdict: letters") << point << "30"
                                         << "abc" << -1 << "Kentässä Qes ei ole luku.";
    // A comma number for a point user gets its own reason, naming the notation to use rather than
    // saying the box holds no number.
    QTest::newRow("no verdict: other notation")
        << point << "30"
        << "0,3" << -1 << "Käytä kentässä Qes desimaalipistettä.";
}

void TestSuitability::fromTexts()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, fs);
    QFETCH(QString, qes);
    QFETCH(int, gauge);
    QFETCH(QString, reason);
    const Suitability::Verdict verdict = Suitability::verdict(fs, qes, locale);
    // value_or(-1) turns "no position" into -1 to match the rows.
    QCOMPARE(verdict.position.value_or(-1), gauge);
    QCOMPARE(verdict.reason, reason);
}

void TestSuitability::fromRatio_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<int>("gauge");

    // Halves round to the even neighbour: 100.5 gives 100, 101.5 gives 102 and 2.5 gives 2, while
    // values just off a half round normally.
    QTest::newRow("100.5 goes down to even 100") << 100.5 << 100;
    QTest::newRow("101.5 goes up to even 102") << 101.5 << 102;
    QTest::newRow("2.5 goes to 2") << 2.5 << 2;
    QTest::newRow("just above a half rounds up") << 100.500001 << 101;
    QTest::newRow("just below a half rounds down") << 99.499999 << 99;
    // Results are held within 1 to 200: 199.5 rounds to the even 200, 200.4 and above stay at 200,
    // and 0.9 is raised to 1.
    QTest::newRow("199.5 goes to 200") << 199.5 << 200;
    QTest::newRow("200.4 is limited first") << 200.4 << 200;
    QTest::newRow("1.5 goes to 2") << 1.5 << 2;
    QTest::newRow("0.9 is limited to 1") << 0.9 << 1;
    // Infinities go to the ends, and a ratio that is not a number gives the middle position, 100.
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
