// Renders every window of the program into PNG files, for looking at the
// layout without a screen, and prints each printable window into a PDF file
// the way the print command does: kovra_screenshots <folder>. Then it renders
// the windows once more with a calculation refused ("-refusal.png"): the
// result labels and the box dimensions window's message.
#include "app/kovratieto.h"
#include "app/windowset.h"
#include "boxsize/laatikkowindow.h"
#include "crossover/kovra2window.h"
#include "driver/parametritwindow.h"
#include "enclosure/kaiutinboxwindow.h"
#include "support/examplewindows.h"
#include "support/formtest.h"
#include "ui/appearance.h"
#include "ui/windowprint.h"

#include <QApplication>
#include <QDir>
#include <QPrinter>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    applyAppearance(app);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());
    WindowSet windows;
    ExampleWindows::openAndFill(windows);
    const QList<QWidget *> all = {windows.kovra2(), windows.kaiutinbox(), windows.parametrit(),
                                  windows.laatikko(), windows.kovratieto()};
    for (QWidget *w : all)
        FormTest::grab(w).save(out.filePath(w->objectName() + QStringLiteral(".png")));
    const QList<FormWindow *> printable = {windows.kovra2(), windows.kaiutinbox(),
                                           windows.parametrit(), windows.laatikko()};
    for (FormWindow *w : printable) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(out.filePath(w->objectName() + QStringLiteral(".pdf")));
        WindowPrint::printTo(w->client(), printer);
    }

    // Impossible values: an impedance below zero, a port too narrow, and two
    // box dimensions left empty.
    FormTest::setText(windows.kovra2(), QStringLiteral("kond"), QStringLiteral("-8"));
    FormTest::press(windows.kovra2(), QStringLiteral("laske"));
    FormTest::setText(windows.kaiutinbox(), QStringLiteral("Rdvarvo"), QStringLiteral("1"));
    FormTest::press(windows.kaiutinbox(), QStringLiteral("Refleksi"));
    for (QWidget *w : {static_cast<QWidget *>(windows.kovra2()), static_cast<QWidget *>(windows.kaiutinbox())})
        FormTest::grab(w).save(out.filePath(w->objectName() + QStringLiteral("-refusal.png")));
    FormTest::setText(windows.laatikko(), QStringLiteral("Tilavuus"), QString());
    FormTest::setText(windows.laatikko(), QStringLiteral("Pituus"), QString());
    FormTest::answerModal([&windows] { FormTest::press(windows.laatikko(), QStringLiteral("laske")); },
                          [&out](QWidget *message) {
                              QApplication::processEvents();
                              FormTest::grab(message).save(out.filePath(QStringLiteral("laatikko-refusal.png")));
                              message->close();
                          });
    return 0;
}
