#include "enclosure/kaiutinboxwindow.h"

#include "app/placement.h"
#include "app/windowprint.h"
#include "app/windowset.h"
#include "crossover/kovra2window.h"
#include "enclosure/kaiutinboxwindow.h"

#include <QAction>
#include <QMenu>

KaiutinboxWindow::KaiutinboxWindow(WindowSet &windows)
    : FormWindow(QStringLiteral("kaiutinbox"), QStringLiteral("Kovra 2.0 - Laske kaiutinkotelo"), 8175, 7350, Border::FixedSingle)
    , m_windows(windows)
{
    QMenu *tiedosto = addMenu(QStringLiteral("tiedosto"), QStringLiteral("&Tiedosto"));
    QAction *print = addMenuItem(tiedosto, QStringLiteral("print"), QStringLiteral("T&ulosta"));
    connect(print, &QAction::triggered, this,
            [this] { WindowPrint::printAfterDialog(this, client()); });
}

void KaiutinboxWindow::load()
{
    if (QWidget *opener = m_windows.kovra2())
        centreOver(this, opener);
}
