// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own start-up, ended after the main window's first paint.
#include "app/windowset.h"
#include "bench/firstpaint.h"
#include "crossover/kovra2window.h"
#include "ui/appearance.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    applyAppearance(app);
    WindowSet windows;
    QuitAfterFirstPaint quit;
    Kovra2Window *main = windows.start();
    main->installEventFilter(&quit);
    return QApplication::exec();
}
