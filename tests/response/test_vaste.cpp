// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/windowset.h"
#include "crossover/kovra2window.h"
#include "parts/osaluettelowindow.h"
#include "response/vastewindow.h"
#include "support/chartlines.h"
#include "support/formtest.h"
#include "support/pdffacts.h"
#include "ui/appearance.h"
#include "ui/responseplot.h"
#include "ui/windowprint.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

using ChartLines::names;
using ChartLines::values;
using FormTest::child;

namespace {

void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void fill(QWidget *window, const QList<QPair<const char *, const char *>> &texts)
{
    for (const auto &[name, text] : texts)
        QVERIFY2(FormTest::setText(window, QLatin1String(name), QString::fromUtf8(text)), name);
}

// Passive Butterworth 12 dB at 3000 Hz into 8 ohms, computed.
void computeExample(QWidget *main)
{
    fill(main, {{"jakotaajuus", "3000"}, {"kond", "8"}});
    FormTest::press(main, QStringLiteral("Option5"));
    FormTest::press(main, QStringLiteral("laske"));
}

// The example driver in both compensation panels, in the locale's notation.
void fillDriver(QWidget *main)
{
    const QString q = QLocale().decimalPoint();
    FormTest::setText(main, QStringLiteral("resarja"), QStringLiteral("6"));
    FormTest::setText(main, QStringLiteral("fsarja"), QStringLiteral("30"));
    FormTest::setText(main, QStringLiteral("qessarja"),
                      QStringLiteral("0") + q + QStringLiteral("4"));
    FormTest::setText(main, QStringLiteral("qmssarja"), QStringLiteral("4"));
    FormTest::setText(main, QStringLiteral("re"), QStringLiteral("6"));
    FormTest::setText(main, QStringLiteral("le"), QStringLiteral("0") + q + QStringLiteral("5"));
}

// The example crossover, then both compensation networks of the example
// driver.
void computeWithDriver(QWidget *main)
{
    computeExample(main);
    fillDriver(main);
    FormTest::press(main, QStringLiteral("laskesarja"));
    FormTest::press(main, QStringLiteral("lasketasaus"));
}

} // namespace

class TestVaste : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void menuOpensWindowCentredOverMain();
    void closesWithTheMainWindow();
    void followsEachComputation();
    void openedLaterShowsTheLastResults();
    void drawsBothWays();
    void refusedInputKeepsTheCurves_data();
    void refusedInputKeepsTheCurves();
    void readoutUnderMouseAndKeys();
    void everyCurveShowsWhereCurvesCoincide_data();
    void everyCurveShowsWhereCurvesCoincide();
    void printsOneVectorPage();
    void standardValuesCoilResistanceAndBand();
};

void TestVaste::initTestCase()
{
    applyAppearance(*qApp);
    QApplication::setQuitOnLastWindowClosed(false);
}

void TestVaste::init()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestVaste::menuOpensWindowCentredOverMain()
{
    WindowSet windows;
    Kovra2Window *main = windows.start();
    const QList<QAction *> bar = main->menuBar()->actions();
    QCOMPARE(bar.size(), 4);
    QMenu *nayta = bar[2]->menu();
    QCOMPARE(nayta->objectName(), QStringLiteral("nayta"));
    QCOMPARE(bar[2]->text(), QStringLiteral("&Näytä"));
    // The response window first; other windows follow it in the menu.
    QAction *item = nayta->actions().first();
    QCOMPARE(item->objectName(), QStringLiteral("suodinvaste"));
    QCOMPARE(item->text(), QStringLiteral("Suotimen &vaste"));

    // Off the screen's centre, with room round it for the response window
    // (a window centred partly off the screen is moved back onto it).
    main->move(70, 80);
    QVERIFY(!windows.vaste());
    item->trigger();
    VasteWindow *vaste = windows.vaste();
    QVERIFY(vaste && vaste->isVisible());
    QCOMPARE(vaste->objectName(), QStringLiteral("vaste"));
    QCOMPARE(vaste->windowTitle(), QStringLiteral("Kovra 2.0 - Suotimen vaste"));
    QCOMPARE(vaste->minimumSize(), vaste->maximumSize());
    const QRect mainFrame = main->frameGeometry();
    const QRect own = vaste->frameGeometry();
    QVERIFY(main->screen()->availableGeometry().contains(own));
    QVERIFY(qAbs(own.left() - (mainFrame.left() + mainFrame.width() / 2.0 - own.width() / 2.0))
            <= 0.5);
    QVERIFY(qAbs(own.top() - (mainFrame.top() + mainFrame.height() / 2.0 - own.height() / 2.0))
            <= 0.5);

    // A second use only brings it to the front.
    vaste->move(vaste->pos() + QPoint(23, 17));
    const QPoint moved = vaste->pos();
    item->trigger();
    QCOMPARE(windows.vaste(), vaste);
    QCOMPARE(vaste->pos(), moved);

    // Its own menu prints.
    const QList<QAction *> own_bar = vaste->menuBar()->actions();
    QCOMPARE(own_bar.size(), 1);
    QCOMPARE(own_bar[0]->menu()->objectName(), QStringLiteral("tiedosto"));
    QCOMPARE(own_bar[0]->text(), QStringLiteral("&Tiedosto"));
    auto *print = child<QAction>(vaste, QStringLiteral("print"));
    QVERIFY(print);
    QCOMPARE(print->text(), QStringLiteral("T&ulosta"));
}

