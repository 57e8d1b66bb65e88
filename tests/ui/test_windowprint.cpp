// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/kovratieto.h"
#include "app/windowset.h"
#include "boxsize/laatikkowindow.h"
#include "crossover/kovra2window.h"
#include "driver/parametritwindow.h"
#include "enclosure/chartgeometry.h"
#include "enclosure/kaiutinboxwindow.h"
#include "enclosure/responsechart.h"
#include "response/vastewindow.h"
#include "support/examplewindows.h"
#include "support/formtest.h"
#include "support/pdffacts.h"
#include "ui/appearance.h"
#include "ui/responseplot.h"
#include "ui/windowprint.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

QByteArray printToFile(FormWindow *form, const QString &path)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    if (!WindowPrint::printTo(form->client(), printer))
        return QByteArray();
    QFile pdf(path);
    return pdf.open(QIODevice::ReadOnly) ? pdf.readAll() : QByteArray();
}

// Runs a poppler tool; false when it is not installed or fails.
bool poppler(const QString &tool, const QStringList &arguments, QByteArray *output = nullptr)
{
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty())
        return false;
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return false;
    if (output)
        *output = process.readAllStandardOutput();
    return true;
}

bool near(QRgb a, QRgb b, int tolerance)
{
    return qAbs(qRed(a) - qRed(b)) <= tolerance && qAbs(qGreen(a) - qGreen(b)) <= tolerance
           && qAbs(qBlue(a) - qBlue(b)) <= tolerance;
}

// The mean colour of a square of `side` pixels.
QRgb mean(const QImage &image, int left, int top, int side)
{
    int r = 0, g = 0, b = 0;
    for (int y = top; y < top + side; ++y) {
        for (int x = left; x < left + side; ++x) {
            const QRgb c = image.pixel(x, y);
            r += qRed(c);
            g += qGreen(c);
            b += qBlue(c);
        }
    }
    const int n = side * side;
    return qRgb(r / n, g / n, b / n);
}

// The window's client area printed into a PDF file in `dir` and rendered
// back to pixels at the scale of the screen; a null image when pdftoppm is
// missing.
QImage printedBack(QWidget *client, const QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("page.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    if (!WindowPrint::printTo(client, printer))
        return QImage();
    // The resolution at which one pixel of the window is one pixel of the page.
    const QRectF paint = printer.pageLayout().paintRectPoints();
    const double scale = qMin(paint.width() / client->width(), paint.height() / client->height());
    const double dpi = 72.0 / scale;
    if (!poppler(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QString::number(dpi, 'f', 4), QStringLiteral("-png"),
                  QStringLiteral("-singlefile"), path, dir.filePath(QStringLiteral("page"))}))
        return QImage();
    const QImage page = QImage(dir.filePath(QStringLiteral("page.png")))
                            .convertToFormat(QImage::Format_RGB32);
    const QPoint origin = (paint.topLeft() / scale).toPoint();
    return page.copy(QRect(origin, client->size()));
}

// Squares of 4 pixels that differ in colour between the two pictures, and
// all squares, within `area` (the whole pictures where it is empty).
QPair<int, int> differingSquares(const QImage &shown, const QImage &printed, QRect area = QRect())
{
    const int side = 4;
    int squares = 0;
    int differ = 0;
    if (area.isEmpty())
        area = shown.rect();
    for (int y = area.top(); y + side <= area.bottom() + 1; y += side) {
        for (int x = area.left(); x + side <= area.right() + 1; x += side) {
            ++squares;
            differ += !near(mean(shown, x, y, side), mean(printed, x, y, side), 40);
        }
    }
    return {differ, squares};
}

