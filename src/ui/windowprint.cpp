#include "ui/windowprint.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>

namespace WindowPrint {

bool printTo(QWidget *client, QPrinter &printer)
{
    if (!client || client->width() <= 0 || client->height() <= 0)
        return false;
    if (printer.outputFormat() == QPrinter::NativeFormat && printer.printerName().isEmpty())
        return false;
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    const double scale = qMin(page.width() / client->width(), page.height() / client->height());
    painter.scale(scale, scale);
    client->render(&painter, QPoint(), QRegion(),
                   QWidget::DrawWindowBackground | QWidget::DrawChildren);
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
    QPrintDialog dialog(&printer, window);
    dialog.exec(); // printed whichever way the dialog was closed
    printTo(client, printer);
}

} // namespace WindowPrint
