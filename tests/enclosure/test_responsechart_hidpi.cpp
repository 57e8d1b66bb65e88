// SPDX-License-Identifier: GPL-3.0-or-later
#include "enclosure/responsechart.h"

#include <QApplication>
#include <QTest>
#include <cmath>

// The chart on a screen of device pixel ratio 2: the drawing is kept at that
// ratio, so a 1-pixel grid line is two device pixels wide and sharp, and the
// window's image shows it so.
class TestResponseChartHiDpi : public QObject
{
    Q_OBJECT

private slots:
    void drawsAtDevicePixels();
    void keepsWhatItDrewWithinBounds();
};

void TestResponseChartHiDpi::drawsAtDevicePixels()
{
    QWidget window;
    window.resize(400, 240);
    auto *chart = new ResponseChart(&window);
    chart->setGeometry(8, 8, 369, 209);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(chart->devicePixelRatioF(), 2.0);

    chart->ristikko();
    chart->drawCurve([](double f) { return f < 50 ? std::nan("") : 0.0; }, QColor(255, 0, 0));

    const QImage drawing = chart->drawing();
    QCOMPARE(drawing.devicePixelRatio(), 2.0);
    QCOMPARE(drawing.size(), QSize(730, 410));
    const QColor grey(0xDD, 0xDD, 0xDD);
    const QColor white(Qt::white);
    const QColor red(255, 0, 0);
    // Grid column 50: device columns 100 and 101, nothing beside them.
    QCOMPARE(drawing.pixelColor(100, 20), grey);
    QCOMPARE(drawing.pixelColor(101, 20), grey);
    QCOMPARE(drawing.pixelColor(99, 20), white);
    QCOMPARE(drawing.pixelColor(102, 20), white);
    // The flat line at y = 40, 2 pixels wide: device rows 79 to 82.
    for (int y = 79; y <= 82; ++y)
        QCOMPARE(drawing.pixelColor(500, y), red);
    QCOMPARE(drawing.pixelColor(500, 77), white);
    QCOMPARE(drawing.pixelColor(500, 84), white);
    // The 10 to 50 Hz segments are left out.
    QCOMPARE(drawing.pixelColor(40, 81), white);

    // What the window shows (and prints) is the same sharp drawing.
    const QImage shown = chart->grab().toImage();
    QCOMPARE(shown.devicePixelRatio(), 2.0);
    const QPoint inner = chart->contentsRect().topLeft() * 2;
    QCOMPARE(shown.pixelColor(inner + QPoint(100, 20)), grey);
    QCOMPARE(shown.pixelColor(inner + QPoint(99, 20)), white);
    QCOMPARE(shown.pixelColor(inner + QPoint(500, 80)), red);
}

// The drawing is a list of strokes: a repeated grid replaces the earlier one
// (it covers it completely), curves pile up to a fixed number, the oldest
// giving way, and erasing empties the list.
void TestResponseChartHiDpi::keepsWhatItDrewWithinBounds()
{
    QWidget window;
    auto *chart = new ResponseChart(&window);
    chart->setGeometry(8, 8, 369, 209);
    const LevelFunction flat = [](double) { return 0.0; };
    chart->ristikko();
    chart->ristikko();
    QCOMPARE(chart->strokes().size(), 1);
    for (int i = 0; i < ResponseChart::maxCurves + 40; ++i) {
        chart->ristikko();
        chart->drawCurve([i](double) { return double(i % 150); }, QColor(i % 256, 0, 0));
    }
    const QList<ResponseChart::Stroke> &strokes = chart->strokes();
    QCOMPARE(strokes.size(), ResponseChart::maxCurves + 1);
    // The grid lies under the newest curve, which is the last one drawn.
    QVERIFY(strokes.at(strokes.size() - 2).isGrid);
    QCOMPARE(strokes.last().colour, QColor((ResponseChart::maxCurves + 39) % 256, 0, 0));
    QCOMPARE(strokes.last().lines.size(), 18);
    QCOMPARE(strokes.last().width, 2.0);
    // The oldest curves went first.
    QCOMPARE(strokes.first().colour, QColor(40, 0, 0));

    chart->erase();
    QVERIFY(chart->strokes().isEmpty());
    chart->drawCurve(LevelFunction(), Qt::red); // an empty level function draws nothing
    chart->drawCurve(flat, Qt::red);
    QCOMPARE(chart->strokes().size(), 1);
}

int main(int argc, char *argv[])
{
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestResponseChartHiDpi test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_responsechart_hidpi.moc"
