// SPDX-License-Identifier: GPL-3.0-or-later
// The box simulator's window: opened from the enclosure designer and the
// main window, filled from the parameters window and the designer's last
// box, its charts, values, verdict, refusals and reference curves.
#include "app/windowset.h"
#include "crossover/kovra2window.h"
#include "enclosure/kaiutinboxwindow.h"
#include "simulation/simulointiwindow.h"
#include "support/examplewindows.h"
#include "support/formtest.h"
#include "ui/responseplot.h"

#include <QApplication>
#include <QComboBox>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

#include <cmath>

using FormTest::child;

namespace {

ResponsePlot *plot(QWidget *window, const char *name)
{
    return child<ResponsePlot>(window, QLatin1String(name));
}

void fill(QWidget *window, const QList<QPair<const char *, const char *>> &texts)
{
    for (const auto &[name, text] : texts)
        QVERIFY2(FormTest::setText(window, QLatin1String(name), QString::fromUtf8(text)), name);
}

// The example driver and a closed box of 20 litres, without Le.
void fillClosed(QWidget *window)
{
    fill(window, {{"vas", "60"},
                  {"fs", "30"},
                  {"qes", "0.4"},
                  {"qms", "4"},
                  {"re", "6"},
                  {"le", ""},
                  {"sd", "220"},
                  {"xmax", "5"},
                  {"pe", "100"},
                  {"vb", "20"},
                  {"kpl", "1"},
                  {"teho", "1"},
                  {"taajuus", "60"}});
    child<QComboBox>(window, "tyyppi")->setCurrentIndex(0);
}

} // namespace

class TestSimulointi : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void opensFromBothMenus();
    void filledFromOtherWindows();
    void closedBox();
    void ventedBox();
    void refusal();
    void references();
    void typeGreysUnusedBoxes();
    void subsonicFilterAndPeKeptInTheProject();
    void readingsOfAThousandDrivers();
};

void TestSimulointi::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestSimulointi::opensFromBothMenus()
{
    WindowSet windows;
    windows.start();
    QVERIFY(FormTest::trigger(windows.kovra2(), "kotelosimulointi"));
    SimulointiWindow *window = windows.simulointi();
    QVERIFY(window);
    QCOMPARE(window->objectName(), "simulointi");
    QCOMPARE(window->windowTitle(), "Kovra 2.0 - Kotelon simulointi");
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    windows.showKaiutinbox();
    QVERIFY(FormTest::trigger(windows.kaiutinbox(), "simuloi"));
    QVERIFY(windows.simulointi());
    QVERIFY(windows.simulointi()->isVisible());
}

// The parameters window gives the driver, the enclosure designer its last
// box: the example's bandpass (Vr 17.03 l closed, Vf 14.41 l vented, Fb
// 63.8 Hz, Dv 5 cm).
void TestSimulointi::filledFromOtherWindows()
{
    WindowSet windows;
    ExampleWindows::openAndFill(windows);
    SimulointiWindow *window = windows.showSimulointi();
    const Simulation::Texts t = window->texts();
    QCOMPARE(QStringList({t.vas, t.fs, t.qes, t.qms, t.re, t.le}),
             QStringList({"60", "30", "0.4", "4", "6", "0.5"}));
    QCOMPARE(t.type, BoxModel::BoxType::Bandpass);
    QCOMPARE(QStringList({t.vb, t.vf, t.fb, t.dv}), QStringList({"17.03", "14.41", "63.8", "5"}));
    QCOMPARE(child<QComboBox>(window, "tyyppi")->currentText(), "Kaistanpäästö");
    // Computed at once: five lines of values, the charts drawn.
    QVERIFY2(FormTest::text(window, "arvot").startsWith("SPL: "),
             qPrintable(FormTest::text(window, "arvot")));
    QCOMPARE(plot(window, "splkuva")->lines().size(), 1);
}

