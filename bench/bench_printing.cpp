// SPDX-License-Identifier: GPL-3.0-or-later
// Printing benchmark: every printable window, showing example results and
// three curves (the response window nine, with both compensation networks),
// printed to a PDF file the way the print command does. For
// each window: the first print of the run, the median of the next ones, the
// size of the page and the largest image on it, against the targets.
#include "app/windowset.h"
#include "boxsize/laatikkowindow.h"
#include "crossover/kovra2window.h"
#include "driver/parametritwindow.h"
#include "enclosure/kaiutinboxwindow.h"
#include "response/vastewindow.h"
#include "support/examplewindows.h"
#include "support/formtest.h"
#include "support/pdffacts.h"
#include "ui/appearance.h"
#include "ui/windowprint.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

namespace {

// Fifteen timed prints after the first; sorted, their median is times.at(7), the middle one.
constexpr int runs = 15;
constexpr double targetMs = 100.0;
// Compared with the size of the PDF from the window's last print.
constexpr qint64 targetBytes = 200 * 1024;
// The largest image is judged by its pixel area, so 40,000 pixels at most: a 400 x 100 image
// passes too.
constexpr int targetImageSide = 200;

// Times everything a print command would do, printer setup included, and returns milliseconds;
// every call writes the same path, so the file checked afterwards comes from the last run.
double printOnce(FormWindow *window, const QString &path)
{
    QElapsedTimer timer;
    timer.start();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    WindowPrint::printTo(window->client(), printer);
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    applyAppearance(app);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    WindowSet windows;
    ExampleWindows::openAndFill(windows);
    // Pressed before the response window is shown, so that its curves come from computed results
    // with both compensation networks.
    for (const char *button : {"laskesarja", "lasketasaus", "laske"})
        FormTest::press(windows.kovra2(), QLatin1String(button));
    windows.showVaste();
    QTemporaryDir dir;
    QTextStream out(stdout);
    out << "printing to PDF, first print and median of " << runs << " more:\n";
    bool met = true;
    const QList<FormWindow *> printable = {windows.kovra2(), windows.kaiutinbox(),
                                           windows.parametrit(), windows.laatikko(),
                                           windows.vaste()};
    for (FormWindow *window : printable) {
        const QString path = dir.filePath(window->objectName() + QStringLiteral(".pdf"));
        // The first print is kept out of the median but is still held to the time target below.
        const double first = printOnce(window, path);
        QList<double> times;
        for (int i = 0; i < runs; ++i)
            times.append(printOnce(window, path));
        std::sort(times.begin(), times.end());
        const double median = times.at(runs / 2);
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        const PdfFacts facts = PdfFacts::read(file.readAll());
        const QSize largest = facts.largestImage();
        // A window passes only if the slower of its first and median print is within 100 ms, the
        // PDF is within 200 KB, it has exactly one page and no image is over the pixel area.
        const bool ok = std::max(first, median) <= targetMs && file.size() <= targetBytes
                        && facts.pages == 1
                        && largest.width() * largest.height() <= targetImageSide * targetImageSide;
        met = met && ok;
        out << QStringLiteral("  %1 first %2 ms, median %3 ms, %4 page, %5 KB, %6 images, "
                              "largest %7 x %8 px  %9\n")
                   .arg(window->objectName(), -10)
                   .arg(first, 6, 'f', 1)
                   .arg(median, 6, 'f', 1)
                   .arg(facts.pages)
                   .arg(file.size() / 1024.0, 0, 'f', 1)
                   .arg(facts.images.size())
                   .arg(largest.width())
                   .arg(largest.height())
                   .arg(ok ? QStringLiteral("ok") : QStringLiteral("OVER TARGET"));
    }
    out << "  targets: <= " << targetMs << " ms, one page of <= " << targetBytes / 1024
        << " KB, no image of more pixels than " << targetImageSide << " x " << targetImageSide
        << "\n";
    // Exits with 1 when any window missed a target, so that a script running the benchmark can
    // fail on it.
    return met ? 0 : 1;
}
