// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/responseplot.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <cmath>

// The chart on its own: its axes for any range, a second value axis, limit
// lines, bands and reference curves, and that nothing drawn leaves the plot.
class TestResponsePlot : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void frequencyAxis_data();
    void frequencyAxis();
    void niceScale_data();
    void niceScale();
    void impedanceScale_data();
    void impedanceScale();
    void automaticScale();
    void rightAxisMapsItsOwnScale();
    void limitAndBandAtTheirRows();
    void nothingLeavesThePlot();
    void readoutLeavesReferencesOutUnlessAsked();
    void legendFitsItsNames();

private:
    // Fixed size and font, so the pixel positions do not depend on the
    // machine's fonts.
    struct Fixture {
        QWidget window;
        QLabel *readout = nullptr;
        ResponsePlot *plot = nullptr;
        Fixture()
        {
            window.resize(640, 260);
            readout = new QLabel(&window);
            readout->setGeometry(8, 232, 620, 20);
            plot = new ResponsePlot(&window, QStringLiteral("kuva"), QStringLiteral("mm"), readout);
            plot->setGeometry(8, 8, 608, 200);
        }
        QImage picture() const
        {
            return plot->grab().toImage().convertToFormat(QImage::Format_RGB32);
        }
    };
};

namespace {

// n frequencies from `low` to `high`, evenly spaced on a logarithmic scale.
QVector<double> logSpaced(double low, double high, int n)
{
    QVector<double> f;
    for (int i = 0; i < n; ++i)
        f.append(low * std::pow(high / low, double(i) / (n - 1)));
    return f;
}

QVector<double> constant(int n, double value)
{
    return QVector<double>(n, value);
}

bool near(QColor a, QColor b, int tolerance = 8)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
           && qAbs(a.blue() - b.blue()) <= tolerance;
}

} // namespace

void TestResponsePlot::init()
{
    QLocale::setDefault(QLocale(QLocale::Finnish, QLocale::Finland));
}

void TestResponsePlot::frequencyAxis_data()
{
    QTest::addColumn<double>("lowest");
    QTest::addColumn<double>("highest");
    QTest::addColumn<QStringList>("labels");
    QTest::newRow("20 Hz to 20 kHz")
        << 20.0 << 20000.0
        << QStringList{"20", "50", "100", "200", "500", "1k", "2k", "5k", "10k", "20k"};
    QTest::newRow("10 Hz to 1 kHz")
        << 10.0 << 1000.0 << QStringList{"10", "20", "50", "100", "200", "500", "1k"};
    QTest::newRow("within one decade: every leading digit")
        << 150.0 << 400.0 << QStringList{"200", "300", "400"};
    QTest::newRow("within one leading digit: even steps, Finnish decimals")
        << 1200.0 << 1800.0 << QStringList{"1,2k", "1,4k", "1,6k", "1,8k"};
    QTest::newRow("five decades: the decades only")
        << 1.0 << 1e5 << QStringList{"1", "10", "100", "1k", "10k", "100k"};
}

void TestResponsePlot::frequencyAxis()
{
    QFETCH(double, lowest);
    QFETCH(double, highest);
    QFETCH(QStringList, labels);
    Fixture f;
    f.plot->setFrequencyRange(lowest, highest);
    const QRectF area = f.plot->plotArea();
    QCOMPARE(f.plot->xOf(lowest), area.left());
    QVERIFY(qAbs(f.plot->xOf(highest) - area.right()) < 1e-9);
    QVERIFY(qAbs(f.plot->frequencyAt(area.center().x()) - std::sqrt(lowest * highest))
            < 1e-9 * highest);
    QStringList shown;
    double previous = 0.0;
    for (const ResponsePlot::Tick &tick : f.plot->frequencyTicks()) {
        QVERIFY(tick.hertz >= lowest * (1 - 1e-9) && tick.hertz <= highest * (1 + 1e-9));
        QVERIFY(tick.hertz > previous);
        previous = tick.hertz;
        if (!tick.label.isEmpty())
            shown << tick.label;
    }
    QCOMPARE(shown, labels);
}