// fc 60 Hz, Qtc 0.727: the values at fc and the verdict; every chart spans
// 10 Hz to 1 kHz with 400 points; Xmax as a line; no port in a closed box.
void TestSimulointi::closedBox()
{
    WindowSet windows;
    windows.start();
    SimulointiWindow *window = windows.showSimulointi();
    fillClosed(window);
    QVERIFY(FormTest::press(window, "laske"));
    const QStringList values = FormTest::text(window, "arvot").split('\n');
    QCOMPARE(values.size(), 4);
    QVERIFY(values[0].startsWith("SPL: ") && values[0].endsWith(" dB"));
    QVERIFY(values[1].startsWith("Kartion liike: ") && values[1].endsWith(" mm"));
    // At fc the impedance is Re(1 + Qms/Qes) = 66 ohms.
    QCOMPARE(values[2], "Impedanssi: 66.0 ohm");
    // The group delay of the second-order high-pass at fc: 2Qtc/ωc.
    QCOMPARE(values[3], "Ryhmäviive: 3.86 ms");
    const QStringList verdict = FormTest::text(window, "rajat").split('\n');
    QCOMPARE(verdict.size(), 3);
    QCOMPARE(verdict[0], "-3 dB: 58.4 Hz");
    QCOMPARE(verdict[1], "Xmax ei ylity");
    QVERIFY(verdict[2].startsWith("Suurin teho Xmax-rajalla: 17."));

    for (const char *name : {"splkuva", "liikekuva", "impedanssikuva", "viivekuva"}) {
        const ResponsePlot *p = plot(window, name);
        QCOMPARE(p->lines().size(), 1);
        QCOMPARE(p->lines().first().values.size(), 400);
        QCOMPARE(p->frequencies().first(), 10.0);
        QCOMPARE(p->frequencies().last(), 1000.0);
        QCOMPARE(p->lowestFrequency(), 10.0);
        QCOMPARE(p->highestFrequency(), 1000.0);
    }
    QVERIFY(plot(window, "nopeuskuva")->lines().isEmpty());
    QCOMPARE(plot(window, "liikekuva")->limits().size(), 1);
    QCOMPARE(plot(window, "liikekuva")->limits().first().value, 5.0);
}

// A vented box: the port speed chart with its line at 17 m/s, and a verdict
// of four lines.
void TestSimulointi::ventedBox()
{
    WindowSet windows;
    windows.start();
    SimulointiWindow *window = windows.showSimulointi();
    fillClosed(window);
    child<QComboBox>(window, "tyyppi")->setCurrentIndex(1);
    fill(window, {{"vb", "40"}, {"fb", "30"}, {"ql", "7"}, {"dv", "5"}, {"putket", "1"}});
    QVERIFY(FormTest::press(window, "laske"));
    QCOMPARE(FormTest::text(window, "arvot").split('\n').size(), 5);
    QVERIFY(FormTest::text(window, "arvot").contains("\nPutken ilmannopeus: "));
    QCOMPARE(FormTest::text(window, "rajat").split('\n').size(), 4);
    const ResponsePlot *speed = plot(window, "nopeuskuva");
    QCOMPARE(speed->lines().size(), 1);
    QCOMPARE(speed->limits().size(), 1);
    QVERIFY(std::abs(speed->limits().first().value - 17.16) < 1e-9);
}

// A refused input says why, and no curve is drawn.
void TestSimulointi::refusal()
{
    WindowSet windows;
    windows.start();
    SimulointiWindow *window = windows.showSimulointi();
    fillClosed(window);
    QVERIFY(FormTest::press(window, "laske"));
    fill(window, {{"qes", "0"}});
    QVERIFY(FormTest::press(window, "laske"));
    QCOMPARE(FormTest::text(window, "arvot"),
             "Laskenta ei onnistu näillä arvoilla.\nAnna kenttään Qes luku, joka on yli 0.");
    QCOMPARE(FormTest::text(window, "rajat"), "");
    for (ResponsePlot *p : window->findChildren<ResponsePlot *>())
        QVERIFY(p->lines().isEmpty());
}

// Up to five reference curves, the oldest dropped; cleared with one button.
void TestSimulointi::references()
{
    WindowSet windows;
    windows.start();
    SimulointiWindow *window = windows.showSimulointi();
    fillClosed(window);
    QVERIFY(FormTest::press(window, "laske"));
    for (int i = 0; i < 6; ++i) {
        fill(window, {{"vb", QByteArray::number(10 + 5 * i).constData()}});
        QVERIFY(FormTest::press(window, "laske"));
        QVERIFY(FormTest::press(window, "vertaa"));
    }
    QCOMPARE(window->references().size(), 5);
    QCOMPARE(plot(window, "splkuva")->references().size(), 5);
    // The closed box has no port speed to compare.
    QCOMPARE(plot(window, "nopeuskuva")->references().size(), 0);
    QVERIFY(FormTest::press(window, "tyhjenna"));
    QCOMPARE(plot(window, "splkuva")->references().size(), 0);
    QCOMPARE(plot(window, "splkuva")->lines().size(), 1);
}

void TestSimulointi::typeGreysUnusedBoxes()
{
    WindowSet windows;
    windows.start();
    SimulointiWindow *window = windows.showSimulointi();
    auto *type = child<QComboBox>(window, "tyyppi");
    QCOMPARE(type->count(), 3);
    const auto enabled = [window](const char *name) {
        return child<QLineEdit>(window, QLatin1String(name))->isEnabled();
    };
    type->setCurrentIndex(0);
    QVERIFY(!enabled("vf") && !enabled("fb") && !enabled("dv") && enabled("vb"));
    type->setCurrentIndex(1);
    QVERIFY(!enabled("vf") && enabled("fb") && enabled("dv") && enabled("putket"));
    type->setCurrentIndex(2);
    QVERIFY(enabled("vf") && enabled("fb") && enabled("ql"));
}