void TestVaste::closesWithTheMainWindow()
{
    WindowSet windows;
    Kovra2Window *main = windows.start();
    QPointer<VasteWindow> vaste = windows.showVaste();
    windows.showKaiutinbox();
    // Closing it hides it and leaves the others; the next use shows the same
    // window again.
    QVERIFY(vaste->close());
    flushDeletes();
    QVERIFY(vaste && !vaste->isVisible());
    QVERIFY(main->isVisible() && windows.kaiutinbox());
    QCOMPARE(windows.showVaste(), vaste.data());
    QVERIFY(vaste->isVisible());
    QVERIFY(main->close());
    flushDeletes();
    QVERIFY(vaste && !vaste->isVisible());
    QVERIFY(!windows.kaiutinbox()->isVisible());
}

// Each result of the main window is drawn at once: the crossover with its
// other half and the sum, then the driver's curves as the compensation
// panels compute.
void TestVaste::followsEachComputation()
{
    WindowSet windows;
    Kovra2Window *main = windows.start();
    VasteWindow *vaste = windows.showVaste();
    auto *level = child<ResponsePlot>(vaste, QStringLiteral("vastekuva"));
    auto *impedance = child<ResponsePlot>(vaste, QStringLiteral("impedanssikuva"));
    QVERIFY(level && impedance);
    QVERIFY(level->lines().isEmpty() && impedance->lines().isEmpty());
    QCOMPARE(level->scale().top, 10.0);
    QCOMPARE(level->scale().bottom, -40.0);
    QCOMPARE(impedance->scale().top, 50.0);

    computeExample(main);
    QCOMPARE(names(level), QStringList({"Alipäästö, vastus 8 Ω", "Ylipäästö (peilattu), vastus 8 Ω",
                                        "Summa, ylipäästö käännetty"}));
    QCOMPARE(level->marker(), 3000.0);
    QVERIFY(impedance->lines().isEmpty());
    static const QRegularExpression cutoff(QStringLiteral("^Alipäästö, [^:]+: \\d+ Hz$"));
    const QStringList limits = FormTest::text(vaste, QStringLiteral("rajat"))
                                   .split(QLatin1Char('\n'));
    QCOMPARE(limits.size(), 2);
    QVERIFY(cutoff.match(limits[0]).hasMatch());
    // Butterworth halves, the high-pass inverted: (1 - s²)/(s² + √2 s + 1),
    // whose magnitude (1 + ω²)/√(1 + ω⁴) peaks at fc at √2, +3.0 dB.
    QCOMPARE(limits[1], QStringLiteral("Summa 0.25–4 × fc: enint. 3.0 dB"));

    fillDriver(main);
    FormTest::press(main, QStringLiteral("laskesarja"));
    QCOMPARE(names(level).size(), 5);
    QCOMPARE(names(level)[3], QStringLiteral("Alipäästö, kaiutin"));
    QCOMPARE(names(level)[4], QStringLiteral("Alipäästö, kaiutin korjattuna"));
    QCOMPARE(names(impedance), QStringList({"Kaiutin", "Kaiutin ja sarjaresonanssipiiri"}));
    // The peak at fs, Re + Res = 66 ohms, raises the scale.
    QCOMPARE(impedance->scale().top, 100.0);
    const QList<QVector<double>> seriesOnly = values(level);
    FormTest::press(main, QStringLiteral("lasketasaus"));
    QCOMPARE(names(impedance).size(), 4);
    QVERIFY(values(level)[4] != seriesOnly[4]); // the equalisation is now across the driver too
    const QStringList lines = FormTest::text(vaste, QStringLiteral("rajat"))
                                  .split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 4);
    QVERIFY(lines[3].startsWith(QStringLiteral("Summa ")));
    for (int i = 0; i < 3; ++i)
        QVERIFY2(lines[i].startsWith(names(level)[i == 0 ? 0 : i + 2] + QStringLiteral(": ")),
                 qPrintable(lines[i]));

    // A new frequency redraws at once.
    FormTest::setText(main, QStringLiteral("jakotaajuus"), QStringLiteral("2000"));
    FormTest::press(main, QStringLiteral("laske"));
    QCOMPARE(level->marker(), 2000.0);
    QCOMPARE(names(level).size(), 5);
}