// The window's client area as shown and as printed and rendered back; the
// two agree, in squares of 4 pixels, nearly everywhere: text drawn by
// another rasteriser differs only at its edges. Skips the test where
// pdftoppm is missing.
void comparePage(QWidget *client, QImage *shown, QImage *printed)
{
    *shown = client->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QTemporaryDir dir;
    *printed = printedBack(client, dir);
    if (printed->isNull())
        QSKIP("pdftoppm (poppler-utils) is not installed");
    QCOMPARE(printed->size(), shown->size());
    const auto [differ, squares] = differingSquares(*shown, *printed);
    QVERIFY2(differ * 100 < squares * 3,
             qPrintable(QStringLiteral("%1 of %2 squares differ").arg(differ).arg(squares)));
}

} // namespace

class TestWindowPrint : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void eachWindowPrintsOnePage();
    void unusablePrinterDoesNothing();
    void printsWhatTheDialogSetUp();
    void fileName_data();
    void fileName();
    void dialogProposesFile();
    void dialogDecidesWhetherToPrint_data();
    void dialogDecidesWhetherToPrint();
    void mainWindowWithoutPrinterAsksWhereToPrint();
    void pageHoldsTextsAndLines();
    void pageShowsWhatTheWindowShows();
    void responsePageShowsWhatTheWindowShows();
};

void TestWindowPrint::initTestCase()
{
    applyAppearance(*qApp);
    QApplication::setQuitOnLastWindowClosed(false);
}

void TestWindowPrint::eachWindowPrintsOnePage()
{
    WindowSet windows;
    windows.start();
    windows.showKaiutinbox();
    windows.showParametrit();
    windows.showLaatikko();
    windows.showVaste();
    const QList<FormWindow *> forms = {windows.kovra2(), windows.kaiutinbox(), windows.parametrit(),
                                       windows.laatikko(), windows.vaste()};
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (FormWindow *form : forms) {
        const QByteArray bytes = printToFile(form, dir.filePath(form->objectName()
                                                                + QStringLiteral(".pdf")));
        QVERIFY2(bytes.startsWith("%PDF"), qPrintable(form->objectName()));
        QCOMPARE(PdfFacts::read(bytes).pages, 1);
    }
}

void TestWindowPrint::unusablePrinterDoesNothing()
{
    WindowSet windows;
    windows.start();
    QPrinter printer; // native format and no printer name: nothing to print on
    printer.setPrinterName(QString());
    if (printer.outputFormat() != QPrinter::NativeFormat)
        QSKIP("this Qt build has no native printing");
    QVERIFY(!WindowPrint::printTo(windows.kovra2()->client(), printer));
    // The dialog that comes where no printer is installed, left without a
    // usable printer: nothing is printed, nothing breaks.
    WindowPrint::setDialog([](QPrinter &p, QWidget *) {
        p.setPrinterName(QString());
        return true;
    });
    WindowPrint::printAtOnce(windows.kovra2(), windows.kovra2()->client());
    WindowPrint::setDialog({});
}

// Printing after the dialog goes where the dialog left the printer, over the
// window that asked; a dialog that chose no usable printer prints nothing.
void TestWindowPrint::printsWhatTheDialogSetUp()
{
    WindowSet windows;
    windows.start();
    FormWindow *form = windows.kovra2();
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("tuloste.pdf"));
    QList<QWidget *> over;
    WindowPrint::setDialog([&](QPrinter &printer, QWidget *window) {
        over << window;
        if (over.size() == 1) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(path);
        } else {
            printer.setOutputFormat(QPrinter::NativeFormat);
            printer.setPrinterName(QString());
        }
        return true;
    });
    WindowPrint::printAfterDialog(form, form->client());
    QFile pdf(path);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    QCOMPARE(PdfFacts::read(pdf.readAll()).pages, 1);
    pdf.close();
    QVERIFY(pdf.remove());
    WindowPrint::printAfterDialog(form, form->client());
    WindowPrint::setDialog({});
    QCOMPARE(over, (QList<QWidget *>{form, form}));
    QVERIFY(QDir(dir.path()).isEmpty());
}

