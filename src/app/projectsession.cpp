// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/projectsession.h"

#include "app/windowset.h"
#include "common/dialogfolder.h"
#include "design/designcodec.h"
#include "design/designmodel.h"
#include "ui/formwindow.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QJsonArray>
#include <QLocale>
#include <QLockFile>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>

namespace {

// Key a recovery copy uses for the path of the project it belongs to. It is empty for an unnamed
// project and is removed from m_base on apply.
const QString recoveryOfKey = QStringLiteral("recoveryOf");
const QString recentKey = QStringLiteral("viimeisimmat");
const QString unnamed = QStringLiteral("nimetön");

// An INI file in the user's scope. Each call opens its own object, and addRecent writes through
// the one it holds.
QSettings settings()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("kovra"),
                     QStringLiteral("kovra"));
}

// Recovery files are named from this stem, the process id and the project extension. Process 4321
// gives "palautus-4321." followed by the extension.
QString recoveryStem()
{
    return QStringLiteral("palautus-");
}

// The lock lies next to the copy and takes its base name: "d/palautus-4321.<ext>" gives
// "d/palautus-4321.lock".
QString lockPathOf(const QString &copy)
{
    const QFileInfo info(copy);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(".lock"));
}

} // namespace

ProjectSession::ProjectSession(WindowSet &windows)
    : m_windows(windows)
    , m_base(ProjectFile::empty())
{
    // Single-shot timer: changed() starts it only when it is not already running. The copy is
    // therefore written recoveryDelayMs after the first unsaved change, not after the last one.
    m_recoveryTimer.setSingleShot(true);
    m_recoveryTimer.setInterval(recoveryDelayMs);
    connect(&m_recoveryTimer, &QTimer::timeout, this, &ProjectSession::writeRecovery);
}

// Running finish again after main has called it is harmless: no lock is held, and the copy is only
// removed if it exists.
ProjectSession::~ProjectSession()
{
    finish();
}

void ProjectSession::setFileChooser(FileChooser chooser)
{
    m_chooser = std::move(chooser);
}

QString ProjectSession::name() const
{
    return m_path.isEmpty() ? unnamed : ProjectFile::displayName(m_path);
}

// Only project windows are tracked. Each window's data as created is kept as its fresh baseline.
// The main window's title is kept as the base of every title updateTitle sets.
void ProjectSession::windowCreated(FormWindow *window)
{
    const QString formName = window->objectName();
    if (!WindowSet::projectWindowNames().contains(formName))
        return;
    if (formName == QLatin1String("Kovra2"))
        m_mainTitle = window->windowTitle();
    m_fresh.insert(formName, window->projectData());
    window->watchProjectInputs();
    connect(window, &FormWindow::projectDataChanged, this, &ProjectSession::changed);
    updateTitle();
}

QMap<QString, QJsonObject> ProjectSession::currentWindows() const
{
    QMap<QString, QJsonObject> windows;
    for (const QString &formName : WindowSet::projectWindowNames()) {
        if (const FormWindow *w = m_windows.projectWindow(formName))
            windows.insert(formName, w->projectData());
    }
    return windows;
}

// The windows' data as the question of unsaved changes sees it: a window
// as it was created is no change.
QJsonObject ProjectSession::comparable() const
{
    QJsonObject result;
    const QMap<QString, QJsonObject> windows = currentWindows();
    for (auto it = windows.begin(); it != windows.end(); ++it) {
        // A window with no fresh entry is compared with an empty object.
        if (it.value() != m_fresh.value(it.key()))
            result.insert(it.key(), it.value());
    }
    return result;
}

bool ProjectSession::isModified() const
{
    // A restored recovery copy counts as unsaved until it is saved, even if the windows match
    // m_saved.
    return m_unsavedRecovery || comparable() != m_saved;
}

