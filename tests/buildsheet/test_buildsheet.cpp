// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/windowset.h"
#include "buildsheet/buildsheet.h"
#include "support/examplewindows.h"
#include "support/formtest.h"
#include "support/pdffacts.h"
#include "ui/appearance.h"
#include "ui/windowprint.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <cmath>

namespace {

// The text of one page of a PDF, or of all with page 0.
QString pdfText(const QString &path, int page = 0)
{
    // An empty path is possible here; every test that calls this skips first when pdftotext is
    // missing.
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    QStringList arguments{QStringLiteral("-layout"), QStringLiteral("-enc"),
                          QStringLiteral("UTF-8")};
    // A page above 0 limits the output with -f and -l to that one page; 0 reads every page.
    if (page > 0)
        arguments << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l")
                  << QString::number(page);
    // "-" sends the text to standard output, which is read once the process finishes or the
    // 30-second wait runs out.
    arguments << path << QStringLiteral("-");
    QProcess process;
    process.start(pdftotext, arguments);
    process.waitForFinished(30000);
    // The font's ligatures come out as one character each; the no-break
    // space between a number and its unit as a space.
    return QString::fromUtf8(process.readAllStandardOutput())
        .replace(QChar(0xFB01), QStringLiteral("fi"))
        .replace(QChar(0xFB02), QStringLiteral("fl"))
        .replace(QChar(0x00A0), QLatin1Char(' '));
}

// A word of a PDF page and the box it takes, in points from the page's top
// left corner.
struct Word {
    QString text;
    QRectF box;
};

struct Page {
    QSizeF size;
    QList<Word> words;
};

// Every page of a PDF with its words, as pdftotext places them.
QList<Page> pdfWords(const QString &path)
{
    // With -bbox, pdftotext writes XHTML: one page element with its width and height, followed by
    // a word element for each word with its xMin, yMin, xMax and yMax.
    QProcess process;
    process.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")),
                  {QStringLiteral("-bbox"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), path,
                   QStringLiteral("-")});
    process.waitForFinished(30000);
    QList<Page> pages;
    QXmlStreamReader xml(process.readAllStandardOutput());
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        const auto number = [&a](const char *name) {
            return a.value(QLatin1String(name)).toDouble();
        };
        if (xml.name() == QLatin1String("page")) {
            // Each page element starts a new Page, and the word elements after it are added to
            // that page.
            pages.append({QSizeF(number("width"), number("height")), {}});
        } else if (xml.name() == QLatin1String("word") && !pages.isEmpty()) {
            const QRectF box(QPointF(number("xMin"), number("yMin")),
                             QPointF(number("xMax"), number("yMax")));
            // readElementText consumes the word's text, and no-break spaces become spaces, as
            // pdfText does.
            pages.last().words.append(
                {xml.readElementText().replace(QChar(0x00A0), QLatin1Char(' ')), box});
        }
    }
    return pages;
}

// The example design with both compensation networks, a coil resistance
// and the reflex box's cut list.
void fillExample(WindowSet &windows)
{
    ExampleWindows::openAndFill(windows);
    QWidget *main = windows.kovra2();
    // Both compensation networks, then the crossover again.
    FormTest::press(main, QStringLiteral("laskesarja"));
    FormTest::press(main, QStringLiteral("lasketasaus"));
    FormTest::press(main, QStringLiteral("laske"));
    windows.showOsaluettelo();
    // This resistance is printed later as "DCR 0.35 Ω" on the bass coil L1.
    windows.osaluettelo()->setCoilResistanceTexts({{QStringLiteral("ali/L1"), "0.35"}});
    // The box of the reflex design: its net volume and port come in.
    QWidget *box = windows.showLaatikko();
    // Clear empties the four boxes but keeps the net volume and port that the design brought in,
    // so only width and height are given next.
    FormTest::press(box, QStringLiteral("Command1"));
    windows.showLaatikko();
    FormTest::setText(box, QStringLiteral("Leveys"), QStringLiteral("30"));
    FormTest::setText(box, QStringLiteral("Korkeus"), QStringLiteral("50"));
    FormTest::press(box, QStringLiteral("laske"));
}

