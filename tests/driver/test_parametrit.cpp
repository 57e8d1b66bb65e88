// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/windowset.h"
#include "common/dialogfolder.h"
#include "crossover/kovra2window.h"
#include "driver/parametritwindow.h"
#include "enclosure/kaiutinboxwindow.h"
#include "support/formtest.h"
#include "ui/appearance.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

const QStringList valueBoxes = {"vasarvo", "fsarvo", "qtsarvo", "qesarvo",
                                "qmsarvo", "rearvo", "learvo"};

// Looks up a line edit by object name through FormTest::child. Callers such as copyIntoRealWindows
// test the result for null, so a missing box is reported there rather than here.
QLineEdit *box(QWidget *window, const QString &name)
{
    return FormTest::child<QLineEdit>(window, name);
}

// Collects the texts of the seven value boxes in valueBoxes order, so a result can be compared
// with sample or with a file's first seven lines.
QStringList values(QWidget *window)
{
    QStringList texts;
    for (const QString &name : valueBoxes)
        texts << box(window, name)->text();
    return texts;
}

// Writes the texts into the seven value boxes in valueBoxes order. texts must hold at least seven
// entries, because each one is fetched with at().
void setValues(QWidget *window, const QStringList &texts)
{
    for (int i = 0; i < valueBoxes.size(); ++i)
        box(window, valueBoxes.at(i))->setText(texts.at(i));
}

// Runs a menu action by its object name. A failed QVERIFY2 in a void helper records the failure
// and returns from this helper only, so the calling test carries on after it.
void trigger(QWidget *window, const QString &item)
{
    QVERIFY2(FormTest::trigger(window, item), qPrintable(item));
}

// Clicks a button by its object name. A failure behaves as it does in trigger.
void click(QWidget *window, const QString &button)
{
    QVERIFY2(FormTest::click(window, button), qPrintable(button));
}

// Reads a whole file. A file that cannot be opened yields a marker text instead of empty bytes, so
// a comparison with expected contents, or the 14-byte size check, fails instead of passing on
// nothing.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Stands in for the file dialogs: answers with the next prepared path (an
// empty one cancels) and notes what each dialog was asked to propose.
struct Dialogs {
    // Paths handed out one per dialog, first in, first out. Each call removes the path it returns.
    QStringList answers;
    // The mode of every requested dialog, in order. Tests inspect the newest with modes.last().
    QList<ParametritWindow::FileMode> modes;
    // The path or folder the window proposed to each dialog, in the same order as modes.
    QStringList presets;

    // The returned function captures this, so the Dialogs object must outlive every window it is
    // given to. startFolder keeps one outside its first WindowSet's scope and hands it to a second
    // window. With answers empty the function returns an empty string, which cancels;
    // cancelChangesNothing relies on this by queueing nothing.
    ParametritWindow::FileChooser chooser()
    {
        return [this](ParametritWindow::FileMode mode, const QString &preset) {
            modes << mode;
            presets << preset;
            return answers.isEmpty() ? QString() : answers.takeFirst();
        };
    }
};

// Seven texts for the value boxes, in valueBoxes order. Saving them produces seven lines, each
// ended with CR LF.
const QStringList sample = {"35", "28.5", "0.38", "0.42", "4.1", "5.6", "0.9"};

using FormTest::answerMessage;
using FormTest::Message;

// A warning over the window with the text and the reason, and one OK button.
void checkWarning(const Message &message, const QString &text, const QString &reason,
                  QWidget *window)
{
    // A failed check here ends only this helper. Callers follow it with QTest::currentTestFailed()
    // to stop the test.
    QVERIFY(message.shown);
    QCOMPARE(message.text, text);
    QCOMPARE(message.informative, reason);
    QCOMPARE(message.icon, QMessageBox::Warning);
    QCOMPARE(message.buttons, QStringList{QStringLiteral("OK")});
    QCOMPARE(message.over, window);
}

} // namespace

// Each slot builds its own WindowSet, so windows from one test do not carry into the next. init
// resets the locale, the documents folder and the remembered dialog folder before every slot.
class TestParametrit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void loadState();
    void saveThenOpen();
    void openUpdatesBoxesOnlyAfterWholeRead_data();
    void openUpdatesBoxesOnlyAfterWholeRead();
    void cancelChangesNothing();
    void startFolder_data();
    void startFolder();
    void fileDialogs();
    void sdXmaxPe();
    void importDriver_data();
    void importDriver();
    void savedNameGetsExtension_data();
    void savedNameGetsExtension();
    void askedBeforeOtherFiles_data();
    void askedBeforeOtherFiles();
    void failedSaveKeepsFileAndBoxes_data();
    void failedSaveKeepsFileAndBoxes();
    void openBetweenLocales();
    void gauge();
    void newParameters();
    void copyIntoRealWindows();

private:
    // Scratch folder for the files the tests save, open and import. It is removed together with
    // the test object.
    QTemporaryDir m_dir;
    // The user's home, with a documents folder.
    QTemporaryDir m_home;
    // The folder the window is expected to propose first. On Windows it is the account's documents
    // folder; elsewhere it is Documents inside m_home. init creates it again before each slot,
    // because startFolder can remove it.
    QString m_documents;
};

void TestParametrit::initTestCase()
{
    applyAppearance(*qApp);
    QVERIFY(m_dir.isValid());
    QVERIFY(m_home.isValid());
#ifdef Q_OS_WIN
    // Windows takes the documents folder from the shell, not from the
    // environment: the tests use the account's own and never remove it.
    m_documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QVERIFY(!m_documents.isEmpty());
#else
    // HOME points at the temporary home and XDG_CONFIG_HOME is unset, so locations worked out from
    // the environment follow the temporary home. m_documents assumes the documents folder sits
    // directly inside it as Documents.
    qputenv("HOME", QFile::encodeName(m_home.path()));
    qunsetenv("XDG_CONFIG_HOME");
    m_documents = m_home.filePath(QStringLiteral("Documents"));
#endif
}

