// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/formtest.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace FormTest {

// A line edit is tried before an editable combo box; the text is set directly, without key events.
// False where neither exists or the combo box is not editable.
bool setText(QWidget *window, const QString &name, const QString &text)
{
    if (auto *box = child<QLineEdit>(window, name)) {
        box->setText(text);
        return true;
    }
    if (auto *combo = child<QComboBox>(window, name); combo && combo->isEditable()) {
        combo->setEditText(text);
        return true;
    }
    return false;
}

// Falls back to the combo box of that name; typeInto returns false for a null or non-editable
// target.
bool typeText(QWidget *window, const QString &name, const QString &text)
{
    QWidget *box = child<QLineEdit>(window, name);
    return typeInto(box ? box : child<QComboBox>(window, name), text);
}

bool typeInto(QWidget *box, const QString &text)
{
    QWidget *target = qobject_cast<QLineEdit *>(box);
    if (!target) {
        auto *combo = qobject_cast<QComboBox *>(box);
        if (!combo || !combo->isEditable())
            return false;
        target = combo->lineEdit();
    }
    target->setFocus(Qt::OtherFocusReason);
    // Ctrl+A selects the old text, so Delete or the first typed key replaces it.
    QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(target, Qt::Key_Delete);
    else
        typeKeys(target, text);
    return true;
}

void typeKeys(QWidget *target, const QString &text)
{
    for (const QChar c : text) {
        // A character without a key of its own still comes as a key press
        // carrying it, as from an input method.
        const QChar upper = c.toUpper();
        // Printable ASCII and letters whose upper case lies in 0xC0–0xDE get a key code; for
        // instance 'ä' is sent as the key of 'Ä', with 'ä' as its text.
        const bool ownKey = (c.unicode() >= 0x20 && c.unicode() < 0x7f)
                            || (upper.unicode() >= 0xc0 && upper.unicode() <= 0xde);
        const auto key = ownKey ? Qt::Key(upper.unicode()) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, target, key, QString(c), Qt::NoModifier);
    }
}

// Sends a real mouse press and release, unlike press(), so the click goes through the widget's own
// mouse handling.
bool click(QWidget *window, const QString &name)
{
    auto *button = child<QWidget>(window, name);
    if (!button)
        return false;
    // An option button takes a click on its round mark, not beyond its text.
    const bool option = qobject_cast<QRadioButton *>(button) || qobject_cast<QCheckBox *>(button);
    // For example, an option button 20 px high is clicked at (8, 10), on its mark rather than its
    // centre.
    QTest::mouseClick(button, Qt::LeftButton, {},
                      option ? QPoint(8, button->height() / 2) : button->rect().center());
    return true;
}

bool press(QWidget *window, const QString &name)
{
    auto *button = child<QAbstractButton>(window, name);
    if (!button)
        return false;
    // QAbstractButton::click() emits the button's signals without any mouse event.
    button->click();
    return true;
}

bool trigger(QWidget *window, const QString &name)
{
    auto *action = child<QAction>(window, name);
    if (!action)
        return false;
    action->trigger();
    return true;
}

QString text(const QWidget *window, const QString &name)
{
    if (auto *label = child<QLabel>(window, name))
        return label->text();
    if (auto *box = child<QLineEdit>(window, name))
        return box->text();
    if (auto *combo = child<QComboBox>(window, name))
        return combo->currentText();
    // A missing control gives a marker naming it instead of an empty string, so a failed
    // comparison shows which control was absent.
    return QStringLiteral("<no control %1>").arg(name);
}

QImage grab(QWidget *window)
{
    return window->grab().toImage();
}

// The 10 ms poll fires while command runs, through the modal dialog's own event loop; only the
// first modal found is answered. Returns whether any appeared before command returned.
bool answerModal(const std::function<void()> &command,
                 const std::function<void(QWidget *dialog)> &answer)
{
    bool shown = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog)
            return;
        poll.stop();
        shown = true;
        answer(dialog);
    });
    poll.start();
    command();
    return shown;
}

Message answerMessage(const std::function<void()> &command, const QString &answer)
{
    Message seen;
    // A modal other than a QMessageBox is closed and not recorded; seen.shown stays false.
    answerModal(command, [&seen, &answer](QWidget *dialog) {
        auto *box = qobject_cast<QMessageBox *>(dialog);
        if (!box) {
            dialog->close();
            return;
        }
        seen.shown = true;
        seen.icon = box->icon();
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.informative = box->informativeText();
        // The first button is clicked when none carries the answer's text; "Enter" and "Esc" send
        // keys instead, leaving the choice to the box's default or escape handling.
        QAbstractButton *chosen = box->buttons().first();
        for (QAbstractButton *b : box->buttons()) {
            seen.buttons << b->text();
            if (b->text() == answer)
                chosen = b;
        }
        if (box->defaultButton())
            seen.defaultButton = box->defaultButton()->text();
        seen.over = box->parentWidget();
        if (answer == QLatin1String("Enter"))
            QTest::keyClick(box, Qt::Key_Return);
        else if (answer == QLatin1String("Esc"))
            QTest::keyClick(box, Qt::Key_Escape);
        else
            chosen->click();
    });
    return seen;
}

} // namespace FormTest
