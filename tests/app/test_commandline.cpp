// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/commandline.h"
#include "app/windowset.h"
#include "common/dialogfolder.h"
#include "common/version.h"
#include "driver/parametritwindow.h"
#include "enclosure/kaiutinboxwindow.h"
#include "support/formtest.h"
#include "ui/appearance.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// What --version prints, from the version the build generates, and the
// licence it names.
static const QString versionLine = QStringLiteral("Kovra ") + QLatin1String(KovraVersion::text);
// The second line --version prints; the "-v" rows below expect only versionLine, so the licence
// line is not required there.
static const QString licenceLine = QStringLiteral(
    "Lisenssi GPL-3.0-or-later: GNU General Public License, versio 3 tai myöhempi");

// `kovra [TIEDOSTO]`: the parsing, the windows a file opens in, and the
// program itself answering.
class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    // The appearance is applied before any window is made, and m_dir must be valid because
    // opensFile writes its speaker files there and runs with it as the working folder.
    void initTestCase();
    void parse_data();
    void parse();
    void opensFile_data();
    void opensFile();
    void program_data();
    void program();

private:
    QTemporaryDir m_dir;
};

void TestCommandLine::initTestCase()
{
    applyAppearance(*qApp);
    QVERIFY(m_dir.isValid());
}

// Each row gives the whole argument list, with the program's own path first; whether the windows
// start; the one file named; the exit code, 0 or 2 for wrong use; and fragments each stream must
// contain.
void TestCommandLine::parse_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("start");
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("exitCode");
    // Lines the standard output and the standard error must hold.
    QTest::addColumn<QStringList>("output");
    QTest::addColumn<QStringList>("error");

    // An empty list means that stream must print nothing: parse compares emptiness in both
    // directions.
    const QStringList none;
    // Fragments of the usage text; the first ends in a newline, so it must appear as a whole line.
    const QStringList usage{"Käyttö: kovra [valitsimet] [TIEDOSTO]\n", "Näyttää tämän ohjeen.",
                            "Näyttää ohjelman version.", "TIEDOSTO"};
    QTest::newRow("no argument") << QStringList{"kovra"} << true << "" << 0 << none << none;
    // Only the first argument's role as the program matters, not its folder: "/usr/bin/kovra" is
    // skipped like "kovra".
    QTest::newRow("a file") << QStringList{"/usr/bin/kovra", "Bassari.spf"} << true << "Bassari.spf"
                            << 0 << none << none;
    // "--" ends the options, so a name starting with "-" after it is taken as the file.
    QTest::newRow("a file named like an option")
        << QStringList{"kovra", "--", "-outo.spf"} << true << "-outo.spf" << 0 << none << none;
    // The version line must be followed by a newline, with the licence line after it.
    QTest::newRow("--version") << QStringList{"kovra", "--version"} << false << "" << 0
                               << QStringList{versionLine + "\n", licenceLine} << none;
    QTest::newRow("-v") << QStringList{"kovra", "-v"} << false << "" << 0
                        << QStringList{versionLine} << none;
    // Help wins over a file given with it: nothing starts and the file is not reported.
    QTest::newRow("--help") << QStringList{"kovra", "--help", "x.spf"} << false << "" << 0 << usage
                            << none;
    QTest::newRow("-h") << QStringList{"kovra", "-h"} << false << "" << 0 << usage << none;
    // The message names the option without its dashes and comes with the usage, exit code 2.
    QTest::newRow("error: unknown option")
        << QStringList{"kovra", "--tulosta", "x.spf"} << false << "" << 2 << none
        << QStringList{"kovra: Tuntematon valitsin ”tulosta”."} + usage;
#ifdef Q_OS_WIN
    // Started by a full installed path, the message still names the program "kovra", and a newline
    // follows it.
    const QString installed = QStringLiteral("C:/Ohjelmat/Kovra/kovra.exe");
#else
    const QString installed = QStringLiteral("/usr/lib/kovra/kovra");
