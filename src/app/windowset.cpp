// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/windowset.h"

#include "app/designhistory.h"
#include "app/kovratieto.h"
#include "app/projectsession.h"
#include "boxsize/laatikkowindow.h"
#include "crossover/kovra2window.h"
#include "driver/parametritwindow.h"
#include "enclosure/kaiutinboxwindow.h"
#include "enclosure/responsechart.h"
#include "parts/osaluettelowindow.h"
#include "response/vastewindow.h"
#include "simulation/simulointiwindow.h"
#include "system/jarjestelmawindow.h"
#include "ui/documentprint.h"
#include "ui/placement.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPrinter>

#include <algorithm>
#include <optional>
#include <type_traits>

namespace {

// A window that was never created, or has been deleted, comes back as nullptr from window() and is
// skipped. For the About window, which deletes itself when closed, this close also ends it.
void closeIfOpen(QWidget *window)
{
    if (window)
        window->close();
}

// Hides the window at once and deletes it once the event that led here
// is over (the menu item that asked for a new project may be its own).
void dispose(QPointer<QWidget> &slot)
{
    // The slot is cleared before the window is hidden and deleted, so nothing asking the set for
    // this form name finds the window from here on. The delete waits for the event loop, so a
    // window can be disposed of from its own menu.
    if (QWidget *window = slot.data()) {
        slot = nullptr;
        window->hide();
        window->deleteLater();
    }
}

// Matches the first row of windowTable(); start(), show(), createProjectWindow() and renew() treat
// this name apart from the table's create path.
const QString mainFormName = QStringLiteral("Kovra2");

} // namespace

// A window added to the program is added here: its form name, how it is
// created and shown, and where it comes when the windows are closed,
// replaced and deleted. The project's windows are listed in the order their
// inputs are restored (a window whose restoring reads another's after that
// one).
const QVector<WindowEntry> &WindowSet::windowTable()
{
    // A function-local static, built once on first call. entry() and ordered() hand out pointers
    // into it, and slot() turns such a pointer back into a row index, so rows must not be added or
    // moved after that. Ranks, read down the columns: closing starts with the About window (1) and
    // ends with the system response window (8); deletion starts with the parts list (1) and ends
    // with the main window (9). The main window's 0 in closing and disposal keeps it out of
    // closeSecondaries() and the disposal loop of renew().
    static const QVector<WindowEntry> table = {
        // form name, create, before show, in project, closing, disposal, deletion
        {QStringLiteral("Kovra2"), &createPlain<Kovra2Window>, nullptr, true, 0, 0, 9},
        {QStringLiteral("parametrit"), &createPlain<ParametritWindow>, nullptr, true, 3, 7, 7},
        {QStringLiteral("kaiutinbox"), &createPlain<KaiutinboxWindow>, nullptr, true, 2, 8, 8},
        {QStringLiteral("laatikko"), &createPlain<LaatikkoWindow>,
         // The enclosure designer's last reflex box: its volume is the net
         // volume to build, its port goes inside.
         [](WindowSet &windows, QWidget *window) {
             // Reads the kept results from the design model, not from the enclosure window. The
             // offer is made only when the first of the three texts is non-empty. Being a
             // beforeShow, it runs on every show, not just on creation.
             const BoxCalculation::KeptResults &kept = windows.design().speaker().enclosure.kept;
             if (!kept.Rvbtulos.isEmpty())
                 static_cast<LaatikkoWindow *>(window)->offerDesign(kept.Rvbtulos, kept.Rlvtulos,
                                                                    kept.Rdvtulos);
         },
         true, 4, 6, 6},
        {QStringLiteral("osaluettelo"), &createPlain<OsaluetteloWindow>, nullptr, true, 7, 5, 1},
        {QStringLiteral("vaste"), &createPlain<VasteWindow>, nullptr, true, 5, 4, 4},
        // The box simulator starts from the woofer's values in the driver
        // parameters window and the enclosure designer's last box, where
        // there are such; a window so filled is as created, no change to
        // the project.
        {QStringLiteral("simulointi"),
         [](WindowSet &windows, const QString &formName) -> QWidget * {
             // The make lambda runs only when no simulator exists, so the start values are filled
             // once. A simulator that is shown again keeps whatever it holds. The fill happens
             // inside make, before create() calls load() and windowCreated(), so the project takes
             // the filled state as the window's created state.
             return windows.create<SimulointiWindow>(formName, [&windows] {
                 auto *window = new SimulointiWindow(windows);
                 const Design::Speaker &speaker = windows.design().speaker();
                 const Simulation::DriverTexts &values = speaker.bassDriver.values;
                 // Joining the ten texts and testing the result for emptiness makes `typed` true
                 // when any one of them is non-empty. For example, with only fs set to "45" the
                 // joined text is "45", so typed is true.
                 const bool typed = !(values.vas + values.fs + values.qts + values.qes + values.qms
                                      + values.re + values.le + values.sd + values.xmax + values.pe)
                                         .isEmpty();
                 const std::optional<Simulation::DesignedBox> &box = speaker.enclosure.designed;
                 // When neither source has anything, the window stays as its constructor left it.
                 // A null pointer tells startTexts to leave out that source. The texts are
                 // produced in the user's default locale.
                 if (typed || box)
                     window->fill(Simulation::startTexts(typed ? &values : nullptr,
                                                         box ? &*box : nullptr, QLocale()));
                 return window;
             });
         },
         nullptr, true, 6, 3, 3},
        {QStringLiteral("jarjestelma"),
         [](WindowSet &windows, const QString &formName) -> QWidget * {
             // The existing window is returned early so that the connect below runs only once.
             // Calling create<> again would also return it, but each call would add one more
             // boxWanted connection.
             if (QWidget *existing = windows.window(formName))
                 return existing;
             // The boxWanted handler calls create() without showing, so the simulator comes into
             // being hidden, or the open one is reused; its creation runs the fill described
             // above.
             JarjestelmaWindow *window = windows.create<JarjestelmaWindow>(formName, [&windows] {
                 return new JarjestelmaWindow(windows);
             });
             // A bass way that asks for the box model gets the simulator's
             // box, from a simulator created for it (hidden) where none is
             // open.
             QObject::connect(window, &JarjestelmaWindow::boxWanted, window,
                              [&windows] { windows.create(QStringLiteral("simulointi")); });
             return window;
         },
         nullptr, true, 8, 2, 2},
        // The About window holds nothing to keep: closed, it goes, and the
        // next one opens over the main window again.
        {QStringLiteral("kovratieto"),
         [](WindowSet &windows, const QString &formName) -> QWidget * {
             // WA_DeleteOnClose lets the dialog delete itself on close. The slot's QPointer then
             // turns null, so the next create() builds a new dialog.
             return windows.create<KovratietoDialog>(formName, [&windows] {
                 auto *about = new KovratietoDialog(windows, windows.kovra2());
                 about->setAttribute(Qt::WA_DeleteOnClose);
                 return about;
             });
         },
         nullptr, false, 1, 1, 5},
    };
    return table;
}

