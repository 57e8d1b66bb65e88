// Renders every window of the program into PNG files, for looking at the
// layout without a screen, and prints each printable window into a PDF file
// the way the print command does: kovra_screenshots <folder>
#include "app/kovratieto.h"
#include "app/windowset.h"
#include "boxsize/laatikkowindow.h"
#include "crossover/kovra2window.h"
#include "driver/parametritwindow.h"
#include "enclosure/kaiutinboxwindow.h"
#include "support/formtest.h"
#include "ui/appearance.h"
#include "ui/windowprint.h"

#include <QApplication>
#include <QDir>
#include <QPrinter>

namespace {

// Types the example values of each window and presses its buttons, so that
// the pictures show results, curves and a gauge reading.
void fill(QWidget *window, const QList<QPair<const char *, const char *>> &texts)
{
    for (const auto &[name, text] : texts)
        FormTest::setText(window, QLatin1String(name), QString::fromUtf8(text));
}

void press(QWidget *window, const char *name)
{
    FormTest::press(window, QLatin1String(name));
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    applyAppearance(app);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());
    WindowSet windows;
    windows.start();
    windows.showKaiutinbox();
    windows.showParametrit();
    windows.showLaatikko();
    windows.showKovratieto();
    QApplication::processEvents();

    if (QLocale().decimalPoint() == QLatin1String(".")) {
        fill(windows.kovra2(), {{"jakotaajuus", "3000"}, {"kond", "8"}});
        press(windows.kovra2(), "Option5");
        press(windows.kovra2(), "laske");
        fill(windows.parametrit(), {{"nimi", "Esimerkki.spf"}, {"vasarvo", "60"}, {"fsarvo", "30"},
                                    {"qtsarvo", "0.35"}, {"qesarvo", "0.4"}, {"qmsarvo", "4"},
                                    {"rearvo", "6"}, {"learvo", "0.5"}});
        press(windows.parametrit(), "Command1");
        press(windows.parametrit(), "Command2");
        fill(windows.kaiutinbox(), {{"Rdvarvo", "5"}, {"bdvarvo", "5"}, {"fl", "40"}});
        press(windows.kaiutinbox(), "Suljettu");
        press(windows.kaiutinbox(), "Refleksi");
        press(windows.kaiutinbox(), "bandpas");
        fill(windows.laatikko(), {{"Tilavuus", "50"}, {"Korkeus", "40"}, {"Leveys", "30"},
                                  {"Combo1", "18"}});
        press(windows.laatikko(), "laske");
        QApplication::processEvents();
    }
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
    return 0;
}