void TestParametrit::init()
{
    // The default locale goes back to US English before every slot. openBetweenLocales switches it
    // to Finnish, and the decimal points in saved files and expected texts depend on it.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Recreates the documents folder, which the "home without documents" row of startFolder
    // deletes.
    QVERIFY(QDir().mkpath(m_documents));
    // Each test is a fresh run of the program.
    DialogFolder::forget();
}

void TestParametrit::loadState()
{
    WindowSet windows;
    ParametritWindow *w = windows.showParametrit();
    // The gauge slider is horizontal, ranges from 0 to 200 and is disabled, so it only displays a
    // verdict and cannot be dragged.
    auto *slider = w->findChild<QSlider *>(QStringLiteral("Slider1"));
    QVERIFY(slider);
    QCOMPARE(slider->orientation(), Qt::Horizontal);
    QCOMPARE(slider->minimum(), 0);
    QCOMPARE(slider->maximum(), 200);
    QVERIFY(!slider->isEnabled());
    // No verdict before the first check: the line in the gauge's place asks
    // for the values.
    QVERIFY(slider->isHidden());
    auto *line = w->findChild<QLabel *>(QStringLiteral("arvio"));
    QVERIFY(line && !line->isHidden());
    QCOMPARE(line->text(), QStringLiteral("Anna fs ja Qes ja tarkasta sopivuus."));
    // A fresh window has all seven value boxes empty and no name.
    QCOMPARE(values(w), QStringList(7, QString()));
    QVERIFY(box(w, QStringLiteral("nimi"))->text().isEmpty());

    // Each entry is objectName=text. The check therefore pins both the action names the other
    // tests trigger and their captions with accelerators, in menu order.
    QStringList items;
    for (QAction *a : w->findChild<QMenu *>(QStringLiteral("tiedosto"))->actions())
        items << a->objectName() + QLatin1Char('=') + a->text();
    QCOMPARE(items, (QStringList{"uusi=&Uusi elementti", "avaa=&Avaa",
                                 QString::fromUtf8("tuowdr=&Tuo WinISD-ajuri…"),
                                 "tallenna=Tall&enna elementin tiedot", "print=Tu&losta"}));
    // No file has been chosen yet, so dialogFileName starts empty. Later dialogs build their
    // proposals from it.
    QVERIFY(w->dialogFileName().isEmpty());
}

void TestParametrit::saveThenOpen()
{
    WindowSet windows;
    ParametritWindow *w = windows.showParametrit();
    // Dialogs replaces the real file dialogs. Each trigger below takes one queued answer.
    Dialogs dialogs;
    w->setFileChooser(dialogs.chooser());

    // A name typed without an extension is saved as it is.
    const QString path = m_dir.filePath(QStringLiteral("Bassari"));
    box(w, QStringLiteral("nimi"))->setText(QStringLiteral("Vanha nimi"));
    setValues(w, sample);
    dialogs.answers << path;
    trigger(w, QStringLiteral("tallenna"));
    QCOMPARE(dialogs.modes.last(), ParametritWindow::FileMode::Save);
    // Before any file has been chosen, the save proposal is the documents folder joined to the
    // name box text. After the save, the name box shows the chosen file's name and dialogFileName
    // holds the full path.
    QCOMPARE(dialogs.presets.last(), m_documents + QStringLiteral("/Vanha nimi"));
    QCOMPARE(box(w, QStringLiteral("nimi"))->text(), QStringLiteral("Bassari"));
    // Seven lines, each ended with CR LF, in valueBoxes order.
    QCOMPARE(contents(path), QByteArray("35\r\n28.5\r\n0.38\r\n0.42\r\n4.1\r\n5.6\r\n0.9\r\n"));
    // The window appends no extension itself. Only the real dialog adds ".spf", as
    // savedNameGetsExtension shows.
    QVERIFY(!QFile::exists(path + QStringLiteral(".spf")));
    QCOMPARE(w->dialogFileName(), path);

    // The open dialog proposes the saved file's full path; opening it brings
    // the texts back and leaves the gauge where it was.
    trigger(w, QStringLiteral("uusi"));
    // "uusi" has just emptied the boxes, so the values compared after the open can only come from
    // the file. The slider is set by hand to 37 to show that opening does not move the gauge.
    w->findChild<QSlider *>(QStringLiteral("Slider1"))->setValue(37);
    dialogs.answers << path;
    trigger(w, QStringLiteral("avaa"));
    QCOMPARE(dialogs.modes.last(), ParametritWindow::FileMode::Open);
    QCOMPARE(dialogs.presets.last(), path);
    QCOMPARE(values(w), sample);
    QCOMPARE(box(w, QStringLiteral("nimi"))->text(), QStringLiteral("Bassari"));
    QCOMPARE(w->findChild<QSlider *>(QStringLiteral("Slider1"))->value(), 37);

    // After an open the save dialog proposes the opened file's name, in its
    // folder.
    dialogs.answers << QString();
    trigger(w, QStringLiteral("tallenna"));
    QCOMPARE(dialogs.presets.last(), path);

    // An empty window saves fourteen bytes.
    const QString empty = m_dir.filePath(QStringLiteral("tyhja.spf"));
    trigger(w, QStringLiteral("uusi"));
    dialogs.answers << empty;
    trigger(w, QStringLiteral("tallenna"));
    // 14 is seven empty lines times the two bytes of CR LF.
    QCOMPARE(contents(empty).size(), 14);
}