// The tweeter of the example: its own driver, 3 dB lower through an L-pad
// and wired the other way round.
void addTweeter(WindowSet &windows)
{
    // Index 1 selects the second driver, so the name and file set next apply to the tweeter.
    QWidget *parametrit = windows.showParametrit();
    auto *way = parametrit->findChild<QComboBox *>(QStringLiteral("ajuri"));
    way->setCurrentIndex(1);
    FormTest::setText(parametrit, QStringLiteral("nimi"), QStringLiteral("Testidiskantti.spf"));
    QWidget *system = windows.showJarjestelma();
    // A 3 dB level gives the "L-pad 3 dB" line, and the checked box gives the reversed wiring line
    // that wholeDesignOnPaper looks for.
    FormTest::setText(system, QStringLiteral("diskanttitaso"), QStringLiteral("3"));
    system->findChild<QCheckBox *>(QStringLiteral("diskanttinapa"))->setChecked(true);
    FormTest::press(system, QStringLiteral("laske"));
}

} // namespace

// Prints the build sheet into temporary PDF files and checks their text and word boxes with
// pdftotext.
class TestBuildSheet : public QObject
{
    Q_OBJECT

private slots:
    // dateInFinnishNotation changes the default locale, so each test starts from the C locale.
    void init() { QLocale::setDefault(QLocale::c()); }
    // The dialog hooks capture local paths by reference, so the hook is removed after each test
    // before those locals go out of scope.
    void cleanup() { WindowPrint::setDialog({}); }
    void wholeDesignOnPaper();
    void emptyDesignStillPrints();
    void cancelledDialogPrintsNothing();
    void everyTextInsidePrintableArea_data();
    void everyTextInsidePrintableArea();
    void dateInFinnishNotation_data();
    void dateInFinnishNotation();
};

void TestBuildSheet::wholeDesignOnPaper()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    WindowSet windows;
    fillExample(windows);
    addTweeter(windows);
    QWidget *main = windows.kovra2();
    QVERIFY(windows.laatikko()->cutList().panels.size() == 3);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rakennusohje.pdf"));
    QString proposed;
    // Stands in for the print dialog: it records the proposed document name, sends the output to a
    // PDF file, and returns true so printing goes ahead.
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
    // The page count is given as a range so that reflowed text does not break the test.
    QVERIFY2(facts.pages >= 3 && facts.pages <= 6, qPrintable(QString::number(facts.pages)));

    const QString all = pdfText(path);
    // On failure, the message adds 400 characters from the box section so the printed cut list can
    // be seen.
    for (const char *expected : {"Rakennusohje: Nimetön projekti",
                                 "1. Jakosuodin",
                                 "Basso (alipäästö): Butterworth 12",
                                 "L1 = 0.56 mH (laskettu 0.600 mH),",
                                 "DCR 0.35 Ω",
                                 "2. Osaluettelo",
                                 "Vakioarvo",
                                 "Basso Sarjaresonanssi C",
                                 "Basso Zobel Rc",
                                 "Diskantti L-pad Rs",
                                 "Diskantti L-pad Rp",
                                 "(yli 10 W)",
                                 "3. Kaiuttimet, kytkentä ja impedanssin korjaus",
                                 "Basso: Esimerkki",
                                 "Diskantti: Testidiskantti",
                                 "kytkentä + → +",
                                 "kytkentä käännetty: + → −",
                                 "L-pad 3 dB",
                                 "Basso: sarjaresonanssipiiri kaiuttimen rinnalla",
                                 "Järjestelmän vaste 2.83 V / 1 m",
                                 "Järjestelmän impedanssi",
                                 "4. Vasteet",
                                 "Kotelon vaste",
                                 "Refleksikotelo, -3 dB",
                                 "-70",
                                 "5. Kotelo",
                                 "Refleksikotelo: Vb",
                                 "Etu- ja takalevy",
                                 "Kansi ja pohja",
                                 "Nettotilavuus (ilmaa)",
                                 "6. Mallin oletukset",
                                 "U = √(P·Z)"})
        QVERIFY2(all.contains(QString::fromUtf8(expected)),
                 qPrintable(QString::fromUtf8(expected) + all.mid(all.indexOf("5. Kotelo"), 400)));
    // Nothing of the screen: no access keys, no hints about the mouse.
    for (const char *absent : {"&", "hiir", "Laske-painik", "napsauta"})
        QVERIFY2(!all.contains(QString::fromUtf8(absent), Qt::CaseInsensitive), absent);
    // The header on every page.
    for (int page = 1; page <= facts.pages; ++page) {
        const QString text = pdfText(path, page);
        QVERIFY2(text.contains(QStringLiteral("Kovra 2.0 - Rakennusohje")), qPrintable(text));
        QVERIFY2(text.contains(
                     QStringLiteral("Kaiuttimet: Basso Esimerkki, Diskantti Testidiskantti")),
                 qPrintable(text.left(300)));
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
    // Nothing has been computed after start(), so each section prints its placeholder text instead
    // of being left out.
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
        // Returning false acts as a cancelled dialog, and the check below expects no file to be
        // written.
        return false;
    });
    windows.printBuildSheet();
    QVERIFY(!QFile::exists(path));
}