QStringList WindowSet::formNames()
{
    QStringList names;
    for (const WindowEntry &e : windowTable())
        names << e.formName;
    return names;
}

// A linear search over the rows. It returns a pointer that stays valid for the program's life, or
// nullptr for an unknown name.
const WindowEntry *WindowSet::entry(const QString &formName)
{
    for (const WindowEntry &e : windowTable()) {
        if (e.formName == formName)
            return &e;
    }
    return nullptr;
}

// Rows whose rank is 0 or less are left out. stable_sort keeps table order for equal ranks. For
// example, closingRank gives kovratieto(1), kaiutinbox(2), parametrit(3) and so on, with Kovra2
// omitted.
QVector<const WindowEntry *> WindowSet::ordered(int WindowEntry::*rank)
{
    QVector<const WindowEntry *> rows;
    for (const WindowEntry &e : windowTable()) {
        if (e.*rank > 0)
            rows << &e;
    }
    std::stable_sort(rows.begin(), rows.end(), [rank](const WindowEntry *a, const WindowEntry *b) {
        return a->*rank < b->*rank;
    });
    return rows;
}

// Used by rows whose window needs nothing but the set to be built.
template <class Window>
QWidget *WindowSet::createPlain(WindowSet &windows, const QString &formName)
{
    return windows.create<Window>(formName, [&windows] { return new Window(windows); });
}

// Members are constructed in declaration order. m_windows gets one null QPointer per row, and
// m_design and m_project exist before the DesignHistory that takes both is built.
WindowSet::WindowSet()
    : m_windows(windowTable().size())
    , m_project(std::make_unique<ProjectSession>(*this))
    , m_history(new DesignHistory(*m_project, m_design))
{}