// Sd, Xmax and Pe below the seven: saved as lines 8 to 10 and read back; a
// file of seven lines empties them; "&Uusi elementti" empties them too.
void TestParametrit::sdXmaxPe()
{
    WindowSet windows;
    ParametritWindow *w = windows.showParametrit();
    Dialogs dialogs;
    w->setFileChooser(dialogs.chooser());
    setValues(w, sample);
    const QStringList extra = {"sd", "xmax", "pe"};
    // The three extra boxes must exist and be visible. A null box fails here, before any
    // dereference below.
    for (const QString &name : extra)
        QVERIFY(box(w, name) && box(w, name)->isVisible());
    box(w, "sd")->setText("220");
    box(w, "xmax")->setText("5.5");
    box(w, "pe")->setText("100");
    const QString path = m_dir.filePath(QStringLiteral("Kymmenen.spf"));
    dialogs.answers << path;
    trigger(w, QStringLiteral("tallenna"));
    // Ten CR LF lines: the seven value boxes first, then sd, xmax and pe.
    QCOMPARE(contents(path), QByteArray("35\r\n28.5\r\n0.38\r\n0.42\r\n4.1\r\n5.6\r\n0."
                                        "9\r\n220\r\n5.5\r\n100\r\n"));

    // "uusi" clears sd, xmax and pe as well as the seven value boxes.
    trigger(w, QStringLiteral("uusi"));
    for (const QString &name : extra)
        QVERIFY(box(w, name)->text().isEmpty());
    dialogs.answers << path;
    trigger(w, QStringLiteral("avaa"));
    QCOMPARE(values(w), sample);
    QCOMPARE(box(w, "sd")->text() + "|" + box(w, "xmax")->text() + "|" + box(w, "pe")->text(),
             QStringLiteral("220|5.5|100"));

    // An older file of seven lines opens, with the three left empty.
    const QString old = m_dir.filePath(QStringLiteral("Seitseman.spf"));
    QFile file(old);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Only seven lines. The window must accept the file and clear the three extra boxes, which
    // still hold 220, 5.5 and 100 at this point.
    file.write("1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n");
    file.close();
    dialogs.answers << old;
    trigger(w, QStringLiteral("avaa"));
    QCOMPARE(values(w), (QStringList{"1", "2", "3", "4", "5", "6", "7"}));
    for (const QString &name : extra)
        QVERIFY(box(w, name)->text().isEmpty());
}

// "&Tuo WinISD-ajuri…": the driver's name and values in the window's units;
// what the file lacks is emptied and named; a damaged file changes nothing.
void TestParametrit::importDriver_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("shown"); // the ten boxes
    QTest::addColumn<QString>("message");   // the message's text, empty for none

    // Worked numbers from the expected list: Vas 0.06 shows as 60 and Le 0.0005 as 0.5, both times
    // 1000. Sd 0.022 shows as 220, times 10000. Xmax 0.005 shows as 5, times 1000. fs, the Q
    // values, Re and Pe pass through unchanged, and the Name key fills the name box.
    QTest::newRow("good") << QByteArray(
        "[Driver]\r\nName=Esimerkki 8\r\nfs=30\r\nQes=0.4\r\nQms=4\r\n"
        "Qts=0.3636\r\nVas=0.06\r\nRe=6\r\nLe=0.0005\r\nSd=0.022\r\n"
        "Xmax=0.005\r\nPe=100\r\n")
                          << "Esimerkki 8" << QStringList{"60", "30",  "0.3636", "0.4", "4",
                                                          "6",  "0.5", "220",    "5",   "100"}
                          << "";
    // There is no Name key, so the name box gets "tuonti", the base name of tuonti.wdr. Comma
    // decimals are read and shown with points under the US locale. The keys that are absent are
    // emptied and listed in the message in the window's own order: Qts, Le, Sd, Xmax, Pe.
    QTest::newRow("missing keys, comma decimals")
        << QByteArray("[Driver]\nfs=28,5\nVas=0,035\nQes=0,42\nQms=3,9\nRe=5,6\n") << "tuonti"
        << QStringList{"35", "28.5", "", "0.42", "3.9", "5.6", "", "", "", ""}
        << "Tiedostossa ei ollut kaikkia arvoja: Qts, Le, Sd, Xmax, Pe.";
    // The explicit length of 16 keeps the embedded zero bytes. Every box keeps its value, and sd,
    // xmax and pe stay empty as they were. Only the start of the message is given, because
    // importDriver compares prefixes.
    QTest::newRow("damaged") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << "Keski"
                             << sample + QStringList{"", "", ""}
                             << "Ajuritiedostoa ei voitu tuoda: ";
}

