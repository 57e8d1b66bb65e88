#include "support/formtest.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace FormTest {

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

bool typeText(QWidget *window, const QString &name, const QString &text)
{
    QWidget *target = child<QLineEdit>(window, name);
    if (!target) {
        auto *combo = child<QComboBox>(window, name);
        if (!combo || !combo->isEditable())
            return false;
        target = combo->lineEdit();
    }
    target->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(target, Qt::Key_Delete);
    else
        QTest::keyClicks(target, text);
    return true;
}

bool click(QWidget *window, const QString &name)
{
    auto *button = child<QWidget>(window, name);
    if (!button)
        return false;
    // An option button takes a click on its round mark, not beyond its text.
    const bool option = qobject_cast<QRadioButton *>(button) || qobject_cast<QCheckBox *>(button);
    QTest::mouseClick(button, Qt::LeftButton, {},
                      option ? QPoint(8, button->height() / 2) : button->rect().center());
    return true;
}

bool press(QWidget *window, const QString &name)
{
    auto *button = child<QAbstractButton>(window, name);
    if (!button)
        return false;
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
    return QStringLiteral("<no control %1>").arg(name);
}

QImage grab(QWidget *window)
{
    return window->grab().toImage();
}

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

} // namespace FormTest