void TestResponsePlot::niceScale_data()
{
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::addColumn<double>("bottom");
    QTest::addColumn<double>("top");
    QTest::addColumn<double>("step");
    // (high - low) / 5 rounded up to 1, 2, 2.5 or 5 times a power of ten,
    // the ends out to whole steps.
    QTest::newRow("impedance peak 66 ohms") << 0.0 << 66.0 << 0.0 << 80.0 << 20.0;
    QTest::newRow("level -37.2 to 4.1 dB") << -37.2 << 4.1 << -40.0 << 10.0 << 10.0;
    QTest::newRow("excursion to 0.42 mm") << 0.0 << 0.42 << 0.0 << 0.5 << 0.1;
    QTest::newRow("step of 2.5") << 0.0 << 11.0 << 0.0 << 12.5 << 2.5;
    QTest::newRow("given backwards") << 8.0 << 2.0 << 2.0 << 8.0 << 2.0;
    // One value: 7.5 +- 0.75, a step of 0.5 (1.5 / 5 = 0.3 rounds up).
    QTest::newRow("one value") << 7.5 << 7.5 << 6.5 << 8.5 << 0.5;
    QTest::newRow("zero alone") << 0.0 << 0.0 << -0.6 << 0.6 << 0.2;
    QTest::newRow("not a number") << double(NAN) << 3.0 << 0.0 << 1.0 << 0.2;
}

void TestResponsePlot::niceScale()
{
    QFETCH(double, low);
    QFETCH(double, high);
    QFETCH(double, bottom);
    QFETCH(double, top);
    QFETCH(double, step);
    const ResponsePlot::Scale s = ResponsePlot::niceScale(low, high);
    QVERIFY2(qAbs(s.bottom - bottom) < 1e-12 && qAbs(s.top - top) < 1e-12
                 && qAbs(s.step - step) < 1e-12,
             qPrintable(QStringLiteral("%1 .. %2 step %3").arg(s.bottom).arg(s.top).arg(s.step)));
}

void TestResponsePlot::impedanceScale_data()
{
    QTest::addColumn<QVector<double>>("values");
    QTest::addColumn<double>("lowestTop");
    QTest::addColumn<double>("rounding");
    QTest::addColumn<double>("top"); // from 0 in five steps
    const double nan = std::nan("");
    // The system response window: at least 20 ohms, whole tens.
    QTest::newRow("two-way near 4 ohms") << QVector<double>{3.1, 4.2, 6.9} << 20.0 << 10.0 << 20.0;
    QTest::newRow("woofer peak 66 ohms, a gap")
        << QVector<double>{6.0, nan, 66.0} << 20.0 << 10.0 << 70.0;
    QTest::newRow("peak on a ten") << QVector<double>{30.0} << 20.0 << 10.0 << 30.0;
    // The response window: at least 50 ohms, whole fifties.
    QTest::newRow("resistor 8 ohms") << QVector<double>{8.0} << 50.0 << 50.0 << 50.0;
    QTest::newRow("driver peak 66 ohms") << QVector<double>{66.0} << 50.0 << 50.0 << 100.0;
    QTest::newRow("no values") << QVector<double>{nan} << 50.0 << 50.0 << 50.0;
    QTest::newRow("no more than 1000") << QVector<double>{2.5e4} << 20.0 << 10.0 << 1000.0;
}

void TestResponsePlot::impedanceScale()
{
    QFETCH(QVector<double>, values);
    QFETCH(double, lowestTop);
    QFETCH(double, rounding);
    QFETCH(double, top);
    const ResponsePlot::Scale s = ResponsePlot::impedanceScale(
        {ResponsePlot::Line(QStringLiteral("a"), Qt::black, values),
         ResponsePlot::Line(QStringLiteral("b"), Qt::red, {1.0})},
        lowestTop, rounding);
    QCOMPARE(s.bottom, 0.0);
    QCOMPARE(s.top, top);
    QCOMPARE(s.step, top / 5.0);
}