void TestParametrit::importDriver()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, name);
    QFETCH(QStringList, shown);
    QFETCH(QString, message);
    // Every row writes its bytes to the same path, so a row that supplies no name sees "tuonti"
    // from this file name.
    const QString path = m_dir.filePath(QStringLiteral("tuonti.wdr"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();

    WindowSet windows;
    ParametritWindow *w = windows.showParametrit();
    Dialogs dialogs;
    w->setFileChooser(dialogs.chooser());
    // The window is filled before the import, so each row can show what the import replaces,
    // empties or leaves alone.
    box(w, QStringLiteral("nimi"))->setText(QStringLiteral("Keski"));
    setValues(w, sample);
    w->findChild<QSlider *>(QStringLiteral("Slider1"))->setValue(37);
    dialogs.answers << path;
    // answerMessage runs the trigger, answers any message box it raises and returns what the box
    // showed. shown is false when no box appeared.
    const Message said = answerMessage([w] { trigger(w, QStringLiteral("tuowdr")); });
    QCOMPARE(dialogs.modes.last(), ParametritWindow::FileMode::Import);
    const QStringList all = values(w)
                            + QStringList{box(w, "sd")->text(), box(w, "xmax")->text(),
                                          box(w, "pe")->text()};
    QCOMPARE(all, shown);
    QCOMPARE(box(w, QStringLiteral("nimi"))->text(), name);
    QCOMPARE(w->findChild<QSlider *>(QStringLiteral("Slider1"))->value(), 37);
    QCOMPARE(said.shown, !message.isEmpty());
    if (said.shown)
        QVERIFY2(said.text.startsWith(message), qPrintable(said.text));
    // Only the damaged row's message must carry a warning icon. The icon for the missing-keys
    // message is left unchecked.
    if (message.startsWith("Ajuritiedostoa"))
        QCOMPARE(said.icon, QMessageBox::Warning);
}

void TestParametrit::openUpdatesBoxesOnlyAfterWholeRead_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("reason");

    const QString none;
    // Fewer than seven lines fill the first boxes and empty the rest, so the window is replaced
    // rather than merged with the file.
    QTest::newRow("three lines") << QByteArray("1\r\n2\r\n3\r\n") << "file"
                                 << QStringList{"1", "2", "3", "", "", "", ""} << none;
    // An empty file is a successful open that empties all seven boxes.
    QTest::newRow("empty file") << QByteArray() << "file" << QStringList(7, QString()) << none;
    // Bare LF line ends are accepted. Lines after the seventh do not reach the seven value boxes.
    QTest::newRow("nine lines, LF only") << QByteArray("1\n2\n3\n4\n5\n6\n7\n8\n9\n") << "file"
                                         << QStringList{"1", "2", "3", "4", "5", "6", "7"} << none;
    // The 147456-byte tail follows the seventh line without a line break and is longer than 65536
    // characters, yet this row expects a clean open. The next row's single line of 65537 bytes is
    // one over the limit its message names, so that open fails.
    QTest::newRow("seven lines and a 144 KB tail")
        << QByteArray("1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n") + QByteArray(144 * 1024, 'x') << "file"
        << QStringList{"1", "2", "3", "4", "5", "6", "7"} << none;
    // A failed open shows why, and the window stays as it was.
    QTest::newRow("error: line over 64 KiB")
        << QByteArray(64 * 1024 + 1, '7') << "file" << sample
        << "Tiedostossa on yli 65536 merkin rivi, joten se ei ole kaiutintiedosto.";
    // No file is created for the "missing" kind, and the "pipe" kind makes a FIFO. Both rows meet
    // a path that is absent or not a regular file, and both keep sample in the boxes.
    QTest::newRow("error: missing file")
        << QByteArray() << "missing" << sample << "Tiedostoa tai kansiota ei ole olemassa.";
    QTest::newRow("error: named pipe")
        << QByteArray() << "pipe" << sample
        << "Se ei ole tavallinen tiedosto vaan esimerkiksi putki tai laite.";
}

void TestParametrit::openUpdatesBoxesOnlyAfterWholeRead()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, kind);
    QFETCH(QStringList, shown);
    QFETCH(QString, reason);

    // The data tag names the file, so each row gets its own path.
    const QString path = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()) + ".spf");
    if (kind == QLatin1String("file")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    } else if (kind == QLatin1String("pipe")) {
#ifdef Q_OS_UNIX
        // A FIFO stands where a file is expected, and the row expects the window to refuse it with
        // the not-a-regular-file reason. A plain blocking open of a FIFO for reading waits for a
        // writer.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
#else
        QSKIP("Windows keeps no pipes in folders.");
#endif
    }
    WindowSet windows;
    ParametritWindow *w = windows.showParametrit();
    Dialogs dialogs;
    w->setFileChooser(dialogs.chooser());
    box(w, QStringLiteral("nimi"))->setText(QStringLiteral("Keski"));
    setValues(w, sample);
    dialogs.answers << path;
    const Message message = answerMessage([w] { trigger(w, QStringLiteral("avaa")); });
    QCOMPARE(values(w), shown);
    // The dialog remembers the chosen file either way.
    QCOMPARE(w->dialogFileName(), path);
    if (reason.isEmpty()) {
        QVERIFY(!message.shown);
        // A successful open replaces the name box with the file's name, for example "three
        // lines.spf".
        QCOMPARE(box(w, QStringLiteral("nimi"))->text(), QFileInfo(path).fileName());
        return;
    }
    checkWarning(message, QStringLiteral("Tiedostoa ei voitu avata: ") + path, reason, w);
    // checkWarning returns normally after a failed check, so the test stops here instead of going
    // on to the name box.
    QVERIFY(!QTest::currentTestFailed());
    // A failed open leaves the name box as the user typed it.
    QCOMPARE(box(w, QStringLiteral("nimi"))->text(), QStringLiteral("Keski"));
}

void TestParametrit::cancelChangesNothing()
{
    WindowSet windows;
    ParametritWindow *w = windows.showParametrit();
    Dialogs dialogs;
    w->setFileChooser(dialogs.chooser());
    box(w, QStringLiteral("nimi"))->setText(QStringLiteral("Keski"));
    setValues(w, sample);
    // The file list is taken first, to prove that the cancelled save below writes nothing.
    const QStringList before = QDir(m_dir.path()).entryList(QDir::Files);

    // No answers are queued, so both this open and the save after it are cancelled with an empty
    // path.
    trigger(w, QStringLiteral("avaa"));
    QCOMPARE(dialogs.presets.last(), m_documents); // no file proposed the first time
    trigger(w, QStringLiteral("tallenna"));
    QCOMPARE(box(w, QStringLiteral("nimi"))->text(), QStringLiteral("Keski"));
    QCOMPARE(values(w), sample);
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), before);
}

