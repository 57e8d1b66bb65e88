#include "boxsize/laatikkowindow.h"

#include "app/placement.h"
#include "app/windowprint.h"
#include "app/windowset.h"
#include "crossover/kovra2window.h"
#include "enclosure/kaiutinboxwindow.h"

#include <QAction>
#include <QMenu>

LaatikkoWindow::LaatikkoWindow(WindowSet &windows)
    : FormWindow(QStringLiteral("laatikko"), QStringLiteral("Kovra2 - Kotelo"), 4260, 3330, Border::Sizable)
    , m_windows(windows)
{
    QMenu *tiedosto = addMenu(QStringLiteral("tiedosto"), QStringLiteral("&Tiedosto"));
    QAction *print = addMenuItem(tiedosto, QStringLiteral("print"), QStringLiteral("&Tulosta"));
    connect(print, &QAction::triggered, this,
            [this] { WindowPrint::printAfterDialog(this, client()); });
}

void LaatikkoWindow::load()
{
    if (QWidget *opener = m_windows.kaiutinbox())
        centreOver(this, opener);
}
