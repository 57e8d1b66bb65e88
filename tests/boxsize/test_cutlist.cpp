// SPDX-License-Identifier: GPL-3.0-or-later
#include "boxsize/cutlist.h"
#include "common/numbertext.h"

#include <QTest>

#include <cmath>

Q_DECLARE_METATYPE(BoxDimensions::Texts)
Q_DECLARE_METATYPE(CutList::Texts)

namespace {

const QLocale point(QLocale::English, QLocale::UnitedStates);

} // namespace

class TestCutList : public QObject
{
    Q_OBJECT

private slots:
    void panelsAsWorkedByHand_data();
    void panelsAsWorkedByHand();
    void netVolumeIsTheDesigns_data();
    void netVolumeIsTheDesigns();
    void portTooLongIsSaidPlainly();
    void contentsMustBeNumbers();
};

void TestCutList::panelsAsWorkedByHand_data()
{
    QTest::addColumn<double>("length");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("thickness");
    QTest::addColumn<QString>("panels");
    QTest::addColumn<double>("area");
    QTest::addColumn<double>("areaWithKerf");
    // 40 x 30 x 50 cm of 18 mm: front and back 300 x 500; sides 400 - 36 = 364
    // deep, 500 high; top and bottom 364 x 300 - 36 = 264. Board 2 (0.15 +
    // 0.182 + 0.096096) m²; with 3 mm round each 2 (503·303 + 503·367 +
    // 367·267) mm².
    QTest::newRow("40x30x50, 18 mm")
        << 40.0 << 30.0 << 50.0 << 18.0
        << "2 Etu- ja takalevy 500x300; 2 Sivut 500x364; 2 Kansi ja pohja 364x264" << 0.856192
        << 0.869998;
    // A cube of 30 cm from 15 mm: 300 x 300, 300 x 270, 270 x 270.
    QTest::newRow("30 cube, 15 mm") << 30.0 << 30.0 << 30.0 << 15.0
                                    << "2 Etu- ja takalevy 300x300; 2 Sivut 300x270; 2 Kansi ja "
                                       "pohja 270x270"
                                    << 0.4878 << 2 * (303.0 * 303 + 303 * 273 + 273 * 273) / 1e6;
}

void TestCutList::panelsAsWorkedByHand()
{
    QFETCH(double, length);
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(double, thickness);
    QFETCH(QString, panels);
    QFETCH(double, area);
    QFETCH(double, areaWithKerf);
    const QVector<CutList::Panel> list = CutList::panels(length, width, height, thickness);
    QStringList shown;
    for (const CutList::Panel &p : list)
        shown << QStringLiteral("%1 %2 %3x%4").arg(p.count).arg(p.name).arg(p.first).arg(p.second);
    QCOMPARE(shown.join(QStringLiteral("; ")), panels);
    QVERIFY(std::abs(CutList::boardArea(list) - area) < 1e-9);
    QVERIFY(std::abs(CutList::boardArea(list, 3.0) - areaWithKerf) < 1e-9);
}

void TestCutList::netVolumeIsTheDesigns_data()
{
    QTest::addColumn<BoxDimensions::Texts>("dimensions");
    QTest::addColumn<QString>("thickness");
    QTest::addColumn<CutList::Texts>("contents");
    QTest::addColumn<double>("net");
    QTest::addColumn<double>("displaced");
    QTest::addColumn<QString>("computed");

    // Port 5 cm inside, 3 mm wall: 5.6 cm outside, pi/4 · 31.36 · 20 cm³ =
    // 0.4926 l; with the driver 1.2 l and bracing 0.5 l, 2.1926 l. Inner
    // 42.1926 l over 26.4 x 46.4 cm: 34.44 cm deep, outside 38.04 cm.
    QTest::newRow("length from 40 l net")
        << BoxDimensions::Texts{"", "", "30", "50"} << "18"
        << CutList::Texts{"40", "20", "5", "3", "1.2", "0.5", ""} << 40.0 << 2.192602 << "38.04";
    // No port: 25 l net, 0.8 l driver, 1 l bracing in a box 30 wide and
    // 40 deep of 15 mm: height 3 + 26800 / (27 x 37) = 29.83 cm.
    QTest::newRow("height from 25 l net")
        << BoxDimensions::Texts{"", "40", "30", ""} << "15"
        << CutList::Texts{"25", "", "", "", "0.8", "1", ""} << 25.0 << 1.8 << "29.83";
    // A port of 4 cm and 2 mm wall, 15 cm long: 4.4² pi/4 · 15 = 0.2281 l.
    QTest::newRow("width from 12.5 l net")
        << BoxDimensions::Texts{"", "30", "", "35"} << "21"
        << CutList::Texts{"12.5", "15", "4", "2", "0.4", "", "2"} << 12.5 << 0.628074 << "";
}