void TestBuildSheet::everyTextInsidePrintableArea_data()
{
    QTest::addColumn<QString>("project");
    QTest::addColumn<QStringList>("drivers");
    QTest::addColumn<QString>("coilResistance");
    // 0 keeps the example's own coil; a positive value in millihenries replaces it.
    QTest::addColumn<double>("seriesCoil"); // mH, the series resonance's coil; 0: the example's

    QTest::newRow("example") << QString() << QStringList() << QStringLiteral("0.35") << 0.0;
    // A header longer than its line, a driver name with no space to break
    // at, and a coil resistance typed with many digits.
    QTest::newRow("long names")
        << QStringLiteral("Olohuoneen kolmitiekaiutin, versio kaksi, tammiviilu ja pyöristetyt "
                          "reunat")
        << QStringList{QStringLiteral("Bassoelementti_malli_2025_kahdeksan_tuumaa_paperikartio"),
                       QStringLiteral("Diskantti 25 mm silkkikalotti")}
        << QStringLiteral("0.3456789") << 0.0;
    // "DCR 0 Ω" came out as "DCR 0" on one line and "Ω" on the next.
    QTest::newRow("coil without resistance")
        << QString() << QStringList() << QStringLiteral("0") << 0.0;
    // A series resonance coil whose computed value ends its caption's
    // first line: "(laskettu 12.6123" and "mH), DCR ..." apart.
    QTest::newRow("a number at the end of its line")
        << QString() << QStringList() << QStringLiteral("0.1234") << 12.6123;
}

// Every word of every page lies inside the page's printable area and no two
// words cover each other: long lines are broken, not cut at the page's edge
// or written over the page number or the next column.
void TestBuildSheet::everyTextInsidePrintableArea()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    QFETCH(QString, project);
    QFETCH(QStringList, drivers);
    QFETCH(QString, coilResistance);
    QFETCH(double, seriesCoil);

    WindowSet windows;
    fillExample(windows);
    windows.osaluettelo()->setCoilResistanceTexts({{QStringLiteral("ali/L1"), coilResistance}});
    BuildSheet::Content content = windows.buildSheetContent();
    // The coil is stored in henries, so mH × 1e-3. Its resistance is added under the part key the
    // caption is looked up by.
    if (seriesCoil > 0.0) {
        QVERIFY(content.design.bass.series);
        content.design.bass.series->l = seriesCoil * 1e-3;
        content.choice.coilResistance.insert(QStringLiteral("ali/sarja/Ls"),
                                             coilResistance.toDouble());
    }
    if (!project.isEmpty())
        content.project = project;
    if (!drivers.isEmpty())
        content.drivers = drivers;
    QVERIFY(content.box.hasCutList);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rakennusohje.pdf"));
    QMarginsF margins;
    {
        QPdfWriter writer(path);
        // print returns the number of pages written.
        QVERIFY(BuildSheet::print(content, writer) >= 3);
        margins = writer.pageLayout().margins(QPageLayout::Point);
    }
    const QList<Page> pages = pdfWords(path);
    QVERIFY(pages.size() >= 3);
    QString all;
    // Half a point for rounding in the file and in the reading.
    constexpr double slack = 0.5;
    for (qsizetype n = 0; n < pages.size(); ++n) {
        const Page &page = pages[n];
        // The printable area is the page less the writer's margins, grown by the slack on every
        // side.
        const QRectF printable = QRectF(QPointF(0, 0), page.size)
                                     .marginsRemoved(margins)
                                     .adjusted(-slack, -slack, slack, slack);
        QVERIFY(!page.words.isEmpty());
        for (qsizetype i = 0; i < page.words.size(); ++i) {
            const Word &word = page.words[i];
            all += word.text + QLatin1Char(' ');
            // A unit stays on the line of its number.
            static const QStringList units = {"Ω", "mH", "uF", "Hz", "mm"};
            const auto isNumber = [](const QString &text) {
                bool ok = false;
                text.toDouble(&ok);
                return ok;
            };
            QString unit = word.text;
            // Trailing punctuation is stripped from the word, so "mH)," is compared as "mH".
            while (!unit.isEmpty() && QStringLiteral("(),.").contains(unit.back()))
                unit.chop(1);
            // A number and its unit count as on one line when their vertical centres are less than
            // 1 point apart.
            if (i > 0 && units.contains(unit) && isNumber(page.words[i - 1].text)) {
                const Word &number = page.words[i - 1];
                QVERIFY2(std::abs(number.box.center().y() - word.box.center().y()) < 1.0,
                         qPrintable(QStringLiteral("page %1: \"%2\" apart from \"%3\"")
                                        .arg(n + 1)
                                        .arg(word.text, number.text)));
            }
            QVERIFY2(printable.contains(word.box),
                     qPrintable(QStringLiteral("page %1: \"%2\" at %3..%4 outside %5..%6")
                                    .arg(n + 1)
                                    .arg(word.text)
                                    .arg(word.box.left())
                                    .arg(word.box.right())
                                    .arg(printable.left())
                                    .arg(printable.right())));
            // Every pair of words on a page is compared. Two boxes may touch or overlap by the
            // slack in one direction, but not cover each other.
            for (qsizetype j = i + 1; j < page.words.size(); ++j) {
                const QRectF common = word.box.intersected(page.words[j].box);
                QVERIFY2(common.width() <= slack || common.height() <= slack,
                         qPrintable(QStringLiteral("page %1: \"%2\" over \"%3\"")
                                        .arg(n + 1)
                                        .arg(word.text, page.words[j].text)));
            }
        }
    }
    // Nothing was left off: the coil's line, and the whole header and the
    // page number on every page.
    QVERIFY2(all.contains(QStringLiteral("DCR ") + coilResistance + QStringLiteral(" Ω")),
             qPrintable(all));
    // The header is split on single spaces after simplified(), so each of its words must appear
    // whole on every page.
    const QStringList header = BuildSheet::header(content).simplified().split(QLatin1Char(' '));
    for (qsizetype n = 0; n < pages.size(); ++n) {
        QStringList words;
        for (const Word &word : pages[n].words)
            words << word.text;
        for (const QString &word : header)
            QVERIFY2(words.contains(word), qPrintable(word));
        // The page number must appear as a word of its own.
        QVERIFY(words.contains(QString::number(n + 1)));
    }
}

