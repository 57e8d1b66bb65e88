// SPDX-License-Identifier: GPL-3.0-or-later
#include "monkey/monkey.h"

// ---------------------------------------------------------------- dialogs

// Looks for a modal dialog not yet answered; the answer itself runs from the
// event loop, so that a dialog the answer opens in turn is answered as well.
void Monkey::answerDialogs()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal)
        return;
    m_answered.removeAll(QPointer<QWidget>());
    m_queued.removeAll(QPointer<QWidget>());
    if (m_queued.contains(modal))
        return;
    if (m_answered.contains(modal)) {
        // Answered once and still open, the answer having been refused (a
        // file that does not exist, an overwrite declined): cancelled.
        m_answered.removeAll(QPointer<QWidget>(modal));
        log(QStringLiteral("dialog %1 still open: cancel").arg(nameOf(modal)));
        // A save dialog cancelled in the end saved nothing.
        if (auto *files = qobject_cast<QFileDialog *>(modal);
            files && files->acceptMode() == QFileDialog::AcceptSave) {
            QStringList &pending =
                files->nameFilters().join(QLatin1Char(' ')).contains(QLatin1String("*.kovra"))
                    ? m_pendingProjects
                    : m_pendingSaves;
            if (!pending.isEmpty())
                pending.removeLast();
        }
        QPointer<QWidget> target = modal;
        m_queued << target;
        QTimer::singleShot(0, this, [this, target] {
            m_queued.removeAll(target);
            if (auto *d = qobject_cast<QDialog *>(target.data()))
                d->reject();
            else if (target)
                target->close();
        });
        return;
    }
    m_answered << modal;
    ++m_counts[QStringLiteral("dialogs answered")];
    if (auto *box = qobject_cast<QMessageBox *>(modal)) {
        m_messageShown = true;
        // The box dimensions window tells a refused click by a message.
        if (box->parentWidget() && box->parentWidget() == m_windows.laatikko()
            && (!InputCheck::isRefusal(box->text()) || ResultCheck::hasInfOrNan(box->text()))) {
            fail(QStringLiteral("the box dimensions window says %1").arg(shown(box->text())));
            return;
        }
    }
    QPointer<QWidget> target = modal;
    m_queued << target;
    QTimer::singleShot(0, this, [this, target] {
        // Still queued while its answer runs: an answer may open a message
        // of its own (a file to overwrite), and until that message's loop
        // has returned into the answer the dialog is on top again.
        if (target)
            answer(target);
        m_queued.removeAll(target);
    });
}

void Monkey::answer(QWidget *modal)
{
    if (auto *files = qobject_cast<QFileDialog *>(modal)) {
        answerFileDialog(files);
        return;
    }
    if (auto *print = qobject_cast<QPrintDialog *>(modal)) {
        answerPrintDialog(print);
        return;
    }
    if (auto *box = qobject_cast<QMessageBox *>(modal);
        box && box->objectName() == QLatin1String("tallennetaanko")) {
        answerSaveQuestion(box);
        return;
    }
    if (auto *box = qobject_cast<QMessageBox *>(modal)) {
        const QList<QAbstractButton *> buttons = box->buttons();
        const int roll = m_answers.below(100);
        if (roll < 20 || buttons.isEmpty()) {
            log(QStringLiteral("message %1: Esc").arg(shown(box->text())));
            hit(box, Qt::Key_Escape);
        } else if (roll < 35) {
            log(QStringLiteral("message %1: Enter").arg(shown(box->text())));
            hit(box, Qt::Key_Return);
        } else {
            QAbstractButton *b = m_answers.pick(buttons);
            log(QStringLiteral("message %1: button %2").arg(shown(box->text()), shown(b->text())));
            b->click();
        }
        return;
    }
    log(QStringLiteral("dialog %1: cancel").arg(nameOf(modal)));
    if (auto *d = qobject_cast<QDialog *>(modal))
        d->reject();
    else
        modal->close();
}