void TestCutList::netVolumeIsTheDesigns()
{
    QFETCH(BoxDimensions::Texts, dimensions);
    QFETCH(QString, thickness);
    QFETCH(CutList::Texts, contents);
    QFETCH(double, net);
    QFETCH(double, displaced);
    QFETCH(QString, computed);
    const CutList::Result result = CutList::compute(dimensions, thickness, contents, point);
    QVERIFY2(result.dimensions.refusal.isEmpty(), qPrintable(result.dimensions.refusal));
    const BoxDimensions::Texts &d = result.dimensions.texts;
    if (!computed.isEmpty())
        QVERIFY(d.pituus == computed || d.korkeus == computed);
    // The box as written: inner sides from the outer ones less two panels,
    // the contents taken out.
    const double t = thickness.toDouble() / 10.0;
    const double inner = (d.pituus.toDouble() - 2 * t) * (d.leveys.toDouble() - 2 * t)
                         * (d.korkeus.toDouble() - 2 * t) / 1000.0;
    CutList::Contents c{contents.putkenpituus.toDouble(), contents.putkenhalkaisija.toDouble(),
                        contents.seinama.toDouble(), contents.ajuritilavuus.toDouble(),
                        contents.tuenta.toDouble()};
    QVERIFY(std::abs(CutList::displaced(c) - displaced) < 1e-5);
    QVERIFY2(std::abs(inner - displaced - net) < 0.1,
             qPrintable(QStringLiteral("net %1").arg(inner - displaced)));
    QCOMPARE(result.panels.size(), 3);
    QVERIFY(result.portFits);
    QVERIFY(result.report.join('\n').contains(QStringLiteral("kotelolaskelman tilavuus")));
}

void TestCutList::portTooLongIsSaidPlainly()
{
    // 20 cm cube of 18 mm: 16.4 cm deep inside; a 5 cm port keeps 5 cm to the
    // back panel, so 11.4 cm is the longest.
    const CutList::Result result = CutList::compute({"", "20", "20", "20"}, "18",
                                                    {"", "30", "5", "3", "", "", ""}, point);
    QVERIFY(result.dimensions.refusal.isEmpty());
    QVERIFY(!result.portFits);
    QCOMPARE(result.report.last(), QStringLiteral("Putki 30.0 cm ei mahdu: sisäsyvyys 16.4 cm, "
                                                  "pisin mahtuva putki 11.4 cm (pään ja "
                                                  "takalevyn väliin putken halkaisija)."));
    const CutList::Result fits = CutList::compute({"", "20", "20", "20"}, "18",
                                                  {"", "11.4", "5", "3", "", "", ""}, point);
    QVERIFY(fits.portFits);
}

void TestCutList::contentsMustBeNumbers()
{
    const CutList::Result letters = CutList::compute({"", "20", "20", "20"}, "18",
                                                     {"", "", "", "", "x", "", ""}, point);
    QVERIFY(letters.dimensions.refusal.contains(QStringLiteral("Kaiuttimen tilavuus")));
    QVERIFY(letters.report.isEmpty());
    const CutList::Result negative = CutList::compute({"", "20", "20", "20"}, "18",
                                                      {"", "", "", "", "", "-1", ""}, point);
    QVERIFY(negative.dimensions.refusal.contains(QStringLiteral("Tuenta")));
}

QTEST_GUILESS_MAIN(TestCutList)
#include "test_cutlist.moc"
