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
    // Help and version are answered before any window system is needed.
    {
        QCoreApplication core(argc, argv);
        installQtFinnish();
        const CommandLine::Request request = CommandLine::parse(QCoreApplication::arguments());
        if (!request.start && request.exitCode == 0)
            return CommandLine::answer(request);
    }
    // Qt's own options (-platform, -style, ...) are taken out here, so only
    // now is an option that is neither Qt's nor the program's an error.
    QApplication app(argc, argv);
    // Lets the desktop match the windows to the installed desktop entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("fi.kovra.Kovra"));
    applyAppearance(app);
    const CommandLine::Request request = CommandLine::parse(QApplication::arguments());
    if (!request.start)
        return CommandLine::answer(request);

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
