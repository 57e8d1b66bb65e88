#include "driver/parametritwindow.h"

#include "app/placement.h"
#include "app/windowprint.h"
#include "app/windowset.h"
#include "crossover/kovra2window.h"
#include "enclosure/kaiutinboxwindow.h"

#include <QAction>
#include <QMenu>

ParametritWindow::ParametritWindow(WindowSet &windows)
    : FormWindow(QStringLiteral("parametrit"), QStringLiteral("Kovra 2.0 - Parametrit"), 3765, 4635, Border::FixedSingle)
    , m_windows(windows)
{
    QMenu *tiedosto = addMenu(QStringLiteral("tiedosto"), QStringLiteral("&Tiedosto"));
    QAction *print = addMenuItem(tiedosto, QStringLiteral("print"), QStringLiteral("Tu&losta"));
    connect(print, &QAction::triggered, this,
            [this] { WindowPrint::printAfterDialog(this, client()); });
}

void ParametritWindow::load()
{
    if (QWidget *opener = m_windows.kaiutinbox())
        centreOver(this, opener);
}
