// SPDX-License-Identifier: GPL-3.0-or-later
// Renders every window of the program into PNG files, for looking at the
// layout without a screen, and prints each printable window into a PDF file
// the way the print command does: kovra_screenshots <folder>. Then it renders
// the windows once more with a calculation refused ("-refusal.png"): the
// result labels and the box dimensions window's message. The response window
// is shown twice: with the example's passive crossover into the driver and
// its compensation, and last with an active Linkwitz-Riley crossover. The
// system response window is shown with the example's driver models, with a
// measured-looking file pair ("jarjestelma_mitattu.png"), with a damaged
// woofer file and its message ("jarjestelma_rikki.png") and, last, with the
// bass way taken from the box simulator's vented box, the measured sum kept
// grey beside it ("jarjestelma_kotelo.png"). The box simulator is shown with
// a vented box behind a subsonic filter, driven past Pe
// ("simulointi-ylipaasto.png"). Under the offscreen platform
// the windows are drawn on a screen of 1920 x 1080 logical pixels, at the
// scale QT_SCALE_FACTOR asks for (2 for 200 %).
#include "app/kovratieto.h"
#include "app/windowset.h"
#include "boxsize/laatikkowindow.h"
#include "crossover/kovra2window.h"
#include "design/designmodel.h"
#include "driver/parametritwindow.h"
#include "enclosure/kaiutinboxwindow.h"
#include "response/vastewindow.h"
#include "simulation/simulointiwindow.h"
#include "support/examplewindows.h"
#include "support/formtest.h"
#include "system/jarjestelmawindow.h"
#include "ui/appearance.h"
#include "ui/windowprint.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryDir>

#include <cmath>
#include <optional>

namespace {

// The screen the windows are drawn on, in logical pixels.
constexpr int screenWidth = 1920;
constexpr int screenHeight = 1080;

// The offscreen platform's own screen is 800 x 600 pixels, where every
// window wider or taller than that is fitted to it and scrolls, its right
// edge cut off in the picture. Told to use the offscreen platform, the tool
// gives it a screen of screenWidth x screenHeight logical pixels at the
// scale asked for (QT_SCALE_FACTOR), described in a file in `folder`, so
// that each window is drawn at its designed size.
void useLargeScreen(const QTemporaryDir &folder)
{
    if (qEnvironmentVariable("QT_QPA_PLATFORM") != QLatin1String("offscreen") || !folder.isValid())
        return;
    bool scaled = false;
    double scale = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&scaled);
    if (!scaled || !(scale > 0.0))
        scale = 1.0;
    QFile config(folder.filePath(QStringLiteral("screen.json")));
    if (!config.open(QIODevice::WriteOnly))
        return;
    config.write(QStringLiteral("{\"screens\": [{\"name\": \"kovra\", \"x\": 0, \"y\": 0, "
                                "\"width\": %1, \"height\": %2, \"logicalDpi\": 96, "
                                "\"logicalBaseDpi\": 96}]}\n")
                     .arg(std::lround(screenWidth * scale))
                     .arg(std::lround(screenHeight * scale))
                     .toUtf8());
    config.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config.fileName()));
}

} // namespace

