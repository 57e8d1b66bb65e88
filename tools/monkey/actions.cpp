// SPDX-License-Identifier: GPL-3.0-or-later
// What the monkey does in the windows: clicks, typing, pasting, keys,
// menus, opening and closing windows.
#include "monkey/monkey.h"

QList<QWidget *> Monkey::shownWindows() const
{
    QList<QWidget *> list;
    // Not yet the response and system windows: the checks take the system
    // window's results before a computation ("Basso: - dB") for wrong ones.
    const QList<QWidget *> all = {m_windows.kovra2(),     m_windows.kaiutinbox(),
                                  m_windows.parametrit(), m_windows.laatikko(),
                                  m_windows.kovratieto(), m_windows.simulointi(),
                                  m_windows.osaluettelo()};
    for (QWidget *w : all) {
        if (w && w->isVisible())
            list << w;
    }
    return list;
}

void Monkey::bringToFront(QWidget *window)
{
    if (QApplication::activeWindow() == window)
        return;
    window->raise();
    window->activateWindow();
    QApplication::processEvents();
}

void Monkey::act()
{
    // Ending the program is kept for the end of the run, also in a main
    // window that a new or opened project put in place of the first.
    if (auto *lopeta = FormTest::child<QAction>(m_windows.kovra2(), QStringLiteral("lopeta")))
        lopeta->setEnabled(false);
    m_messageShown = false;
    m_touched.clear();
    m_resultsBefore.clear();
    m_boxesBefore.clear();
    const QList<QWidget *> windows = shownWindows();
    for (QWidget *w : windows) {
        for (const char *name : {"arvot", "tulos"}) {
            if (auto *label = FormTest::child<QLabel>(w, QLatin1String(name)))
                m_resultsBefore[label] = label->text();
        }
    }
    if (QWidget *laatikko = m_windows.laatikko()) {
        const QList<QLineEdit *> boxes = laatikko->findChildren<QLineEdit *>();
        for (const QLineEdit *box : boxes)
            m_boxesBefore[box] = box->text();
    }

    if (QWidget *popup = QApplication::activePopupWidget()) {
        usePopup(popup);
        return;
    }
    if (windows.isEmpty()) {
        fail(QStringLiteral("no window is shown"));
        return;
    }
    const int roll = m_dice.below(100);
    QWidget *window = m_dice.pick(windows);
    const std::size_t logged = m_history.size() + m_loggedTotal;
    if (roll < 27)
        clickControl(window);
    else if (roll < 40)
        typeIntoBox(window);
    else if (roll < 55)
        fillFrame(window);
    else if (roll < 60)
        pasteIntoBox(window);
    else if (roll < 78)
        pressKey(window);
    else if (roll < 90)
        chooseMenuItem(window);
    else
        openOrCloseWindow();
    if (m_history.size() + m_loggedTotal == logged)
        log(QStringLiteral("nothing to do in %1").arg(nameOf(window)));
}

// A click, at a random point, on one of the window's controls of any kind:
// command, option and picture buttons, drop-downs, text boxes, the slider.
void Monkey::clickControl(QWidget *window)
{
    QList<QWidget *> targets;
    const QList<QWidget *> all = window->findChildren<QWidget *>();
    for (QWidget *w : all) {
        if (!w->isVisible() || w->width() <= 0 || w->height() <= 0)
            continue;
        const bool picture = qobject_cast<QLabel *>(w) && !w->objectName().isEmpty()
                             && w->inherits("PictureButton");
        if (picture || qobject_cast<QAbstractButton *>(w) || qobject_cast<QSlider *>(w)
            || (qobject_cast<QLineEdit *>(w) && !qobject_cast<QComboBox *>(w->parentWidget()))
            || qobject_cast<QComboBox *>(w)) {
            targets << w;
        }
    }
    if (targets.isEmpty())
        return;
    QWidget *target = m_dice.pick(targets);
    bringToFront(window);
    const QPoint at(m_dice.below(target->width()), m_dice.below(target->height()));
    Qt::MouseButton button = Qt::LeftButton;
    if (target->inherits("PictureButton")) {
        const int b = m_dice.below(4);
        button = b == 1 ? Qt::RightButton : b == 2 ? Qt::MiddleButton : Qt::LeftButton;
    }
    if (auto *combo = qobject_cast<QComboBox *>(target); combo && m_dice.chance(60)) {
        // A drop-down's item chosen with the arrow keys, as from its list.
        combo->setFocus(Qt::MouseFocusReason);
        const int steps = 1 + m_dice.below(3);
        const Qt::Key key = m_dice.chance(50) ? Qt::Key_Down : Qt::Key_Up;
        log(QStringLiteral("choose %1 %2 x%3")
                .arg(pathOf(combo),
                     key == Qt::Key_Down ? QStringLiteral("Down") : QStringLiteral("Up"))
                .arg(steps));
        for (int i = 0; i < steps; ++i)
            hit(combo, key);
        return;
    }
    log(QStringLiteral("click %1 at %2,%3 button %4")
            .arg(pathOf(target))
            .arg(at.x())
            .arg(at.y())
            .arg(int(button)));
    // A click on a text box moves the caret, nothing else; the box stays
    // what the next key goes to.
    if (qobject_cast<QLineEdit *>(target))
        m_touched << target;
    QTest::mouseClick(target, button, {}, at);
}