// The automatic scale follows the data within the frequency range, takes
// the limits in, and keeps the top of a level chart.
void TestResponsePlot::automaticScale()
{
    Fixture f;
    f.plot->setFrequencyRange(10.0, 1000.0);
    const QVector<double> freq = logSpaced(5.0, 2000.0, 200);
    QVector<double> excursion;
    for (double hz : freq)
        excursion.append(hz < 10.0 || hz > 1000.0 ? 100.0 : 3.0 * 10.0 / hz);
    f.plot->setAutoScale({true, true});
    f.plot->setCurves(freq, {{QStringLiteral("Liike"), Qt::blue, excursion}});
    // 3 mm at 10 Hz; the 100 mm outside the range do not count.
    QCOMPARE(f.plot->scale().bottom, 0.0);
    QCOMPARE(f.plot->scale().top, 3.0);
    f.plot->setLimits({{4.5, QStringLiteral("Xmax 4,5 mm")}});
    QCOMPARE(f.plot->scale().top, 5.0);

    // Levels from -120 to 92 dB kept to 50 dB under the top.
    f.plot->setLimits({});
    f.plot->setAutoScale({true, false, 50.0});
    QVector<double> level;
    for (double hz : freq)
        level.append(hz < 20 ? -120.0 : 92.0);
    f.plot->setCurves(freq, {{QStringLiteral("SPL"), Qt::black, level}});
    QCOMPARE(f.plot->scale().top, 100.0);
    QCOMPARE(f.plot->scale().bottom, 50.0);
    // A fixed scale ends the automatic one.
    f.plot->setScale({0.0, 10.0, 2.0});
    f.plot->setCurves(freq, {{QStringLiteral("SPL"), Qt::black, level}});
    QCOMPARE(f.plot->scale().top, 10.0);
}

// A curve on the right axis lies where that axis's labels say, whatever the
// left axis is.
void TestResponsePlot::rightAxisMapsItsOwnScale()
{
    Fixture f;
    f.plot->setScale({-40.0, 10.0, 10.0});
    f.plot->setRightAxis(QStringLiteral("°"), {-180.0, 180.0, 45.0});
    QVERIFY(f.plot->hasRightAxis());
    const QRectF area = f.plot->plotArea();
    QCOMPARE(f.plot->yOf(180.0, ResponsePlot::Axis::Right), area.top());
    QCOMPARE(f.plot->yOf(-180.0, ResponsePlot::Axis::Right), area.bottom());
    QCOMPARE(f.plot->yOf(0.0, ResponsePlot::Axis::Right), area.center().y());
    QCOMPARE(f.plot->yOf(10.0), area.top());
    // The legend keeps its place; the plot makes room for the labels.
    Fixture plain;
    QCOMPARE(f.plot->legendArea(), plain.plot->legendArea());
    QVERIFY(area.right() < plain.plot->plotArea().right() - 20);

    const QVector<double> freq = logSpaced(20.0, 20000.0, 100);
    ResponsePlot::Line phase{QStringLiteral("Vaihe"), QColor(0, 160, 0), constant(100, 90.0)};
    phase.axis = ResponsePlot::Axis::Right;
    phase.pattern = QStringLiteral("0");
    const QColor red(220, 0, 0);
    f.plot->setCurves(freq, {{QStringLiteral("Taso"), red, constant(100, -20.0)}, phase});
    const QImage image = f.picture();
    const int x = qRound(area.center().x()) + 3;
    // 90 degrees a quarter down; -20 dB three fifths down.
    const int phaseRow = int(area.top() + area.height() / 4);
    const int levelRow = int(area.top() + area.height() * 3 / 5);
    QVERIFY(near(image.pixelColor(x, phaseRow), phase.colour));
    QVERIFY(near(image.pixelColor(x, levelRow), red));
    QVERIFY(!near(image.pixelColor(x, phaseRow + 4), phase.colour, 60));

    // The readout gives each curve in its own unit and pattern.
    f.plot->setReadoutSample(50);
    QVERIFY2(f.readout->text().contains(QStringLiteral("90 °")), qPrintable(f.readout->text()));
    QVERIFY2(f.readout->text().contains(QStringLiteral("-20,0 mm")), qPrintable(f.readout->text()));
}

