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
    if (m_answered.contains(modal)) {
        // Answered once and still open, the answer having been refused (a
        // file that does not exist, an overwrite declined): cancelled.
        m_answered.removeAll(QPointer<QWidget>(modal));
        log(QStringLiteral("dialog %1 still open: cancel").arg(nameOf(modal)));
        // A save dialog cancelled in the end saved nothing.
        if (auto *files = qobject_cast<QFileDialog *>(modal);
            files && files->acceptMode() == QFileDialog::AcceptSave && !m_pendingSaves.isEmpty())
            m_pendingSaves.removeLast();
        QPointer<QWidget> target = modal;
        QTimer::singleShot(0, this, [target] {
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
    QTimer::singleShot(0, this, [this, target] {
        if (target)
            answer(target);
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
    if (auto *box = qobject_cast<QMessageBox *>(modal)) {
        const QList<QAbstractButton *> buttons = box->buttons();
        const int roll = m_dice.below(100);
        if (roll < 20 || buttons.isEmpty()) {
            log(QStringLiteral("message %1: Esc").arg(shown(box->text())));
            hit(box, Qt::Key_Escape);
        } else if (roll < 35) {
            log(QStringLiteral("message %1: Enter").arg(shown(box->text())));
            hit(box, Qt::Key_Return);
        } else {
            QAbstractButton *b = m_dice.pick(buttons);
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

void Monkey::answerFileDialog(QFileDialog *dialog)
{
    const bool save = dialog->acceptMode() == QFileDialog::AcceptSave;
    const int roll = m_dice.below(100);
    if (roll < 15) {
        log(QStringLiteral("file dialog %1: cancel").arg(shown(dialog->windowTitle())));
        if (m_dice.chance(50))
            hit(dialog, Qt::Key_Escape);
        else
            dialog->reject();
        return;
    }
    QString path;
    if (save) {
        if (roll < 40 && !m_savedPaths.isEmpty())
            path = m_dice.pick(m_savedPaths);
        else if (roll < 50)
            path = brokenFile();
        else {
            static const QStringList names = {QStringLiteral("kaiutin%1.spf"),
                                              QStringLiteral("Elementti %1.spf"),
                                              QStringLiteral("ääni-%1.SPF"),
                                              QStringLiteral("ilman%1"),
                                              QStringLiteral("kaksi.pistettä.%1.spf")};
            // Now and then a name no file system takes, for a save that fails.
            const QString name = m_dice.chance(5)
                                     ? QString(300, QLatin1Char('k')) + QStringLiteral("%1.spf")
                                     : m_dice.pick(names);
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
        const int kind = m_dice.below(100);
        if (kind < 45 && !m_savedPaths.isEmpty())
            path = m_dice.pick(m_savedPaths);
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
    const int kind = m_dice.below(12);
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
            bytes += char(m_dice.below(256));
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
    const int roll = m_dice.below(100);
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