void TestVaste::openedLaterShowsTheLastResults()
{
    WindowSet windows;
    Kovra2Window *main = windows.start();
    computeExample(main);
    fillDriver(main);
    FormTest::press(main, QStringLiteral("lasketasaus"));
    FormTest::trigger(main, QStringLiteral("suodinvaste"));
    const auto *level = child<ResponsePlot>(windows.vaste(), QStringLiteral("vastekuva"));
    const auto *impedance = child<ResponsePlot>(windows.vaste(), QStringLiteral("impedanssikuva"));
    QCOMPARE(names(level).size(), 5);
    QCOMPARE(names(impedance), QStringList({"Kaiutin", "Kaiutin ja impedanssin tasaus"}));
}

// The two ways computed, each with its own values: both real sections and
// their sum, no mirror; the mirror comes only while a way is missing.
void TestVaste::drawsBothWays()
{
    WindowSet windows;
    Kovra2Window *main = windows.start();
    VasteWindow *vaste = windows.showVaste();
    const auto *level = child<ResponsePlot>(vaste, QStringLiteral("vastekuva"));
    fill(main, {{"jakotaajuus", "2000"}, {"kond", "8"}});
    FormTest::click(main, QStringLiteral("Option5"));
    FormTest::click(main, QStringLiteral("laske"));
    QCOMPARE(names(level), QStringList({"Alipäästö, vastus 8 Ω", "Ylipäästö (peilattu), vastus 8 Ω",
                                        "Summa, ylipäästö käännetty"}));
    const QVector<double> lowPass = values(level)[0];

    // The high-pass way for a 6 ohm tweeter at 2500 Hz.
    FormTest::click(main, QStringLiteral("yli"));
    QCOMPARE(names(level).size(), 3); // a side chosen is no computation
    fill(main, {{"jakotaajuus", "2500"}, {"kond", "6"}});
    FormTest::click(main, QStringLiteral("laske"));
    QCOMPARE(names(level), QStringList({"Ylipäästö, vastus 6 Ω", "Alipäästö, vastus 8 Ω",
                                        "Summa, ylipäästö käännetty"}));
    QCOMPARE(values(level)[1], lowPass);
    QCOMPARE(level->marker(), 2500.0);
    // Each its own -3 dB point: a Butterworth 12 dB half at its crossover.
    const QStringList lines = FormTest::text(vaste, QStringLiteral("rajat"))
                                  .split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 3);
    static const QRegularExpression line(QStringLiteral("^(.+): (\\d+) Hz$"));
    const struct {
        QString name;
        double fc;
    } cutoffs[] = {{"Ylipäästö, vastus 6 Ω", 2500.0}, {"Alipäästö, vastus 8 Ω", 2000.0}};
    for (int i = 0; i < 2; ++i) {
        const QRegularExpressionMatch m = line.match(lines[i]);
        QVERIFY2(m.hasMatch() && m.captured(1) == cutoffs[i].name, qPrintable(lines[i]));
        QVERIFY2(qAbs(m.captured(2).toDouble() / cutoffs[i].fc - 1.0) < 0.005,
                 qPrintable(lines[i]));
    }
    // The same as the window's design gives, and it is the two ways.
    const Design::Ways &design = main->responseDesign();
    QVERIFY(design.lowPass && design.highPass);
    QCOMPARE(design.highPass->second, QStringLiteral("6"));
    const Response::Curves curves = Response::compute(design, QLocale());
    QCOMPARE(values(level)[2], curves.level[2].values);

    // Switching back and forth changes no curve.
    FormTest::click(main, QStringLiteral("ali"));
    QCOMPARE(names(level)[0], QStringLiteral("Ylipäästö, vastus 6 Ω"));
    QCOMPARE(values(level)[1], lowPass);
}