// The question before unsaved changes of the project are lost: any of its
// answers, by button or key; at the end of the run, one that lets the
// program end.
void Monkey::answerSaveQuestion(QMessageBox *box)
{
    ++m_counts[QStringLiteral("save questions")];
    const QStringList names = m_finished
                                  ? QStringList{QStringLiteral("tallenna"),
                                                QStringLiteral("alatallenna")}
                                  : QStringList{QStringLiteral("tallenna"),
                                                QStringLiteral("alatallenna"),
                                                QStringLiteral("peru"), QStringLiteral("Esc")};
    const QString name = m_answers.pick(names);
    log(QStringLiteral("question %1: %2").arg(shown(box->text()), name));
    if (name == QLatin1String("Esc")) {
        hit(box, Qt::Key_Escape);
    } else if (auto *button = box->findChild<QAbstractButton *>(name)) {
        button->click();
    } else {
        fail(QStringLiteral("the save question has no button %1").arg(name));
        box->reject();
    }
}

// The project's file dialogs: a project saved into the temporary folder,
// or one of those saved, a damaged one, a speaker file or a missing one
// opened.
void Monkey::answerProjectDialog(QFileDialog *dialog)
{
    const bool save = dialog->acceptMode() == QFileDialog::AcceptSave;
    if (!m_finished && m_answers.chance(15)) {
        log(QStringLiteral("file dialog %1: cancel").arg(shown(dialog->windowTitle())));
        dialog->reject();
        return;
    }
    QString path;
    if (save) {
        static const QStringList names = {QStringLiteral("projekti%1.kovra"),
                                          QStringLiteral("Kaksitie %1"),
                                          QStringLiteral("ääni-%1.KOVRA")};
        if (!m_finished && m_answers.chance(30) && !m_projectPaths.isEmpty())
            path = m_answers.pick(m_projectPaths);
        else
            path = QDir(m_folder).filePath(m_answers.pick(names).arg(++m_fileCounter));
        if (QFileInfo(path).suffix().isEmpty())
            path += QLatin1Char('.') + ProjectFile::extension();
        m_pendingProjects << path;
        log(QStringLiteral("file dialog %1: save %2")
                .arg(shown(dialog->windowTitle()), QFileInfo(path).fileName()));
    } else {
        const int kind = m_answers.below(100);
        if (kind < 50 && !m_projectPaths.isEmpty())
            path = m_answers.pick(m_projectPaths);
        else if (kind < 85)
            path = brokenProject();
        else if (kind < 95 && !m_savedPaths.isEmpty())
            path = m_answers.pick(m_savedPaths);
        else
            path = QDir(m_folder).filePath(QStringLiteral("puuttuu%1.kovra").arg(++m_fileCounter));
        ++m_counts[QStringLiteral("projects opened")];
        log(QStringLiteral("file dialog %1: open %2")
                .arg(shown(dialog->windowTitle()), QFileInfo(path).fileName()));
    }
    dialog->setDirectory(m_folder);
    dialog->selectFile(path);
    if (auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
        name->setText(path);
    static_cast<QDialog *>(dialog)->accept();
}

// A project file with something wrong in it, or a whole one of another
// program's keys, made in the temporary folder.
QString Monkey::brokenProject()
{
    QByteArray bytes;
    const QByteArray whole = ProjectFile::serialize(ProjectFile::merged(
        ProjectFile::empty(),
        {{QStringLiteral("Kovra2"),
          QJsonObject{{QStringLiteral("controls"),
                       QJsonObject{{QStringLiteral("jakotaajuus"), QStringLiteral("2500")},
                                   {QStringLiteral("akt"), true},
                                   {QStringLiteral("Option3"), true}}}}},
         {QStringLiteral("kaiutinbox"),
          QJsonObject{
              {QStringLiteral("chart"),
               QJsonArray{QJsonObject{{QStringLiteral("colour"), QStringLiteral("#ff0000")},
                                      {QStringLiteral("width"), 2},
                                      {QStringLiteral("lines"), QJsonArray{0, 0, 1e4, -1e4}}}}}}}},
        {QStringLiteral("kaiutinbox"), QStringLiteral("tuntematon")}));
    switch (m_answers.below(9)) {
    case 0: break; // empty
    case 1: bytes = whole.left(m_answers.below(int(whole.size()))); break;
    case 2: bytes = whole; break; // whole, with curves at the chart's edge
    case 3: bytes = QByteArray(whole).replace("\"version\": 1", "\"version\": 99"); break;
    case 4: bytes = QByteArray(whole).replace("\"2500\"", "[2500]"); break;
    case 5: bytes = QByteArray(whole).replace("\"2500\"", "1e999"); break;
    case 6:
        for (int i = 0; i < 5000; ++i)
            bytes += char(m_answers.below(256));
        break;
    case 7: bytes = QByteArray(whole).replace("kovra-project", "kovra-projekti"); break;
    default: bytes = QByteArray(whole).replace("\"open\"", "\"open\": 1, \"x\""); break;
    }
    const QString path = QDir(m_folder).filePath(
        QStringLiteral("rikki%1.kovra").arg(++m_fileCounter));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

void Monkey::answerFileDialog(QFileDialog *dialog)
{
    if (dialog->nameFilters().join(QLatin1Char(' ')).contains(QLatin1String("*.kovra"))) {
        answerProjectDialog(dialog);
        return;
    }
    const bool save = dialog->acceptMode() == QFileDialog::AcceptSave;
    const int roll = m_answers.below(100);
    if (roll < 15) {
        log(QStringLiteral("file dialog %1: cancel").arg(shown(dialog->windowTitle())));
        if (m_answers.chance(50))
            hit(dialog, Qt::Key_Escape);
        else
            dialog->reject();
        return;
    }
    QString path;
    if (save && dialog->windowTitle() == QLatin1String("Vie osaluettelo")) {
        // The parts list's CSV: a file of its own, not a speaker file.
        path = QDir(m_folder).filePath(QStringLiteral("osat%1.csv").arg(++m_fileCounter));
        ++m_counts[QStringLiteral("parts lists exported")];
        log(QStringLiteral("file dialog %1: save %2")
                .arg(shown(dialog->windowTitle()), QFileInfo(path).fileName()));
    } else if (save) {
        if (roll < 40 && !m_savedPaths.isEmpty())
            path = m_answers.pick(m_savedPaths);
        else if (roll < 50)
            path = brokenFile();
        else {
            static const QStringList names = {QStringLiteral("kaiutin%1.spf"),
                                              QStringLiteral("Elementti %1.spf"),
                                              QStringLiteral("ääni-%1.SPF"),
                                              QStringLiteral("ilman%1"),
                                              QStringLiteral("kaksi.pistettä.%1.spf")};
            // Now and then a name no file system takes, for a save that fails.
            const QString name = m_answers.chance(5)
                                     ? QString(300, QLatin1Char('k')) + QStringLiteral("%1.spf")
                                     : m_answers.pick(names);
            path = QDir(m_folder).filePath(name.arg(++m_fileCounter));
        }
        // The dialog gives a name without an extension the speaker file's.
        if (QFileInfo(path).suffix().isEmpty())
            m_pendingSaves << path + QLatin1Char('.') + SpeakerFile::extension();
        else
            m_pendingSaves << path;
        log(QStringLiteral("file dialog %1: save %2")
                .arg(shown(dialog->windowTitle()), QFileInfo(path).fileName()));
    } else {
        const int kind = m_answers.below(100);
        if (kind < 45 && !m_savedPaths.isEmpty())
            path = m_answers.pick(m_savedPaths);
        else if (kind < 85)
            path = brokenFile();
        else if (kind < 95)
            path = QDir(m_folder).filePath(QStringLiteral("puuttuu%1.spf").arg(++m_fileCounter));
        else
            path = QDir(m_folder).filePath(QStringLiteral("kansio"));
        ++m_counts[QStringLiteral("files opened")];
        log(QStringLiteral("file dialog %1: open %2")
                .arg(shown(dialog->windowTitle()), QFileInfo(path).fileName()));
    }
    // The dialog is held to the temporary folder whatever it proposed.
    dialog->setDirectory(m_folder);
    dialog->selectFile(path);
    if (auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
        name->setText(path);
    static_cast<QDialog *>(dialog)->accept();
}

// A speaker file with something wrong in it, made in the temporary folder.
QString Monkey::brokenFile()
{
    QByteArray bytes;
    const int kind = m_answers.below(12);
    switch (kind) {
    case 0: break; // empty
    case 1: bytes = "60\r\n30\r\n0.35\r\n"; break;
    case 2: bytes = "60\n30\n0.35\n0.4\n4\n6\n0.5\n"; break;
    case 3: bytes = "60\r30\r0,35\r0,4\r4\r6\r0,5\r"; break;
    case 4:
        for (int i = 0; i < 12; ++i)
            bytes += QByteArray::number(i) + "\r\n";
        break;
    case 5:
        for (int i = 0; i < 300; ++i)
            bytes += char(m_answers.below(256));
        break;
    case 6: bytes = QByteArray(70000, '7'); break;
    case 7: bytes = "inf\r\nnan\r\n1e999\r\n-0\r\n\r\n \r\n1e-400\r\n"; break;
    case 8:
        bytes = QByteArray("6\0"
                           "0\r\n3\0"
                           "0\r\n",
                           10)
                + "x\r\n\r\n\r\n\r\n\r\n";
        break;
    case 9: bytes = "\xe4\xf6\r\n\xc3\xa4\r\n\xff\xfe\r\n0,35\r\n0.4\r\n4\r\n6\r\n"; break;
    case 10: bytes = QByteArray(20000, '\n'); break;
    default: bytes = "1,5\r\n2.5\r\n3,5e2\r\n1.000,5\r\n+4\r\n-.5\r\n5,\r\n"; break;
    }
    const QString path = QDir(m_folder).filePath(
        QStringLiteral("rikki%1.spf").arg(++m_fileCounter));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

// The printer dialog: cancelled (which still prints, on whatever printer it
// held), or told to print into a PDF file in the temporary folder.
bool Monkey::choosePrinting(QPrinter *printer, QString *pdf)
{
    const int roll = m_answers.below(100);
    if (roll < 35) {
        log(QStringLiteral("print dialog: cancel"));
        return false;
    }
    // A page at printer resolution takes seconds: a few per run.
    if (m_pdfCount >= 1 + m_events / 2000) {
        log(QStringLiteral("print dialog: cancel (enough PDF files)"));
        return false;
    }
    ++m_pdfCount;
    const QString path = QDir(m_folder).filePath(
        QStringLiteral("tuloste%1.pdf").arg(++m_fileCounter));
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    *pdf = path;
    if (roll < 65) {
        // Cancelling after choosing a file prints nothing.
        m_cancelledPrints << path;
        log(QStringLiteral("print dialog: PDF %1, cancel").arg(QFileInfo(path).fileName()));
        return false;
    }
    m_pendingPrints << path;
    log(QStringLiteral("print dialog: PDF %1, print").arg(QFileInfo(path).fileName()));
    return true;
}

void Monkey::answerPrintDialog(QPrintDialog *dialog)
{
    QPrinter *printer = dialog->printer();
    QString path;
    if (!choosePrinting(printer, &path)) {
        dialog->reject();
        return;
    }
    if (auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("filename")))
        name->setText(path);
    dialog->accept();
    if (dialog->isVisible())
        return; // refused; answered again as a dialog still open
    if (printer->outputFormat() != QPrinter::PdfFormat || printer->outputFileName() != path) {
        fail(QStringLiteral("the printer dialog left the printer at %1 (%2)")
                 .arg(shown(printer->outputFileName()), shown(printer->printerName())));
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(path);
    }
}
