#include "ui/windowprint.h"

#include <QPainter>
#include <QPicture>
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

void printAtOnce(QWidget *client)
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return;
    QPrinter printer(info, QPrinter::HighResolution);
    printTo(client, printer);
}

void printAfterDialog(QWidget *window, QWidget *client)
{
    QPrinter printer(QPrinter::HighResolution);
    if (const Dialog &standIn = dialogInUse()) {
        standIn(printer, window);
    } else {
        QPrintDialog dialog(&printer, window);
        dialog.exec();
    }
    printTo(client, printer); // printed whichever way the dialog was closed
}

void setDialog(Dialog dialog)
{
    dialogInUse() = std::move(dialog);
}

} // namespace WindowPrint