QUndoStack &WindowSet::history()
{
    return m_history->stack();
}

void WindowSet::undo()
{
    m_history->undo();
}

void WindowSet::redo()
{
    m_history->redo();
}

// The project session goes first, while every window still exists. The windows are then deleted in
// deletionRank order, the main window last; deleting a slot that holds nullptr does nothing.
WindowSet::~WindowSet()
{
    m_project.reset();
    for (const WindowEntry *e : ordered(&WindowEntry::deletionRank))
        delete slot(e->formName).data();
}

// Callers pass only names from the table. The pointer difference against the table's start gives
// the row index into m_windows.
QPointer<QWidget> &WindowSet::slot(const QString &formName)
{
    const WindowEntry *e = entry(formName);
    Q_ASSERT(e);
    return m_windows[e - windowTable().constData()];
}

// Unlike slot(), an unknown name yields nullptr here instead of an assertion.
QWidget *WindowSet::window(const QString &formName) const
{
    const WindowEntry *e = entry(formName);
    return e ? m_windows.at(e - windowTable().constData()).data() : nullptr;
}

// qobject_cast yields nullptr both when the slot is empty and when its widget is of another class.
template <class Window>
Window *WindowSet::windowAs(const QString &formName) const
{
    return qobject_cast<Window *>(window(formName));
}

Kovra2Window *WindowSet::kovra2() const
{
    return windowAs<Kovra2Window>(QStringLiteral("Kovra2"));
}
KaiutinboxWindow *WindowSet::kaiutinbox() const
{
    return windowAs<KaiutinboxWindow>(QStringLiteral("kaiutinbox"));
}
ParametritWindow *WindowSet::parametrit() const
{
    return windowAs<ParametritWindow>(QStringLiteral("parametrit"));
}
LaatikkoWindow *WindowSet::laatikko() const
{
    return windowAs<LaatikkoWindow>(QStringLiteral("laatikko"));
}
KovratietoDialog *WindowSet::kovratieto() const
{
    return windowAs<KovratietoDialog>(QStringLiteral("kovratieto"));
}
VasteWindow *WindowSet::vaste() const
{
    return windowAs<VasteWindow>(QStringLiteral("vaste"));
}
SimulointiWindow *WindowSet::simulointi() const
{
    return windowAs<SimulointiWindow>(QStringLiteral("simulointi"));
}
OsaluetteloWindow *WindowSet::osaluettelo() const
{
    return windowAs<OsaluetteloWindow>(QStringLiteral("osaluettelo"));
}
JarjestelmaWindow *WindowSet::jarjestelma() const
{
    return windowAs<JarjestelmaWindow>(QStringLiteral("jarjestelma"));
}

// Creates the window and runs its load behaviour where it does not exist;
// the project follows its inputs from then on.
template <class Window, class Make>
Window *WindowSet::create(const QString &formName, Make make)
{
    // A QPointer tests false both before the first creation and after the widget has been deleted,
    // so a self-deleting window is made again.
    QPointer<QWidget> &held = slot(formName);
    if (!held) {
        Window *made = make();
        // The window is stored before load() runs, so anything load() does that asks the set for
        // this form name finds the window. Only FormWindow subclasses, checked at compile time,
        // are reported to the project.
        held = made;
        made->load();
        if constexpr (std::is_base_of_v<FormWindow, Window>)
            m_project->windowCreated(made);
    }
    return static_cast<Window *>(held.data());
}

QWidget *WindowSet::create(const QString &formName)
{
    const WindowEntry *e = entry(formName);
    return e ? e->create(*this, formName) : nullptr;
}

