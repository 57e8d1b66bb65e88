// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/designhistory.h"

#include "app/projectsession.h"
#include "design/designmodel.h"

#include <QApplication>
#include <QScopedValueRollback>
#include <QTimer>
#include <QUndoCommand>
#include <QWidget>

// One step: the project before and after it.
class DesignHistory::Step : public QUndoCommand
{
public:
    Step(DesignHistory &history, ProjectFile::Project before, ProjectFile::Project after)
        : m_history(history)
        , m_before(std::move(before))
        , m_after(std::move(after))
    {}

    void undo() override { m_history.restore(m_before); }
    void redo() override
    {
        // Pushed once the step has been taken: nothing to do then.
        if (m_pushed)
            m_history.restore(m_after);
        m_pushed = true;
    }

private:
    DesignHistory &m_history;
    ProjectFile::Project m_before;
    ProjectFile::Project m_after;
    bool m_pushed = false;
};

namespace {

void refocus(const QString &form, const QString &control)
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->objectName() != form || !window->isVisible())
            continue;
        window->raise();
        window->activateWindow();
        QWidget *same = control.isEmpty() ? nullptr : window->findChild<QWidget *>(control);
        if (same && same->isEnabled())
            same->setFocus(Qt::OtherFocusReason);
        return;
    }
}

} // namespace

DesignHistory::DesignHistory(ProjectSession &session, Design::DesignModel &design)
    : QObject(&session)
    , m_session(session)
{
    connect(&design, &Design::DesignModel::changed, this, [this](Design::Aspect aspect) {
        // A driver's name follows its box as it is typed (the step is the
        // file opened or the driver copied), and the system's sum follows
        // what the system window computed from the design.
        if (aspect != Design::Aspect::Drivers && aspect != Design::Aspect::System)
            scheduleRecord();
    });
    connect(&design, &Design::DesignModel::stepTaken, this, &DesignHistory::stepTaken);
    connect(&session, &ProjectSession::replaced, this, &DesignHistory::restart);
    restart();
}

void DesignHistory::undo()
{
    record(); // a step taken in this same event comes first
    if (m_stack.canUndo())
        m_stack.undo();
}

void DesignHistory::redo()
{
    if (m_stack.canRedo())
        m_stack.redo();
}

void DesignHistory::stepTaken()
{
    scheduleRecord();
}

// One change of the design may come with others in the same event (a
// restore recomputes every window): the step is recorded once the event
// is over.
void DesignHistory::scheduleRecord()
{
    if (m_restoring || m_pending)
        return;
    m_pending = true;
    QTimer::singleShot(0, this, &DesignHistory::record);
}

void DesignHistory::record()
{
    if (!m_pending || m_restoring)
        return;
    m_pending = false;
    const QJsonObject changes = m_session.changes();
    const ProjectFile::Project now = m_session.snapshot();
    if (changes == m_stateChanges) {
        m_state = now; // a window opened or closed: no step
        return;
    }
    m_stack.push(new Step(*this, m_state, now));
    m_state = now;
    m_stateChanges = changes;
}

void DesignHistory::restart()
{
    m_pending = false;
    m_stack.clear();
    m_state = m_session.snapshot();
    m_stateChanges = m_session.changes();
}

void DesignHistory::restore(const ProjectFile::Project &state)
{
    // The windows are made anew; the focus goes back to the control of the
    // same name in the window of the same name.
    const QWidget *focus = QApplication::focusWidget();
    const QString form = focus ? focus->window()->objectName() : QString();
    const QString control = focus ? focus->objectName() : QString();
    {
        const QScopedValueRollback<bool> quiet(m_restoring, true);
        m_session.restoreState(state);
    }
    // Once the windows shown anew have been activated.
    if (!form.isEmpty())
        QTimer::singleShot(0, this, [form, control] { refocus(form, control); });
    m_pending = false;
    m_state = m_session.snapshot();
    m_stateChanges = m_session.changes();
}
