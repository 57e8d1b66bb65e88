#include "app/windowset.h"
#include "ui/appearance.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    applyAppearance(app);
    WindowSet windows;
    windows.start();
    return QApplication::exec();
}
