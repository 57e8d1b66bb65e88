// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/formwindow.h"

#include "common/twips.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QJsonValue>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QSet>
#include <QSpinBox>
#include <QTimer>

namespace {

const char leftOutProperty[] = "kovraLeftOutOfProject";
const char watchedProperty[] = "kovraProjectWatched";
const QString controlsKey = QStringLiteral("controls");

bool isLeftOut(const QWidget *control, const QWidget *client)
{
    for (const QWidget *w = control; w && w != client; w = w->parentWidget()) {
        if (w->property(leftOutProperty).toBool())
            return true;
    }
    return false;
}

// A text box that is part of a drop-down or a spin box belongs to that
// control, and a read-only one shows a result.
bool isInputTextBox(const QLineEdit *edit)
{
    const QObject *parent = edit->parent();
    return !edit->isReadOnly() && !qobject_cast<const QComboBox *>(parent)
           && !qobject_cast<const QAbstractSpinBox *>(parent);
}

bool isInput(const QWidget *w)
{
    if (const auto *edit = qobject_cast<const QLineEdit *>(w))
        return isInputTextBox(edit);
    if (const auto *button = qobject_cast<const QAbstractButton *>(w))
        return button->isCheckable();
    if (const auto *text = qobject_cast<const QPlainTextEdit *>(w))
        return !text->isReadOnly();
    return qobject_cast<const QComboBox *>(w) || qobject_cast<const QSpinBox *>(w)
           || qobject_cast<const QDoubleSpinBox *>(w);
}

// The named inputs of the client area in the order the form built them; of
// two with the same name the first.
QList<QWidget *> namedInputs(QWidget *client)
{
    QList<QWidget *> inputs;
    QSet<QString> names;
    const QList<QWidget *> all = client->findChildren<QWidget *>();
    for (QWidget *w : all) {
        const QString name = w->objectName();
        if (name.isEmpty() || !isInput(w) || isLeftOut(w, client) || names.contains(name))
            continue;
        names.insert(name);
        inputs.append(w);
    }
    return inputs;
}

// One of an exclusive group: checking it unchecks the others, and it cannot
// be unchecked by a click.
bool isExclusive(const QAbstractButton *button)
{
    if (button->group())
        return button->group()->exclusive();
    return button->autoExclusive();
}

// A click as the user's: the button's state changes and its click behaviour
// runs. A button that an interlock holds disabled just now gets the same
// state and signal, as it had when the user clicked it.
void clickTo(QAbstractButton *button, bool checked)
{
    if (button->isEnabled()) {
        button->click();
        if (button->isChecked() == checked)
            return;
    }
    button->setChecked(checked);
    emit button->clicked(checked);
}

} // namespace

FormWindow::FormWindow(const QString &formName, const QString &caption, int clientWidthTwips,
                       int clientHeightTwips, Border border, QWidget *parent)
    : QMainWindow(parent)
    , m_client(new QWidget(this))
    , m_clientSize(Twips::size(clientWidthTwips, clientHeightTwips))
    , m_border(border)
{
    setObjectName(formName);
    setWindowTitle(caption);
    m_client->setObjectName(formName + QStringLiteral("_client"));
    setCentralWidget(m_client);
    // The form is built and loaded after this constructor, before the event
    // loop is reached again.
    QTimer::singleShot(0, this, &FormWindow::watchProjectInputs);

    const QSize client = m_clientSize;
    if (border == Border::FixedSingle) {
        // Fixed single border: a minimise button, no maximise button, no resizing.
        setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                       | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                       | Qt::WindowCloseButtonHint);
        m_client->setFixedSize(client);
        layout()->setSizeConstraint(QLayout::SetFixedSize);
    } else {
        m_client->setMinimumSize(1, 1);
        m_client->resize(client);
        fitToClient();
    }
}

// A sizable window starts with its designed client area below the menu bar,
// whose height is known only once it holds its menus.
void FormWindow::fitToClient()
{
    if (m_border == Border::Sizable)
        resize(m_clientSize.width(), m_clientSize.height() + menuBar()->sizeHint().height());
}

bool FormWindow::event(QEvent *event)
{
    const bool handled = QMainWindow::event(event);
    if (event->type() == QEvent::Close && event->isAccepted()) {
        const QList<QDialog *> dialogs = findChildren<QDialog *>();
        for (QDialog *dialog : dialogs) {
            if (dialog->isVisible())
                dialog->reject();
        }
    }
    return handled;
}

QMenu *FormWindow::addMenu(const QString &name, const QString &caption)
{
    QMenu *menu = menuBar()->addMenu(caption);
    menu->setObjectName(name);
    fitToClient();
    return menu;
}