void TestVaste::refusedInputKeepsTheCurves_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("button");
    QTest::newRow("letters as the impedance") << "kond"
                                              << "abc"
                                              << "laske";
    QTest::newRow("empty frequency") << "jakotaajuus"
                                     << ""
                                     << "laske";
    QTest::newRow("the other decimal notation") << "jakotaajuus"
                                                << "2500,5"
                                                << "laske";
    QTest::newRow("Qes without Qms") << "qmssarja"
                                     << ""
                                     << "laskesarja";
    QTest::newRow("Le not a number") << "le"
                                     << "x"
                                     << "lasketasaus";
}

void TestVaste::refusedInputKeepsTheCurves()
{
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(QString, button);
    WindowSet windows;
    Kovra2Window *main = windows.start();
    VasteWindow *vaste = windows.showVaste();
    computeWithDriver(main);
    const auto *level = child<ResponsePlot>(vaste, QStringLiteral("vastekuva"));
    const auto *impedance = child<ResponsePlot>(vaste, QStringLiteral("impedanssikuva"));
    const QList<QVector<double>> levels = values(level);
    const QList<QVector<double>> impedances = values(impedance);
    const QString rajat = FormTest::text(vaste, QStringLiteral("rajat"));
    QCOMPARE(levels.size(), 5);

    QVERIFY(FormTest::setText(main, box, text));
    FormTest::press(main, button);
    QCOMPARE(values(level), levels);
    QCOMPARE(values(impedance), impedances);
    QCOMPARE(level->marker(), 3000.0);
    QCOMPARE(FormTest::text(vaste, QStringLiteral("rajat")), rajat);
}

// The readout under a chart names the frequency under the mouse and each
// curve's value there, in the locale's notation; the arrow keys move it.
void TestVaste::readoutUnderMouseAndKeys()
{
    QLocale::setDefault(QLocale(QLocale::Finnish, QLocale::Finland));
    WindowSet windows;
    Kovra2Window *main = windows.start();
    VasteWindow *vaste = windows.showVaste();
    computeExample(main);
    auto *level = child<ResponsePlot>(vaste, QStringLiteral("vastekuva"));
    auto *readout = child<QLabel>(vaste, QStringLiteral("vastelukema"));
    QVERIFY(level && readout);

    const QPoint at(qRound(level->xOf(1000.0)), qRound(level->plotArea().center().y()));
    QTest::mouseMove(level, at);
    QVERIFY(level->readoutSample() >= 0);
    const double f = vaste->curves().frequencies[level->readoutSample()];
    QVERIFY2(qAbs(f / 1000.0 - 1.0) < 0.01, qPrintable(QString::number(f)));
    const QString shown = readout->text();
    QVERIFY2(shown.contains(QStringLiteral("%1 Hz").arg(qRound(f))), qPrintable(shown));
    static const QRegularExpression value(QStringLiteral("-?\\b\\d+,\\d dB"));
    int found = 0;
    for (auto it = value.globalMatch(shown); it.hasNext(); it.next())
        ++found;
    QVERIFY2(found == 3, qPrintable(shown));
    // A screen reader gets the names with the values.
    QVERIFY(
        readout->accessibleDescription().contains(QStringLiteral("Summa, ylipäästö käännetty ")));

    const int before = level->readoutSample();
    level->setFocus();
    QTest::keyClick(level, Qt::Key_Right);
    QCOMPARE(level->readoutSample(), before + 1);
    QTest::keyClick(level, Qt::Key_Home);
    QCOMPARE(level->readoutSample(), 0);
    QVERIFY(readout->text().contains(QStringLiteral("20 Hz")));
    QTest::keyClick(level, Qt::Key_End);
    QVERIFY(readout->text().contains(QStringLiteral("20000 Hz")));
}

