#include "app/kovratieto.h"
#include "app/windowset.h"
#include "boxsize/laatikkowindow.h"
#include "crossover/kovra2window.h"
#include "driver/parametritwindow.h"
#include "enclosure/kaiutinboxwindow.h"
#include "ui/appearance.h"
#include "ui/windowprint.h"

#include <QApplication>
#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

class TestWindowPrint : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void eachWindowPrintsOnePage();
    void unusablePrinterDoesNothing();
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
    const QList<FormWindow *> forms = {windows.kovra2(), windows.kaiutinbox(),
                                       windows.parametrit(), windows.laatikko()};
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (FormWindow *form : forms) {
        const QString path = dir.filePath(form->objectName() + QStringLiteral(".pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        QVERIFY2(WindowPrint::printTo(form->client(), printer), qPrintable(form->objectName()));

        QFile pdf(path);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        const QByteArray bytes = pdf.readAll();
        QVERIFY(bytes.startsWith("%PDF"));
        const qsizetype pages =
            QString::fromLatin1(bytes).count(QRegularExpression(QStringLiteral("/Type\\s*/Page\\b")));
        QCOMPARE(pages, qsizetype(1));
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
    WindowPrint::printAtOnce(windows.kovra2()->client()); // no default printer here: no crash
}

QTEST_MAIN(TestWindowPrint)
#include "test_windowprint.moc"
