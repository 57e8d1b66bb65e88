// SPDX-License-Identifier: GPL-3.0-or-later
// A window closed, or destroyed, while a dialog of its own is open: from
// inside its refusal message, its file dialogs, its questions and its
// printer dialog, each window is closed, deleted, or the main window closed
// (which closes the others). A person cannot do that past a modal dialog,
// but the program's own closing can. Nothing may crash, the dialog goes
// with its window (cancelled, or destroyed with it), and the window then
// opens afresh and its dialog with it.
#include "app/windowset.h"
#include "support/formtest.h"
#include "ui/appearance.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

QWidget *showForm(WindowSet &windows, const QString &form)
{
    if (form == QLatin1String("Kovra2"))
        return windows.start();
    if (form == QLatin1String("kaiutinbox"))
        return windows.showKaiutinbox();
    if (form == QLatin1String("parametrit"))
        return windows.showParametrit();
    if (form == QLatin1String("laatikko"))
        return windows.showLaatikko();
    if (form == QLatin1String("vaste"))
        return windows.showVaste();
    return nullptr;
}

// Writes a file of these bytes into the folder and returns its path.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

// Answers a file dialog with an existing file, as a user choosing it.
void chooseFile(QWidget *dialog, const QString &path)
{
    auto *files = qobject_cast<QFileDialog *>(dialog);
    if (!files) {
        dialog->close();
        return;
    }
    files->setDirectory(QFileInfo(path).absolutePath());
    files->selectFile(path);
    static_cast<QDialog *>(files)->accept();
}

} // namespace

class TestClosingDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void windowGoesWhileItsDialogIsOpen_data();
    void windowGoesWhileItsDialogIsOpen();

private:
    QTemporaryDir m_dir;
};

void TestClosingDialogs::initTestCase()
{
    QVERIFY(m_dir.isValid());
    applyAppearance(*qApp);
    QApplication::setQuitOnLastWindowClosed(false);
    // No printer: the main window's printing asks where to print.
    qputenv("CUPS_SERVER", QFile::encodeName(m_dir.filePath(QStringLiteral("no-printer.sock"))));
}

// form: the window; dialog: which of its dialogs; way: how the window goes
// while that dialog is open.
void TestClosingDialogs::windowGoesWhileItsDialogIsOpen_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("way");

    const QList<QPair<QString, QString>> dialogs = {
        {QStringLiteral("laatikko"), QStringLiteral("refusal")},
        {QStringLiteral("laatikko"), QStringLiteral("print")},
        {QStringLiteral("parametrit"), QStringLiteral("open")},
        {QStringLiteral("parametrit"), QStringLiteral("save")},
        {QStringLiteral("parametrit"), QStringLiteral("question")},
        {QStringLiteral("parametrit"), QStringLiteral("failure")},
        {QStringLiteral("parametrit"), QStringLiteral("print")},
        {QStringLiteral("kaiutinbox"), QStringLiteral("print")},
        {QStringLiteral("vaste"), QStringLiteral("print")},
        {QStringLiteral("Kovra2"), QStringLiteral("print")},
    };
    // Closed (destroyed or hidden, as the window set does it), destroyed
    // outright, or closed with the others by the main window.
    const QStringList ways = {QStringLiteral("closed"), QStringLiteral("deleted"),
                              QStringLiteral("main window closed")};
    for (const auto &[form, dialog] : dialogs) {
        for (const QString &way : ways) {
            QTest::addRow("%s %s, %s", qPrintable(form), qPrintable(dialog), qPrintable(way))
                << form << dialog << way;
        }
    }
}