QStringList ProjectSession::shownWindows() const
{
    QStringList names;
    for (const QString &formName : WindowSet::projectWindowNames()) {
        if (const FormWindow *w = m_windows.projectWindow(formName); w && w->isVisible())
            names << formName;
    }
    return names;
}

// The base project supplies whatever the windows' data does not replace.
ProjectFile::Project ProjectSession::snapshot() const
{
    // The windows' data alone: what restoring reads. The design's record,
    // with its curves and measured points, is written only into files.
    return ProjectFile::merged(m_base, currentWindows(), shownWindows());
}

ProjectFile::Project ProjectSession::current() const
{
    ProjectFile::Project project = snapshot();
    // The design is written in the user's locale.
    project.setDesign(Design::toJson(m_windows.design().speaker(), QLocale()));
    return project;
}

void ProjectSession::changed()
{
    updateTitle();
    // Returning to the saved state stops the timer and deletes the recovery copy.
    if (isModified()) {
        if (!m_recoveryTimer.isActive())
            m_recoveryTimer.start();
    } else {
        m_recoveryTimer.stop();
        removeRecovery();
    }
}

void ProjectSession::updateTitle()
{
    FormWindow *main = m_windows.projectWindow(QStringLiteral("Kovra2"));
    if (!main || m_mainTitle.isEmpty())
        return;
    const bool modified = isModified();
    // An unnamed, unchanged project shows only the base title. Otherwise " - name" is added, with
    // "*" when modified, for example "Kovra - nimetön*".
    if (m_path.isEmpty() && !modified)
        main->setWindowTitle(m_mainTitle);
    else
        main->setWindowTitle(m_mainTitle + QStringLiteral(" - ") + name()
                             + (modified ? QStringLiteral("*") : QString()));
}

// Returns true when the caller may go on: nothing to save, the save succeeded, or the user chose
// not to save. Cancel, Esc or closing the box returns false.
bool ProjectSession::askToSaveChanges()
{
    if (!isModified())
        return true;
    QWidget *main = m_windows.projectWindow(QStringLiteral("Kovra2"));
    QMessageBox box(QMessageBox::Question,
                    m_mainTitle.isEmpty() ? QStringLiteral("Kovra") : m_mainTitle,
                    QStringLiteral("Tallennetaanko muutokset projektiin %1?").arg(name()),
                    QMessageBox::NoButton, main);
    box.setObjectName(QStringLiteral("tallennetaanko"));
    QPushButton *tallenna = box.addButton(QStringLiteral("Tallenna"), QMessageBox::AcceptRole);
    tallenna->setObjectName(QStringLiteral("tallenna"));
    QPushButton *ala = box.addButton(QStringLiteral("Älä tallenna"), QMessageBox::DestructiveRole);
    ala->setObjectName(QStringLiteral("alatallenna"));
    QPushButton *peru = box.addButton(QStringLiteral("Peru"), QMessageBox::RejectRole);
    peru->setObjectName(QStringLiteral("peru"));
    // Cancel is the default, so Enter never discards changes.
    box.setDefaultButton(peru);
    box.setEscapeButton(peru);
    box.exec();
    // save() can still fail, or be cancelled in the Save As dialog, and then the caller stops.
    if (box.clickedButton() == tallenna)
        return save();
    return box.clickedButton() == ala;
}

void ProjectSession::newProject()
{
    if (!askToSaveChanges())
        return;
    m_windows.renew();
    m_base = ProjectFile::empty();
    m_path.clear();
    m_unsavedRecovery = false;
    // The baseline is taken after renew(), so fresh windows count as unchanged.
    m_saved = comparable();
    m_recoveryTimer.stop();
    removeRecovery();
    updateTitle();
    emit replaced();
}