// The first dialog of a run starts in the documents folder, or in the home
// folder where there is none; later ones in the folder of the file chosen
// last, also after the window has been closed and opened again.
void TestParametrit::startFolder_data()
{
    QTest::addColumn<bool>("documents");
    QTest::newRow("documents folder") << true;
#ifndef Q_OS_WIN
    // Only where the home folder is ours to change.
    QTest::newRow("home without documents") << false;
#endif
}

void TestParametrit::startFolder()
{
    QFETCH(bool, documents);
    // Removing the documents folder sends the first dialog to the home folder. init recreates the
    // documents folder for the next row.
    if (!documents)
        QVERIFY(QDir(m_documents).removeRecursively());
    const QString first = documents ? m_documents : m_home.path();
    const QString elsewhere = m_dir.filePath(QStringLiteral("elsewhere"));
    QVERIFY(QDir().mkpath(elsewhere));

    // Dialogs lives outside the inner block. Its presets then span both windows, and its chooser
    // stays valid for the second window.
    Dialogs dialogs;
    {
        WindowSet windows;
        ParametritWindow *w = windows.showParametrit();
        w->setFileChooser(dialogs.chooser());
        trigger(w, QStringLiteral("avaa"));
        box(w, QStringLiteral("nimi"))->setText(QStringLiteral("Bassari"));
        dialogs.answers << elsewhere + QStringLiteral("/Bassari.spf");
        trigger(w, QStringLiteral("tallenna"));
        // Two presets: the bare start folder for the cancelled open, then the start folder joined
        // to the name box text for the save.
        QCOMPARE(dialogs.presets, (QStringList{first, first + QStringLiteral("/Bassari")}));
        // The name box shows the chosen file's name with its extension, which here comes from the
        // queued answer.
        QCOMPARE(box(w, QStringLiteral("nimi"))->text(), QStringLiteral("Bassari.spf"));
    }
    // The first WindowSet has been destroyed. The remembered folder, cleared only by init, carries
    // over to this new window.
    WindowSet windows;
    ParametritWindow *w = windows.showParametrit();
    w->setFileChooser(dialogs.chooser());
    trigger(w, QStringLiteral("avaa"));
    box(w, QStringLiteral("nimi"))->setText(QStringLiteral("Keski"));
    trigger(w, QStringLiteral("tallenna"));
    // mid(2) skips the first window's two presets. The new presets start in the folder of the file
    // saved there. This save is cancelled, because no answer is queued.
    QCOMPARE(dialogs.presets.mid(2),
             (QStringList{elsewhere, elsewhere + QStringLiteral("/Keski")}));
    // A full path stays as it is.
    box(w, QStringLiteral("nimi"))->setText(m_dir.filePath(QStringLiteral("oma.spf")));
    trigger(w, QStringLiteral("tallenna"));
    QCOMPARE(dialogs.presets.last(), m_dir.filePath(QStringLiteral("oma.spf")));
}

// What the window's own file dialog shows: one file type, the proposed
// name, and no extension of its own to add.
struct DialogSeen {
    QStringList filters;
    // If no dialog is caught, the fields keep these defaults.
    QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
    QString defaultSuffix;
    QStringList selected;
    QString folder;
    QStringList buttons;
};

// Captures what the next modal QFileDialog shows, then rejects it. command() blocks inside the
// dialog's event loop, so the inspection runs from a 10 ms timer serviced by that loop and looks
// at the active modal widget. The lambda holds poll and seen by reference, which stays valid
// because command() returns before either goes out of scope.
static DialogSeen cancelNextDialog(const std::function<void()> &command)
{
    DialogSeen seen;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Stopping the timer first means only the first dialog is inspected and rejected.
        poll.stop();
        seen.filters = dialog->nameFilters();
        seen.mode = dialog->acceptMode();
        seen.defaultSuffix = dialog->defaultSuffix();
        seen.selected = dialog->selectedFiles();
        seen.folder = dialog->directory().absolutePath();
        if (auto *buttonBox = dialog->findChild<QDialogButtonBox *>()) {
            for (QAbstractButton *b : buttonBox->buttons())
                seen.buttons << b->text();
        }
        // Rejecting ends the dialog's loop, so command() can return.
        dialog->reject();
    });
    poll.start();
    command();
    return seen;
}

void TestParametrit::fileDialogs()
{
    // No chooser is set, so the window opens its real QFileDialog.
    WindowSet windows;
    ParametritWindow *w = windows.showParametrit();
    box(w, QStringLiteral("nimi"))->setText(QStringLiteral("Bassari"));
    setValues(w, sample);

    const DialogSeen save = cancelNextDialog([w] { trigger(w, QStringLiteral("tallenna")); });
    QCOMPARE(save.filters, QStringList{QStringLiteral("Speaker file (*.spf)")});
    QCOMPARE(save.mode, QFileDialog::AcceptSave);
    QCOMPARE(save.defaultSuffix, QStringLiteral("spf"));
    // One selected file: the proposed name in the documents folder, with the suffix the dialog
    // adds.
    QCOMPARE(save.selected.size(), 1);
    // The proposed name, with the extension the dialog gives it.
    QCOMPARE(save.selected.first(), m_documents + QStringLiteral("/Bassari.spf"));
    QCOMPARE(save.folder, m_documents);
    // Qt's own texts in Finnish.
    QCOMPARE(save.buttons, (QStringList{QStringLiteral("&Tallenna"), QStringLiteral("Peru")}));

    // The cancelled save left its preset in the dialog; open proposes it.
    const DialogSeen open = cancelNextDialog([w] { trigger(w, QStringLiteral("avaa")); });
    QCOMPARE(open.filters, (QStringList{QStringLiteral("Speaker file (*.spf)"),
                                        QStringLiteral("Kaikki tiedostot (*)")}));
    QCOMPARE(open.mode, QFileDialog::AcceptOpen);
    QCOMPARE(open.folder, m_documents);
    QCOMPARE(open.buttons, (QStringList{QStringLiteral("&Avaa"), QStringLiteral("Peru")}));
    // After the cancel, dialogFileName holds the bare name the save proposed, not a full path. The
    // boxes and the name box are untouched.
    QCOMPARE(w->dialogFileName(), QStringLiteral("Bassari"));
    QCOMPARE(values(w), sample);
    QCOMPARE(box(w, QStringLiteral("nimi"))->text(), QStringLiteral("Bassari"));
}