// A limit line is drawn dashed at its value's row in its colour; a band
// fills the rows between its edges, translucent, and no others.
void TestResponsePlot::limitAndBandAtTheirRows()
{
    Fixture f;
    f.plot->setFrequencyRange(10.0, 1000.0);
    f.plot->setScale({0.0, 10.0, 2.0});
    const QVector<double> freq = logSpaced(10.0, 1000.0, 100);
    const QColor blue(0, 0, 255);
    f.plot->setCurves(freq, {});
    f.plot->setBands({{QStringLiteral("±10 %"), blue, constant(100, 3.0), constant(100, 7.0)}});
    const ResponsePlot::Limit xmax{5.0, QStringLiteral("Xmax 5,0 mm")};
    f.plot->setLimits({xmax});
    const QImage image = f.picture();
    const QRectF area = f.plot->plotArea();
    const auto row = [&](double value) { return int(std::floor(f.plot->yOf(value))); };

    // The dashed line: in its colour along part of its row, never beside it.
    const auto limitColoured = [&](int x, int y) {
        const QColor c = image.pixelColor(x, y);
        return c.red() > 150 && c.green() < 100 && c.blue() < 170;
    };
    int dashed = 0;
    for (int x = int(area.left()) + 2; x < int(area.center().x()); ++x) {
        if (limitColoured(x, row(5.0)))
            ++dashed;
        QVERIFY(!limitColoured(x, row(5.0) - 3) && !limitColoured(x, row(5.0) + 3));
    }
    QVERIFY2(dashed > area.width() / 8 && dashed < area.width() / 2 - 10,
             qPrintable(QString::number(dashed)));

    // The band: blue at 70/255 over white inside, white outside.
    const int x = int(area.left() + area.width() / 3);
    const QColor inside = image.pixelColor(x, row(4.0) - 3);
    QVERIFY2(near(inside, QColor(185, 185, 255), 4), qPrintable(inside.name()));
    QVERIFY(near(image.pixelColor(x, row(6.5)), inside, 4));
    QVERIFY(near(image.pixelColor(x, row(7.0) - 3), Qt::white, 2));
    QVERIFY(near(image.pixelColor(x, row(3.0) + 3), Qt::white, 2));
    // Its legend entry.
    QVERIFY(near(image.pixelColor(int(f.plot->legendArea().left()) + 8,
                                  int(f.plot->legendArea().top()) + 9),
                 inside, 4));
}

