// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

class QUndoStack;
class QWidget;

namespace Design {
class DesignModel;
}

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
    virtual QWidget *showSimulointi() = 0;
    virtual QWidget *showOsaluettelo() = 0;
    virtual QWidget *showJarjestelma() = 0;

    // The main window and the enclosure designer, or nullptr while they do
    // not exist.
    virtual QWidget *kovra2() const = 0;
    virtual QWidget *kaiutinbox() const = 0;

    // The speaker the windows design together: windows publish their
    // results to it and follow what the others publish.
    virtual Design::DesignModel &design() = 0;

    // The steps of the design that can be undone and redone.
    virtual QUndoStack &history() = 0;
    virtual void undo() = 0;
    virtual void redo() = 0;

    // Prints the build sheet of the whole design through the printer dialog.
    virtual void printBuildSheet() = 0;

    // Closes every window but the main window.
    virtual void closeSecondaries() = 0;

    // Ends the program, once unsaved changes of the project have been saved
    // or the user has chosen not to save them (askToSaveChanges); no
    // window's closing behaviour runs. Nothing happens when the user cancels.
    virtual void quit() = 0;

    // The project: the main window's "&Tiedosto" items. Each asks first
    // what to do with unsaved changes where it would replace them, and a
    // file dialog where it needs a file; cancelling changes nothing.
    virtual void newProject() = 0;
    virtual void openProject() = 0;
    virtual void openProject(const QString &path) = 0;
    virtual void saveProject() = 0;
    virtual void saveProjectAs() = 0;
    // The projects opened or saved last, newest first, at most five.
    virtual QStringList recentProjects() const = 0;
    // Asks whether to save the project's unsaved changes, and saves when
    // told to: true when the program may go on to close or replace the
    // project, false when the user cancelled. True at once when nothing is
    // unsaved.
    virtual bool askToSaveChanges() = 0;

protected:
    WindowLinks() = default;
    WindowLinks(const WindowLinks &) = default;
    WindowLinks &operator=(const WindowLinks &) = default;
};
