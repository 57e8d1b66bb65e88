// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Reaching the controls of a window the way a user does: by their names.
// Shared by the tests and by the tools that drive the program.

#include <QImage>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QAction;

namespace FormTest {

// The child of `window` of that name and type, or nullptr.
template <class T>
T *child(const QWidget *window, const QString &name)
{
    return window ? window->findChild<T *>(name) : nullptr;
}

// The child of that name and type; ends the run naming it where there is
// none, for the controls every form must have.
template <class T>
T *require(const QWidget *window, const QString &name)
{
    T *c = child<T>(window, name);
    if (!c)
        qFatal("no control %s", qPrintable(name));
    return c;
}

// Sets the text of a text box, or the edit text of an editable drop-down,
// without key presses. False when the window has no such box.
bool setText(QWidget *window, const QString &name, const QString &text);

// Puts the keyboard focus into the box, selects what it holds and types the
// text key by key, so that the box sees the same events as from a keyboard.
// False when the window has no such box.
bool typeText(QWidget *window, const QString &name, const QString &text);

// The same for a box already at hand: a text box or an editable drop-down.
// False for any other control.
bool typeInto(QWidget *box, const QString &text);

// Types the text key by key into the widget that has the focus, without
// selecting anything first; any character, also those of no key of a
// keyboard, comes as a key press carrying it.
void typeKeys(QWidget *target, const QString &text);

// Clicks the button (command, option or picture button) as the mouse does,
// over its middle. False when the window has no such button.
bool click(QWidget *window, const QString &name);

// Runs a button's click behaviour directly, also while it is hidden.
bool press(QWidget *window, const QString &name);

// Triggers the menu item of that name.
bool trigger(QWidget *window, const QString &name);

// The text a label, text box or drop-down shows; a marker naming the
// control where there is none, so that a comparison fails readably.
QString text(const QWidget *window, const QString &name);

// The window as it is drawn on screen, for looking at.
QImage grab(QWidget *window);

// Runs `command` and hands the first modal dialog it shows to `answer`,
// which must close it. True when a modal dialog was shown.
bool answerModal(const std::function<void()> &command,
                 const std::function<void(QWidget *dialog)> &answer);

// What a message box said, and over which window.
struct Message {
    bool shown = false;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title;
    QString text;
    QString informative;
    QStringList buttons;
    QString defaultButton;
    QWidget *over = nullptr;
};

// Runs `command` and closes the message box it shows: with the button of
// that text, with the key "Enter" or "Esc", or else with its first button.
// Any other modal dialog is closed and leaves `shown` false.
Message answerMessage(const std::function<void()> &command, const QString &answer = QString());

} // namespace FormTest
