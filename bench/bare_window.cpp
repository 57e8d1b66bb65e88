// SPDX-License-Identifier: GPL-3.0-or-later
// A bare Qt window of the main window's size with a menu bar, ended after its
// first paint: the yardstick for the program's start-up.
#include "bench/firstpaint.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("&Tiedosto"));
    window.menuBar()->addMenu(QStringLiteral("&Ohje"));
    auto *client = new QWidget(&window);
    client->setFixedSize(650, 445);
    window.setCentralWidget(client);
    QuitAfterFirstPaint quit;
    window.installEventFilter(&quit);
    window.show();
    return QApplication::exec();
}
