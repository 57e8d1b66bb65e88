// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/windowset.h"
#include "support/examplewindows.h"
#include "support/formtest.h"
#include "support/pdffacts.h"
#include "ui/appearance.h"
#include "ui/windowprint.h"

#include <QApplication>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The text of one page of a PDF, or of all with page 0.
QString pdfText(const QString &path, int page = 0)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    QStringList arguments{QStringLiteral("-layout"), QStringLiteral("-enc"),
                          QStringLiteral("UTF-8")};
    if (page > 0)
        arguments << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l")
                  << QString::number(page);
    arguments << path << QStringLiteral("-");
    QProcess process;
    process.start(pdftotext, arguments);
    process.waitForFinished(30000);
    // The font's ligatures come out as one character each.
    return QString::fromUtf8(process.readAllStandardOutput())
        .replace(QChar(0xFB01), QStringLiteral("fi"))
        .replace(QChar(0xFB02), QStringLiteral("fl"));
}

} // namespace

class TestBuildSheet : public QObject
{
    Q_OBJECT

private slots:
    void init() { QLocale::setDefault(QLocale::c()); }
    void cleanup() { WindowPrint::setDialog({}); }
    void wholeDesignOnPaper();
    void emptyDesignStillPrints();
    void cancelledDialogPrintsNothing();
};

void TestBuildSheet::wholeDesignOnPaper()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    WindowSet windows;
    ExampleWindows::openAndFill(windows);
    QWidget *main = windows.kovra2();
    // Both compensation networks, then the crossover again.
    FormTest::press(main, QStringLiteral("laskesarja"));
    FormTest::press(main, QStringLiteral("lasketasaus"));
    FormTest::press(main, QStringLiteral("laske"));
    windows.showOsaluettelo();
    windows.osaluettelo()->setCoilResistanceTexts({{QStringLiteral("ali/L1"), "0.35"}});
    // The box of the reflex design: its net volume and port come in.
    QWidget *box = windows.showLaatikko();
    FormTest::press(box, QStringLiteral("Command1"));
    windows.showLaatikko();
    FormTest::setText(box, QStringLiteral("Leveys"), QStringLiteral("30"));
    FormTest::setText(box, QStringLiteral("Korkeus"), QStringLiteral("50"));
    FormTest::press(box, QStringLiteral("laske"));
    QVERIFY(windows.laatikko()->cutList().panels.size() == 3);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rakennusohje.pdf"));
    QString proposed;
    WindowPrint::setDialog([&](QPrinter &printer, QWidget *) {
        proposed = printer.docName();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return true;
    });
    QVERIFY(FormTest::trigger(main, QStringLiteral("rakennusohje")));
    QCOMPARE(proposed, QStringLiteral("Kovra - Rakennusohje"));

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const PdfFacts facts = PdfFacts::read(file.readAll());
    // Lines and texts only: no picture of a window or of anything else.
    QVERIFY(facts.images.isEmpty());
    QVERIFY2(facts.pages >= 3 && facts.pages <= 6, qPrintable(QString::number(facts.pages)));

    const QString all = pdfText(path);
    for (const char *expected :
         {"Rakennusohje: Nimetön projekti", "1. Jakosuodin", "Basso (alipäästö): Butterworth 12",
          "L1 = 0.56 mH (laskettu 0.600 mH), DCR 0.35 Ω", "2. Osaluettelo", "Vakioarvo",
          "Sarjaresonanssi C", "Impedanssin tasaus Rc", "(yli 10 W)",
          "3. Impedanssin korjaus ja L-pad", "4. Vasteet", "Kotelon vaste", "5. Kotelo",
          "Refleksikotelo: Vb", "Etu- ja takalevy", "Kansi ja pohja", "Nettotilavuus (ilmaa)",
          "6. Mallin oletukset", "U = √(P·Z)"})
        QVERIFY2(all.contains(QString::fromUtf8(expected)),
                 qPrintable(QString::fromUtf8(expected) + all.mid(all.indexOf("5. Kotelo"), 400)));
    // Nothing of the screen: no access keys, no hints about the mouse.
    for (const char *absent : {"&", "hiir", "Laske-painik", "napsauta"})
        QVERIFY2(!all.contains(QString::fromUtf8(absent), Qt::CaseInsensitive), absent);
    // The header on every page.
    for (int page = 1; page <= facts.pages; ++page) {
        const QString text = pdfText(path, page);
        QVERIFY2(text.contains(QStringLiteral("Kovra 2.0 - Rakennusohje")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Kaiuttimet: Esimerkki")));
        QVERIFY(text.contains(QStringLiteral("Sivu %1").arg(page)));
    }
}

void TestBuildSheet::emptyDesignStillPrints()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    WindowSet windows;
    windows.start();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tyhja.pdf"));
    WindowPrint::setDialog([&](QPrinter &printer, QWidget *) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return true;
    });
    windows.printBuildSheet();
    const QString all = pdfText(path);
    for (const char *expected : {"Jakosuodinta ei ole laskettu.", "Ei osia.",
                                 "Koteloa ei ole laskettu.", "6. Mallin oletukset"})
        QVERIFY2(all.contains(QString::fromUtf8(expected)),
                 qPrintable(QString::fromUtf8(expected) + all.mid(all.indexOf("5. Kotelo"), 400)));
}

void TestBuildSheet::cancelledDialogPrintsNothing()
{
    WindowSet windows;
    windows.start();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("peruttu.pdf"));
    WindowPrint::setDialog([&](QPrinter &printer, QWidget *) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return false;
    });
    windows.printBuildSheet();
    QVERIFY(!QFile::exists(path));
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    applyAppearance(app);
    TestBuildSheet test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_buildsheet.moc"