QList<QWidget *> textBoxes(QWidget *window)
{
    QList<QWidget *> boxes;
    const QList<QWidget *> all = window->findChildren<QWidget *>();
    for (QWidget *w : all) {
        if (!w->isVisible())
            continue;
        if (auto *box = qobject_cast<QLineEdit *>(w);
            box && !qobject_cast<QComboBox *>(box->parentWidget()))
            boxes << box;
        else if (auto *combo = qobject_cast<QComboBox *>(w); combo && combo->isEditable())
            boxes << combo;
    }
    return boxes;
}

QLineEdit *editorOf(QWidget *box)
{
    if (auto *combo = qobject_cast<QComboBox *>(box))
        return combo->lineEdit();
    return qobject_cast<QLineEdit *>(box);
}

// Typing a text key by key, over what the box holds or after it.
void Monkey::typeIntoBox(QWidget *window)
{
    const QList<QWidget *> boxes = textBoxes(window);
    if (boxes.isEmpty())
        return;
    QWidget *box = m_dice.pick(boxes);
    QString text = m_dice.chance(80) ? number() : anyText();
    // Keys carry Latin-1 characters only; others come by pasting.
    for (QChar &c : text) {
        if (c.unicode() > 0xff || !c.isPrint())
            c = QLatin1Char('?');
    }
    bringToFront(window);
    m_touched << editorOf(box);
    if (m_dice.chance(80)) {
        log(QStringLiteral("type %1 into %2").arg(shown(text), pathOf(box)));
        FormTest::typeInto(box, text);
    } else {
        log(QStringLiteral("append %1 to %2").arg(shown(text), pathOf(box)));
        QLineEdit *editor = editorOf(box);
        editor->setFocus(Qt::OtherFocusReason);
        hit(editor, Qt::Key_End);
        FormTest::typeKeys(editor, text);
    }
}