// Values far outside the axis and frequencies outside the range are cut at
// the plot's edges: nothing of the curve or band lands on the legend, the
// labels or the frame.
void TestResponsePlot::nothingLeavesThePlot()
{
    Fixture f;
    f.plot->setFrequencyRange(100.0, 1000.0);
    f.plot->setScale({0.0, 10.0, 2.0});
    const QVector<double> freq = logSpaced(1.0, 100000.0, 300);
    QVector<double> wild;
    for (int i = 0; i < freq.size(); ++i)
        wild.append(i % 7 == 3 ? NAN : (i % 2 ? 1e9 : -1e300));
    const QColor red(255, 0, 0);
    const QColor green(0, 200, 0);
    f.plot->setCurves(freq, {{QStringLiteral("Villi"), red, wild},
                             {QStringLiteral("Tasainen"), QColor(0, 0, 0), constant(300, 5.0)}});
    f.plot->setBands({{QStringLiteral("Kaista"), green, constant(300, -50.0), wild}});
    const QImage image = f.picture();
    const QRectF area = f.plot->plotArea().adjusted(-1.5, -1.5, 1.5, 1.5);
    const QRectF legend = f.plot->legendArea();
    int inside = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            const bool reddish = c.red() > 150 && c.green() < 120 && c.blue() < 120;
            if (!reddish)
                continue;
            // The legend's own stroke of the red curve is the one exception.
            if (legend.contains(x, y) && x < legend.left() + 18 && y < legend.top() + 20)
                continue;
            QVERIFY2(area.contains(x, y),
                     qPrintable(QStringLiteral("red at %1, %2").arg(x).arg(y)));
            ++inside;
        }
    }
    QVERIFY(inside > 100);
}

// Reference curves stay out of the readout unless asked for; then they come
// under their common name, numbered.
void TestResponsePlot::readoutLeavesReferencesOutUnlessAsked()
{
    Fixture f;
    const QVector<double> freq = logSpaced(20.0, 20000.0, 50);
    ResponsePlot::Line live{QStringLiteral("Nyt"), Qt::black, constant(50, 1.25)};
    live.pattern = QStringLiteral("0.00");
    f.plot->setCurves(freq, {live});
    f.plot->setReferences(
        {{QString(), QColor(), constant(50, 7.5)}, {QString(), QColor(), constant(50, 8.5)}});
    f.plot->setReadoutSample(10);
    QVERIFY2(f.readout->text().contains(QStringLiteral("1,25 mm")), qPrintable(f.readout->text()));
    QVERIFY(!f.readout->text().contains(QStringLiteral("7,5")));
    f.plot->setReferencesInReadout(true);
    QVERIFY(f.readout->text().contains(QStringLiteral("7,5 mm")));
    QVERIFY(f.readout->text().contains(QStringLiteral("8,5 mm")));
    QVERIFY2(f.readout->accessibleDescription().contains(QStringLiteral("Vertailu 2 8,5 mm")),
             qPrintable(f.readout->accessibleDescription()));
}

// A legend fitted to its names gives the rest of its column to the plot,
// and still shows each name whole; a name too long for the usual column
// keeps the usual column.
void TestResponsePlot::legendFitsItsNames()
{
    Fixture f;
    const QRectF usualPlot = f.plot->plotArea();
    const QRectF usualLegend = f.plot->legendArea();
    const QStringList names = {QStringLiteral("Kaistanpäästö"), QStringLiteral("Vertailu")};
    f.plot->fitLegendTo(names);
    const QFontMetricsF metrics(f.plot->font());
    const QRectF legend = f.plot->legendArea();
    // The name is drawn 22 pixels into the column and elided to the rest.
    QVERIFY(legend.width() - 22 >= metrics.horizontalAdvance(names.first()));
    QCOMPARE(metrics.elidedText(names.first(), Qt::ElideRight, legend.width() - 22), names.first());
    QCOMPARE(legend.right(), usualLegend.right());
    QVERIFY2(legend.width() < usualLegend.width() - 40,
             qPrintable(QString::number(legend.width())));
    // The plot takes exactly the room the legend gave up.
    QCOMPARE(f.plot->plotArea().left(), usualPlot.left());
    QCOMPARE(f.plot->plotArea().width() - usualPlot.width(), usualLegend.width() - legend.width());
    QVERIFY(f.plot->plotArea().right() < legend.left());

    f.plot->fitLegendTo({QString(60, QLatin1Char('W'))});
    QCOMPARE(f.plot->legendArea(), usualLegend);
    QCOMPARE(f.plot->plotArea(), usualPlot);
}

QTEST_MAIN(TestResponsePlot)
#include "test_responseplot.moc"