void TestWindowPrint::fileName_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("name");

    QTest::newRow("main window") << "Kovra 2.0"
                                 << "Kovra"
                                 << "Kovra.pdf";
    QTest::newRow("enclosure designer") << "Kovra 2.0 - Laske kaiutinkotelo"
                                        << "Kovra"
                                        << "Kovra - Laske kaiutinkotelo.pdf";
    QTest::newRow("driver parameters") << "Kovra 2.0 - Parametrit"
                                       << "Kovra"
                                       << "Kovra - Parametrit.pdf";
    QTest::newRow("box dimensions") << "Kovra2 - Kotelo"
                                    << "Kovra"
                                    << "Kovra - Kotelo.pdf";
    QTest::newRow("project with unsaved changes") << "Kovra 2.0 - nimetön*"
                                                  << "Kovra"
                                                  << "Kovra - nimetön.pdf";
    QTest::newRow("later dashes kept") << "Kovra 2.0 - A - B"
                                       << "Kovra"
                                       << "Kovra - A - B.pdf";
    // What Windows takes in no file name.
    QTest::newRow("reserved characters") << "Kovra 2.0 - a<b>c:d\"e/f\\g|h?i*j"
                                         << "Kovra"
                                         << "Kovra - a_b_c_d_e_f_g_h_i_j.pdf";
    QTest::newRow("control characters") << "Kovra 2.0 - rivi\nrivi\tsarake"
                                        << "Kovra"
                                        << "Kovra - rivi_rivi_sarake.pdf";
    QTest::newRow("trailing dots and blanks") << "Kovra 2.0 - Loppu. . "
                                              << "Kovra"
                                              << "Kovra - Loppu.pdf";
    QTest::newRow("device name") << "Con"
                                 << "Con"
                                 << "_Con.pdf";
    QTest::newRow("device name with a dot") << "nul.x"
                                            << "nul.x"
                                            << "_nul.x.pdf";
    QTest::newRow("device name inside a longer word kept") << "CONSOLE"
                                                           << "CONSOLE"
                                                           << "CONSOLE.pdf";
    QTest::newRow("nothing to name it by") << ""
                                           << ""
                                           << "tuloste.pdf";
    QTest::newRow("no program name") << "Kovra 2.0 - Parametrit"
                                     << ""
                                     << "Parametrit.pdf";
}

void TestWindowPrint::fileName()
{
    QFETCH(QString, title);
    QFETCH(QString, program);
    QFETCH(QString, name);
    QCOMPARE(WindowPrint::fileName(title, program), name);
}

namespace {

// What Qt's printer dialog proposes for printing into a file, and a PDF
// file chosen there (empty: cancel).
QString answerPrintDialog(const std::function<void()> &command, const QString &printInto)
{
    QString proposed = QStringLiteral("<no printer dialog>");
    FormTest::answerModal(command, [&](QWidget *dialog) {
        auto *print = qobject_cast<QPrintDialog *>(dialog);
        auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("filename"));
        auto *printers = dialog->findChild<QComboBox *>(QStringLiteral("printers"));
        if (!print || !field || !printers) {
            dialog->close();
            return;
        }
        proposed = field->text();
        if (printInto.isEmpty()) {
            print->reject();
            return;
        }
        printers->setCurrentIndex(printers->count() - 1); // print into a PDF file
        field->setText(printInto);
        print->accept();
    });
    return proposed;
}

} // namespace