void ProjectSession::openProject()
{
    const QString start = m_path.isEmpty() ? DialogFolder::start()
                                           : QFileInfo(m_path).absolutePath();
    QString path;
    // A chooser that has been set replaces the file dialog. Its first argument is false for
    // opening.
    if (m_chooser) {
        path = m_chooser(false, start);
    } else {
        path = QFileDialog::getOpenFileName(m_windows.projectWindow(QStringLiteral("Kovra2")),
                                            QStringLiteral("Avaa projekti"), start,
                                            ProjectFile::dialogFilter());
    }
    if (path.isEmpty())
        return;
    DialogFolder::remember(path);
    openProject(path);
}

// The file is read and checked whole first: one that cannot be opened
// changes nothing and asks nothing.
bool ProjectSession::openProject(const QString &path)
{
    // The file is checked before the user is asked anything, so an unreadable file leaves the
    // project untouched.
    const ProjectFile::ReadResult result = ProjectFile::read(path);
    if (!result.project) {
        tellFailure(QStringLiteral("Projektia %1 ei voitu avata.\n\n%2")
                        .arg(QDir::toNativeSeparators(path), result.error));
        return false;
    }
    if (!askToSaveChanges())
        return false;
    // The path is made absolute, so the title, saving and the recent list all see one form of it.
    apply(*result.project, QFileInfo(path).absoluteFilePath());
    addRecent(m_path);
    return true;
}

// Every window fresh, then each given its part of the project, in the
// set's order, and the windows that were on the screen shown again.
void ProjectSession::restoreState(const ProjectFile::Project &state)
{
    // changed() brings the title and the recovery copy into line with the restored windows. m_path
    // and m_saved stay as they were.
    restoreWindows(state);
    changed();
}

void ProjectSession::restoreWindows(const ProjectFile::Project &project)
{
    // renew() returns the windows' former places by name. Only windows that have data in the
    // project are created, in the set's order.
    const QMap<QString, QRect> places = m_windows.renew();
    const QMap<QString, QJsonObject> windows = project.windows();
    for (const QString &formName : WindowSet::projectWindowNames()) {
        if (!windows.contains(formName))
            continue;
        if (FormWindow *w = m_windows.createProjectWindow(formName))
            w->restoreProjectData(windows.value(formName));
    }
    const QStringList open = project.openWindows();
    for (const QString &formName : WindowSet::projectWindowNames()) {
        // The main window is left as renew() leaves it. The other windows listed as open are shown
        // again at their former places.
        if (formName != QLatin1String("Kovra2") && open.contains(formName))
            m_windows.showProjectWindow(formName, places.value(formName));
    }
}

void ProjectSession::apply(const ProjectFile::Project &project, const QString &path)
{
    // This process's own copy is removed before the windows are replaced.
    m_recoveryTimer.stop();
    removeRecovery();
    restoreWindows(project);
    m_base = project;
    // The base keeps the project's data without the recovery key, so a later save does not write
    // it.
    m_base.root.remove(recoveryOfKey);
    m_path = path;
    m_unsavedRecovery = false;
    // The baseline is taken after the windows are restored, so the opened project counts as
    // unchanged.
    m_saved = comparable();
    updateTitle();
    emit replaced();
}

bool ProjectSession::save()
{
    if (m_path.isEmpty())
        return saveAs();
    return writeTo(m_path);
}