// The subsonic filter's boxes, the Pe line and the SPL curve's name, and
// the filter kept in the project.
void TestSimulointi::subsonicFilterAndPeKeptInTheProject()
{
    QJsonObject data;
    {
        WindowSet windows;
        windows.start();
        SimulointiWindow *window = windows.showSimulointi();
        auto *slope = child<QComboBox>(window, "ylipaastokertaluku");
        QCOMPARE(slope->count(), 2);
        QCOMPARE(slope->itemText(0), "12 dB/okt");
        QCOMPARE(slope->itemText(1), "24 dB/okt");
        QCOMPARE(child<QLineEdit>(window, "ylipaasto")->text(), "");
        fillClosed(window);
        child<QComboBox>(window, "tyyppi")->setCurrentIndex(1);
        fill(window, {{"vb", "40"},
                      {"fb", "30"},
                      {"ql", "7"},
                      {"dv", "5"},
                      {"teho", "150"},
                      {"ylipaasto", "25"}});
        slope->setCurrentIndex(1);
        QVERIFY(FormTest::press(window, "laske"));
        const QStringList verdict = FormTest::text(window, "rajat").split('\n');
        QCOMPARE(verdict.first(), "Teho ylittää kaiuttimen kestotehon (Pe 100 W)");
        QVERIFY2(verdict.last().startsWith("Suurin teho Xmax-rajalla (ylipäästö 25 Hz): "),
                 qPrintable(verdict.last()));
        QCOMPARE(plot(window, "splkuva")->lines().first().name, "Refleksi (teho yli Pe)");
        QCOMPARE(plot(window, "liikekuva")->lines().first().name, "Refleksi");
        QCOMPARE(window->box()->highPass.frequency, 25.0);
        QCOMPARE(window->box()->highPass.order, 4);
        data = window->projectData();
        const QJsonObject controls = data.value("controls").toObject();
        QCOMPARE(controls.value("ylipaasto").toString(), "25");
        QCOMPARE(controls.value("ylipaastokertaluku").toString(), "24 dB/okt");

        // Within Pe the curve has its plain name again.
        fill(window, {{"teho", "50"}});
        QVERIFY(FormTest::press(window, "laske"));
        QCOMPARE(plot(window, "splkuva")->lines().first().name, "Refleksi");
        QVERIFY(!FormTest::text(window, "rajat").contains("kestotehon"));
    }
    WindowSet windows;
    windows.start();
    SimulointiWindow *window = windows.showSimulointi();
    window->restoreProjectData(data);
    QCOMPARE(child<QLineEdit>(window, "ylipaasto")->text(), "25");
    QCOMPARE(child<QComboBox>(window, "ylipaastokertaluku")->currentIndex(), 1);
    QVERIFY(FormTest::text(window, "rajat").contains("(ylipäästö 25 Hz)"));
    QCOMPARE(window->texts().highPassOrder, 4);
}

// A thousand drivers: the values, the verdict and each chart's readout keep
// three significant digits; the -3 dB line says it is the model's.
void TestSimulointi::readingsOfAThousandDrivers()
{
    WindowSet windows;
    windows.start();
    SimulointiWindow *window = windows.showSimulointi();
    fillClosed(window);
    fill(window, {{"kpl", "1000"}, {"vb", "20000"}, {"taajuus", "200"}});
    QVERIFY(FormTest::press(window, "laske"));
    const QStringList values = FormTest::text(window, "arvot").split('\n');
    QVERIFY2(values[2].startsWith("Impedanssi: 0.00"), qPrintable(values[2]));
    QVERIFY2(values[2].section(' ', 1, 1).remove('.').remove(QRegularExpression("^0+")).size() >= 3,
             qPrintable(values[2]));
    QVERIFY(child<QLabel>(window, "rajat")->toolTip().startsWith("-3 dB: mallin vasteesta"));
    // The impedance chart's readout at 1 kHz: about Re/1000, not "0.0 Ω".
    ResponsePlot *impedance = plot(window, "impedanssikuva");
    impedance->setReadoutSample(int(impedance->frequencies().size()) - 1);
    const QString spoken = child<QLabel>(window, "impedanssilukema")->accessibleDescription();
    const QRegularExpressionMatch ohms = QRegularExpression("Suljettu (0\\.0[0-9]+) Ω")
                                             .match(spoken);
    QVERIFY2(ohms.hasMatch(), qPrintable(spoken));
    QVERIFY2(ohms.captured(1).remove('.').remove(QRegularExpression("^0+")).size() >= 3,
             qPrintable(spoken));
}

QTEST_MAIN(TestSimulointi)
#include "test_simulointi.moc"