// Printing into a file, the dialog proposes the documents folder and the
// window's name; later, the folder printed into last.
void TestWindowPrint::dialogProposesFile()
{
#ifdef Q_OS_WIN
    QSKIP("Windows shows its own printer dialog.");
#else
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    qunsetenv("XDG_CONFIG_HOME");
    const QString documents = home.filePath(QStringLiteral("Documents"));
    QVERIFY(QDir().mkpath(documents));
    const QString elsewhere = home.filePath(QStringLiteral("tulosteet"));
    QVERIFY(QDir().mkpath(elsewhere));
    WindowPrint::forgetFolder();

    WindowSet windows;
    windows.start();
    windows.showKaiutinbox();
    ParametritWindow *parameters = windows.showParametrit();
    LaatikkoWindow *box = windows.showLaatikko();
    const auto print = [](FormWindow *w) {
        return [w] { QVERIFY(FormTest::trigger(w, QStringLiteral("print"))); };
    };
    // Cancelled: nothing printed into a file, nothing remembered.
    QCOMPARE(answerPrintDialog(print(parameters), QString()),
             documents + QStringLiteral("/Kovra - Parametrit.pdf"));
    QCOMPARE(answerPrintDialog(print(box), elsewhere + QStringLiteral("/oma.pdf")),
             documents + QStringLiteral("/Kovra - Kotelo.pdf"));
    QVERIFY(QFile::exists(elsewhere + QStringLiteral("/oma.pdf")));
    QCOMPARE(answerPrintDialog(print(windows.kaiutinbox()), QString()),
             elsewhere + QStringLiteral("/Kovra - Laske kaiutinkotelo.pdf"));

    WindowPrint::forgetFolder();
    qputenv("HOME", oldHome);
    if (oldConfig.isEmpty())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", oldConfig);
#endif
}

// The printer dialog's answer decides: confirmed, the window goes where the
// dialog pointed; cancelled, nothing is printed even though a file was
// chosen before the user thought better of it.
void TestWindowPrint::dialogDecidesWhetherToPrint_data()
{
    QTest::addColumn<bool>("confirmed");
    QTest::newRow("Tulosta") << true;
    QTest::newRow("Peru") << false;
}

void TestWindowPrint::dialogDecidesWhetherToPrint()
{
    QFETCH(bool, confirmed);
    WindowSet windows;
    windows.start();
    windows.showKaiutinbox();
    windows.showParametrit();
    windows.showLaatikko();
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QList<FormWindow *> forms = {windows.kaiutinbox(), windows.parametrit(),
                                       windows.laatikko()};
    for (FormWindow *form : forms) {
        const QString path = dir.filePath(form->objectName() + QStringLiteral(".pdf"));
        WindowPrint::setDialog([&](QPrinter &printer, QWidget *) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(path);
            return confirmed;
        });
        FormTest::trigger(form, QStringLiteral("print"));
        WindowPrint::setDialog({});
        QCOMPARE(QFile::exists(path), confirmed);
    }
}

// With no printer installed, the main window's print command shows the
// printer dialog over the main window instead of doing nothing, and prints
// into the PDF file chosen there.
void TestWindowPrint::mainWindowWithoutPrinterAsksWhereToPrint()
{
    if (!QPrinterInfo::defaultPrinter().isNull())
        QSKIP("a printer is installed here: the main window prints on it without a dialog");
    WindowSet windows;
    windows.start();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Kovra2.pdf"));
    QList<QWidget *> over;
    WindowPrint::setDialog([&](QPrinter &printer, QWidget *window) {
        over << window;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return true;
    });
    FormTest::trigger(windows.kovra2(), QStringLiteral("print"));
    WindowPrint::setDialog({});
    QCOMPARE(over, QList<QWidget *>{windows.kovra2()});
    QFile pdf(path);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    QCOMPARE(PdfFacts::read(pdf.readAll()).pages, 1);
}

// The enclosure designer with results and three curves goes onto paper as
// drawing commands: its captions and results are text, and the only images
// are small ones (the picture buttons and the drop-down's face), not a
// picture of the window.
void TestWindowPrint::pageHoldsTextsAndLines()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    WindowSet windows;
    ExampleWindows::openAndFill(windows);
    QCOMPARE(windows.kaiutinbox()->findChild<ResponseChart *>()->strokes().size(), 4);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kaiutinbox.pdf"));
    const QByteArray bytes = printToFile(windows.kaiutinbox(), path);
    const PdfFacts facts = PdfFacts::read(bytes);
    QCOMPARE(facts.pages, 1);
    QVERIFY(!facts.images.isEmpty());
    for (const QSize &image : facts.images)
        QVERIFY2(image.width() * image.height() <= 200 * 200,
                 qPrintable(QString::number(image.width())));
    QVERIFY(bytes.size() < 200 * 1024);

    QByteArray text;
    if (!poppler(QStringLiteral("pdftotext"), {path, QStringLiteral("-")}, &text))
        QSKIP("pdftotext (poppler-utils) is not installed");
    const QString page = QString::fromUtf8(text);
    for (const char *caption : {"Suljettu kotelo", "Refleksikotelo", "4-asteen Bandpass",
                                "Taajuusvaste", "Tulokset", "Tyhjennä kuva", "100Hz"})
        QVERIFY2(page.contains(QString::fromUtf8(caption)), caption);
    QVERIFY(page.contains(QStringLiteral("Refleksikotelon tilavuus(Vf): 14.41 litraa")));
}

