// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/formwindow.h"

#include "common/numbertext.h"
#include "common/twips.h"
#include "ui/placement.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QJsonValue>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QSpinBox>
#include <QStyle>
#include <QTimer>
#include <QWindow>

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

// The scroll area of a form: as large as the designed client area where the
// room allows, no larger than the room where it does not, then with scroll
// bars. It has no frame of its own, so a window that fits looks as designed.
class FormScroller : public QScrollArea
{
public:
    FormScroller(QWidget *parent, QSize client)
        : QScrollArea(parent)
        , m_client(client)
    {
        setFrameShape(QFrame::NoFrame);
        // The controls are the Tab stops, not the area they lie in.
        setFocusPolicy(Qt::NoFocus);
        setObjectName(QStringLiteral("qt_form_scroller"));
    }

    // The most the client area may take of the screen; invalid for no limit.
    // True when the room changed.
    bool setRoom(QSize room)
    {
        if (room == m_room)
            return false;
        m_room = room;
        updateGeometry();
        return true;
    }

    QSize sizeHint() const override
    {
        QSize hint = m_client;
        if (!m_room.isValid())
            return hint;
        // A scroll bar along one side takes room from the other.
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        bool down = false;
        bool across = false;
        for (int pass = 0; pass < 2; ++pass) {
            if (!down && hint.height() > m_room.height()) {
                down = true;
                hint.rwidth() += bar;
            }
            if (!across && hint.width() > m_room.width()) {
                across = true;
                hint.rheight() += bar;
            }
        }
        return hint.boundedTo(m_room);
    }

    QSize minimumSizeHint() const override
    {
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        return QSize(4 * bar, 4 * bar).boundedTo(sizeHint());
    }

private:
    QSize m_client;
    QSize m_room;
};

bool isAccessKey(const QKeyEvent *key)
{
    return key->modifiers() == Qt::AltModifier
           && ((key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z)
               || (key->key() >= Qt::Key_0 && key->key() <= Qt::Key_9) || !key->text().isEmpty());
}

} // namespace

FormWindow::FormWindow(const QString &formName, const QString &caption, int clientWidthTwips,
                       int clientHeightTwips, Border border, QWidget *parent)
    : QMainWindow(parent)
    , m_client(new QWidget)
    , m_clientSize(Twips::size(clientWidthTwips, clientHeightTwips))
    , m_border(border)
{
    setObjectName(formName);
    setWindowTitle(caption);
    m_client->setObjectName(formName + QStringLiteral("_client"));
    auto *scroller = new FormScroller(this, m_clientSize);
    m_scroller = scroller;
    setCentralWidget(m_scroller);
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
        m_scroller->setWidget(m_client);
        layout()->setSizeConstraint(QLayout::SetFixedSize);
    } else {
        // A sizable window's client area follows the window, but not below
        // its designed size: below it, it scrolls.
        m_client->setMinimumSize(client);
        m_client->resize(client);
        m_scroller->setWidgetResizable(true);
        m_scroller->setWidget(m_client);
    }
    fitToScreen();

    // The control that takes the focus is scrolled into view, whichever way
    // it got there (Tab, an access key, a click, the program).
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (now && m_client->isAncestorOf(now))
            m_scroller->ensureWidgetVisible(now);
    });
    keepDialogsOnScreen();
}

// A sizable window starts with its designed client area below the menu bar,
// whose height is known only once it holds its menus, or with as much of it
// as its screen has room for.
void FormWindow::fitToClient()
{
    fitToScreen();
    if (m_border == Border::Sizable)
        resize(m_scroller->sizeHint() + QSize(0, menuBar()->sizeHint().height()));
}

// The room the client area has on the window's screen: its available area
// less the window's frame and its menu bar. A window not shown yet has no
// frame of its own: a caption bar of the style's height is allowed for.
void FormWindow::fitToScreen()
{
    QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QSize frame = frameGeometry().size() - geometry().size();
    if (!isVisible() || frame.isEmpty())
        frame = QSize(0, style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this));
    const QRect area = screen->availableGeometry();
    const QSize room = area.size() - frame - QSize(0, menuBar()->sizeHint().height());
    // A window placed before it was fitted (its own frame known only once
    // shown) keeps its centre where it was placed, and is moved back inside
    // by its new size.
    if (static_cast<FormScroller *>(m_scroller)->setRoom(room) && isVisible()) {
        const QPoint centre = frameGeometry().center();
        layout()->activate();
        QRect fitted = frameGeometry();
        fitted.moveCenter(centre);
        move(reachableTopLeft(fitted, area));
    }
}

