// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/examplewindows.h"

#include "app/windowset.h"
#include "boxsize/laatikkowindow.h"
#include "crossover/kovra2window.h"
#include "driver/parametritwindow.h"
#include "enclosure/kaiutinboxwindow.h"
#include "support/formtest.h"

#include <QApplication>
#include <QLocale>

namespace ExampleWindows {

namespace {

void fill(QWidget *window, const QList<QPair<const char *, const char *>> &texts)
{
    for (const auto &[name, text] : texts)
        FormTest::setText(window, QLatin1String(name), QString::fromUtf8(text));
}

void press(QWidget *window, const char *name)
{
    FormTest::press(window, QLatin1String(name));
}

} // namespace

void openAndFill(WindowSet &windows)
{
    windows.start();
    windows.showKaiutinbox();
    windows.showParametrit();
    windows.showLaatikko();
    windows.showKovratieto();
    QApplication::processEvents();
    if (QLocale().decimalPoint() != QLatin1String("."))
        return;
    fill(windows.kovra2(), {{"jakotaajuus", "3000"}, {"kond", "8"}});
    press(windows.kovra2(), "Option5");
    press(windows.kovra2(), "laske");
    fill(windows.parametrit(), {{"nimi", "Esimerkki.spf"},
                                {"vasarvo", "60"},
                                {"fsarvo", "30"},
                                {"qtsarvo", "0.35"},
                                {"qesarvo", "0.4"},
                                {"qmsarvo", "4"},
                                {"rearvo", "6"},
                                {"learvo", "0.5"}});
    press(windows.parametrit(), "Command1");
    press(windows.parametrit(), "Command2");
    fill(windows.kaiutinbox(), {{"Rdvarvo", "5"}, {"bdvarvo", "5"}, {"fl", "40"}});
    press(windows.kaiutinbox(), "Suljettu");
    press(windows.kaiutinbox(), "Refleksi");
    press(windows.kaiutinbox(), "bandpas");
    fill(windows.laatikko(),
         {{"Tilavuus", "50"}, {"Korkeus", "40"}, {"Leveys", "30"}, {"Combo1", "18"}});
    press(windows.laatikko(), "laske");
    QApplication::processEvents();
}

} // namespace ExampleWindows