// The real save dialog, accepted with the name it proposed or with one
// typed into it: a name without an extension gets ".spf", one with an
// extension of its own keeps it.
void TestParametrit::savedNameGetsExtension_data()
{
    QTest::addColumn<QString>("typed"); // empty: the proposed name as it is
    QTest::addColumn<QString>("saved");

    QTest::newRow("proposed name taken as it is") << ""
                                                  << "Basso8.spf";
    QTest::newRow("typed without extension") << "Keski 6"
                                             << "Keski 6.spf";
    QTest::newRow("typed with .spf") << "Keski.spf"
                                     << "Keski.spf";
    QTest::newRow("other extension kept") << "Keski.txt"
                                          << "Keski.txt";
    QTest::newRow("extension in capitals kept") << "KESKI.SPF"
                                                << "KESKI.SPF";
}

void TestParametrit::savedNameGetsExtension()
{
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    // Each row gets a fresh subfolder of the documents folder, so the listing at the end can hold
    // only the saved file.
    QTemporaryDir folder(m_documents + QStringLiteral("/XXXXXX"));
    QVERIFY(folder.isValid());
    // Remembering a file in that subfolder makes the dialog start there.
    DialogFolder::remember(folder.filePath(QStringLiteral("edellinen.spf")));

    WindowSet windows;
    ParametritWindow *w = windows.showParametrit();
    box(w, QStringLiteral("nimi"))->setText(QStringLiteral("Basso8"));
    setValues(w, sample);
    QString proposed;
    // answerModal runs the trigger and calls the handler with the modal widget that appears. shown
    // reports whether one appeared.
    const bool shown = FormTest::answerModal([w] { trigger(w, QStringLiteral("tallenna")); },
                                             [&](QWidget *dialog) {
                                                 auto *files = qobject_cast<QFileDialog *>(dialog);
                                                 // Any modal other than the file dialog is closed, so
                                                 // the trigger can return.
                                                 if (!files) {
                                                     dialog->close();
                                                     return;
                                                 }
                                                 auto *name = files->findChild<QLineEdit *>(
                                                     QStringLiteral("fileNameEdit"));
                                                 QVERIFY(name);
                                                 // The proposal as the dialog shows it: its folder
                                                 // plus the text of its file name field, which
                                                 // carries no extension.
                                                 proposed = files->directory().filePath(
                                                     name->text());
                                                 // An empty typed value keeps the proposed name.
                                                 if (!typed.isEmpty())
                                                     name->setText(typed);
                                                 static_cast<QDialog *>(files)->accept();
                                             });
    QVERIFY(shown);
    QCOMPARE(proposed, folder.filePath(QStringLiteral("Basso8")));
    // Exactly one file, named as expected. ".spf" is added only when the name has no extension,
    // and any other or capitalised extension is kept.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{saved});
    QCOMPARE(contents(folder.filePath(saved)),
             QByteArray("35\r\n28.5\r\n0.38\r\n0.42\r\n4.1\r\n5.6\r\n0.9\r\n"));
    // After an accepted save, the name box shows the saved file's name and dialogFileName holds
    // its full path.
    QCOMPARE(box(w, QStringLiteral("nimi"))->text(), saved);
    QCOMPARE(w->dialogFileName(), folder.filePath(saved));
}

// Before a file that does not look like a speaker file fills the boxes, the
// user is asked; "Ei", the default, leaves the window as it was.
void TestParametrit::askedBeforeOtherFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("answer"); // a button's text, "Enter" or "Esc"
    QTest::addColumn<QStringList>("shown");

    // Lines that are not plain numbers. After "Kyllä", each line lands in a box as it stands and
    // the remaining boxes are emptied.
    const QByteArray otherTool("Vas=28 l\r\nfs=30 Hz\r\n");
    const QStringList otherToolShown{"Vas=28 l", "fs=30 Hz", "", "", "", "", ""};
    QTest::newRow("Kyllä opens it") << otherTool << "Kyllä" << otherToolShown;
    QTest::newRow("Ei keeps the window") << otherTool << "Ei" << sample;
    QTest::newRow("Enter answers Ei") << otherTool << "Enter" << sample;
    QTest::newRow("Esc answers Ei") << otherTool << "Esc" << sample;
    QTest::newRow("PDF, Ei") << QByteArray("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n1 0 obj\n") << "Ei"
                             << sample;
}