void TestVaste::everyCurveShowsWhereCurvesCoincide_data()
{
    QTest::addColumn<QString>("chart");
    // The passband of the section, the section into the driver and the sum
    // lie together at 0 dB.
    QTest::newRow("level") << "vastekuva";
    // The driver with both networks equals the driver with one of them at
    // each end and all of them between.
    QTest::newRow("impedance") << "impedanssikuva";
}

// Wherever a curve runs together with another for a stretch, its own colour
// shows in the window's picture of the chart within that stretch.
void TestVaste::everyCurveShowsWhereCurvesCoincide()
{
    QFETCH(QString, chart);
    WindowSet windows;
    Kovra2Window *main = windows.start();
    VasteWindow *vaste = windows.showVaste();
    computeWithDriver(main);
    auto *plot = child<ResponsePlot>(vaste, chart);
    QVERIFY(plot);
    const QImage image = plot->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRectF area = plot->plotArea();
    const QVector<double> &frequencies = plot->frequencies();
    const QVector<ResponsePlot::Line> &lines = plot->lines();
    QVERIFY(lines.size() >= 4);

    const auto near = [](QColor a, QColor b) {
        return qAbs(a.red() - b.red()) <= 8 && qAbs(a.green() - b.green()) <= 8
               && qAbs(a.blue() - b.blue()) <= 8;
    };
    int stretchesChecked = 0;
    for (qsizetype c = 0; c < lines.size(); ++c) {
        const ResponsePlot::Line &line = lines[c];
        // Columns where this curve lies within half a pixel of another.
        QVector<int> columns;
        for (qsizetype i = 0; i < frequencies.size(); ++i) {
            const double y = plot->yOf(line.values[i]);
            if (!std::isfinite(line.values[i]) || y < area.top() + 3 || y > area.bottom() - 3)
                continue;
            for (qsizetype o = 0; o < lines.size(); ++o) {
                if (o != c && std::isfinite(lines[o].values[i])
                    && qAbs(plot->yOf(lines[o].values[i]) - y) < 0.5) {
                    const int x = qRound(plot->xOf(frequencies[i]));
                    if (columns.isEmpty() || columns.last() != x)
                        columns.append(x);
                    break;
                }
            }
        }
        // Every 48 pixels of a stretch together show the curve's colour at
        // the curve's own height somewhere.
        qsizetype start = 0;
        for (qsizetype i = 1; i <= columns.size(); ++i) {
            if (i < columns.size() && columns[i] - columns[i - 1] <= 2)
                continue;
            const int first = columns.isEmpty() ? 0 : columns[start];
            const int last = columns.isEmpty() ? 0 : columns[i - 1];
            start = i;
            for (int from = first; from + 48 <= last; from += 48) {
                const int to = from + 48;
                ++stretchesChecked;
                bool shown = false;
                for (int x = from; x <= to && !shown; ++x) {
                    const double hertz = plot->frequencyAt(x);
                    qsizetype k = 0;
                    while (k + 1 < frequencies.size() && frequencies[k + 1] < hertz)
                        ++k;
                    const int y = qRound(plot->yOf(line.values[k]));
                    for (int dy = -2; dy <= 2 && !shown; ++dy)
                        shown = near(image.pixelColor(x, y + dy), line.colour);
                }
                QVERIFY2(shown, qPrintable(QStringLiteral("%1 hidden from %2 to %3 Hz")
                                               .arg(line.name)
                                               .arg(qRound(plot->frequencyAt(from)))
                                               .arg(qRound(plot->frequencyAt(to)))));
            }
        }
    }
    QVERIFY(stretchesChecked >= 4);
}

