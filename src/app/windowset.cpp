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
#include "ui/documentprint.h"
#include "ui/placement.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPrinter>

#include <type_traits>

namespace {

template <class Window>
void closeIfOpen(const QPointer<Window> &window)
{
    if (window)
        window->close();
}

// Hides the window at once and deletes it once the event that led here
// is over (the menu item that asked for a new project may be its own).
template <class Window>
void dispose(QPointer<Window> &slot)
{
    if (Window *window = slot.data()) {
        slot = nullptr;
        window->hide();
        window->deleteLater();
    }
}

} // namespace

WindowSet::WindowSet()
    : m_project(std::make_unique<ProjectSession>(*this))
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

WindowSet::~WindowSet()
{
    m_project.reset();
    delete m_osaluettelo.data();
    delete m_jarjestelma.data();
    delete m_simulointi.data();
    delete m_vaste.data();
    delete m_kovratieto.data();
    delete m_laatikko.data();
    delete m_parametrit.data();
    delete m_kaiutinbox.data();
    delete m_kovra2.data();
}

Kovra2Window *WindowSet::kovra2() const
{
    return m_kovra2;
}
KaiutinboxWindow *WindowSet::kaiutinbox() const
{
    return m_kaiutinbox;
}
ParametritWindow *WindowSet::parametrit() const
{
    return m_parametrit;
}
LaatikkoWindow *WindowSet::laatikko() const
{
    return m_laatikko;
}
KovratietoDialog *WindowSet::kovratieto() const
{
    return m_kovratieto;
}
VasteWindow *WindowSet::vaste() const
{
    return m_vaste;
}
SimulointiWindow *WindowSet::simulointi() const
{
    return m_simulointi;
}

// Creates the window and runs its load behaviour where it does not exist;
// the project follows its inputs from then on.
template <class Window, class Create>
Window *WindowSet::create(QPointer<Window> &slot, Create make)
{
    if (!slot) {
        Window *window = make();
        slot = window;
        window->load();
        if constexpr (std::is_base_of_v<FormWindow, Window>)
            m_project->windowCreated(window);
    }
    return slot;
}