// The order is show, then raise, then activate, so a hidden or buried window ends up visible, on
// top and focused.
QWidget *WindowSet::bringUp(QWidget *window)
{
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

// Centring happens only when the main window is created; later calls only bring it to the front.
Kovra2Window *WindowSet::start()
{
    if (!window(mainFormName)) {
        create(mainFormName);
        centreOnScreen(window(mainFormName));
    }
    return static_cast<Kovra2Window *>(bringUp(window(mainFormName)));
}

// The main window is routed through start() so that it is centred when first created. Unknown
// names return nullptr before anything is created. beforeShow runs on every show.
QWidget *WindowSet::show(const QString &formName)
{
    if (formName == mainFormName)
        return start();
    const WindowEntry *e = entry(formName);
    if (!e)
        return nullptr;
    QWidget *w = e->create(*this, formName);
    if (e->beforeShow)
        e->beforeShow(*this, w);
    return bringUp(w);
}

KaiutinboxWindow *WindowSet::showKaiutinbox()
{
    return static_cast<KaiutinboxWindow *>(show(QStringLiteral("kaiutinbox")));
}

ParametritWindow *WindowSet::showParametrit()
{
    return static_cast<ParametritWindow *>(show(QStringLiteral("parametrit")));
}

LaatikkoWindow *WindowSet::showLaatikko()
{
    return static_cast<LaatikkoWindow *>(show(QStringLiteral("laatikko")));
}

KovratietoDialog *WindowSet::showKovratieto()
{
    return static_cast<KovratietoDialog *>(show(QStringLiteral("kovratieto")));
}

VasteWindow *WindowSet::showVaste()
{
    return static_cast<VasteWindow *>(show(QStringLiteral("vaste")));
}

SimulointiWindow *WindowSet::showSimulointi()
{
    return static_cast<SimulointiWindow *>(show(QStringLiteral("simulointi")));
}

OsaluetteloWindow *WindowSet::showOsaluettelo()
{
    return static_cast<OsaluetteloWindow *>(show(QStringLiteral("osaluettelo")));
}

JarjestelmaWindow *WindowSet::showJarjestelma()
{
    return static_cast<JarjestelmaWindow *>(show(QStringLiteral("jarjestelma")));
}

// The enclosure designer is shown first, so the parameters window comes up over it.
ParametritWindow *WindowSet::openSpeakerFile(const QString &path)
{
    showKaiutinbox();
    ParametritWindow *parametrit = showParametrit();
    parametrit->openSpeakerFile(path);
    // Gone when it was closed from inside its message.
    return this->parametrit();
}

void WindowSet::openFile(const QString &path)
{
    // Only the text after the last dot is compared, ignoring case: "a.b.KOVRA" opens as a project,
    // while a name with no suffix goes to the speaker-file path.
    if (QFileInfo(path).suffix().compare(ProjectFile::extension(), Qt::CaseInsensitive) == 0)
        m_project->openProject(path);
    else
        openSpeakerFile(path);
}

BuildSheet::Content WindowSet::buildSheetContent() const
{
    BuildSheet::Content content;
    // A project without a file gets the fixed untitled name instead of name().
    content.project = m_project->path().isEmpty() ? QStringLiteral("Nimetön projekti")
                                                  : m_project->name();
    content.date = QDate::currentDate();
    content.locale = QLocale();
    const Design::Speaker &speaker = m_design.speaker();
    // Drivers are listed low-pass first, then high-pass. A trailing ".spf" in any case is cut:
    // "Woofer.SPF" becomes "Woofer".
    for (const Pictures::Side side : {Pictures::Side::LowPass, Pictures::Side::HighPass}) {
        QString driver = speaker.driverName(side).trimmed();
        if (driver.endsWith(QStringLiteral(".spf"), Qt::CaseInsensitive))
            driver.chop(4);
        content.drivers << driver;
    }
    content.design = speaker.crossover;
    content.choice = speaker.choice;
    content.watts = speaker.watts;
    content.system = speaker.system;
    const BoxCalculation::KeptResults &k = speaker.enclosure.kept;
    // Each enclosure line is added only when its first kept text is non-empty, so the sheet holds
    // zero to three lines.
    if (!k.Sfctulos.isEmpty())
        content.box.enclosure
            << QStringLiteral("Suljettu kotelo: fc %1 Hz, -3 dB %2 Hz").arg(k.Sfctulos, k.Sf3tulos);
    if (!k.Rvbtulos.isEmpty())
        content.box.enclosure << QStringLiteral("Refleksikotelo: Vb %1 l, viritys Fb %2 Hz, "
                                                "-3 dB %3 Hz, putki sisähalkaisija %4 cm, "
                                                "pituus %5 cm")
                                     .arg(k.Rvbtulos, k.Rfbtulos, k.Rf3tulos, k.Rdvtulos,
                                          k.Rlvtulos);
    if (!k.bvrtulos.isEmpty())
        content.box.enclosure << QStringLiteral("Kaistanpäästökotelo: takakammio %1 l, "
                                                "etukammio %2 l, viritys %3 Hz")
                                     .arg(k.bvrtulos, k.bvftulos, k.bfbtulos);
    content.box.chart = speaker.enclosure.chart;
    content.box.chartSize = speaker.enclosure.chartSize;
    // The cut list and thickness are copied only when panel data exists; otherwise hasCutList
    // keeps its default.
    if (speaker.panels) {
        content.box.hasCutList = true;
        content.box.cutList = speaker.panels->cutList;
        content.box.thickness = speaker.panels->thickness;
    }
    return content;
}

void WindowSet::printBuildSheet()
{
    // The content is gathered before the dialog opens. BuildSheet::print counts as a success when
    // its result is above zero.
    const BuildSheet::Content content = buildSheetContent();
    WindowPrint::printDocumentAfterDialog(kovra2(), QStringLiteral("Kovra 2.0 - Rakennusohje"),
                                          [&content](QPrinter &printer) {
                                              return BuildSheet::print(content, printer) > 0;
                                          });
}

// ordered() drops rank 0, so the main window is never closed here. Closing a window that is not
// open is skipped by closeIfOpen.
void WindowSet::closeSecondaries()
{
    for (const WindowEntry *e : ordered(&WindowEntry::closingRank))
        closeIfOpen(window(e->formName));
}

void WindowSet::quit()
{
    // When the user cancels, nothing else happens. finish() runs before exit so that the recovery
    // copy is removed only on a normal end.
    if (!m_project->askToSaveChanges())
        return;
    m_project->finish();
    QCoreApplication::exit(0);
}

// These project commands pass straight to the session, which owns the file, the question about
// unsaved changes and the recovery copy.
void WindowSet::newProject()
{
    m_project->newProject();
}

void WindowSet::openProject()
{
    m_project->openProject();
}

void WindowSet::openProject(const QString &path)
{
    m_project->openProject(path);
}

void WindowSet::saveProject()
{
    m_project->save();
}

void WindowSet::saveProjectAs()
{
    m_project->saveAs();
}

QStringList WindowSet::recentProjects() const
{
    return m_project->recent();
}

bool WindowSet::askToSaveChanges()
{
    return m_project->askToSaveChanges();
}

// The names come in table order, that is, restore order; the About window is excluded because its
// row is not in a project.
QStringList WindowSet::projectWindowNames()
{
    QStringList names;
    for (const WindowEntry &e : windowTable()) {
        if (e.inProject)
            names << e.formName;
    }
    return names;
}

FormWindow *WindowSet::projectWindow(const QString &formName) const
{
    const WindowEntry *e = entry(formName);
    return e && e->inProject ? qobject_cast<FormWindow *>(window(formName)) : nullptr;
}

// The main window goes through start(), so it is also shown and, on first creation, centred. Other
// windows are only created and loaded.
FormWindow *WindowSet::createProjectWindow(const QString &formName)
{
    const WindowEntry *e = entry(formName);
    if (!e || !e->inProject)
        return nullptr;
    if (formName == mainFormName)
        return start();
    return qobject_cast<FormWindow *>(e->create(*this, formName));
}

// Whether the window existed is read before creating it. The given place is applied only to a new
// or hidden window, so a window already on screen keeps where it is. The default, invalid QRect
// changes nothing.
void WindowSet::showProjectWindow(const QString &formName, const QRect &place)
{
    const bool fresh = !projectWindow(formName);
    FormWindow *w = createProjectWindow(formName);
    if (!w)
        return;
    if (place.isValid() && (fresh || !w->isVisible()))
        w->setGeometry(place);
    bringUp(w);
}

// Geometries are recorded before anything is disposed of, including the main window's.
QMap<QString, QRect> WindowSet::renew()
{
    QMap<QString, QRect> places;
    for (const QString &name : projectWindowNames()) {
        if (FormWindow *w = projectWindow(name))
            places.insert(name, w->geometry());
    }
    for (const WindowEntry *e : ordered(&WindowEntry::disposalRank))
        dispose(slot(e->formName));
    // The old main window is kept in a local QPointer and its slot cleared, so create() builds a
    // new one. The design is cleared first, so the new window loads from an empty model. The old
    // one is disposed of only after the new one is up, in its place.
    QPointer<QWidget> &mainWindow = slot(mainFormName);
    QPointer<QWidget> old = mainWindow;
    mainWindow = nullptr;
    m_design.clear();
    create(mainFormName);
    if (old)
        mainWindow->setGeometry(old->geometry());
    else
        centreOnScreen(mainWindow);
    bringUp(mainWindow.data());
    dispose(old);
    return places;
}