// One page of lines and texts: the charts' captions, axis labels, legend
// and -3 dB lines are text on the page, not a picture of the window.
void TestVaste::printsOneVectorPage()
{
    WindowSet windows;
    Kovra2Window *main = windows.start();
    VasteWindow *vaste = windows.showVaste();
    computeWithDriver(main);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("vaste.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    QVERIFY(WindowPrint::printTo(vaste->client(), printer));
    QFile pdf(path);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    const PdfFacts facts = PdfFacts::read(bytes);
    QCOMPARE(facts.pages, 1);
    QVERIFY(facts.images.isEmpty());
    QVERIFY(bytes.size() < 200 * 1024);

    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    QProcess process;
    process.start(pdftotext, {path, QStringLiteral("-")});
    QVERIFY(process.waitForFinished(30000));
    const QString page = QString::fromUtf8(process.readAllStandardOutput());
    for (const QString &expected :
         {QStringLiteral("Taajuusvaste"), QStringLiteral("Impedanssi"), QStringLiteral("3000 Hz"),
          QStringLiteral("Alipäästö, kaiutin korjattuna"),
          QStringLiteral("Kaiutin ja molemmat piirit"), QStringLiteral("10k"),
          FormTest::text(vaste, QStringLiteral("rajat")).split(QLatin1Char('\n')).first()})
        QVERIFY2(page.contains(expected), qPrintable(expected));
}

void TestVaste::standardValuesCoilResistanceAndBand()
{
    WindowSet windows;
    Kovra2Window *main = windows.start();
    VasteWindow *vaste = windows.showVaste();
    computeExample(main); // Butterworth 12 dB low-pass, 3000 Hz, 8 ohm
    const auto section = [vaste] {
        for (const Response::Curve &c : vaste->curves().level)
            if (c.role == Response::CurveRole::Section)
                return c.values;
        return QVector<double>();
    };
    const QVector<double> asComputed = section();
    QCOMPARE(child<QCheckBox>(vaste, QStringLiteral("vakioarvot"))->text(),
             QStringLiteral("Vakioarvoilla"));

    // A coil of 1 ohm in the parts list. At 20 Hz the E12 parts (0.56 mH,
    // 0.070 ohm; 4.7 uF, 1693 ohm) leave 8 ohm || 1693 ohm = 7.962 ohm after
    // the coil's 1 ohm: 20 log(7.962 / 8.962) = -1.027 dB.
    OsaluetteloWindow *list = windows.showOsaluettelo();
    list->setCoilResistanceTexts({{QStringLiteral("ali/L1"), QStringLiteral("1")}});
    QCOMPARE(section(), asComputed); // drawn as computed until asked
    child<QCheckBox>(vaste, QStringLiteral("vakioarvot"))->click();
    const QVector<double> standard = section();
    const double shunt = 1.0 / (2 * M_PI * 20.0 * 4.7e-6);
    const double load = 8.0 * shunt / (8.0 + shunt);
    QVERIFY2(std::abs(standard.first() - 20.0 * std::log10(load / (load + 1.0))) < 0.01,
             qPrintable(QString::number(standard.first())));
    QVERIFY(std::abs(asComputed.first()) < 0.01);

    // ±10 %: a band round the section's curve.
    FormTest::setText(vaste, QStringLiteral("toleranssi"), QStringLiteral("10"));
    QCOMPARE(vaste->curves().bands.size(), 1);
    const Response::Band &band = vaste->curves().bands.first();
    for (qsizetype i = 0; i < standard.size(); ++i)
        QVERIFY(band.low[i] - 1e-9 <= standard[i] && standard[i] <= band.high[i] + 1e-9);
    auto *plot = vaste->findChild<ResponsePlot *>(QStringLiteral("vastekuva"));
    QCOMPARE(plot->bands().size(), 1);
    QCOMPARE(plot->bands().first().upper, band.high);
    FormTest::setText(vaste, QStringLiteral("toleranssi"), QStringLiteral("0"));
    QVERIFY(vaste->curves().bands.isEmpty());
    QVERIFY(plot->bands().isEmpty());
}

QTEST_MAIN(TestVaste)
#include "test_vaste.moc"