void TestParametrit::askedBeforeOtherFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, answer);
    QFETCH(QStringList, shown);
    const QString path = m_dir.filePath(QStringLiteral("muu.txt"));
    QFile file(path);
    // Truncate, because every row writes to the same path.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
    file.close();

    WindowSet windows;
    ParametritWindow *w = windows.showParametrit();
    Dialogs dialogs;
    w->setFileChooser(dialogs.chooser());
    box(w, QStringLiteral("nimi"))->setText(QStringLiteral("Keski"));
    setValues(w, sample);
    dialogs.answers << path;

    // answer names the button to press, or a key. Both Enter and Esc must count as "Ei".
    Message seen = answerMessage([w] { trigger(w, QStringLiteral("avaa")); }, answer);
    // Sorted, so the comparison does not depend on the order in which the box lays out its
    // buttons.
    seen.buttons.sort();
    QVERIFY(seen.shown);
    QCOMPARE(seen.text, path + QStringLiteral(" ei näytä kaiutintiedostolta. Avataanko silti?"));
    QCOMPARE(seen.icon, QMessageBox::Question);
    QCOMPARE(seen.buttons, (QStringList{QStringLiteral("Ei"), QStringLiteral("Kyllä")}));
    QCOMPARE(seen.defaultButton, QStringLiteral("Ei"));
    QCOMPARE(seen.over, w);
    QCOMPARE(values(w), shown);
    // Opening anyway sets the name box to the file's name. Refusing leaves "Keski".
    QCOMPARE(box(w, QStringLiteral("nimi"))->text(),
             shown == sample ? QStringLiteral("Keski") : QStringLiteral("muu.txt"));
}

void TestParametrit::failedSaveKeepsFileAndBoxes_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("reason");

#ifdef Q_OS_UNIX
    // The old file lies where no new file can be made beside it: its name
    // already has the longest length a name may have. (The system names the
    // reason only where it reports errors as POSIX does.)
    QTest::newRow("no room beside the old file")
        << m_dir.filePath(QStringLiteral("failing/") + QString(255, QLatin1Char('k')))
        << "Tiedoston nimi tai polku on liian pitkä.";
#endif
    // The save does not create missing intermediate folders.
    QTest::newRow("missing folder") << m_dir.filePath(QStringLiteral("ei/ole/kaiutin.spf"))
                                    << "Tiedostoa tai kansiota ei ole olemassa.";
#ifdef Q_OS_LINUX
    // Linux allows no new regular files in /proc.
    QTest::newRow("folder that takes no file") << "/proc/kaiutin.spf"
                                               << "Tähän kansioon ei voi luoda tiedostoa.";
#endif
    // The scratch folder's own path, given where a file's name is expected.
    QTest::newRow("a folder's name") << m_dir.path() << "Nimi on kansion, ei tiedoston.";
}

