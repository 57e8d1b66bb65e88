#include "app/appearance.h"
#include "app/windowset.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    applyAppearance(app);
    WindowSet windows;
    windows.start();
    return QApplication::exec();
}