// A frame filled in as a user does before computing: a value typed into
// each of its boxes, mostly plausible ones, then one of its buttons pressed.
void Monkey::fillFrame(QWidget *window)
{
    QList<QWidget *> frames;
    const QList<QGroupBox *> all = window->findChildren<QGroupBox *>();
    for (QGroupBox *frame : all) {
        if (frame->isVisible() && !textBoxes(frame).isEmpty())
            frames << frame;
    }
    if (frames.isEmpty())
        return;
    QWidget *frame = m_dice.pick(frames);
    bringToFront(window);
    const QList<QWidget *> boxes = textBoxes(frame);
    QStringList typed;
    for (QWidget *box : boxes) {
        const int roll = m_dice.below(100);
        if (roll < 10)
            continue; // left as it was
        m_touched << editorOf(box);
        const QString text = roll < 25 ? QString() : m_dice.chance(90) ? plausible() : number();
        typed << nameOf(box) + QLatin1Char('=') + text;
        FormTest::typeInto(box, text);
    }
    QList<QAbstractButton *> buttons;
    const QList<QAbstractButton *> inFrame = frame->findChildren<QAbstractButton *>();
    for (QAbstractButton *b : inFrame) {
        if (!b->isVisible())
            continue;
        // The clearing buttons less often than the others.
        const bool clears = b->text().contains(QStringLiteral("Tyhjennä"));
        buttons << b;
        if (!clears)
            buttons << b << b;
    }
    QAbstractButton *button = buttons.isEmpty() ? nullptr : m_dice.pick(buttons);
    log(QStringLiteral("fill %1 %2, then %3")
            .arg(pathOf(frame), typed.join(QLatin1Char(' ')),
                 button ? nameOf(button) : QStringLiteral("no button")));
    if (button)
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

// Text from elsewhere, line breaks and all, pasted over the box's text.
void Monkey::pasteIntoBox(QWidget *window)
{
    const QList<QWidget *> boxes = textBoxes(window);
    if (boxes.isEmpty())
        return;
    QWidget *box = m_dice.pick(boxes);
    static const QStringList pasted = {QStringLiteral("12\n34"),
                                       QStringLiteral("5\r\n"),
                                       QStringLiteral("\n"),
                                       QStringLiteral("7\t8"),
                                       QStringLiteral("60\r\n30\r\n0.35\r\n"),
                                       QStringLiteral("1\r2"),
                                       QStringLiteral("€ 5"),
                                       QStringLiteral("\u2212"
                                                      "3"),
                                       QStringLiteral("3\u00a0000"),
                                       QStringLiteral("٣"),
                                       QStringLiteral("\u2028"),
                                       QStringLiteral("0,5\n")};
    const QString text = m_dice.chance(50) ? m_dice.pick(pasted)
                                           : number() + QStringLiteral("\n") + number();
    bringToFront(window);
    QLineEdit *editor = editorOf(box);
    m_touched << editor;
    const bool replace = m_dice.chance(70);
    log(QStringLiteral("paste %1 %2 %3")
            .arg(shown(text), replace ? QStringLiteral("over") : QStringLiteral("into"),
                 pathOf(box)));
    QGuiApplication::clipboard()->setText(text);
    editor->setFocus(Qt::OtherFocusReason);
    if (replace)
        hit(editor, Qt::Key_A, Qt::ControlModifier);
    hit(editor, Qt::Key_V, Qt::ControlModifier);
}

// Every button shown down, in any window.
QList<QAbstractButton *> buttonsDown()
{
    QList<QAbstractButton *> down;
    const QList<QWidget *> windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        const QList<QAbstractButton *> buttons = window->findChildren<QAbstractButton *>();
        for (QAbstractButton *b : buttons) {
            if (b->isDown())
                down << b;
        }
    }
    return down;
}

// The access letters of a window: its buttons' and menus' "&" letters.
QList<QChar> accessLetters(QWidget *window)
{
    QList<QChar> letters;
    const auto add = [&letters](const QString &caption) {
        const qsizetype amp = caption.indexOf(QLatin1Char('&'));
        if (amp >= 0 && amp + 1 < caption.size() && caption.at(amp + 1) != QLatin1Char('&'))
            letters << caption.at(amp + 1).toUpper();
    };
    const QList<QAbstractButton *> buttons = window->findChildren<QAbstractButton *>();
    for (const QAbstractButton *b : buttons)
        add(b->text());
    if (auto *main = qobject_cast<QMainWindow *>(window)) {
        const QList<QAction *> menus = main->menuBar()->actions();
        for (const QAction *m : menus)
            add(m->text());
    }
    return letters;
}

Qt::Key keyOfLetter(QChar c)
{
    switch (c.unicode()) {
    case 0xc4: return Qt::Key_Adiaeresis;
    case 0xd6: return Qt::Key_Odiaeresis;
    case 0xc5: return Qt::Key_Aring;
    default: break;
    }
    if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
        return Qt::Key(Qt::Key_A + (c.unicode() - 'A'));
    return Qt::Key_A;
}

struct KeyChoice {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char *name;
};

