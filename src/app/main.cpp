// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/commandline.h"
#include "app/projectsession.h"
#include "app/windowset.h"
#include "ui/appearance.h"
#include "ui/language.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char *argv[])
{
    // The whole command line is read before the program connects to a
    // window system, so that help, version and every wrong use are answered
    // on any machine, also one without a display. Qt's own options
    // (-platform, -style, ...) are left for the application to take.
    CommandLine::Request request;
    {
        QCoreApplication core(argc, argv);
        installQtFinnish();
        request = CommandLine::parse(QCoreApplication::arguments());
        if (!request.start)
            return CommandLine::answer(request);
    }
    QApplication app(argc, argv);
    // Lets the desktop match the windows to the installed desktop entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("fi.kovra.Kovra"));
    applyAppearance(app);

    WindowSet windows;
    windows.start();
    // Once the main window is up: the recovery copy of a run that ended
    // without saving, then the file given.
    QTimer::singleShot(0, &app, [&windows, &request] {
        windows.project().offerRecovery();
        if (!request.file.isEmpty())
            windows.openFile(request.file);
    });
    const int code = QApplication::exec();
    windows.project().finish();
    return code;
}
