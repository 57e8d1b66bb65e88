#pragma once

class QWidget;

// What a window needs of the others: open one of them, find the main window
// or the enclosure designer, close the secondary windows, quit. The window
// set implements it; a window knows no other window's class.
class WindowLinks
{
public:
    virtual ~WindowLinks() = default;

    // Shows that window, creating and loading it first when it does not
    // exist, and brings it to the front.
    virtual void openEnclosureDesigner() = 0;
    virtual void openDriverParameters() = 0;
    virtual void openBoxDimensions() = 0;
    virtual void openAbout() = 0;
    virtual void openResponse() = 0;

    // The main window and the enclosure designer, or nullptr while they do
    // not exist.
    virtual QWidget *mainWindow() const = 0;
    virtual QWidget *enclosureDesigner() const = 0;

    // Closes every window but the main window.
    virtual void closeSecondaries() = 0;

    // Ends the program at once; no window's closing behaviour runs.
    virtual void quit() = 0;

protected:
    WindowLinks() = default;
    WindowLinks(const WindowLinks &) = default;
    WindowLinks &operator=(const WindowLinks &) = default;
};
