// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "project/projectfile.h"

#include <QJsonObject>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

class FormWindow;
class QLockFile;
class WindowSet;

// The project the windows hold: the file it was opened from or saved to,
// whether anything is unsaved (shown in the main window's title), the
// question before unsaved changes would be lost, the list of recent projects
// and the recovery copy.
//
// Unsaved means: some window's projectData() differs from what was last
// opened or saved, a window still as it was created counting as absent.
// The data hold numbers in the C notation, so a project opened under
// another locale than it was saved in is not changed by that.
// A recovery copy is written a moment after the first unsaved change
// (recoveryDelayMs) into the program's data folder, and removed when
// nothing is unsaved any more and when the program ends normally; the
// next start offers to restore a copy whose program has ended.
class ProjectSession : public QObject
{
    Q_OBJECT

public:
    static constexpr int recoveryDelayMs = 2000;
    static constexpr int recentCount = 5;

    explicit ProjectSession(WindowSet &windows);
    ~ProjectSession() override;

    // Asks for the file to open (`save` false) or to save as, proposing
    // `proposal` (a folder or a file's path); an empty text means the user
    // cancelled. The file dialogs unless told otherwise.
    using FileChooser = std::function<QString(bool save, const QString &proposal)>;
    void setFileChooser(FileChooser chooser);

    // The project's file, empty while it has none; its name as the title
    // and the question show it.
    QString path() const { return m_path; }
    QString name() const;
    bool isModified() const;

    // A window of the set was created and loaded: the project follows it.
    void windowCreated(FormWindow *window);

    void newProject();
    void openProject();
    // Opens the file: reads and checks it whole, then asks about unsaved
    // changes; false when it was not opened (the file could not be read: a
    // message tells why, and every window stays as it was; or cancelled).
    bool openProject(const QString &path);
    bool save();
    bool saveAs();
    // See WindowLinks::askToSaveChanges.
    bool askToSaveChanges();

    QStringList recent() const;

    // The project as the windows hold it now, and what of it differs from
    // freshly created windows (what makes it unsaved when compared).
    ProjectFile::Project snapshot() const;
    QJsonObject changes() const { return comparable(); }
    // Puts a state of this project back into every window, as opening it
    // would, keeping its file and where its windows are; the title's mark
    // follows.
    void restoreState(const ProjectFile::Project &state);

signals:
    // Another project replaced the windows' one: opened, started anew or
    // restored from a recovery copy.
    void replaced();

public:
    // At the start: offers to restore the recovery copy of a run that ended
    // without saving, when there is one.
    void offerRecovery();

    // The program ends normally: the recovery copy goes.
    void finish();

    // The folder of the recovery copies: $KOVRA_DATA_DIR when set, else the
    // user's data folder for Kovra.
    static QString dataFolder();
    // The recovery copy this run writes.
    QString recoveryPath() const;

private:
    QMap<QString, QJsonObject> currentWindows() const;
    QJsonObject comparable() const;
    QStringList shownWindows() const;
    ProjectFile::Project current() const;
    bool writeTo(const QString &path);
    void apply(const ProjectFile::Project &project, const QString &path);
    void restoreWindows(const ProjectFile::Project &project);
    void changed();
    void updateTitle();
    void addRecent(const QString &path);
    void writeRecovery();
    void removeRecovery();
    bool restoreRecovery(const QString &copy);
    void tellFailure(const QString &text);

    WindowSet &m_windows;
    FileChooser m_chooser;
    QString m_path;
    ProjectFile::Project m_base;
    QJsonObject m_saved;
    bool m_unsavedRecovery = false; // restored from a recovery copy, not yet saved
    QMap<QString, QJsonObject> m_fresh;
    QString m_mainTitle;
    QTimer m_recoveryTimer;
    std::unique_ptr<QLockFile> m_lock;
    bool m_recoveryWritten = false;
};