QAction *FormWindow::addMenuItem(QMenu *menu, const QString &name, const QString &caption)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(name);
    return action;
}

void FormWindow::leaveOutOfProject(QWidget *control)
{
    control->setProperty(leftOutProperty, true);
}

QJsonObject FormWindow::projectData() const
{
    QJsonObject controls;
    for (QWidget *w : namedInputs(m_client)) {
        QJsonValue value;
        if (const auto *edit = qobject_cast<QLineEdit *>(w))
            value = edit->text();
        else if (const auto *combo = qobject_cast<QComboBox *>(w))
            value = combo->currentText();
        else if (const auto *button = qobject_cast<QAbstractButton *>(w))
            value = button->isChecked();
        else if (const auto *spin = qobject_cast<QSpinBox *>(w))
            value = spin->value();
        else if (const auto *spin = qobject_cast<QDoubleSpinBox *>(w))
            value = spin->value();
        else if (const auto *text = qobject_cast<QPlainTextEdit *>(w))
            value = text->toPlainText();
        controls.insert(w->objectName(), value);
    }
    QJsonObject data;
    data.insert(controlsKey, controls);
    return data;
}

void FormWindow::restoreProjectData(const QJsonObject &data)
{
    const QJsonObject controls = data.value(controlsKey).toObject();
    const QList<QWidget *> inputs = namedInputs(m_client);
    const QScopedValueRollback<bool> restoring(m_restoring, true);

    // The options first, as the user clicked them: a later click's interlock
    // may move an earlier option, so a second round puts back what moved.
    for (int round = 0; round < 2; ++round) {
        for (QWidget *w : inputs) {
            auto *button = qobject_cast<QAbstractButton *>(w);
            const QJsonValue value = controls.value(w->objectName());
            if (!button || !value.isBool())
                continue;
            const bool checked = value.toBool();
            if (isExclusive(button) ? (checked && (round == 0 || !button->isChecked()))
                                    : button->isChecked() != checked) {
                clickTo(button, checked);
            }
        }
    }
    // Then the values the options' behaviour may have set or cleared.
    for (QWidget *w : inputs) {
        const QJsonValue value = controls.value(w->objectName());
        if (auto *combo = qobject_cast<QComboBox *>(w); combo && value.isString()) {
            const int index = combo->findText(value.toString(), Qt::MatchExactly);
            if (index >= 0) {
                combo->setCurrentIndex(index);
            } else if (combo->isEditable()) {
                combo->setCurrentIndex(-1);
                combo->setEditText(value.toString());
            }
        } else if (auto *spin = qobject_cast<QSpinBox *>(w); spin && value.isDouble()) {
            spin->setValue(value.toInt());
        } else if (auto *spin = qobject_cast<QDoubleSpinBox *>(w); spin && value.isDouble()) {
            spin->setValue(value.toDouble());
        }
    }
    for (QWidget *w : inputs) {
        const QJsonValue value = controls.value(w->objectName());
        if (!value.isString())
            continue;
        if (auto *edit = qobject_cast<QLineEdit *>(w))
            edit->setText(value.toString());
        else if (auto *text = qobject_cast<QPlainTextEdit *>(w))
            text->setPlainText(value.toString());
    }
}

void FormWindow::watchProjectInputs()
{
    for (QWidget *w : namedInputs(m_client)) {
        if (w->property(watchedProperty).toBool())
            continue;
        w->setProperty(watchedProperty, true);
        if (auto *edit = qobject_cast<QLineEdit *>(w))
            connect(edit, &QLineEdit::textChanged, this, &FormWindow::inputChanged);
        else if (auto *combo = qobject_cast<QComboBox *>(w))
            connect(combo, &QComboBox::currentTextChanged, this, &FormWindow::inputChanged);
        else if (auto *button = qobject_cast<QAbstractButton *>(w))
            connect(button, &QAbstractButton::toggled, this, &FormWindow::inputChanged);
        else if (auto *spin = qobject_cast<QSpinBox *>(w))
            connect(spin, &QSpinBox::valueChanged, this, &FormWindow::inputChanged);
        else if (auto *spin = qobject_cast<QDoubleSpinBox *>(w))
            connect(spin, &QDoubleSpinBox::valueChanged, this, &FormWindow::inputChanged);
        else if (auto *text = qobject_cast<QPlainTextEdit *>(w))
            connect(text, &QPlainTextEdit::textChanged, this, &FormWindow::inputChanged);
    }
}

void FormWindow::inputChanged()
{
    if (!m_restoring)
        emit projectDataChanged();
}