const QList<KeyChoice> &plainKeys()
{
    static const QList<KeyChoice> keys = {
        {Qt::Key_Tab, Qt::NoModifier, "Tab"},
        {Qt::Key_Tab, Qt::NoModifier, "Tab"},
        {Qt::Key_Backtab, Qt::ShiftModifier, "Shift+Tab"},
        {Qt::Key_Return, Qt::NoModifier, "Enter"},
        {Qt::Key_Enter, Qt::KeypadModifier, "keypad Enter"},
        {Qt::Key_Escape, Qt::NoModifier, "Esc"},
        {Qt::Key_Space, Qt::NoModifier, "Space"},
        {Qt::Key_Up, Qt::NoModifier, "Up"},
        {Qt::Key_Down, Qt::NoModifier, "Down"},
        {Qt::Key_Left, Qt::NoModifier, "Left"},
        {Qt::Key_Right, Qt::NoModifier, "Right"},
        {Qt::Key_Home, Qt::NoModifier, "Home"},
        {Qt::Key_End, Qt::NoModifier, "End"},
        {Qt::Key_PageUp, Qt::NoModifier, "PageUp"},
        {Qt::Key_Backspace, Qt::NoModifier, "Backspace"},
        {Qt::Key_Delete, Qt::NoModifier, "Delete"},
        {Qt::Key_A, Qt::ControlModifier, "Ctrl+A"},
        {Qt::Key_C, Qt::ControlModifier, "Ctrl+C"},
        {Qt::Key_X, Qt::ControlModifier, "Ctrl+X"},
        {Qt::Key_V, Qt::ControlModifier, "Ctrl+V"},
        {Qt::Key_Z, Qt::ControlModifier, "Ctrl+Z"},
        {Qt::Key_F10, Qt::NoModifier, "F10"},
        {Qt::Key_Alt, Qt::AltModifier, "Alt"},
    };
    return keys;
}

// A key pressed in the window, where its focus is: moving between controls,
// Enter and Esc, access keys with Alt, editing keys.
void Monkey::pressKey(QWidget *window)
{
    bringToFront(window);
    QWidget *target = window->focusWidget() ? window->focusWidget() : window;
    m_touched << target;
    const QList<QAbstractButton *> downBefore = buttonsDown();
    if (m_dice.chance(35)) {
        QList<QChar> letters = accessLetters(window);
        letters << QLatin1Char('Q') << QLatin1Char('Z');
        const QChar letter = m_dice.pick(letters);
        log(QStringLiteral("key Alt+%1 in %2").arg(letter).arg(pathOf(target)));
        hit(target, keyOfLetter(letter), Qt::AltModifier);
    } else {
        const KeyChoice &k = m_dice.pick(plainKeys());
        log(QStringLiteral("key %1 in %2").arg(QLatin1String(k.name), pathOf(target)));
        hit(target, k.key, k.modifiers);
    }
    awaitDelayedClicks(downBefore);
}

// A button's access key clicks it the way Qt animates it: the button goes
// down at once and is clicked a tenth of a second later, from a timer. The
// click (and any dialog it opens, answered meanwhile) belongs to the key
// press, so the step waits for it; a person sees the button go down.
void Monkey::awaitDelayedClicks(const QList<QAbstractButton *> &downBefore)
{
    QDeadlineTimer deadline(5000);
    for (;;) {
        bool pending = false;
        const QList<QAbstractButton *> down = buttonsDown();
        for (QAbstractButton *b : down)
            pending = pending || !downBefore.contains(b);
        if (!pending)
            return;
        if (deadline.hasExpired()) {
            fail(QStringLiteral("a button pressed by its access key was never clicked"));
            return;
        }
        QTest::qWait(5);
    }
}