int main(int argc, char *argv[])
{
    const QTemporaryDir screen;
    useLargeScreen(screen);
    QApplication app(argc, argv);
    applyAppearance(app);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());
    WindowSet windows;
    ExampleWindows::openAndFill(windows);
    FormTest::trigger(windows.kovra2(), QStringLiteral("suodinvaste"));
    FormTest::trigger(windows.kovra2(), QStringLiteral("osaluettelo"));
    if (QLocale().decimalPoint() == QLatin1String(".")) {
        // Both compensation networks, then the crossover again, whose result
        // the main window then shows.
        FormTest::press(windows.kovra2(), QStringLiteral("laskesarja"));
        FormTest::press(windows.kovra2(), QStringLiteral("lasketasaus"));
        FormTest::press(windows.kovra2(), QStringLiteral("laske"));
    }
    // The box simulator with the example driver's Sd, Xmax and Pe, opened on
    // the enclosure designer's last box (the bandpass), then shown with the
    // closed and the vented box too.
    if (QLocale().decimalPoint() == QLatin1String(".")) {
        FormTest::setText(windows.parametrit(), QStringLiteral("sd"), QStringLiteral("220"));
        FormTest::setText(windows.parametrit(), QStringLiteral("xmax"), QStringLiteral("5"));
        FormTest::setText(windows.parametrit(), QStringLiteral("pe"), QStringLiteral("100"));
    }
    SimulointiWindow *simulointi = windows.showSimulointi();
    if (QLocale().decimalPoint() == QLatin1String(".")) {
        // Opened with the example, it starts again from the driver as now
        // typed.
        const Design::Speaker &speaker = windows.design().speaker();
        const Simulation::DriverTexts driver = speaker.bassDriver.values;
        const std::optional<Simulation::DesignedBox> box = speaker.enclosure.designed;
        simulointi->fill(Simulation::startTexts(&driver, box ? &*box : nullptr, QLocale()));
        const struct {
            const char *file;
            int type;
            const char *vb, *fb;
        } boxes[] = {{"simulointi-suljettu", 0, "19.48", ""},
                     {"simulointi-refleksi", 1, "37.55", "34.69"}};
        const Simulation::Texts bandpass = simulointi->texts();
        for (const auto &box : boxes) {
            Simulation::Texts t = bandpass;
            t.type = BoxModel::BoxType(box.type);
            t.vb = QLatin1String(box.vb);
            t.fb = QLatin1String(box.fb);
            t.teho = QStringLiteral("50");
            simulointi->fill(t);
            FormTest::press(simulointi, QStringLiteral("vertaa"));
            QApplication::processEvents();
            FormTest::grab(simulointi)
                .save(out.filePath(QLatin1String(box.file) + QStringLiteral(".png")));
        }
        // The vented box behind a 24 dB subsonic filter at 25 Hz, driven past
        // the driver's Pe.
        Simulation::Texts filtered = bandpass;
        filtered.type = BoxModel::BoxType::Vented;
        filtered.vb = QStringLiteral("37.55");
        filtered.fb = QStringLiteral("34.69");
        filtered.teho = QStringLiteral("150");
        filtered.ylipaasto = QStringLiteral("25");
        filtered.highPassOrder = 4;
        simulointi->fill(filtered);
        QApplication::processEvents();
        FormTest::grab(simulointi).save(out.filePath(QStringLiteral("simulointi-ylipaasto.png")));
        FormTest::press(simulointi, QStringLiteral("tyhjenna"));
        simulointi->fill(bandpass);
    }
    QApplication::processEvents();
    for (const QString &name : WindowSet::formNames()) {
        QWidget *w = windows.window(name);
        FormTest::grab(w).save(out.filePath(name + QStringLiteral(".png")));
        // A window with a print command is printed as that command prints.
        auto *form = qobject_cast<FormWindow *>(w);
        if (!form || !form->findChild<QAction *>(QStringLiteral("print")))
            continue;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(out.filePath(name + QStringLiteral(".pdf")));
        WindowPrint::printTo(form->client(), printer);
    }

    // The response with standard values, coil resistance and a ±10 % band.
    if (QLocale().decimalPoint() == QLatin1String(".")) {
        windows.osaluettelo()->setCoilResistanceTexts({{QStringLiteral("ali/L1"), "0.35"}});
        FormTest::click(windows.vaste(), QStringLiteral("vakioarvot"));
        FormTest::setText(windows.vaste(), QStringLiteral("toleranssi"), QStringLiteral("10"));
        QApplication::processEvents();
        FormTest::grab(windows.vaste()).save(out.filePath(QStringLiteral("vaste_vakioarvot.png")));
    }

    // The build sheet of the example design, with the parts list open.
    {
        QPdfWriter sheet(out.filePath(QStringLiteral("rakennusohje.pdf")));
        BuildSheet::print(windows.buildSheetContent(), sheet);
    }

    // Impossible values: an impedance below zero, a port too narrow, and two
    // box dimensions left empty.
    FormTest::setText(windows.kovra2(), QStringLiteral("kond"), QStringLiteral("-8"));
    FormTest::press(windows.kovra2(), QStringLiteral("laske"));
    FormTest::setText(windows.kaiutinbox(), QStringLiteral("Rdvarvo"), QStringLiteral("1"));
    FormTest::press(windows.kaiutinbox(), QStringLiteral("Refleksi"));
    for (QWidget *w :
         {static_cast<QWidget *>(windows.kovra2()), static_cast<QWidget *>(windows.kaiutinbox())})
        FormTest::grab(w).save(out.filePath(w->objectName() + QStringLiteral("-refusal.png")));
    FormTest::setText(windows.laatikko(), QStringLiteral("Tilavuus"), QString());
    FormTest::setText(windows.laatikko(), QStringLiteral("Pituus"), QString());
    FormTest::answerModal(
        [&windows] { FormTest::press(windows.laatikko(), QStringLiteral("laske")); },
        [&out](QWidget *message) {
            QApplication::processEvents();
            FormTest::grab(message).save(out.filePath(QStringLiteral("laatikko-refusal.png")));
            message->close();
        });

    if (QLocale().decimalPoint() == QLatin1String(".")) {
        QWidget *main = windows.kovra2();
        for (const char *option : {"akt", "Option3"})
            FormTest::press(main, QLatin1String(option));
        FormTest::setText(main, QStringLiteral("jakotaajuus"), QStringLiteral("2000"));
        FormTest::setText(main, QStringLiteral("kond"), QStringLiteral("10"));
        FormTest::press(main, QStringLiteral("laske"));
        QApplication::processEvents();
        FormTest::grab(windows.vaste()).save(out.filePath(QStringLiteral("vaste_aktiivinen.png")));

        QTemporaryDir files;
        const QStringList paths = ExampleWindows::writeMeasuredPair(files.path());
        JarjestelmaWindow *system = windows.jarjestelma();
        const char *boxes[] = {"bassofrd", "bassozma", "diskanttifrd", "diskanttizma"};
        for (int i = 0; i < 4; ++i)
            FormTest::setText(system, QLatin1String(boxes[i]), paths.value(i));
        FormTest::setText(system, QStringLiteral("diskanttitaso"), QStringLiteral("2"));
        FormTest::press(system, QStringLiteral("jatka"));
        FormTest::press(system, QStringLiteral("laske"));
        QApplication::processEvents();
        FormTest::grab(system).save(out.filePath(QStringLiteral("jarjestelma_mitattu.png")));

        // A damaged response file in place of the woofer's: its message in
        // the bass column's status, whole.
        QFile damaged(files.filePath(QStringLiteral("rikki_basso.frd")));
        if (damaged.open(QIODevice::WriteOnly)) {
            damaged.write("* kolme riviä\n100 90 0\n200 nan 0\n300 90 0\n");
            damaged.close();
        }
        FormTest::setText(system, QStringLiteral("bassofrd"), damaged.fileName());
        FormTest::press(system, QStringLiteral("laske"));
        QApplication::processEvents();
        FormTest::grab(system).save(out.filePath(QStringLiteral("jarjestelma_rikki.png")));
        FormTest::setText(system, QStringLiteral("bassofrd"), paths.value(0));
        FormTest::press(system, QStringLiteral("laske"));

        Simulation::Texts vented = simulointi->texts();
        vented.type = BoxModel::BoxType::Vented;
        vented.vb = QStringLiteral("37.55");
        vented.fb = QStringLiteral("34.69");
        simulointi->fill(vented);
        FormTest::press(system, QStringLiteral("vertaa"));
        for (const char *box : {"bassofrd", "bassozma"})
            FormTest::setText(system, QLatin1String(box), QString());
        FormTest::press(system, QStringLiteral("bassokotelo"));
        QApplication::processEvents();
        FormTest::grab(system).save(out.filePath(QStringLiteral("jarjestelma_kotelo.png")));
    }

    // Results with their warnings: an active filter of 159 ohms, and a port
    // too long and too large for its box.
    {
        QWidget *main = windows.kovra2();
        for (const char *option : {"akt", "Option1", "Option4", "ali"})
            FormTest::press(main, QLatin1String(option));
        FormTest::setText(main, QStringLiteral("jakotaajuus"), QStringLiteral("1000"));
        FormTest::setText(main, QStringLiteral("kond"), QStringLiteral("1000"));
        FormTest::press(main, QStringLiteral("laske"));
        FormTest::setText(windows.kaiutinbox(), QStringLiteral("Rdvarvo"), QStringLiteral("11"));
        FormTest::press(windows.kaiutinbox(), QStringLiteral("Refleksi"));
        QApplication::processEvents();
        for (QWidget *w : {main, static_cast<QWidget *>(windows.kaiutinbox())})
            FormTest::grab(w).save(out.filePath(w->objectName() + QStringLiteral("-huom.png")));

        // A passive Bessel pair, whose legend says where each half is down
        // 3 dB.
        for (const char *option : {"pas", "Option2", "Option5", "ali"})
            FormTest::press(main, QLatin1String(option));
        FormTest::setText(main, QStringLiteral("jakotaajuus"), QStringLiteral("3000"));
        FormTest::setText(main, QStringLiteral("kond"), QStringLiteral("8"));
        FormTest::press(main, QStringLiteral("laske"));
        FormTest::press(main, QStringLiteral("yli"));
        FormTest::setText(main, QStringLiteral("jakotaajuus"), QStringLiteral("3000"));
        FormTest::setText(main, QStringLiteral("kond"), QStringLiteral("8"));
        FormTest::press(main, QStringLiteral("laske"));
        QApplication::processEvents();
        FormTest::grab(windows.vaste()).save(out.filePath(QStringLiteral("vaste_bessel.png")));
    }
    return 0;
}
