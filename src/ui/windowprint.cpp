// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/windowprint.h"

#include "ui/documentprint.h"

#include "common/dialogfolder.h"
#include "ui/windowdialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPageSize>
#include <QPainter>
#include <QPicture>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>

namespace WindowPrint {

namespace {

// The style keeps ready-drawn bitmaps of buttons, fields and sliders, but
// uses them only for painting that is not turned. The window is therefore
// recorded through a quarter turn, which the page turns back, and every
// control arrives on paper as lines, fills and texts.
constexpr double recordingTurn = 90.0;

Dialog &dialogInUse()
{
    static Dialog dialog;
    return dialog;
}

// The folder a window was last printed into as a file in this run, or empty.
QString &lastFolder()
{
    static QString folder;
    return folder;
}

// Sets up the file name the dialog offers for printing into a file. Qt's
// own dialog offers the printer's file name, and without one a name in the
// working folder; setting the printer's file name would also turn it into a
// PDF printer, so the dialog's field is filled instead. The document name is
// what a system dialog (Windows' PDF printer) proposes.
void proposeFile(QPrinter &printer, QPrintDialog *dialog, const QWidget *window)
{
    const QString file = proposedFile(window);
    printer.setDocName(QFileInfo(file).completeBaseName());
    if (!dialog)
        return;
    if (auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("filename")))
        field->setText(QDir::toNativeSeparators(file));
}

// Notes the folder of the file the dialog left the printer printing into.
void rememberFolder(const QPrinter &printer)
{
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        lastFolder() = QFileInfo(printer.outputFileName()).absolutePath();
}

// The painting of a window's client area (its background and every control)
// as drawing commands: lines, texts and pictures at their own resolution.
QPicture record(QWidget *client)
{
    QPicture picture;
    QPainter recorder(&picture);
    recorder.rotate(recordingTurn);
    client->render(&recorder, QPoint(), QRegion(),
                   QWidget::DrawWindowBackground | QWidget::DrawChildren);
    recorder.end();
    return picture;
}

} // namespace

bool printTo(QWidget *client, QPrinter &printer)
{
    if (!client || client->width() <= 0 || client->height() <= 0)
        return false;
    if (printer.outputFormat() == QPrinter::NativeFormat && printer.printerName().isEmpty())
        return false;
    // Recorded first: the widgets paint into the recording as they paint on
    // screen, so the page receives their lines, texts and pictures as drawing
    // commands instead of one bitmap of the whole window.
    const QPicture picture = record(client);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    const double scale = qMin(page.width() / client->width(), page.height() / client->height());
    // A picture plays itself scaled from the resolution it was recorded at
    // to the device's own; the fit to the page already includes that.
    const double played = double(printer.logicalDpiX()) / picture.logicalDpiX();
    // Pictures go onto the page as they are, without lossy compression.
    painter.setRenderHint(QPainter::LosslessImageRendering);
    painter.scale(scale / played, scale / played);
    painter.rotate(-recordingTurn);
    painter.drawPicture(QPointF(0, 0), picture);
    return painter.end();
}

void printAtOnce(QWidget *window, QWidget *client)
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        printAfterDialog(window, client);
        return;
    }
    QPrinter printer(info, QPrinter::HighResolution);
    printTo(client, printer);
}

void printAfterDialog(QWidget *window, QWidget *client)
{
    QPrinter printer(QPrinter::HighResolution);
    // The window may be closed, and destroyed, while its dialog is open.
    const QPointer<QWidget> printed = client;
    bool confirmed = false;
    if (const Dialog standIn = dialogInUse()) {
        proposeFile(printer, nullptr, window);
        confirmed = standIn(printer, window);
    } else {
        WindowDialog<QPrintDialog> dialog(&printer, window);
        proposeFile(printer, dialog.get(), window);
        confirmed = dialog.exec() == QDialog::Accepted;
    }
    if (!confirmed || !printed)
        return;
    rememberFolder(printer);
    printTo(client, printer);
}

bool printDocumentAfterDialog(QWidget *window, const QString &title,
                              const std::function<bool(QPrinter &printer)> &print)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    const QString file = QDir(QFileInfo(proposedFile(window)).absolutePath())
                             .filePath(fileName(title, QCoreApplication::applicationName()));
    printer.setDocName(QFileInfo(file).completeBaseName());
    bool confirmed = false;
    if (const Dialog &standIn = dialogInUse()) {
        confirmed = standIn(printer, window);
    } else {
        QPrintDialog dialog(&printer, window);
        if (auto *field = dialog.findChild<QLineEdit *>(QStringLiteral("filename")))
            field->setText(QDir::toNativeSeparators(file));
        confirmed = dialog.exec() == QDialog::Accepted;
    }
    if (!confirmed)
        return false;
    rememberFolder(printer);
    return print(printer);
}

void setDialog(Dialog dialog)
{
    dialogInUse() = std::move(dialog);
}

QString fileName(const QString &windowTitle, const QString &program)
{
    const QString separator = QStringLiteral(" - ");
    const qsizetype at = windowTitle.indexOf(separator);
    QString own = at < 0 ? QString() : windowTitle.mid(at + separator.size()).trimmed();
    // The main window marks a project with unsaved changes with a "*" at
    // the end of its caption; the file is named after the project.
    if (own.endsWith(QLatin1Char('*')))
        own.chop(1);
    QString name = own.isEmpty() ? program : program.isEmpty() ? own : program + separator + own;

    static const QString forbidden = QStringLiteral("<>:\"/\\|?*");
    for (QChar &c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || forbidden.contains(c))
            c = QLatin1Char('_');
    }
    // Windows drops dots and blanks at the end of a name.
    while (name.endsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char(' ')))
        name.chop(1);
    name = name.trimmed();
    if (name.isEmpty())
        name = QStringLiteral("tuloste");
    // Device names, with any extension, are not file names there.
    static const QStringList devices = {"CON",  "PRN",  "AUX",  "NUL",  "COM1", "COM2",
                                        "COM3", "COM4", "COM5", "COM6", "COM7", "COM8",
                                        "COM9", "LPT1", "LPT2", "LPT3", "LPT4", "LPT5",
                                        "LPT6", "LPT7", "LPT8", "LPT9"};
    if (devices.contains(name.section(QLatin1Char('.'), 0, 0).trimmed(), Qt::CaseInsensitive))
        name.prepend(QLatin1Char('_'));
    return name + QStringLiteral(".pdf");
}

QString proposedFile(const QWidget *window)
{
    const QString folder = !lastFolder().isEmpty() && QFileInfo(lastFolder()).isDir()
                               ? lastFolder()
                               : DialogFolder::documents();
    const QString title = window ? window->windowTitle() : QString();
    return QDir(folder).filePath(fileName(title, QCoreApplication::applicationName()));
}

void forgetFolder()
{
    lastFolder().clear();
}

} // namespace WindowPrint
