// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "project/projectfile.h"

#include <QJsonObject>
#include <QObject>
#include <QUndoStack>

class ProjectSession;

namespace Design {
class DesignModel;
}

// Undo and redo of the design. Every change that reaches the design (a
// Laske with the inputs it used, a driver or file loaded, a pad, polarity
// or offset applied, a part choice, a box simulated) is one step across
// the windows; typing into a box is not a step of its own. A step keeps
// the project as it was before and after: every window's inputs and what
// it shows. Undo and redo put that state back in every window. Opening or
// starting a project clears the steps.
class DesignHistory : public QObject
{
    Q_OBJECT

public:
    DesignHistory(ProjectSession &session, Design::DesignModel &design);

    QUndoStack &stack() { return m_stack; }

    void undo();
    void redo();

    // A window did something that is a step of its own without changing
    // the design yet (a speaker file opened into the parameters window).
    void stepTaken();

private:
    class Step;

    void scheduleRecord();
    void record();
    void restart();
    void restore(const ProjectFile::Project &state);

    ProjectSession &m_session;
    QUndoStack m_stack;
    ProjectFile::Project m_state; // the project after the last step
    QJsonObject m_stateChanges;   // what of it differs from fresh windows
    bool m_pending = false;
    bool m_restoring = false;
};
