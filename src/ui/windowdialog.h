// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QPointer>

#include <utility>

// A modal dialog of a window (a message, a question, a file or printer
// dialog), made on the heap as a child of the window.
//
// A window may be closed, and destroyed, while a dialog of its own runs its
// event loop: by the program ending, by the main window closing the others,
// by any code run from that loop. A dialog living on the stack of the
// window's function would then be freed by the window's destructor. Made
// here, the dialog goes with its window instead: exec() returns as if the
// dialog were cancelled, and gone() tells the caller that neither the dialog
// nor the window it belonged to may be touched any more. The function that
// opened the dialog must then return without using its window.
//
// A dialog still there when this goes out of scope is deleted.
template <class Dialog>
class WindowDialog
{
public:
    template <class... Args>
    explicit WindowDialog(Args &&...args)
        : m_dialog(new Dialog(std::forward<Args>(args)...))
    {}
    ~WindowDialog() { delete m_dialog.data(); }
    WindowDialog(const WindowDialog &) = delete;
    WindowDialog &operator=(const WindowDialog &) = delete;

    Dialog *operator->() const { return m_dialog.data(); }
    Dialog *get() const { return m_dialog.data(); }

    // Runs the dialog modally and returns its result (a QMessageBox its
    // button); QDialog::Rejected when the dialog was destroyed meanwhile.
    int exec()
    {
        if (!m_dialog)
            return QDialog::Rejected;
        const int result = m_dialog->exec();
        return m_dialog ? result : int(QDialog::Rejected);
    }

    // True once the dialog was destroyed with its window.
    bool gone() const { return m_dialog.isNull(); }

private:
    QPointer<Dialog> m_dialog;
};