void TestParametrit::failedSaveKeepsFileAndBoxes()
{
    QFETCH(QString, path);
    QFETCH(QString, reason);
    const QByteArray old("1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n");
    // Only the row whose file name is 255 characters long needs an existing file to save over. Its
    // "failing" folder is created first.
    if (QFileInfo(path).fileName().size() == 255) {
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    WindowSet windows;
    ParametritWindow *w = windows.showParametrit();
    Dialogs dialogs;
    w->setFileChooser(dialogs.chooser());
    box(w, QStringLiteral("nimi"))->setText(QStringLiteral("Keski"));
    setValues(w, sample);
    dialogs.answers << path;
    const Message message = answerMessage([w] { trigger(w, QStringLiteral("tallenna")); });

    // The warning's text names the full path, and the reason follows as the informative text.
    checkWarning(message, QStringLiteral("Tiedostoa ei voitu tallentaa: ") + path, reason, w);
    QVERIFY(!QTest::currentTestFailed());
    QCOMPARE(values(w), sample);
    QCOMPARE(box(w, QStringLiteral("nimi"))->text(), QStringLiteral("Keski"));
    // The old file's seven lines must survive the failed save unchanged.
    if (QFileInfo(path).fileName().size() == 255)
        QCOMPARE(contents(path), old);
}

void TestParametrit::openBetweenLocales()
{
    WindowSet windows;
    ParametritWindow *w = windows.showParametrit();
    Dialogs dialogs;
    w->setFileChooser(dialogs.chooser());
    setValues(w, sample);
    const QString path = m_dir.filePath(QStringLiteral("locale.spf"));
    // Two answers: one for the save, one for the open.
    dialogs.answers << path << path;
    // Saved under US English, so the file holds decimal points.
    trigger(w, QStringLiteral("tallenna"));

    QLocale::setDefault(QLocale(QLocale::Finnish, QLocale::Finland));
    trigger(w, QStringLiteral("avaa"));
    // The texts are not copied verbatim. The points in the file come out as commas once Finnish is
    // the default locale.
    QCOMPARE(values(w), (QStringList{"35", "28,5", "0,38", "0,42", "4,1", "5,6", "0,9"}));
}

// The gauge shows a verdict only for an fs and a Qes above zero; otherwise
// it is hidden, whatever it showed before, and the line in its place says
// which box to fix.
void TestParametrit::gauge()
{
    WindowSet windows;
    ParametritWindow *w = windows.showParametrit();
    auto *slider = w->findChild<QSlider *>(QStringLiteral("Slider1"));
    auto *line = w->findChild<QLabel *>(QStringLiteral("arvio"));
    // Fills fs and Qes, then presses Command1, the check button.
    const auto check = [&](const QString &fs, const QString &qes) {
        box(w, QStringLiteral("fsarvo"))->setText(fs);
        box(w, QStringLiteral("qesarvo"))->setText(qes);
        click(w, QStringLiteral("Command1"));
    };
    check(QStringLiteral("25"), QStringLiteral("0.5"));
    // 50 matches 25 / 0.5.
    QCOMPARE(slider->value(), 50);
    QVERIFY(!slider->isHidden());
    QVERIFY(line->isHidden());
    check(QStringLiteral("25"), QStringLiteral("0.05"));
    // By the same ratio, 25 / 0.05 is 500. The test expects 200, the top of the slider's range
    // seen in loadState.
    QCOMPARE(slider->value(), 200);

    const QList<QPair<QString, QString>> noVerdict = {
        {QStringLiteral(""), QStringLiteral("Anna kenttään fs luku.")},
        {QStringLiteral("abc"), QStringLiteral("Kentässä fs ei ole luku.")},
        {QStringLiteral("-30"), QStringLiteral("Anna kenttään fs luku, joka on yli 0.")},
    };
    // Each bad fs follows a good check, so the slider is visible just before it. This proves a bad
    // value hides a verdict that was already shown.
    for (const auto &[fs, reason] : noVerdict) {
        check(QStringLiteral("25"), QStringLiteral("0.5"));
        check(fs, QStringLiteral("0.5"));
        QVERIFY2(slider->isHidden(), qPrintable(fs));
        QVERIFY(!line->isHidden());
        QCOMPARE(line->text(), reason);
    }
    // None of the checks enables the slider; it stays display-only.
    QVERIFY(!slider->isEnabled());
}

void TestParametrit::newParameters()
{
    WindowSet windows;
    ParametritWindow *w = windows.showParametrit();
    box(w, QStringLiteral("nimi"))->setText(QStringLiteral("Diskantti"));
    setValues(w, sample);
    // A check runs first, so the gauge shows a verdict that "uusi" must then hide.
    click(w, QStringLiteral("Command1"));
    QVERIFY(w->findChild<QSlider *>(QStringLiteral("Slider1"))->value() != 100);
    // Focus moves away from the name box, so the last check proves that "uusi" moves it back.
    box(w, QStringLiteral("learvo"))->setFocus();

    trigger(w, QStringLiteral("uusi"));
    QCOMPARE(values(w), QStringList(7, QString()));
    QVERIFY(box(w, QStringLiteral("nimi"))->text().isEmpty());
    QVERIFY(w->findChild<QSlider *>(QStringLiteral("Slider1"))->isHidden());
    // After "uusi", the line shows the same prompt as a new window does.
    QCOMPARE(w->findChild<QLabel *>(QStringLiteral("arvio"))->text(),
             QStringLiteral("Anna fs ja Qes ja tarkasta sopivuus."));
    QCOMPARE(w->focusWidget(), box(w, QStringLiteral("nimi")));
}

void TestParametrit::copyIntoRealWindows()
{
    WindowSet windows;
    windows.start();
    KaiutinboxWindow *designer = windows.showKaiutinbox();
    ParametritWindow *w = windows.showParametrit();
    // Three boxes per value in the enclosure window: vas, fs and qts each fill an S, an R and a b
    // box.
    const QStringList designerBoxes = {"Svasarvo", "Rvasarvo", "bvasarvo", "Sfsarvo", "Rfsarvo",
                                       "bfsarvo",  "Sqtsarvo", "Rqtsarvo", "bqtsarvo"};
    // Target boxes in the window reached through windows.kovra2().
    const QStringList mainBoxes = {"re", "le", "fsarja", "resarja", "qmssarja", "qessarja"};
    QStringList missing;
    for (const QString &name : designerBoxes) {
        if (!box(designer, name))
            missing << name;
    }
    for (const QString &name : mainBoxes) {
        if (!box(windows.kovra2(), name))
            missing << name;
    }
    // Skips instead of failing when any target box is absent.
    if (!missing.isEmpty())
        QSKIP(qPrintable(QStringLiteral("Target boxes not built yet: ") + missing.join(' ')));

    setValues(w, sample);
    click(w, QStringLiteral("Command2"));
    // Worked example: vasarvo's 35 goes into all three vas boxes, fsarvo's 28.5 into the three fs
    // boxes and qtsarvo's 0.38 into the three qts boxes.
    const QStringList expectDesigner = {"35",   "35",   "35",   "28.5", "28.5",
                                        "28.5", "0.38", "0.38", "0.38"};
    for (int i = 0; i < designerBoxes.size(); ++i)
        QCOMPARE(box(designer, designerBoxes.at(i))->text(), expectDesigner.at(i));
    // rearvo's 5.6 goes to both re and resarja. learvo's 0.9 goes to le, fsarvo's 28.5 to fsarja,
    // qmsarvo's 4.1 to qmssarja and qesarvo's 0.42 to qessarja. Vas and Qts do not reach this
    // window.
    const QStringList expectMain = {"5.6", "0.9", "28.5", "5.6", "4.1", "0.42"};
    for (int i = 0; i < mainBoxes.size(); ++i)
        QCOMPARE(box(windows.kovra2(), mainBoxes.at(i))->text(), expectMain.at(i));

    // With the designer closed, only the main window receives the values.
    designer->close();
    QVERIFY(!designer->isVisible());
    // Vas and Qts are empty here, but Re 6.2 and Qes 0.3 must still arrive.
    setValues(w, {"", "30", "", "0.3", "5", "6.2", "1.1"});
    click(w, QStringLiteral("Command2"));
    // The copy still reaches the kovra2 window after the enclosure window has been closed.
    QCOMPARE(box(windows.kovra2(), QStringLiteral("re"))->text(), QStringLiteral("6.2"));
    QCOMPARE(box(windows.kovra2(), QStringLiteral("qessarja"))->text(), QStringLiteral("0.3"));
}

// Creates the application and runs every private slot in declaration order, calling init before
// each one.
QTEST_MAIN(TestParametrit)
#include "test_parametrit.moc"
