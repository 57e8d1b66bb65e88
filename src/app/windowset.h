// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/kovratieto.h"
#include "boxsize/laatikkowindow.h"
#include "crossover/kovra2window.h"
#include "driver/parametritwindow.h"
#include "enclosure/kaiutinboxwindow.h"
#include "response/vastewindow.h"
#include "ui/windowlinks.h"

#include <QPointer>
#include <QString>

// The program's six windows. Each exists at most once and is created on
// first use, when its load behaviour runs; a second show only brings it to the
// front. Closing a secondary window destroys it. Each window has one name, its
// form name; the functions the windows ask for through WindowLinks return the
// window's own class here.
class WindowSet final : public WindowLinks
{
public:
    WindowSet();
    ~WindowSet() override;
    WindowSet(const WindowSet &) = delete;
    WindowSet &operator=(const WindowSet &) = delete;

    // Creates the main window, runs its load behaviour, centres it on the
    // screen and shows it.
    Kovra2Window *start();

    // The window of that name, or nullptr while it does not exist.
    Kovra2Window *kovra2() const override;
    KaiutinboxWindow *kaiutinbox() const override;
    ParametritWindow *parametrit() const;
    LaatikkoWindow *laatikko() const;
    KovratietoDialog *kovratieto() const;
    VasteWindow *vaste() const;

    KaiutinboxWindow *showKaiutinbox() override;
    ParametritWindow *showParametrit() override;
    LaatikkoWindow *showLaatikko() override;
    KovratietoDialog *showKovratieto() override;
    // The response window follows the main window's computations while it
    // is open.
    VasteWindow *showVaste() override;

    // Opens a speaker file given on the command line: shows the enclosure
    // designer and over it the driver parameters window, and opens the file
    // there as its "&Avaa" does.
    ParametritWindow *openSpeakerFile(const QString &path);

    // Closes the About window, the enclosure designer, the driver parameters
    // window, the box dimensions window and the response window, in that
    // order, where open.
    void closeSecondaries() override;

    // Ends the program at once; no window's closing behaviour runs.
    void quit() override;

private:
    QPointer<Kovra2Window> m_kovra2;
    QPointer<KaiutinboxWindow> m_kaiutinbox;
    QPointer<ParametritWindow> m_parametrit;
    QPointer<LaatikkoWindow> m_laatikko;
    QPointer<KovratietoDialog> m_kovratieto;
    QPointer<VasteWindow> m_vaste;
};