#endif
    QTest::newRow("error: started by its full path")
        << QStringList{installed, "--outo"} << false << "" << 2 << none
        << QStringList{"kovra: Tuntematon valitsin ”outo”.\n"} + usage;
    // Qt's own options are the application's, read after the program's.
    QTest::newRow("Qt's options around a file")
        << QStringList{"kovra", "-platform", "xcb",       "--style", "Fusion", "-stylesheet=a.qss",
                       "x.spf", "-reverse",  "--display", ":1"}
        << true << "x.spf" << 0 << none << none;
    // After "--", even a name Qt would take as its own option is the file.
    QTest::newRow("after --, a Qt option is a file")
        << QStringList{"kovra", "--", "-reverse"} << true << "-reverse" << 0 << none << none;
    // Qt's option and its value are taken out first, and the unknown option after them is still
    // refused.
    QTest::newRow("error: Qt's option, then an unknown one")
        << QStringList{"kovra", "-platform", "offscreen", "--outo"} << false << "" << 2 << none
        << QStringList{"kovra: Tuntematon valitsin ”outo”."} + usage;
    // "--reverse" takes no value, so the "=1" form is not Qt's and is refused as unknown.
    QTest::newRow("error: a value where Qt takes none")
        << QStringList{"kovra", "--reverse=1"} << false << "" << 2 << none
        << QStringList{"kovra: Tuntematon valitsin ”reverse”."} + usage;
    // More than one file is wrong use, even when both names look like speaker files.
    QTest::newRow("error: two files")
        << QStringList{"kovra", "a.spf", "b.spf"} << false << "" << 2 << none
        << QStringList{"kovra: Anna enintään yksi tiedosto."} + usage;
}

// Only fragments are checked: each expected line must occur somewhere in the printed text, and an
// empty expectation means nothing was printed.
void TestCommandLine::parse()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, start);
    QFETCH(QString, file);
    QFETCH(int, exitCode);
    QFETCH(QStringList, output);
    QFETCH(QStringList, error);

    // CommandLine::parse works on the argument list alone; no window or event loop is involved.
    const CommandLine::Request request = CommandLine::parse(arguments);
    QCOMPARE(request.start, start);
    QCOMPARE(request.file, file);
    QCOMPARE(request.exitCode, exitCode);
    // Emptiness must agree both ways, so a row expecting no output fails if anything is printed.
    QCOMPARE(request.output.isEmpty(), output.isEmpty());
    QCOMPARE(request.error.isEmpty(), error.isEmpty());
    for (const QString &line : output)
        QVERIFY2(request.output.contains(line), qPrintable(request.output));
    for (const QString &line : error)
        QVERIFY2(request.error.contains(line), qPrintable(request.error));
}

// A file given on the command line opens as "&Avaa" opens it, in the driver
// parameters window over the enclosure designer.
void TestCommandLine::opensFile_data()
{
    // argument is the file name as given on the command line; readable says whether the file is
    // written before it is opened.
    QTest::addColumn<QString>("argument");
    QTest::addColumn<bool>("readable");

    // An absolute path inside the temporary folder.
    QTest::newRow("full path") << m_dir.filePath(QStringLiteral("Bassari.spf")) << true;
    // Resolved against the working folder, which the test sets to m_dir.
    QTest::newRow("relative to the working folder") << "Bassari.spf" << true;
    // Never written, so opening it fails and a message box appears.
    QTest::newRow("missing file") << "Puuttuu.spf" << false;
}

void TestCommandLine::opensFile()
{
    QFETCH(QString, argument);
    QFETCH(bool, readable);

    // The path the window must report: absoluteFilePath keeps an absolute argument as it is and
    // places a relative one under m_dir.
    const QString path = QDir(m_dir.path()).absoluteFilePath(argument);
    if (readable) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Seven CRLF-separated numbers; the checks below read back the second (28.5 in "fsarvo")
        // and the last (0.9 in "learvo").
        file.write("35\r\n28.5\r\n0.38\r\n0.42\r\n4.1\r\n5.6\r\n0.9\r\n");
    }
    // The remembered dialog folder is cleared so the check on DialogFolder::start sees the folder
    // set by this open, not one left by an earlier row.
    DialogFolder::forget();
    // The working folder is restored right after the open, before any check can fail and end the
    // row early.
    const QString previous = QDir::currentPath();
    QDir::setCurrent(m_dir.path());
    WindowSet windows;
    windows.start();
    ParametritWindow *w = nullptr;
    QString message;
    // Any modal dialog raised while opening is closed, and a message box's text is kept; shown is
    // true only if a dialog appeared.
    const bool shown = FormTest::answerModal([&] { w = windows.openSpeakerFile(argument); },
                                             [&message](QWidget *dialog) {
                                                 if (auto *box = qobject_cast<QMessageBox *>(
                                                         dialog))
                                                     message = box->text();
                                                 dialog->close();
                                             });
    QDir::setCurrent(previous);

    // The enclosure designer is shown under the parameters window, and the window returned is the
    // one the set holds.
    QVERIFY(windows.kaiutinbox() && windows.kaiutinbox()->isVisible());
    QCOMPARE(windows.parametrit(), w);
    QVERIFY(w->isVisible());
    // The window remembers the absolute path even when the argument was relative or the file was
    // missing.
    QCOMPARE(w->dialogFileName(), path);
    // The dialog folder becomes the file's folder in every row, including the missing file.
    QCOMPARE(DialogFolder::start(), QDir(m_dir.path()).absolutePath());
    QCOMPARE(shown, !readable);
    if (readable) {
        QCOMPARE(FormTest::text(w, QStringLiteral("nimi")), QStringLiteral("Bassari.spf"));
        QCOMPARE(FormTest::text(w, QStringLiteral("fsarvo")), QStringLiteral("28.5"));
        QCOMPARE(FormTest::text(w, QStringLiteral("learvo")), QStringLiteral("0.9"));
    } else {
        // The message names the file by its absolute path.
        QCOMPARE(message, QStringLiteral("Tiedostoa ei voitu avata: ") + path);
        QCOMPARE(FormTest::text(w, QStringLiteral("nimi")), QString());
        QCOMPARE(FormTest::text(w, QStringLiteral("fsarvo")), QString());
    }
}

