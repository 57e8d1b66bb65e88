// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QJsonObject>
#include <QMainWindow>

class QAction;
class QMenu;
class QKeyEvent;
class QScrollArea;

// A designed window: a client area of a fixed size in twips on which the
// controls are placed at their designed positions, and a menu bar above it.
//
// A window larger than the available area of its screen (a small screen at
// a large scale) is made to fit it, and its client area scrolls, so that
// every control can still be reached with the mouse and, as the focus
// moves, with the keyboard. A menu title's access key wins over a control's
// with the same letter, as it does on Windows.
class FormWindow : public QMainWindow
{
    Q_OBJECT

public:
    enum class Border { FixedSingle, Sizable };

    FormWindow(const QString &formName, const QString &caption, int clientWidthTwips,
               int clientHeightTwips, Border border, QWidget *parent = nullptr);

    // The client area: the parent of every control of the form.
    QWidget *client() const { return m_client; }

    QMenu *addMenu(const QString &name, const QString &caption);
    QAction *addMenuItem(QMenu *menu, const QString &name, const QString &caption);

    // The window's part of a project: every input as the user left it.
    //
    // The base stores, under the key "controls", each named input control of
    // the client area by its objectName: a text box's text (a read-only one
    // is a result and is left out), a drop-down's current text, a checkable
    // button's checked state, a spin box's or slider's value. Texts are kept
    // as typed, never read as numbers; only a text that is a number in the
    // user's locale is written in the C notation (NumberText::toPortable():
    // "2500,5" as "2500.5"), so that the project reads the same under any
    // locale. A window adds its other state
    // (kept results, a chart's curves, copied data) by overriding: call the
    // base and add keys of its own beside "controls", its number texts in the
    // C notation too. Every key a window owns
    // is always written (an empty array rather than no key): the project keeps
    // keys it does not know from the file it was opened from, so a key left
    // out would come back from there.
    virtual QJsonObject projectData() const;

    // Puts back what projectData() gave. It is called on a freshly created
    // and loaded window only, so it never has to undo earlier inputs. The
    // base restores as a user's input would: first each checked option or
    // checked (or unchecked) check box is clicked, in the order the form
    // built them, so that its click behaviour and interlocks run; then the
    // drop-downs, spin boxes and text boxes take their values, numbers in the
    // user's notation (NumberText::fromPortable()). Names the
    // window does not have, and values of the wrong kind, are passed over.
    // An override calls the base first, then restores its own keys and
    // recomputes its results from the inputs (clicks its compute buttons).
    // projectDataChanged is not emitted while it runs.
    virtual void restoreProjectData(const QJsonObject &data);

    // Leaves the control (and what is inside it) out of projectData(): for an
    // input that is not part of the design, or one the window stores itself.
    static void leaveOutOfProject(QWidget *control);

    // Starts following the named input controls of the client area for
    // projectDataChanged. Runs by itself once the event loop is reached after
    // the window was created (after its load behaviour); calling it again
    // only adds controls created since.
    void watchProjectInputs();

    // The scroll area the client area lies in.
    QScrollArea *clientScroller() const { return m_scroller; }

signals:
    // Something that projectData() holds may have changed: a named input's
    // text, choice or state changed, by the user or by the program (a copy
    // from another window). A window emits it itself when its own extra
    // state changes. It can come when nothing changed in the end; whoever
    // listens compares projectData() with what it had.
    void projectDataChanged();

protected:
    // A window closed while a dialog of its own is open cancels the dialog,
    // as its "Peruuta" does. A person cannot close a window past its modal
    // dialog, but the program can (the main window closes the others); the
    // function that opened the dialog then goes on as after a cancel.
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fitToClient();
    void inputChanged();
    void fitToScreen();
    QMenu *menuOfAccessKey(const QKeyEvent *key) const;
    bool takeAccessKey(const QKeyEvent *key);
    void openMenu(QMenu *menu);

    bool m_restoring = false;

    QWidget *m_client;
    QScrollArea *m_scroller;
    QSize m_clientSize;
    Border m_border;
    // The menu whose title's access key was pressed, until its key press
    // arrives.
    QMenu *m_accessMenu = nullptr;
    int m_accessKey = 0;
};
