// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/centring.h"
#include "common/twips.h"

#include <QTest>

class TestCentring : public QObject
{
    Q_OBJECT

private slots:
    void centred_data();
    void centred();
    void twips();
};

void TestCentring::centred_data()
{
    QTest::addColumn<QRect>("opener");
    QTest::addColumn<QSize>("own");
    QTest::addColumn<QPoint>("topLeft");

    QTest::newRow("smaller window")
        << QRect(100, 200, 650, 465) << QSize(251, 329) << QPoint(100 + 325 - 125, 200 + 232 - 164);
    // The enclosure designer is 45 px taller than the main window: its top
    // lies 22.5 px above the main window's top, unclamped, even off-screen.
    QTest::newRow("taller window, off-screen")
        << QRect(0, 0, 650, 465) << QSize(545, 510) << QPoint(53, -22);
    QTest::newRow("same size") << QRect(-40, 30, 300, 200) << QSize(300, 200) << QPoint(-40, 30);
}

void TestCentring::centred()
{
    QFETCH(QRect, opener);
    QFETCH(QSize, own);
    QFETCH(QPoint, topLeft);
    QCOMPARE(centredTopLeft(opener, own), topLeft);
}

void TestCentring::twips()
{
    QCOMPARE(Twips::rect(120, 720, 1815, 975), QRect(8, 48, 121, 65));
    QCOMPARE(Twips::size(9750, 6675), QSize(650, 445));
    QCOMPARE(Twips::px(3885), 259);
}

QTEST_APPLESS_MAIN(TestCentring)
#include "test_centring.moc"