void TestBuildSheet::dateInFinnishNotation_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("expected");

    // The expected form has no leading zeros and a four-digit year, the same for every locale.
    QTest::newRow("C") << "C" << QDate(2026, 12, 14) << "14.12.2026";
    QTest::newRow("English, US") << "en_US" << QDate(2026, 12, 14) << "14.12.2026";
    QTest::newRow("English, US, one-digit day and month")
        << "en_US" << QDate(2027, 3, 5) << "5.3.2027";
    // Even a locale whose short form has a two-digit year must give the full year.
    QTest::newRow("German, two-digit year in its short form")
        << "de_DE" << QDate(2027, 3, 5) << "5.3.2027";
    QTest::newRow("Finnish") << "fi_FI" << QDate(2026, 12, 14) << "14.12.2026";
}

// The date is written the Finnish way in the header of every page and in the
// first paragraph, whatever the locale the program runs in.
void TestBuildSheet::dateInFinnishNotation()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    QFETCH(QString, locale);
    QFETCH(QDate, date);
    QFETCH(QString, expected);

    // Both the process default and the content's own locale are set, so neither one can be where
    // the format comes from.
    QLocale::setDefault(QLocale(locale));
    BuildSheet::Content content;
    content.project = QStringLiteral("Testi");
    content.drivers = {QStringLiteral("Esimerkki")};
    content.date = date;
    content.locale = QLocale(locale);
    // The date sits between the header's "  |  " separators.
    QVERIFY2(BuildSheet::header(content).contains(QStringLiteral("  |  ") + expected
                                                  + QStringLiteral("  |  ")),
             qPrintable(BuildSheet::header(content)));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("paivays.pdf"));
    {
        QPdfWriter writer(path);
        QVERIFY(BuildSheet::print(content, writer) > 0);
    }
    // simplified() collapses the header's double spaces, so the separators are looked for as "| "
    // and " |" below.
    const QString text = pdfText(path, 1).simplified();
    QVERIFY2(text.contains(QStringLiteral("Päivätty ") + expected + QLatin1Char('.')),
             qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("| ") + expected + QStringLiteral(" |")),
             qPrintable(text));
}

// main builds the QApplication and applies the appearance before any test runs, which QTEST_MAIN
// would not do.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    applyAppearance(app);
    TestBuildSheet test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_buildsheet.moc"