// An open menu or drop-down list: a key, a click on an item, or a click
// elsewhere, which closes it.
void Monkey::usePopup(QWidget *popup)
{
    const int roll = m_dice.below(100);
    if (auto *menu = qobject_cast<QMenu *>(popup); menu && roll < 30) {
        QList<QAction *> items;
        const QList<QAction *> all = menu->actions();
        for (QAction *a : all) {
            if (!a->isSeparator() && a->isVisible())
                items << a;
        }
        if (!items.isEmpty()) {
            QAction *item = m_dice.pick(items);
            log(QStringLiteral("click menu item %1").arg(nameOf(item)));
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
            return;
        }
    }
    if (roll < 45) {
        log(QStringLiteral("click outside the open %1").arg(nameOf(popup)));
        popup->close();
        return;
    }
    QWidget *target = popup->focusWidget() ? popup->focusWidget() : popup;
    static const QList<KeyChoice> keys = {
        {Qt::Key_Down, Qt::NoModifier, "Down"},    {Qt::Key_Down, Qt::NoModifier, "Down"},
        {Qt::Key_Up, Qt::NoModifier, "Up"},        {Qt::Key_Return, Qt::NoModifier, "Enter"},
        {Qt::Key_Return, Qt::NoModifier, "Enter"}, {Qt::Key_Escape, Qt::NoModifier, "Esc"},
        {Qt::Key_Left, Qt::NoModifier, "Left"},    {Qt::Key_Right, Qt::NoModifier, "Right"},
        {Qt::Key_T, Qt::NoModifier, "T"},          {Qt::Key_A, Qt::NoModifier, "A"},
        {Qt::Key_U, Qt::NoModifier, "U"},          {Qt::Key_E, Qt::NoModifier, "E"},
        {Qt::Key_L, Qt::NoModifier, "L"},          {Qt::Key_Space, Qt::NoModifier, "Space"},
    };
    const KeyChoice &k = m_dice.pick(keys);
    log(QStringLiteral("key %1 in the open %2").arg(QLatin1String(k.name), nameOf(popup)));
    hit(target, k.key, k.modifiers);
}

// A menu item: chosen directly, or its menu opened with the mouse so that
// the following actions go on in the open menu.
void Monkey::chooseMenuItem(QWidget *window)
{
    auto *main = qobject_cast<QMainWindow *>(window);
    if (!main)
        return;
    QMenuBar *bar = main->menuBar();
    const QList<QAction *> menus = bar->actions();
    if (menus.isEmpty())
        return;
    bringToFront(window);
    QAction *menuAction = m_dice.pick(menus);
    if (m_dice.chance(30)) {
        log(QStringLiteral("open menu %1 of %2").arg(menuAction->text(), nameOf(window)));
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menuAction).center());
        return;
    }
    QList<QAction *> items;
    if (QMenu *menu = menuAction->menu()) {
        const QList<QAction *> all = menu->actions();
        for (QAction *a : all) {
            if (a->isSeparator() || !a->isEnabled())
                continue;
            // Printing, slow as it is, less often than the other items.
            if (a->objectName() != QLatin1String("print"))
                items << a << a;
            items << a;
        }
    }
    if (items.isEmpty())
        return;
    QAction *item = m_dice.pick(items);
    // A submenu (the recent projects): one of its items, as it is when
    // its menu opens.
    if (QMenu *submenu = item->menu()) {
        emit menuAction->menu()->aboutToShow();
        const QList<QAction *> subitems = submenu->actions();
        if (subitems.isEmpty())
            return;
        item = m_dice.pick(subitems);
    }
    log(QStringLiteral("menu %1/%2").arg(nameOf(window), nameOf(item)));
    item->trigger();
}

// A secondary window closed with its close box, or opened the way a user
// opens it.
void Monkey::openOrCloseWindow()
{
    QList<QWidget *> secondaries = shownWindows();
    secondaries.removeAll(m_windows.kovra2());
    if (!secondaries.isEmpty() && m_dice.chance(45)) {
        QWidget *w = m_dice.pick(secondaries);
        log(QStringLiteral("close %1").arg(nameOf(w)));
        w->close();
        return;
    }
    const int which = m_dice.below(4);
    QWidget *main = m_windows.kovra2();
    QWidget *designer = m_windows.kaiutinbox();
    if (which == 0 || ((which == 2 || which == 3) && !(designer && designer->isVisible()))) {
        auto *image = FormTest::child<QWidget>(main, QStringLiteral("Image1"));
        bringToFront(main);
        log(QStringLiteral("press Kovra2/Image1"));
        QTest::mousePress(image, Qt::LeftButton, {}, image->rect().center());
        QTest::mouseRelease(image, Qt::LeftButton, {}, image->rect().center());
    } else if (which == 1) {
        log(QStringLiteral("menu Kovra2/Tietoja"));
        FormTest::trigger(main, QStringLiteral("Tietoja"));
    } else {
        const QString name = which == 2 ? QStringLiteral("Image2") : QStringLiteral("Image1");
        auto *image = FormTest::child<QWidget>(designer, name);
        bringToFront(designer);
        log(QStringLiteral("click kaiutinbox/%1").arg(name));
        QTest::mouseClick(image, Qt::LeftButton, {}, image->rect().center());
    }
}
