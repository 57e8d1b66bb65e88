// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/kovratieto.h"
#include "boxsize/laatikkowindow.h"
#include "buildsheet/buildsheet.h"
#include "crossover/kovra2window.h"
#include "design/designmodel.h"
#include "driver/parametritwindow.h"
#include "enclosure/kaiutinboxwindow.h"
#include "parts/osaluettelowindow.h"
#include "response/vastewindow.h"
#include "simulation/simulointiwindow.h"
#include "system/jarjestelmawindow.h"
#include "ui/windowlinks.h"

#include <QMap>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

class DesignHistory;
class FormWindow;
class ProjectSession;
class WindowSet;

// One window of the window set, a row of WindowSet::windowTable(). Adding a
// window to the program is adding its row there (and its typed getter and
// show function, where the windows or the tests ask for its class).
struct WindowEntry {
    // The window's one name: its form name, which is its objectName.
    QString formName;
    // Creates the window and runs its load behaviour where it does not exist
    // (WindowSet::create), not shown; returns the window.
    QWidget *(*create)(WindowSet &windows, const QString &formName);
    // What its show function does between creating and bringing it to the
    // front, or nullptr for nothing.
    void (*beforeShow)(WindowSet &windows, QWidget *window);
    // Its inputs are part of a project. The table lists these windows in the
    // order a project restores them.
    bool inProject;
    // Where the window comes when closeSecondaries() closes the windows,
    // when renew() disposes of them and when the window set deletes them at
    // its end: lower first. 0: not at all (the main window is not closed
    // with the secondary windows, and renew() replaces it on its own).
    int closingRank;
    int disposalRank;
    int deletionRank;
};

// The program's windows. Each exists at most once and is created on first
// use, when its load behaviour runs; a second show only brings it to the
// front. Closing a designer window hides it: it keeps its inputs until the
// program ends or a new project replaces every window by a fresh one (the
// About window, which holds nothing, goes when closed). Each window has one
// name, its form name, and is one row of windowTable(), from which the set
// knows how to create, show, close, replace and delete it. The functions the
// windows ask for through WindowLinks return the window's own class here.
class WindowSet final : public WindowLinks
{
public:
    WindowSet();
    ~WindowSet() override;
    WindowSet(const WindowSet &) = delete;
    WindowSet &operator=(const WindowSet &) = delete;

    // Every window of the program, one row each; the project's windows in
    // the order a project restores them, then the About window.
    static const QVector<WindowEntry> &windowTable();
    // The form names of windowTable(), in its order.
    static QStringList formNames();

    // Creates the main window, runs its load behaviour, centres it on the
    // screen and shows it.
    Kovra2Window *start();

    // The window of that form name, or nullptr while it does not exist or
    // for a name of no window.
    QWidget *window(const QString &formName) const;
    // Shows the window of that form name as its own show function does
    // (the main window as start() does) and returns it; nullptr for a name
    // of no window.
    QWidget *show(const QString &formName);

    // The window of that name, or nullptr while it does not exist.
    Kovra2Window *kovra2() const override;
    KaiutinboxWindow *kaiutinbox() const override;
    ParametritWindow *parametrit() const;
    LaatikkoWindow *laatikko() const;
    KovratietoDialog *kovratieto() const;
    VasteWindow *vaste() const;
    SimulointiWindow *simulointi() const;
    OsaluetteloWindow *osaluettelo() const;
    JarjestelmaWindow *jarjestelma() const;

    KaiutinboxWindow *showKaiutinbox() override;
    ParametritWindow *showParametrit() override;
    LaatikkoWindow *showLaatikko() override;
    KovratietoDialog *showKovratieto() override;
    // The response window follows the main window's computations while it
    // is open.
    VasteWindow *showVaste() override;
    // The box simulator opens with the parameters window's driver and the
    // enclosure designer's last box, where those windows are open.
    SimulointiWindow *showSimulointi() override;
    // The parts list follows the main window's computations while it is
    // open.
    OsaluetteloWindow *showOsaluettelo() override;
    // The system response window follows the main window's computations
    // while it is open: each way's section and the compensation networks.
    JarjestelmaWindow *showJarjestelma() override;

    // Opens a speaker file given on the command line: shows the enclosure
    // designer and over it the driver parameters window, and opens the file
    // there as its "&Avaa" does. Returns the window, or nullptr when it was
    // closed while its message was open.
    ParametritWindow *openSpeakerFile(const QString &path);

    // Opens a file given on the command line: a project (*.kovra) as
    // "&Avaa projekti…" does, any other file as a speaker file.
    void openFile(const QString &path);

    Design::DesignModel &design() override { return m_design; }
    QUndoStack &history() override;
    void undo() override;
    void redo() override;

    // What the build sheet shows: the design (both ways, their drivers,
    // networks and levels, the parts choice and power), the enclosure
    // designer's results and chart, the box dimensions window's cut list.
    BuildSheet::Content buildSheetContent() const;
    void printBuildSheet() override;

    // Closes the About window, the enclosure designer, the driver parameters
    // window, the box dimensions window, the response window, the box
    // simulator, the parts list and the system response window, in that
    // order, where open.
    void closeSecondaries() override;

    // Asks about unsaved changes first; see WindowLinks.
    void quit() override;

    void newProject() override;
    void openProject() override;
    void openProject(const QString &path) override;
    void saveProject() override;
    void saveProjectAs() override;
    QStringList recentProjects() const override;
    bool askToSaveChanges() override;

    // The project of these windows: its file, its unsaved changes, the
    // recovery copy.
    ProjectSession &project() { return *m_project; }

    // The windows whose inputs make up a project, by form name, in the order
    // a project restores them.
    static QStringList projectWindowNames();
    // The window of that form name, or nullptr while it does not exist.
    FormWindow *projectWindow(const QString &formName) const;
    // The window of that form name, created and loaded (not shown) first
    // when it does not exist; nullptr for a name of no window.
    FormWindow *createProjectWindow(const QString &formName);
    // Shows the window of that form name as its show function does, at
    // `place` (a frame-less geometry) when given and the window was not on
    // the screen.
    void showProjectWindow(const QString &formName, const QRect &place = QRect());

    // Replaces every window by a fresh one, created and loaded as at the
    // start: the main window in its place, shown, the others not created
    // until asked for. Returns where the project's windows were.
    QMap<QString, QRect> renew();

private:
    // The row of that form name, or nullptr.
    static const WindowEntry *entry(const QString &formName);
    // The rows with a rank above 0 in `rank`, lowest first.
    static QVector<const WindowEntry *> ordered(int WindowEntry::*rank);
    // The common create function of a row: the window built from the set
    // alone.
    template <class Window>
    static QWidget *createPlain(WindowSet &windows, const QString &formName);

    QPointer<QWidget> &slot(const QString &formName);
    template <class Window>
    Window *windowAs(const QString &formName) const;
    template <class Window, class Make>
    Window *create(const QString &formName, Make make);
    // Creates the window of that row where it does not exist.
    QWidget *create(const QString &formName);
    static QWidget *bringUp(QWidget *window);

    // The windows, by the rows of windowTable().
    QVector<QPointer<QWidget>> m_windows;
    Design::DesignModel m_design;
    std::unique_ptr<ProjectSession> m_project;
    DesignHistory *m_history = nullptr; // owned by the project session
};