// The page rendered back to pixels, at the scale of the screen, matches the
// window's own picture: every control, text and curve is there in place.
void TestWindowPrint::pageShowsWhatTheWindowShows()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    WindowSet windows;
    ExampleWindows::openAndFill(windows);
    QWidget *client = windows.kaiutinbox()->client();
    QImage shown;
    QImage printed;
    comparePage(client, &shown, &printed);
    if (QTest::currentTestFailed() || printed.isNull())
        return;

    // The three curves: where the screen shows a curve's colour, the page shows
    // it within a pixel, but for edge pixels that the two rasterisers blend
    // differently where the curves cross.
    const QList<QRgb> curves = {ChartGeometry::closedColour().rgb(),
                                ChartGeometry::reflexColour().rgb(),
                                ChartGeometry::bandpassColour().rgb()};
    for (QRgb colour : curves) {
        int onScreen = 0;
        int missing = 0;
        for (int y = 1; y + 1 < shown.height(); ++y) {
            for (int x = 1; x + 1 < shown.width(); ++x) {
                if (!near(shown.pixel(x, y), colour, 16))
                    continue;
                ++onScreen;
                bool found = false;
                for (int dy = -1; dy <= 1 && !found; ++dy)
                    for (int dx = -1; dx <= 1 && !found; ++dx)
                        found = near(printed.pixel(x + dx, y + dy), colour, 48);
                missing += !found;
            }
        }
        QVERIFY(onScreen > 100);
        QVERIFY2(missing * 4 <= onScreen, qPrintable(QStringLiteral("%1 of %2 pixels of %3 missing")
                                                         .arg(missing)
                                                         .arg(onScreen)
                                                         .arg(QColor(colour).name())));
    }
}

// The response window with its two charts full of curves, legends and the
// -3 dB lines: the page shows all of it where the window does.
void TestWindowPrint::responsePageShowsWhatTheWindowShows()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    WindowSet windows;
    ExampleWindows::openAndFill(windows);
    QWidget *main = windows.kovra2();
    for (const char *button : {"laskesarja", "lasketasaus", "laske"})
        QVERIFY(FormTest::press(main, QLatin1String(button)));
    VasteWindow *vaste = windows.showVaste();
    QApplication::processEvents();
    QVERIFY(!FormTest::text(vaste, QStringLiteral("rajat")).isEmpty());
    QWidget *client = vaste->client();
    QImage shown;
    QImage printed;
    comparePage(client, &shown, &printed);
    if (QTest::currentTestFailed() || printed.isNull())
        return;
    // Each chart's legend with the texts beside it, a small part of the
    // page, on its own.
    const QList<ResponsePlot *> plots = vaste->findChildren<ResponsePlot *>();
    QCOMPARE(plots.size(), 2);
    for (const ResponsePlot *plot : plots) {
        const QRect legend(plot->mapTo(client, plot->legendArea().topLeft().toPoint()),
                           plot->legendArea().size().toSize());
        const auto [legendDiffer, legendSquares] = differingSquares(shown, printed, legend);
        QVERIFY2(legendDiffer * 100 < legendSquares * 5,
                 qPrintable(QStringLiteral("%1: %2 of %3 squares of the legend differ")
                                .arg(plot->objectName())
                                .arg(legendDiffer)
                                .arg(legendSquares)));
    }
}

QTEST_MAIN(TestWindowPrint)
#include "test_windowprint.moc"