void TestClosingDialogs::windowGoesWhileItsDialogIsOpen()
{
    QFETCH(QString, form);
    QFETCH(QString, dialog);
    QFETCH(QString, way);

    const QString notSpeakerFile = writeFile(m_dir, QStringLiteral("kuva.pdf"),
                                             "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n1 0 obj\n");
    const QString unreadable = writeFile(m_dir, QStringLiteral("pitka.spf"),
                                         QByteArray(70000, '7'));

    WindowSet windows;
    QPointer<Kovra2Window> main = windows.start();
    windows.showKaiutinbox();
    QPointer<QWidget> window = showForm(windows, form);
    QVERIFY(window);

    // What opens the dialog, and which modal dialog it opens is the one the
    // window goes in (the first ones are answered as a user does).
    const auto open = [&] {
        if (dialog == QLatin1String("refusal")) {
            FormTest::setText(window, QStringLiteral("Tilavuus"), QStringLiteral("x"));
            FormTest::press(window, QStringLiteral("laske"));
        } else if (dialog == QLatin1String("print")) {
            FormTest::trigger(window, QStringLiteral("print"));
        } else if (dialog == QLatin1String("save")) {
            FormTest::trigger(window, QStringLiteral("tallenna"));
        } else {
            FormTest::trigger(window, QStringLiteral("avaa"));
        }
    };
    const bool behindFileDialog = dialog == QLatin1String("question")
                                  || dialog == QLatin1String("failure");
    const QString chosen = dialog == QLatin1String("question") ? notSpeakerFile : unreadable;

    QPointer<QWidget> answered; // the file dialog, answered first
    bool chose = false;
    bool leftOpen = false;
    QString targetClass;
    QPointer<QWidget> target;
    // The dialog goes with its window. Left open, it would hold the test
    // here: it is cancelled after a while, and the row fails.
    QTimer safety;
    safety.setSingleShot(true);
    safety.setInterval(3000);
    connect(&safety, &QTimer::timeout, this, [&] {
        if (auto *d = qobject_cast<QDialog *>(target.data()); d && d->isVisible()) {
            leftOpen = true;
            d->reject();
        }
    });
    // Closing the main window may ask whether to save the project first:
    // answered "do not save", as a person leaving would.
    QTimer questions;
    questions.setInterval(5);
    connect(&questions, &QTimer::timeout, this, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal == target)
            return;
        if (auto *leave = modal->findChild<QAbstractButton *>(QStringLiteral("alatallenna")))
            leave->click();
    });
    QTimer poll;
    poll.setInterval(5);
    connect(&poll, &QTimer::timeout, this, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal == answered)
            return;
        if (behindFileDialog && !chose) {
            chose = true;
            answered = modal;
            chooseFile(modal, chosen);
            return;
        }
        poll.stop();
        target = modal;
        targetClass = QString::fromLatin1(modal->metaObject()->className());
        questions.start();
        if (way == QLatin1String("closed"))
            window->close();
        else if (way == QLatin1String("deleted"))
            delete window.data();
        else
            main->close();
        safety.start();
    });
    poll.start();
    open();
    poll.stop();
    questions.stop();

    QVERIFY2(!targetClass.isEmpty(), "the dialog did not open");
    if (dialog == QLatin1String("print"))
        QCOMPARE(targetClass, QStringLiteral("QPrintDialog"));
    else if (dialog == QLatin1String("open") || dialog == QLatin1String("save"))
        QCOMPARE(targetClass, QStringLiteral("QFileDialog"));
    else
        QCOMPARE(targetClass, QStringLiteral("QMessageBox"));
    QVERIFY2(!leftOpen, "the dialog stayed open after its window closed");
    QVERIFY(!QApplication::activeModalWidget());
    // A window destroyed on closing is destroyed once control is back here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!target || !target->isVisible());
    if (window)
        QVERIFY(!window->isVisible());

    // Afresh: the window shows again, and so does the dialog, cancelled now.
    if (!main || !main->isVisible())
        main = windows.start();
    windows.showKaiutinbox();
    window = showForm(windows, form);
    QVERIFY(window && window->isVisible());
    const bool shown = FormTest::answerModal(open, [](QWidget *modal) {
        if (auto *d = qobject_cast<QDialog *>(modal))
            d->reject();
        else
            modal->close();
    });
    QVERIFY(shown);
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(window && window->isVisible());
}

QTEST_MAIN(TestClosingDialogs)
#include "test_closingdialogs.moc"
