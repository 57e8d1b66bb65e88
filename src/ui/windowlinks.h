// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

// What a window needs of the others: show one of them, find the main window
// or the enclosure designer, close the secondary windows, quit. The window
// set implements it; a window knows no other window's class.
class WindowLinks
{
public:
    virtual ~WindowLinks() = default;

    // Each window goes by its form name alone. Shows that window, creating
    // and loading it first when it does not exist, brings it to the front and
    // returns it.
    virtual QWidget *showKaiutinbox() = 0;
    virtual QWidget *showParametrit() = 0;
    virtual QWidget *showLaatikko() = 0;
    virtual QWidget *showKovratieto() = 0;
    virtual QWidget *showVaste() = 0;

    // The main window and the enclosure designer, or nullptr while they do
    // not exist.
    virtual QWidget *kovra2() const = 0;
    virtual QWidget *kaiutinbox() const = 0;

    // Closes every window but the main window.
    virtual void closeSecondaries() = 0;

    // Ends the program at once; no window's closing behaviour runs.
    virtual void quit() = 0;

protected:
    WindowLinks() = default;
    WindowLinks(const WindowLinks &) = default;
    WindowLinks &operator=(const WindowLinks &) = default;
};