bool FormWindow::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // The key is taken from the shortcuts of the controls; its key press,
        // which then goes to the control with the focus, opens the menu.
        if (QMenu *menu = menuOfAccessKey(static_cast<QKeyEvent *>(event))) {
            event->accept();
            m_accessMenu = menu;
            m_accessKey = static_cast<QKeyEvent *>(event)->key();
            if (QWidget *focus = QApplication::focusWidget(); focus && focus != this)
                focus->installEventFilter(this);
            return true;
        }
        break;
    case QEvent::KeyPress:
        if (takeAccessKey(static_cast<QKeyEvent *>(event)))
            return true;
        break;
    case QEvent::Show:
    case QEvent::ScreenChangeInternal:
    case QEvent::WindowActivate: fitToScreen(); break;
    default: break;
    }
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

bool FormWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Installed on the control that had the focus as a menu's access key
    // was pressed, for that one key press.
    if (event->type() == QEvent::KeyPress && m_accessMenu) {
        watched->removeEventFilter(this);
        if (takeAccessKey(static_cast<QKeyEvent *>(event)))
            return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// The key press of a menu title's access key, wherever it arrives: it opens
// the menu and goes no further.
bool FormWindow::takeAccessKey(const QKeyEvent *key)
{
    if (!m_accessMenu || key->key() != m_accessKey || !isAccessKey(key))
        return false;
    QMenu *menu = m_accessMenu;
    m_accessMenu = nullptr;
    openMenu(menu);
    return true;
}

QMenu *FormWindow::menuOfAccessKey(const QKeyEvent *key) const
{
    if (!isAccessKey(key) || !menuBar()->isVisible())
        return nullptr;
    const QKeySequence pressed(QKeyCombination(Qt::AltModifier, Qt::Key(key->key())));
    for (QAction *title : menuBar()->actions()) {
        if (title->menu() && title->isVisible() && title->isEnabled()
            && QKeySequence::mnemonic(title->text()) == pressed)
            return title->menu();
    }
    return nullptr;
}

void FormWindow::openMenu(QMenu *menu)
{
    if (!isVisible() || QApplication::activePopupWidget())
        return;
    // The control that had the focus has it again once the menu closes
    // without opening anything that takes it.
    const QPointer<QWidget> focus = QApplication::focusWidget();
    connect(
        menu, &QMenu::aboutToHide, this,
        [this, focus] {
            QTimer::singleShot(0, this, [this, focus] {
                QWidget *now = QApplication::focusWidget();
                if (focus && isActiveWindow() && (!now || now == this || now == menuBar()))
                    focus->setFocus(Qt::PopupFocusReason);
            });
        },
        Qt::SingleShotConnection);
    menuBar()->setActiveAction(menu->menuAction());
    // As when a menu is opened from the keyboard: its first item is chosen.
    for (QAction *item : menu->actions()) {
        if (!item->isSeparator() && item->isVisible() && item->isEnabled()) {
            menu->setActiveAction(item);
            break;
        }
    }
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
    const QLocale locale;
    QJsonObject controls;
    for (QWidget *w : namedInputs(m_client)) {
        QJsonValue value;
        if (const auto *edit = qobject_cast<QLineEdit *>(w))
            value = NumberText::toPortable(edit->text(), locale);
        else if (const auto *combo = qobject_cast<QComboBox *>(w))
            value = NumberText::toPortable(combo->currentText(), locale);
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
    const QLocale locale;
    const auto typed = [&locale](const QJsonValue &value) {
        return NumberText::fromPortable(value.toString(), locale);
    };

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
            const QString text = typed(value);
            const int index = combo->findText(text, Qt::MatchExactly);
            if (index >= 0) {
                combo->setCurrentIndex(index);
            } else if (combo->isEditable()) {
                combo->setCurrentIndex(-1);
                combo->setEditText(text);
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
            edit->setText(typed(value));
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