template <class Window>
Window *WindowSet::bringUp(Window *window)
{
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

OsaluetteloWindow *WindowSet::osaluettelo() const
{
    return m_osaluettelo;
}

Kovra2Window *WindowSet::start()
{
    if (!m_kovra2) {
        create(m_kovra2, [this] { return new Kovra2Window(*this); });
        centreOnScreen(m_kovra2);
    }
    m_kovra2->show();
    m_kovra2->raise();
    m_kovra2->activateWindow();
    return m_kovra2;
}

KaiutinboxWindow *WindowSet::createKaiutinbox()
{
    return create(m_kaiutinbox, [this] { return new KaiutinboxWindow(*this); });
}

ParametritWindow *WindowSet::createParametrit()
{
    return create(m_parametrit, [this] { return new ParametritWindow(*this); });
}

LaatikkoWindow *WindowSet::createLaatikko()
{
    return create(m_laatikko, [this] { return new LaatikkoWindow(*this); });
}

VasteWindow *WindowSet::createVaste()
{
    return create(m_vaste, [this] { return new VasteWindow(*this); });
}

KaiutinboxWindow *WindowSet::showKaiutinbox()
{
    return bringUp(createKaiutinbox());
}

ParametritWindow *WindowSet::showParametrit()
{
    return bringUp(createParametrit());
}

LaatikkoWindow *WindowSet::showLaatikko()
{
    LaatikkoWindow *laatikko = createLaatikko();
    // The enclosure designer's last reflex box: its volume is the net volume
    // to build, its port goes inside.
    if (m_kaiutinbox) {
        const KaiutinboxWindow::KeptResults &kept = m_kaiutinbox->keptResults();
        if (!kept.Rvbtulos.isEmpty())
            laatikko->offerDesign(kept.Rvbtulos, kept.Rlvtulos, kept.Rdvtulos);
    }
    return bringUp(laatikko);
}

KovratietoDialog *WindowSet::showKovratieto()
{
    // The About window holds nothing to keep: closed, it goes, and the next
    // one opens over the main window again.
    return bringUp(create(m_kovratieto, [this] {
        auto *about = new KovratietoDialog(*this, m_kovra2);
        about->setAttribute(Qt::WA_DeleteOnClose);
        return about;
    }));
}

VasteWindow *WindowSet::showVaste()
{
    return bringUp(createVaste());
}

// The box simulator starts from the driver parameters window's values and
// the enclosure designer's last box, where those are open; a window so
// filled is as created, no change to the project.
SimulointiWindow *WindowSet::createSimulointi()
{
    if (m_simulointi)
        return m_simulointi;
    create(m_simulointi, [this] {
        auto *window = new SimulointiWindow(*this);
        const std::optional<Simulation::DriverTexts> driver = m_parametrit ? std::optional(
                                                                  m_parametrit->driverTexts())
                                                                           : std::nullopt;
        const std::optional<Simulation::DesignedBox> box = m_kaiutinbox
                                                               ? m_kaiutinbox->designedBox()
                                                               : std::nullopt;
        if (driver || box) {
            window->fill(Simulation::startTexts(driver ? &*driver : nullptr, box ? &*box : nullptr,
                                                QLocale()));
        }
        return window;
    });
    return m_simulointi;
}

SimulointiWindow *WindowSet::showSimulointi()
{
    return bringUp(createSimulointi());
}

OsaluetteloWindow *WindowSet::createOsaluettelo()
{
    return create(m_osaluettelo, [this] { return new OsaluetteloWindow(*this); });
}

OsaluetteloWindow *WindowSet::showOsaluettelo()
{
    return bringUp(createOsaluettelo());
}

JarjestelmaWindow *WindowSet::jarjestelma() const
{
    return m_jarjestelma;
}

JarjestelmaWindow *WindowSet::createJarjestelma()
{
    if (m_jarjestelma)
        return m_jarjestelma;
    JarjestelmaWindow *window = create(m_jarjestelma,
                                       [this] { return new JarjestelmaWindow(*this); });
    // A bass way that asks for the box model gets the simulator's box, from
    // a simulator created for it (hidden) where none is open.
    QObject::connect(window, &JarjestelmaWindow::boxWanted, window, [this] { createSimulointi(); });
    return window;
}

JarjestelmaWindow *WindowSet::showJarjestelma()
{
    return bringUp(createJarjestelma());
}

ParametritWindow *WindowSet::openSpeakerFile(const QString &path)
{
    showKaiutinbox();
    ParametritWindow *parametrit = showParametrit();
    parametrit->openSpeakerFile(path);
    // Gone when it was closed from inside its message.
    return m_parametrit;
}

void WindowSet::openFile(const QString &path)
{
    if (QFileInfo(path).suffix().compare(ProjectFile::extension(), Qt::CaseInsensitive) == 0)
        m_project->openProject(path);
    else
        openSpeakerFile(path);
}

BuildSheet::Content WindowSet::buildSheetContent() const
{
    BuildSheet::Content content;
    content.project = m_project->path().isEmpty() ? QStringLiteral("Nimetön projekti")
                                                  : m_project->name();
    content.date = QDate::currentDate();
    content.locale = QLocale();
    const Design::Speaker &speaker = m_design.speaker();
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
    if (m_kaiutinbox) {
        const KaiutinboxWindow::KeptResults &k = m_kaiutinbox->keptResults();
        if (!k.Sfctulos.isEmpty())
            content.box.enclosure << QStringLiteral("Suljettu kotelo: fc %1 Hz, -3 dB %2 Hz")
                                         .arg(k.Sfctulos, k.Sf3tulos);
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
        if (auto *chart = m_kaiutinbox->findChild<ResponseChart *>()) {
            content.box.chart = chart->strokes();
            content.box.chartSize = chart->size();
        }
    }
    if (m_laatikko && !m_laatikko->cutList().report.isEmpty()) {
        content.box.hasCutList = true;
        content.box.cutList = m_laatikko->cutList();
        content.box.thickness = m_laatikko->thickness();
    }
    return content;
}

void WindowSet::printBuildSheet()
{
    const BuildSheet::Content content = buildSheetContent();
    WindowPrint::printDocumentAfterDialog(m_kovra2, QStringLiteral("Kovra 2.0 - Rakennusohje"),
                                          [&content](QPrinter &printer) {
                                              return BuildSheet::print(content, printer) > 0;
                                          });
}

void WindowSet::closeSecondaries()
{
    closeIfOpen(m_kovratieto);
    closeIfOpen(m_kaiutinbox);
    closeIfOpen(m_parametrit);
    closeIfOpen(m_laatikko);
    closeIfOpen(m_vaste);
    closeIfOpen(m_simulointi);
    closeIfOpen(m_osaluettelo);
    closeIfOpen(m_jarjestelma);
}

void WindowSet::quit()
{
    if (!m_project->askToSaveChanges())
        return;
    m_project->finish();
    QCoreApplication::exit(0);
}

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

// A window added to the program is added here too: its form name, in the
// order its inputs are restored (a window whose restoring reads another's
// after that one).
QStringList WindowSet::projectWindowNames()
{
    return {QStringLiteral("Kovra2"),      QStringLiteral("parametrit"),
            QStringLiteral("kaiutinbox"),  QStringLiteral("laatikko"),
            QStringLiteral("osaluettelo"), QStringLiteral("vaste"),
            QStringLiteral("simulointi"),  QStringLiteral("jarjestelma")};
}

FormWindow *WindowSet::projectWindow(const QString &formName) const
{
    if (formName == QLatin1String("Kovra2"))
        return m_kovra2;
    if (formName == QLatin1String("parametrit"))
        return m_parametrit;
    if (formName == QLatin1String("kaiutinbox"))
        return m_kaiutinbox;
    if (formName == QLatin1String("laatikko"))
        return m_laatikko;
    if (formName == QLatin1String("osaluettelo"))
        return m_osaluettelo;
    if (formName == QLatin1String("vaste"))
        return m_vaste;
    if (formName == QLatin1String("simulointi"))
        return m_simulointi;
    if (formName == QLatin1String("jarjestelma"))
        return m_jarjestelma;
    return nullptr;
}

FormWindow *WindowSet::createProjectWindow(const QString &formName)
{
    if (formName == QLatin1String("Kovra2"))
        return start();
    if (formName == QLatin1String("parametrit"))
        return createParametrit();
    if (formName == QLatin1String("kaiutinbox"))
        return createKaiutinbox();
    if (formName == QLatin1String("laatikko"))
        return createLaatikko();
    if (formName == QLatin1String("osaluettelo"))
        return createOsaluettelo();
    if (formName == QLatin1String("vaste"))
        return createVaste();
    if (formName == QLatin1String("simulointi"))
        return createSimulointi();
    if (formName == QLatin1String("jarjestelma"))
        return createJarjestelma();
    return nullptr;
}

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

QMap<QString, QRect> WindowSet::renew()
{
    QMap<QString, QRect> places;
    for (const QString &name : projectWindowNames()) {
        if (FormWindow *w = projectWindow(name))
            places.insert(name, w->geometry());
    }
    dispose(m_kovratieto);
    dispose(m_jarjestelma);
    dispose(m_simulointi);
    dispose(m_vaste);
    dispose(m_osaluettelo);
    dispose(m_laatikko);
    dispose(m_parametrit);
    dispose(m_kaiutinbox);
    QPointer<Kovra2Window> old = m_kovra2;
    m_kovra2 = nullptr;
    m_design.clear();
    create(m_kovra2, [this] { return new Kovra2Window(*this); });
    if (old)
        m_kovra2->setGeometry(old->geometry());
    else
        centreOnScreen(m_kovra2);
    bringUp(m_kovra2.data());
    dispose(old);
    return places;
}
