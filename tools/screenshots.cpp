// Renders every window of the program into PNG files, for looking at the
// layout without a screen: kovra_screenshots <folder>
#include "app/appearance.h"
#include "app/kovratieto.h"
#include "app/windowset.h"
#include "boxsize/laatikkowindow.h"
#include "crossover/kovra2window.h"
#include "driver/parametritwindow.h"
#include "enclosure/kaiutinboxwindow.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    applyAppearance(app);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());
    WindowSet windows;
    windows.start();
    windows.showKaiutinbox();
    windows.showParametrit();
    windows.showLaatikko();
    windows.showKovratieto();
    QApplication::processEvents();
    const QList<QWidget *> all = {windows.kovra2(), windows.kaiutinbox(), windows.parametrit(),
                                  windows.laatikko(), windows.kovratieto()};
    for (QWidget *w : all)
        w->grab().save(out.filePath(w->objectName() + QStringLiteral(".png")));
    return 0;
}
