// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/inputcheck.h"

#include <QTest>

namespace {
// The two locales cover both decimal separators: the US English one reads a point, the Finnish one
// a comma. Each case below names which one it is read in.
const QLocale point(QLocale::English, QLocale::UnitedStates);
const QLocale comma(QLocale::Finnish, QLocale::Finland);
} // namespace

// Data-driven QtTest cases: each _data slot fills a table, and the slot of the same name runs once
// per row, taking the row's values with QFETCH.
class TestInputCheck : public QObject
{
    Q_OBJECT

private slots:
    void reasonForABox_data();
    void reasonForABox();
    void firstBoxIsNamed();
    void refusalShape_data();
    void refusalShape();
};

// What one box that must hold a number above zero is told.
void TestInputCheck::reasonForABox_data()
{
    // The locale decides which separator belongs to a number. It also decides which wrong
    // separator earns the separator message instead of the general not-a-number message.
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reason"); // empty: the value is used

    QTest::newRow("point: number") << point << "28.5"
                                   << "";
    QTest::newRow("comma: number") << comma << "28,5"
                                   << "";
    QTest::newRow("empty") << comma << ""
                           << "Anna kenttään fs luku.";
    QTest::newRow("blank") << comma << " "
                           << "Kentässä fs ei ole luku.";
    QTest::newRow("comma: point typed") << comma << "28.5"
                                        << "Käytä kentässä fs desimaalipilkkua.";
    QTest::newRow("point: comma typed") << point << "28,5"
                                        << "Käytä kentässä fs desimaalipistettä.";
    // A negative typed with the wrong separator gets the separator message, not the above-zero
    // one. The separator is judged before the value's sign.
    QTest::newRow("comma: negative with a point") << comma << "-0.5"
                                                  << "Käytä kentässä fs desimaalipilkkua.";
    // Only a text that becomes a number with the separator mended is told
    // about the separator.
    QTest::newRow("comma: point and comma") << comma << "1.234,5"
                                            << "Kentässä fs ei ole luku.";
    QTest::newRow("comma: two points") << comma << "1.2.3"
                                       << "Kentässä fs ei ole luku.";
    QTest::newRow("letters") << point << "30Hz"
                             << "Kentässä fs ei ole luku.";
    // Zero, negative zero and negatives all get the same above-zero message. -0.0 compares equal
    // to 0, so the test must be strictly greater than zero.
    QTest::newRow("zero") << point << "0"
                          << "Anna kenttään fs luku, joka on yli 0.";
    QTest::newRow("negative zero") << point << "-0.0"
                                   << "Anna kenttään fs luku, joka on yli 0.";
    QTest::newRow("negative") << comma << "-30"
                              << "Anna kenttään fs luku, joka on yli 0.";
    // Nothing positive is too small: 1e-300 is above zero and is used.
    QTest::newRow("tiny but above zero") << point << "1e-300"
                                         << "";
}

void TestInputCheck::reasonForABox()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, text);
    QFETCH(QString, reason);

    // A Reader collects the outcome of every box it reads. positive() returns 0.0 for any text it
    // refuses, as the else branch checks.
    InputCheck::Reader in(locale);
    const double value = in.positive(text, QStringLiteral("fs"));
    QCOMPARE(in.reason(), reason);
    // refused() must agree with reason() being non-empty. text() is the whole message: the fixed
    // heading line, a newline, then the reason. When nothing was refused, text() is empty.
    QCOMPARE(in.refused(), !reason.isEmpty());
    if (reason.isEmpty()) {
        QVERIFY(value > 0);
        QVERIFY(in.text().isEmpty());
    } else {
        QCOMPARE(value, 0.0);
        QCOMPARE(in.text(), QStringLiteral("Laskenta ei onnistu näillä arvoilla.\n") + reason);
    }
}

// The boxes are read in order and the first that cannot be used is named;
// what later boxes or the calculation itself find does not replace it.
void TestInputCheck::firstBoxIsNamed()
{
    InputCheck::Reader in(point);
    // number() accepts negatives, so -2 comes back unchanged and nothing is refused. Only
    // positive() adds the above-zero rule.
    QCOMPARE(in.number(QStringLiteral("-2"), QStringLiteral("Vas")), -2.0);
    QVERIFY(!in.refused());
    in.positive(QStringLiteral("abc"), QStringLiteral("Qts"));
    in.positive(QString(), QStringLiteral("fs"));
    // Two boxes have already been refused by this point, yet reason() still names the first of
    // them. Neither the second refusal nor this explicit refuse() overwrites it.
    in.refuse(QStringLiteral("Muu syy."));
    QCOMPARE(in.reason(), QStringLiteral("Kentässä Qts ei ole luku."));
}

void TestInputCheck::refusalShape_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("refusal");

    // isRefusal accepts only the heading followed by exactly one non-empty reason line. The
    // heading alone, an empty second line, two reason lines and a plain result are not refusals.
    const QString heading = QStringLiteral("Laskenta ei onnistu näillä arvoilla.");
    QTest::newRow("heading and reason")
        << heading + QStringLiteral("\nAnna kenttään fs luku.") << true;
    QTest::newRow("heading alone") << heading << false;
    QTest::newRow("heading and an empty line") << heading + QStringLiteral("\n") << false;
    QTest::newRow("two reason lines") << heading + QStringLiteral("\nYksi.\nKaksi.") << false;
    QTest::newRow("a result") << QStringLiteral("L1(mH) = 0.6\nC1(uF) = 4.69") << false;
}

void TestInputCheck::refusalShape()
{
    QFETCH(QString, text);
    QFETCH(bool, refusal);
    QCOMPARE(InputCheck::isRefusal(text), refusal);
}

QTEST_APPLESS_MAIN(TestInputCheck)
#include "test_inputcheck.moc"