// The program answers help, version and wrong use without a window system
// and without opening a window: no platform is named and there is no
// display, so connecting to one would end the program.
void TestCommandLine::program_data()
{
    // output must be contained in standard output; error must begin standard error; an empty
    // string means that stream stays empty.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("error");

    // The full version text: version line, newline, licence line.
    QTest::newRow("--version") << QStringList{"--version"} << 0 << versionLine + "\n" + licenceLine
                               << "";
    // The usage names the program without its folder.
    QTest::newRow("--help") << QStringList{"--help"} << 0
                            << "Käyttö: kovra [valitsimet] [TIEDOSTO]\n"
                            << "";
    // Qt's own options are taken out before the program's are read.
    QTest::newRow("Qt's option, then --version")
        << QStringList{"-platform", "offscreen", "--version"} << 0 << versionLine + "\n"
        << "";
    // On wrong use, standard output stays empty and the message comes first on standard error.
    QTest::newRow("error: unknown option") << QStringList{"--outo"} << 2 << ""
                                           << "kovra: Tuntematon valitsin ”outo”.";
    QTest::newRow("error: two files") << QStringList{"a.spf", "b.spf"} << 2 << ""
                                      << "kovra: Anna enintään yksi tiedosto.";
    // The unknown option is found after Qt's option and its value are taken out.
    QTest::newRow("error: Qt's option, then an unknown one")
        << QStringList{"-platform", "offscreen", "--foo"} << 2 << ""
        << "kovra: Tuntematon valitsin ”foo”.";
}

// Runs the built program as a separate process, without a window system, and checks its exit
// status, exit code and both streams.
void TestCommandLine::program()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, output);
    QFETCH(QString, error);

    QTemporaryDir runtime; // made for the owner only, as the program wants it
    QVERIFY(runtime.isValid());
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    // With no display variables and no QT_QPA_PLATFORM inherited from the test run, only a
    // "-platform" argument names a platform for the child.
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    process.setProcessEnvironment(environment);
    // KOVRA_PROGRAM is the program's path, defined for this test at build time.
    process.start(QStringLiteral(KOVRA_PROGRAM), arguments);
    // Waits at most 30 seconds; false on a timeout, which fails the row.
    QVERIFY(process.waitForFinished(30000));
    // NormalExit means the program ended by itself rather than crashing.
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), exitCode);
    // Read only after the process has finished; decoded as UTF-8 so the Finnish letters and
    // quotation marks compare.
    QString out = QString::fromUtf8(process.readAllStandardOutput());
    QString err = QString::fromUtf8(process.readAllStandardError());
#ifdef Q_OS_WIN
    // Every line ends in CR LF there.
    QCOMPARE(out.count(QStringLiteral("\r\n")), out.count(QLatin1Char('\n')));
    // Only after the CR LF counts are checked are the endings made plain newlines, so the rows'
    // "\n" texts compare on every platform.
    QCOMPARE(err.count(QStringLiteral("\r\n")), err.count(QLatin1Char('\n')));
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    err.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
#endif
    // The failing stream is printed with the failure message.
    QVERIFY2(output.isEmpty() ? out.isEmpty() : out.contains(output), qPrintable(out));
    // startsWith: the error message must come before the usage that follows it.
    QVERIFY2(error.isEmpty() ? err.isEmpty() : err.startsWith(error), qPrintable(err));
    // Wrong use is followed by the usage.
    if (exitCode == 2)
        QVERIFY2(err.contains(QStringLiteral("Käyttö: kovra [valitsimet] [TIEDOSTO]")),
                 qPrintable(err));
}

// QTEST_MAIN creates the QApplication that the windows in opensFile need.
QTEST_MAIN(TestCommandLine)
#include "test_commandline.moc"