bool ProjectSession::saveAs()
{
    const QString proposal = m_path.isEmpty() ? DialogFolder::proposal(unnamed + QLatin1Char('.')
                                                                       + ProjectFile::extension())
                                              : m_path;
    QString path;
    if (m_chooser) {
        path = m_chooser(true, proposal);
        // A chooser path with no suffix gets the project extension, so "a" becomes "a.<ext>". A
        // name such as "a.txt" is kept as it is.
        if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
            path += QLatin1Char('.') + ProjectFile::extension();
    } else {
        QFileDialog dialog(m_windows.projectWindow(QStringLiteral("Kovra2")),
                           QStringLiteral("Tallenna projekti nimellä"), proposal,
                           ProjectFile::dialogFilter());
        dialog.setObjectName(QStringLiteral("tallennanimella_dialogi"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // The dialog adds the same extension itself when none is given.
        dialog.setDefaultSuffix(ProjectFile::extension());
        if (dialog.exec() == QDialog::Accepted)
            path = dialog.selectedFiles().value(0);
    }
    if (path.isEmpty())
        return false;
    DialogFolder::remember(path);
    return writeTo(QFileInfo(path).absoluteFilePath());
}

bool ProjectSession::writeTo(const QString &path)
{
    const ProjectFile::Project project = current();
    // On failure, the path, base and baseline all stay as they were.
    if (const QString error = ProjectFile::write(path, project); !error.isEmpty()) {
        tellFailure(QStringLiteral("Projektia ei voitu tallentaa tiedostoon %1.\n\n%2")
                        .arg(QDir::toNativeSeparators(path), error));
        return false;
    }
    // After a save, the base is what was written, design included.
    m_base = project;
    m_path = path;
    m_unsavedRecovery = false;
    m_saved = comparable();
    m_recoveryTimer.stop();
    removeRecovery();
    addRecent(path);
    updateTitle();
    return true;
}

void ProjectSession::tellFailure(const QString &text)
{
    QMessageBox box(QMessageBox::Warning,
                    m_mainTitle.isEmpty() ? QStringLiteral("Kovra") : m_mainTitle, text,
                    QMessageBox::Ok, m_windows.projectWindow(QStringLiteral("Kovra2")));
    box.setObjectName(QStringLiteral("projektivirhe"));
    box.exec();
}

QStringList ProjectSession::recent() const
{
    QStringList list = settings().value(recentKey).toStringList();
    // Empty entries are dropped, and at most recentCount entries are returned.
    list.removeAll(QString());
    return list.mid(0, recentCount);
}

void ProjectSession::addRecent(const QString &path)
{
    QStringList list = recent();
    // The path moves to the front with no duplicate: [b, a, c] plus a gives [a, b, c].
    list.removeAll(path);
    list.prepend(path);
    QSettings store = settings();
    store.setValue(recentKey, list.mid(0, recentCount));
}

QString ProjectSession::dataFolder()
{
    // KOVRA_DATA_DIR, when set and not empty, replaces the standard data folder.
    const QString own = qEnvironmentVariable("KOVRA_DATA_DIR");
    if (!own.isEmpty())
        return own;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("kovra"));
}

QString ProjectSession::recoveryPath() const
{
    // The process id keeps the copies of programs running side by side apart.
    return QDir(dataFolder())
        .filePath(recoveryStem() + QString::number(QCoreApplication::applicationPid())
                  + QLatin1Char('.') + ProjectFile::extension());
}

void ProjectSession::writeRecovery()
{
    // An unchanged project writes nothing.
    if (!isModified())
        return;
    const QString path = recoveryPath();
    // The lock is taken on the first write and held until finish(). If another process holds it,
    // no copy is written.
    if (!m_lock) {
        QDir().mkpath(dataFolder());
        auto lock = std::make_unique<QLockFile>(lockPathOf(path));
        // A stale time of 0 keeps a lock from being taken over just because it is old. tryLock(0)
        // does not wait.
        lock->setStaleLockTime(0);
        if (!lock->tryLock(0))
            return;
        m_lock = std::move(lock);
    }
    ProjectFile::Project project = current();
    project.root.insert(recoveryOfKey, m_path);
    // A recovery copy that cannot be written is no reason to trouble the
    // user: the next change tries again.
    m_recoveryWritten = ProjectFile::write(path, project).isEmpty();
}

void ProjectSession::removeRecovery()
{
    // The file is also removed when one of this name exists even though this run wrote none.
    if (m_recoveryWritten || QFileInfo::exists(recoveryPath()))
        QFile::remove(recoveryPath());
    m_recoveryWritten = false;
}

void ProjectSession::finish()
{
    m_recoveryTimer.stop();
    removeRecovery();
    if (m_lock) {
        // Unlocking deletes the lock file, so a later start may offer the copy only if it still
        // exists.
        m_lock->unlock();
        m_lock.reset();
    }
}

void ProjectSession::offerRecovery()
{
    const QDir folder(dataFolder());
    // Copies of other runs are sorted by time, newest first.
    const QFileInfoList copies = folder.entryInfoList({recoveryStem() + QStringLiteral("*.")
                                                       + ProjectFile::extension()},
                                                      QDir::Files, QDir::Time);
    for (const QFileInfo &copy : copies) {
        if (copy.absoluteFilePath() == QFileInfo(recoveryPath()).absoluteFilePath())
            continue;
        // A copy whose program still runs holds its lock.
        QLockFile lock(lockPathOf(copy.absoluteFilePath()));
        lock.setStaleLockTime(0);
        if (!lock.tryLock(0))
            continue;
        const bool restored = restoreRecovery(copy.absoluteFilePath());
        lock.unlock();
        // The first copy restored ends the search. A copy refused or put off moves on to the next
        // one.
        if (restored)
            return;
    }
}

// Asks whether to restore the copy: restored, it is the project unsaved;
// refused, the copy goes; put off, it stays for the next start.
bool ProjectSession::restoreRecovery(const QString &copy)
{
    // A copy that cannot be read is deleted without asking.
    const ProjectFile::ReadResult result = ProjectFile::read(copy);
    if (!result.project) {
        QFile::remove(copy);
        return false;
    }
    const QString original = result.project->root.value(recoveryOfKey).toString();
    const QString when = QLocale().toString(QFileInfo(copy).lastModified(), QLocale::ShortFormat);
    // The question names the project, or an unnamed project when the copy records no path.
    const QString project = original.isEmpty() ? QStringLiteral("nimettömän projektin")
                                               : QStringLiteral("projektin %1")
                                                     .arg(ProjectFile::displayName(original));
    QMessageBox box(QMessageBox::Question,
                    m_mainTitle.isEmpty() ? QStringLiteral("Kovra") : m_mainTitle,
                    QStringLiteral("Kovra päättyi viime kerralla odottamatta. Tallentamattomista "
                                   "muutoksista %1 jäi palautuskopio (%2).\n\nPalautetaanko "
                                   "muutokset?")
                        .arg(project, when),
                    QMessageBox::NoButton, m_windows.projectWindow(QStringLiteral("Kovra2")));
    box.setObjectName(QStringLiteral("palautetaanko"));
    QPushButton *palauta = box.addButton(QStringLiteral("Palauta"), QMessageBox::AcceptRole);
    palauta->setObjectName(QStringLiteral("palauta"));
    QPushButton *hylkaa = box.addButton(QStringLiteral("Hylkää"), QMessageBox::DestructiveRole);
    hylkaa->setObjectName(QStringLiteral("hylkaa"));
    QPushButton *myohemmin = box.addButton(QStringLiteral("Myöhemmin"), QMessageBox::RejectRole);
    myohemmin->setObjectName(QStringLiteral("myohemmin"));
    // Enter restores. Esc is "later", which keeps the copy.
    box.setDefaultButton(palauta);
    box.setEscapeButton(myohemmin);
    box.exec();
    if (box.clickedButton() == hylkaa) {
        QFile::remove(copy);
        return false;
    }
    if (box.clickedButton() != palauta)
        return false;
    // The restored project takes the original path, so Save writes over that file. apply() also
    // removes this process's own copy first.
    apply(*result.project, original);
    QFile::remove(copy);
    // The project counts as unsaved even though the baseline was just taken.
    m_unsavedRecovery = true;
    updateTitle();
    // Written at once to this process's own path, so the restored changes survive another crash
    // after the other copy is removed.
    writeRecovery();
    return true;
}
