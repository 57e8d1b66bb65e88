// Drives the whole program with random user actions and checks after each
// one that the program is still sound:
//
//   kovra_monkey --seed N --events M [--locale fi_FI]
//
// The actions come from a generator seeded with N, so the same seed replays
// the same run. Every dialog the program opens is answered by the monkey
// itself; files are written only into a temporary folder. On the first
// broken rule the run stops with the seed, the event number and the last
// actions; a clean run prints "M events, 0 failures" and exits with 0.
#include "app/kovratieto.h"
#include "app/windowset.h"
#include "boxsize/laatikkowindow.h"
#include "common/inputcheck.h"
#include "common/numbertext.h"
#include "crossover/kovra2window.h"
#include "driver/parametritwindow.h"
#include "driver/speakerfile.h"
#include "enclosure/kaiutinboxwindow.h"
#include "support/formtest.h"
#include "support/resultcheck.h"
#include "ui/appearance.h"
#include "ui/language.h"
#include "ui/windowprint.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdint>
#include <cstdio>
#include <deque>
#include <map>
#include <optional>
#include <random>

namespace {

// A generator whose draws depend on the seed alone: std::mt19937_64 is the
// same everywhere, and the bounded draws below do not use the library's
// distributions, whose results may differ between libraries.
class Dice
{
public:
    explicit Dice(std::uint64_t seed) : m_engine(seed) {}

    // 0 .. n-1
    int below(int n) { return n <= 1 ? 0 : int(m_engine() % std::uint64_t(n)); }
    // below() draws nothing from the engine when n is 0 or 1 and returns 0. Otherwise it takes the
    // draw modulo n, so below(6) on a draw of 17 gives 5. chance(p) holds for p of the 100
    // outcomes, so chance(0) is never true and chance(100) always is. Because every choice in the
    // run comes from this one sequence, any extra or skipped draw shifts all the choices after it.
    bool chance(int percent) { return below(100) < percent; }
    // The list must not be empty: below(0) gives 0, and at(0) on an empty list has no element.
    // Callers test for emptiness first or pass fixed lists that always hold entries.
    template <class T>
    const T &pick(const QList<T> &list) { return list.at(below(int(list.size()))); }

private:
    std::mt19937_64 m_engine;
};

// Object names of the program's top-level windows. check() counts the top-level widgets that carry
// each name, to catch a window that exists twice.
const QStringList formNames = {QStringLiteral("Kovra2"), QStringLiteral("kaiutinbox"),
                               QStringLiteral("parametrit"), QStringLiteral("laatikko"),
                               QStringLiteral("kovratieto"), QStringLiteral("vaste")};

// Makes a text fit on one log line and shows where it begins and ends: CR, LF and tab become
// visible escapes, and the result is quoted.
QString shown(const QString &text)
{
    QString s = text;
    s.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    s.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    s.replace(QLatin1Char('\t'), QStringLiteral("\\t"));
    // The length test is on the escaped text, but the count reported is the original length. A
    // 100-character text keeps its first 57 characters, followed by "...(100 chars)".
    if (s.size() > 60)
        s = s.left(57) + QStringLiteral("...(%1 chars)").arg(text.size());
    return QLatin1Char('"') + s + QLatin1Char('"');
}


// An unnamed object is logged by its class name, so a log line never shows an empty name.
QString nameOf(const QObject *o)
{
    if (!o)
        return QStringLiteral("(none)");
    QString n = o->objectName();
    if (n.isEmpty())
        n = QString::fromLatin1(o->metaObject()->className());
    return n;
}

// "window/control"
QString pathOf(const QWidget *w)
{
    if (!w)
        return QStringLiteral("(none)");
    // window() of a top-level widget is the widget itself. A window is therefore logged by its own
    // name alone, and a control is logged as its window's name, a slash, then its own name.
    const QWidget *top = w->window();
    return top == w ? nameOf(w) : nameOf(top) + QLatin1Char('/') + nameOf(w);
}

// A key pressed and released on the widget, with the text it carries; any
// key, also those QTest has no character for.
void hit(QWidget *target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // The text goes with the key event the way a keyboard would send it, because widgets that read
    // the event's text rather than its key code see nothing without it.
    QString text;
    const bool letter = key >= Qt::Key_A && key <= Qt::Key_Z;
    // With Ctrl, a letter carries its control character, which is its alphabet position: Ctrl+V
    // gives 'V' - 'A' + 1 = 22. Ctrl with any non-letter key carries no text.
    if (modifiers & Qt::ControlModifier) {
        if (letter)
            text = QChar(key - Qt::Key_A + 1);
    } else if (!(modifiers & Qt::AltModifier)) {
        switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter: text = QStringLiteral("\r"); break;
        case Qt::Key_Tab: text = QStringLiteral("\t"); break;
        case Qt::Key_Escape: text = QStringLiteral("\x1b"); break;
        case Qt::Key_Space: text = QStringLiteral(" "); break;
        case Qt::Key_Backspace: text = QStringLiteral("\b"); break;
        case Qt::Key_Delete: text = QStringLiteral("\x7f"); break;
        // A plain letter gives its lower-case character. Arrows, Home, F-keys and the other keys
        // fall through with empty text.
        default:
            if (letter)
                text = QChar(key - Qt::Key_A + 'a');
            break;
        }
    }
    // A Click event is a press followed by a release on the same widget.
    QTest::sendKeyEvent(QTest::Click, target, key, text, modifiers);
}

class Monkey : public QObject
{
public:
    // The monkey holds a reference to the window set; the WindowSet object must outlive it.
    Monkey(WindowSet &windows, std::uint64_t seed, int events, const QString &folder)
        : m_windows(windows), m_dice(seed), m_seed(seed), m_events(events), m_folder(folder)
    {
        // This subfolder is later offered to an open dialog as a file to open, so the folder case
        // gets exercised.
        QDir(m_folder).mkpath(QStringLiteral("kansio"));
        // The poll runs every millisecond from whatever event loop is running, including the
        // nested loop of a modal dialog's exec(). A dialog that an action opens is therefore
        // answered while act() is still blocked inside the call that opened it.
        connect(&m_answerer, &QTimer::timeout, this, &Monkey::answerDialogs);
        m_answerer.start(1);
    }

    // Queued at zero delay, the first step runs only once the application's event loop has
    // started.
    void begin() { QTimer::singleShot(0, this, &Monkey::step); }
    bool finished() const { return m_finished; }
    void setTrace(bool on) { m_trace = on; }
    // A failure counts as recorded as soon as fail() has stored a non-empty text.
    bool failed() const { return !m_failure.isEmpty(); }
    int event() const { return m_event; }
    void fail(const QString &what);
    void printFailure() const;
    void printCounts() const;

    // What the user sets up in the printer dialog, to a PDF file (`pdf`)
    // or not at all; true to press "Print".
    bool choosePrinting(QPrinter *printer, QString *pdf);

private:
    void step();
    void finish();
    void act();
    void check();

    // Actions
    QList<QWidget *> shownWindows() const;
    void bringToFront(QWidget *window);
    void clickControl(QWidget *window);
    void typeIntoBox(QWidget *window);
    void fillFrame(QWidget *window);
    void pasteIntoBox(QWidget *window);
    void pressKey(QWidget *window);
    void chooseMenuItem(QWidget *window);
    void openOrCloseWindow();
    void usePopup(QWidget *popup);

    // Dialogs
    void answerDialogs();
    void answer(QWidget *modal);
    void answerFileDialog(QFileDialog *dialog);
    void answerPrintDialog(QPrintDialog *dialog);
    QString brokenFile();
    QString savedFile();

    // Texts
    QString number();
    QString plausible();
    QString anyText();

    void log(const QString &line);

    WindowSet &m_windows;
    Dice m_dice;
    std::uint64_t m_seed;
    int m_events;
    int m_event = 0;
    QString m_folder;
    QTimer m_answerer;
    // Modal widgets already answered once. Seeing one of them again on a later poll means its
    // answer was refused. QPointer entries become null when their dialog is deleted.
    QList<QPointer<QWidget>> m_answered;
    // The newest 20 log lines, printed with a failure. m_loggedTotal added to its size gives the
    // count of all lines ever logged.
    std::deque<QString> m_history;
    std::size_t m_loggedTotal = 0; // lines dropped from the history
    QString m_failure;
    bool m_finished = false;
    bool m_trace = false;
    // Numbers every file name the monkey makes up, so no two chosen, broken or PDF files share a
    // path within a run.
    int m_fileCounter = 0;
    // Counts the print dialogs sent to a PDF file, whether printed or then cancelled;
    // choosePrinting() stops at a limit that scales with the run length.
    int m_pdfCount = 0;
    std::map<QString, int> m_counts; // what the run came to, for the summary

    // What an action left to check afterwards.
    QStringList m_savedPaths;      // speaker files that passed their check
    QStringList m_pendingSaves;    // speaker files the save dialog was told
    QStringList m_pendingPrints;   // PDF files printing was sent to
    QStringList m_cancelledPrints; // PDF files chosen in a cancelled dialog
    // Set when any message box was answered during the current action. check() then excuses a save
    // that left no file or a bad one, since the program said something about it.
    bool m_messageShown = false;
    // Texts of the result labels and of the box-dimensions window's boxes, taken just before the
    // action. check() compares against them to tell what this action changed.
    std::map<const QLabel *, QString> m_resultsBefore;
    std::map<const QLineEdit *, QString> m_boxesBefore;
    QList<QPointer<QWidget>> m_touched; // boxes the user typed into
};

void Monkey::log(const QString &line)
{
    // Each line is prefixed with the event number, which is the number to pass as --events for a
    // replay that stops there.
    m_history.push_back(QStringLiteral("#%1 %2").arg(m_event).arg(line));
    if (m_trace)
        std::fprintf(stderr, "%s\n", qPrintable(m_history.back()));
    // Only the newest 20 lines are kept. Each line dropped increments m_loggedTotal, so size plus
    // m_loggedTotal keeps counting even after the deque is full.
    while (m_history.size() > 20) {
        m_history.pop_front();
        ++m_loggedTotal;
    }
}

void Monkey::fail(const QString &what)
{
    // Only the first failure is kept. Later calls, such as the shutdown watchdog's or the one made
    // from main, do not overwrite the cause that stopped the run.
    if (m_failure.isEmpty())
        m_failure = what;
}

void Monkey::printFailure() const
{
    std::fprintf(stderr, "FAILURE at event %d of %d, seed %llu: %s\n", m_event, m_events,
                 static_cast<unsigned long long>(m_seed), qPrintable(m_failure));
    std::fprintf(stderr, "Last actions:\n");
    for (const QString &line : m_history)
        std::fprintf(stderr, "  %s\n", qPrintable(line));
    // The replay runs m_event events, so it stops right at the failing one. --locale is added only
    // when the default locale was changed from the system's.
    std::fprintf(stderr, "Replay: kovra_monkey --seed %llu --events %d%s%s\n",
                 static_cast<unsigned long long>(m_seed), m_event,
                 QLocale().name() == QLocale::system().name() ? "" : " --locale ",
                 QLocale().name() == QLocale::system().name() ? "" : qPrintable(QLocale().name()));
}

void Monkey::printCounts() const
{
    QStringList parts;
    // std::map iterates in key order, so the summary lists its counts alphabetically by name, for
    // example "3 dialogs answered, 2 files opened".
    for (const auto &[what, n] : m_counts)
        parts << QStringLiteral("%1 %2").arg(n).arg(what);
    std::printf("(%s)\n", qPrintable(parts.join(QStringLiteral(", "))));
}

void Monkey::step()
{
    // Each step first checks what the previous action left. There is nothing to check before event
    // 1.
    if (m_event > 0) {
        check();
        if (failed()) {
            QCoreApplication::exit(1);
            return;
        }
    }
    // With --events 3, steps run actions 1, 2 and 3. The fourth step checks action 3 and then
    // quits. With --events 0, it quits at once.
    if (m_event == m_events) {
        finish();
        return;
    }
    ++m_event;
    act();
    // Rescheduling through the event loop, rather than looping, lets posted events, repaints and
    // the queued dialog answers run between actions.
    QTimer::singleShot(0, this, &Monkey::step);
}

// Quitting, the one way the program may end: by the menu item or by closing
// the main window, which closes the others first.
void Monkey::finish()
{
    // Set before quitting, because quitting may return from exec() before this function's caller
    // regains control. main() uses the flag to tell an ordered end from an unexpected one.
    m_finished = true;
    Kovra2Window *main = m_windows.kovra2();
    auto *lopeta = FormTest::child<QAction>(main, QStringLiteral("lopeta"));
    if (lopeta && m_dice.chance(50)) {
        log(QStringLiteral("menu Kovra2/lopeta"));
        // main() disables this item at start so random menu choices cannot end the run early; it
        // is enabled again only for the final quit.
        lopeta->setEnabled(true);
        lopeta->trigger();
    } else {
        log(QStringLiteral("close Kovra2"));
        main->close();
    }
    // Only a program that does not end is caught by the clock.
    QTimer::singleShot(20000, this, [this] {
        fail(QStringLiteral("the program did not end after quitting"));
        QCoreApplication::exit(1);
    });
}

QList<QWidget *> Monkey::shownWindows() const
{
    // Only these five windows are considered. A null window or a hidden one is left out, so every
    // entry can take input at once.
    QList<QWidget *> list;
    const QList<QWidget *> all = {m_windows.kovra2(), m_windows.kaiutinbox(),
                                  m_windows.parametrit(), m_windows.laatikko(),
                                  m_windows.kovratieto()};
    for (QWidget *w : all) {
        if (w && w->isVisible())
            list << w;
    }
    return list;
}

void Monkey::bringToFront(QWidget *window)
{
    // Raising and activating an already active window would only add event traffic, so it is
    // skipped.
    if (QApplication::activeWindow() == window)
        return;
    window->raise();
    window->activateWindow();
    // Processing events here lets activation and focus changes take effect before the input that
    // follows, which goes to the focus widget.
    QApplication::processEvents();
}

void Monkey::act()
{
    // The per-action state is reset first, so check() judges only what this action did.
    m_messageShown = false;
    m_touched.clear();
    m_resultsBefore.clear();
    m_boxesBefore.clear();
    const QList<QWidget *> windows = shownWindows();
    for (QWidget *w : windows) {
        // Snapshot of the result labels named "arvot" and "tulos" in every shown window. A label
        // that appears later has no entry, and check() then expects it to be empty unless it holds
        // a result or a refusal.
        for (const char *name : {"arvot", "tulos"}) {
            if (auto *label = FormTest::child<QLabel>(w, QLatin1String(name)))
                m_resultsBefore[label] = label->text();
        }
    }
    // The box-dimensions window writes its results into its own line edits, so their texts are
    // recorded as well, even while that window is hidden.
    if (QWidget *laatikko = m_windows.laatikko()) {
        const QList<QLineEdit *> boxes = laatikko->findChildren<QLineEdit *>();
        for (const QLineEdit *box : boxes)
            m_boxesBefore[box] = box->text();
    }

    // An open menu or drop-down list grabs the input, so while one is open every action goes to it
    // instead of to a window.
    if (QWidget *popup = QApplication::activePopupWidget()) {
        usePopup(popup);
        return;
    }
    if (windows.isEmpty()) {
        fail(QStringLiteral("no window is shown"));
        return;
    }
    // One roll picks the kind of action: 0–26 click (27%), 27–39 type (13%), 40–54 fill a frame
    // (15%), 55–59 paste (5%), 60–77 key (18%), 78–89 menu (12%), 90–99 open or close a window
    // (10%).
    const int roll = m_dice.below(100);
    QWidget *window = m_dice.pick(windows);
    // The total of lines ever logged, rather than the history size, which stops growing at 20,
    // shows whether the action wrote any log line.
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
    // An action that found nothing to act on still leaves a log line, so the history accounts for
    // every event.
    if (m_history.size() + m_loggedTotal == logged)
        log(QStringLiteral("nothing to do in %1").arg(nameOf(window)));
}

// A click, at a random point, on one of the window's controls of any kind:
// command, option and picture buttons, drop-downs, text boxes, the slider.
void Monkey::clickControl(QWidget *window)
{
    // Candidates are visible controls with a non-zero size, because a random point inside needs at
    // least one pixel each way.
    QList<QWidget *> targets;
    const QList<QWidget *> all = window->findChildren<QWidget *>();
    for (QWidget *w : all) {
        if (!w->isVisible() || w->width() <= 0 || w->height() <= 0)
            continue;
        // A picture button is a named QLabel subclass whose class inherits PictureButton. A line
        // edit inside a combo box is left out because the combo itself is a candidate.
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
    // below(width) ranges over 0..width-1, so the point always falls inside the control. A 75×23
    // button is hit somewhere between 0,0 and 74,22.
    const QPoint at(m_dice.below(target->width()), m_dice.below(target->height()));
    Qt::MouseButton button = Qt::LeftButton;
    // Only picture buttons get other mouse buttons: of four draws, 0 and 3 give left, 1 gives
    // right and 2 gives middle.
    if (target->inherits("PictureButton")) {
        const int b = m_dice.below(4);
        button = b == 1 ? Qt::RightButton : b == 2 ? Qt::MiddleButton : Qt::LeftButton;
    }
    // 60% of the time, a drop-down gets 1 to 3 presses of Down or Up instead of a click, which
    // changes its current item without opening its list.
    if (auto *combo = qobject_cast<QComboBox *>(target); combo && m_dice.chance(60)) {
        // A drop-down's item chosen with the arrow keys, as from its list.
        combo->setFocus(Qt::MouseFocusReason);
        const int steps = 1 + m_dice.below(3);
        const Qt::Key key = m_dice.chance(50) ? Qt::Key_Down : Qt::Key_Up;
        log(QStringLiteral("choose %1 %2 x%3").arg(pathOf(combo),
                                                    key == Qt::Key_Down ? QStringLiteral("Down")
                                                                        : QStringLiteral("Up"))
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

// Text boxes are visible line edits that are not part of a combo box, plus editable combo boxes. A
// non-editable combo box has no text to type into and is left out.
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

// For an editable combo box this is its line edit, and for a line edit it is the widget itself.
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
    // 80% of the texts are numbers, plausible or extreme. The rest come from anyText(), which
    // includes empty, spaced and non-numeric texts.
    QString text = m_dice.chance(80) ? number() : anyText();
    // Keys carry Latin-1 characters only; others come by pasting.
    for (QChar &c : text) {
        // Characters above 0xff and non-printable ones become '?'. anyText()'s random characters
        // reach 0xfe, so those between 0x7f and 0x9f are replaced, while "ääkkönen" passes
        // unchanged.
        if (c.unicode() > 0xff || !c.isPrint())
            c = QLatin1Char('?');
    }
    bringToFront(window);
    // The editor is recorded, not the combo, so check() finds it by the line edit it inspects.
    m_touched << editorOf(box);
    // Typed into with FormTest 80% of the time. Otherwise the text is added at the end: focus
    // first, then End moves the caret past the current text, then each key.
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
    // Only visible group boxes that hold at least one text box are candidates, since a frame
    // without boxes has nothing to fill.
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
        // Each box gets its own roll: 0–9 leaves it as it was, 10–24 empties it, and 25–99 types a
        // value that is plausible 90% of the time and any number otherwise.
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
    // Hidden buttons are skipped. Every other button in the frame, its option buttons included,
    // goes into the pick list.
    for (QAbstractButton *b : inFrame) {
        if (!b->isVisible())
            continue;
        // The clearing buttons less often than the others.
        const bool clears = b->text().contains(QStringLiteral("Tyhjennä"));
        buttons << b;
        if (!clears)
            buttons << b << b;
    }
    // A frame with no visible button is still filled, and "no button" is logged.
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
    // Clipboard texts that a keyboard would not type: line breaks in several forms, a tab,
    // currency and minus signs, a no-break space, a non-Latin digit, a line separator, and a
    // decimal comma with a newline.
    static const QStringList pasted = {
        QStringLiteral("12\n34"), QStringLiteral("5\r\n"), QStringLiteral("\n"),
        QStringLiteral("7\t8"), QStringLiteral("60\r\n30\r\n0.35\r\n"), QStringLiteral("1\r2"),
        QStringLiteral("€ 5"), QStringLiteral("\u2212" "3"), QStringLiteral("3\u00a0000"),
        QStringLiteral("٣"), QStringLiteral("\u2028"), QStringLiteral("0,5\n")};
    // Half the pastes come from the list above. The other half join two numbers with a newline, as
    // copied from a column.
    const QString text = m_dice.chance(50) ? m_dice.pick(pasted)
                                           : number() + QStringLiteral("\n") + number();
    bringToFront(window);
    QLineEdit *editor = editorOf(box);
    m_touched << editor;
    // 70% of pastes select all with Ctrl+A first, replacing the text. The rest insert at the
    // caret, which focusing leaves where it was.
    const bool replace = m_dice.chance(70);
    log(QStringLiteral("paste %1 %2 %3").arg(shown(text),
                                             replace ? QStringLiteral("over") : QStringLiteral("into"),
                                             pathOf(box)));
    // The clipboard is set before focusing and pasting, so Ctrl+V reads this text.
    QGuiApplication::clipboard()->setText(text);
    editor->setFocus(Qt::OtherFocusReason);
    if (replace)
        hit(editor, Qt::Key_A, Qt::ControlModifier);
    hit(editor, Qt::Key_V, Qt::ControlModifier);
}

// The access letters of a window: its buttons' and menus' "&" letters.
QList<QChar> accessLetters(QWidget *window)
{
    QList<QChar> letters;
    // Only the first '&' counts, and "&&" is an escaped ampersand rather than a marker.
    // "&Tiedosto" gives 'T', and a caption ending in '&' gives nothing.
    const auto add = [&letters](const QString &caption) {
        const qsizetype amp = caption.indexOf(QLatin1Char('&'));
        if (amp >= 0 && amp + 1 < caption.size() && caption.at(amp + 1) != QLatin1Char('&'))
            letters << caption.at(amp + 1).toUpper();
    };
    const QList<QAbstractButton *> buttons = window->findChildren<QAbstractButton *>();
    for (const QAbstractButton *b : buttons)
        add(b->text());
    // Menu titles carry access letters only in a main window's menu bar. Other windows contribute
    // their buttons' letters alone.
    if (auto *main = qobject_cast<QMainWindow *>(window)) {
        const QList<QAction *> menus = main->menuBar()->actions();
        for (const QAction *m : menus)
            add(m->text());
    }
    return letters;
}

// Turns a letter from accessLetters(), already upper case, into the key that types it.
Qt::Key keyOfLetter(QChar c)
{
    switch (c.unicode()) {
    // Latin-1 codes of Ä, Ö and Å, which Qt gives keys of their own outside the A–Z range.
    case 0xc4: return Qt::Key_Adiaeresis;
    case 0xd6: return Qt::Key_Odiaeresis;
    case 0xc5: return Qt::Key_Aring;
    default: break;
    }
    // A–Z map one-to-one: 'C' becomes Key_A + 2, which is Key_C. Any other character falls back to
    // Key_A.
    if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
        return Qt::Key(Qt::Key_A + (c.unicode() - 'A'));
    return Qt::Key_A;
}

// A key with its modifiers, plus the name written to the log.
struct KeyChoice {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char *name;
};

const QList<KeyChoice> &plainKeys()
{
    // Picked with equal weight per entry: Tab appears twice, so it comes up 2 times in 23. The
    // list is built once and shared by all calls.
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
    // Keys go where a user's keys would, to the widget with focus. The window itself takes them
    // when nothing in it has focus.
    QWidget *target = window->focusWidget() ? window->focusWidget() : window;
    m_touched << target;
    if (m_dice.chance(35)) {
        QList<QChar> letters = accessLetters(window);
        // Q and Z are always added, so the list is never empty, even in a window with no access
        // letters.
        letters << QLatin1Char('Q') << QLatin1Char('Z');
        const QChar letter = m_dice.pick(letters);
        log(QStringLiteral("key Alt+%1 in %2").arg(letter).arg(pathOf(target)));
        hit(target, keyOfLetter(letter), Qt::AltModifier);
        return;
    }
    // Alt without a letter and F10 are in the list because both can move keyboard focus to the
    // menu bar.
    const KeyChoice &k = m_dice.pick(plainKeys());
    log(QStringLiteral("key %1 in %2").arg(QLatin1String(k.name), pathOf(target)));
    hit(target, k.key, k.modifiers);
}

// An open menu or drop-down list: a key, a click on an item, or a click
// elsewhere, which closes it.
void Monkey::usePopup(QWidget *popup)
{
    // One roll serves all branches. For a menu: 0–29 clicks an item, 30–44 closes it, 45–99 sends
    // a key. A drop-down list has no item branch, so 0–44 closes it.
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
            // The click lands at the centre of the item's rectangle in the menu, as a user's
            // would, rather than triggering the action directly.
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
            return;
        }
    }
    // A menu with no visible item gets this branch too, when its roll is below 30.
    if (roll < 45) {
        log(QStringLiteral("click outside the open %1").arg(nameOf(popup)));
        // Closing the popup stands in for the click outside it that a user would make.
        popup->close();
        return;
    }
    QWidget *target = popup->focusWidget() ? popup->focusWidget() : popup;
    // Keys for an open list or menu: Down and Enter are doubled, and the letters jump to entries
    // beginning with them.
    static const QList<KeyChoice> keys = {
        {Qt::Key_Down, Qt::NoModifier, "Down"},  {Qt::Key_Down, Qt::NoModifier, "Down"},
        {Qt::Key_Up, Qt::NoModifier, "Up"},      {Qt::Key_Return, Qt::NoModifier, "Enter"},
        {Qt::Key_Return, Qt::NoModifier, "Enter"}, {Qt::Key_Escape, Qt::NoModifier, "Esc"},
        {Qt::Key_Left, Qt::NoModifier, "Left"},  {Qt::Key_Right, Qt::NoModifier, "Right"},
        {Qt::Key_T, Qt::NoModifier, "T"},        {Qt::Key_A, Qt::NoModifier, "A"},
        {Qt::Key_U, Qt::NoModifier, "U"},        {Qt::Key_E, Qt::NoModifier, "E"},
        {Qt::Key_L, Qt::NoModifier, "L"},        {Qt::Key_Space, Qt::NoModifier, "Space"},
    };
    const KeyChoice &k = m_dice.pick(keys);
    log(QStringLiteral("key %1 in the open %2").arg(QLatin1String(k.name), nameOf(popup)));
    hit(target, k.key, k.modifiers);
}

// A menu item: chosen directly, or its menu opened with the mouse so that
// the following actions go on in the open menu.
void Monkey::chooseMenuItem(QWidget *window)
{
    // Only main windows have a menu bar. For any other window the action does nothing, and act()
    // logs that.
    auto *main = qobject_cast<QMainWindow *>(window);
    if (!main)
        return;
    QMenuBar *bar = main->menuBar();
    const QList<QAction *> menus = bar->actions();
    if (menus.isEmpty())
        return;
    bringToFront(window);
    QAction *menuAction = m_dice.pick(menus);
    // 30% of the time the menu is only opened with a click on its title. The open menu is then the
    // active popup, so the next event's act() goes to usePopup().
    if (m_dice.chance(30)) {
        log(QStringLiteral("open menu %1 of %2").arg(menuAction->text(), nameOf(window)));
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menuAction).center());
        return;
    }
    QList<QAction *> items;
    // A top-level action without a menu gives no items, and nothing happens.
    if (QMenu *menu = menuAction->menu()) {
        const QList<QAction *> all = menu->actions();
        for (QAction *a : all) {
            if (a->isSeparator() || !a->isEnabled())
                continue;
            // Printing, slow as it is, less often than the other items.
            if (a->objectName() != QLatin1String("print"))
                items << a << a;
            // Disabled entries are skipped. Every entry other than "print" appears three times and
            // "print" once, so with two other entries printing comes up once in seven.
            items << a;
        }
    }
    if (items.isEmpty())
        return;
    QAction *item = m_dice.pick(items);
    log(QStringLiteral("menu %1/%2").arg(nameOf(window), nameOf(item)));
    // trigger() runs the item's slot directly. Any dialog it opens is answered by the poll while
    // this call waits.
    item->trigger();
}

// A secondary window closed with its close box, or opened the way a user
// opens it.
void Monkey::openOrCloseWindow()
{
    // Secondaries are the shown windows other than the main one, which this action never closes.
    QList<QWidget *> secondaries = shownWindows();
    secondaries.removeAll(m_windows.kovra2());
    if (!secondaries.isEmpty() && m_dice.chance(45)) {
        QWidget *w = m_dice.pick(secondaries);
        log(QStringLiteral("close %1").arg(nameOf(w)));
        w->close();
        return;
    }
    // One draw in four: 0 presses the main window's Image1, 1 triggers Tietoja, 2 and 3 click
    // kaiutinbox's Image2 and Image1. When kaiutinbox is not shown, 2 and 3 also fall to the main
    // window's image.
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

// ---------------------------------------------------------------- dialogs

// Looks for a modal dialog not yet answered; the answer itself runs from the
// event loop, so that a dialog the answer opens in turn is answered as well.
void Monkey::answerDialogs()
{
    // Without a modal widget there is nothing to answer. The poll checks again a millisecond
    // later.
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal)
        return;
    // Entries for deleted dialogs have become null and are dropped. A new dialog that gets an old
    // one's address is then not taken for the old one.
    m_answered.removeAll(QPointer<QWidget>());
    // An answer is sent once. Seeing the same modal widget on a later poll means the first answer
    // did not close it.
    if (m_answered.contains(modal)) {
        // Answered once and still open, the answer having been refused (a
        // file that does not exist, an overwrite declined): cancelled.
        m_answered.removeAll(QPointer<QWidget>(modal));
        log(QStringLiteral("dialog %1 still open: cancel").arg(nameOf(modal)));
        // A save dialog cancelled in the end saved nothing.
        if (auto *files = qobject_cast<QFileDialog *>(modal);
            files && files->acceptMode() == QFileDialog::AcceptSave && !m_pendingSaves.isEmpty())
            m_pendingSaves.removeLast();
        // The cancel is queued as well, and the QPointer skips it if the dialog closed on its own
        // in the meantime.
        QPointer<QWidget> target = modal;
        QTimer::singleShot(0, this, [target] {
            if (auto *d = qobject_cast<QDialog *>(target.data()))
                d->reject();
            else if (target)
                target->close();
        });
        return;
    }
    // Recorded before the answer runs, so the polls that come before the queued answer do not
    // answer the dialog twice.
    m_answered << modal;
    ++m_counts[QStringLiteral("dialogs answered")];
    if (auto *box = qobject_cast<QMessageBox *>(modal)) {
        // Any message during an action excuses a save that wrote nothing or wrote a bad file,
        // since the user was told.
        m_messageShown = true;
        // The box dimensions window tells a refused click by a message.
        if (box->parentWidget() && box->parentWidget() == m_windows.laatikko()
            && (!InputCheck::isRefusal(box->text()) || ResultCheck::hasInfOrNan(box->text()))) {
            fail(QStringLiteral("the box dimensions window says %1").arg(shown(box->text())));
            return;
        }
    }
    // The answer runs from a zero-delay timer rather than inside the poll's slot. A dialog the
    // answer opens in turn is then found by the next poll, and a dialog gone by then is skipped.
    QPointer<QWidget> target = modal;
    QTimer::singleShot(0, this, [this, target] {
        if (target)
            answer(target);
    });
}

void Monkey::answer(QWidget *modal)
{
    // File and print dialogs get their own answers. Every other kind of modal dialog is cancelled.
    if (auto *files = qobject_cast<QFileDialog *>(modal)) {
        answerFileDialog(files);
        return;
    }
    if (auto *print = qobject_cast<QPrintDialog *>(modal)) {
        answerPrintDialog(print);
        return;
    }
    if (auto *box = qobject_cast<QMessageBox *>(modal)) {
        const QList<QAbstractButton *> buttons = box->buttons();
        // A message box is answered with Esc 20% of the time, and always when it has no buttons.
        // Enter is used 15% of the time. Otherwise one of its buttons, picked at random, is
        // clicked.
        const int roll = m_dice.below(100);
        if (roll < 20 || buttons.isEmpty()) {
            log(QStringLiteral("message %1: Esc").arg(shown(box->text())));
            hit(box, Qt::Key_Escape);
        } else if (roll < 35) {
            log(QStringLiteral("message %1: Enter").arg(shown(box->text())));
            hit(box, Qt::Key_Return);
        } else {
            QAbstractButton *b = m_dice.pick(buttons);
            log(QStringLiteral("message %1: button %2").arg(shown(box->text()), shown(b->text())));
            b->click();
        }
        return;
    }
    // A dialog that is not a QDialog has no reject(), so it is closed instead.
    log(QStringLiteral("dialog %1: cancel").arg(nameOf(modal)));
    if (auto *d = qobject_cast<QDialog *>(modal))
        d->reject();
    else
        modal->close();
}

void Monkey::answerFileDialog(QFileDialog *dialog)
{
    // Save and open dialogs share the cancel roll: 0–14 cancels, half by Esc and half by reject().
    // The rest choose a file by kind.
    const bool save = dialog->acceptMode() == QFileDialog::AcceptSave;
    const int roll = m_dice.below(100);
    if (roll < 15) {
        log(QStringLiteral("file dialog %1: cancel").arg(shown(dialog->windowTitle())));
        if (m_dice.chance(50))
            hit(dialog, Qt::Key_Escape);
        else
            dialog->reject();
        return;
    }
    QString path;
    if (save) {
        // For a save, 15–39 overwrites a file saved earlier, and 40–49 overwrites a broken file.
        // While nothing has been saved, the whole range 15–49 takes a broken file.
        if (roll < 40 && !m_savedPaths.isEmpty())
            path = m_dice.pick(m_savedPaths);
        else if (roll < 50)
            path = brokenFile();
        else {
            static const QStringList names = {QStringLiteral("kaiutin%1.spf"),
                                              QStringLiteral("Elementti %1.spf"),
                                              QStringLiteral("ääni-%1.SPF"),
                                              QStringLiteral("ilman%1"),
                                              QStringLiteral("kaksi.pistettä.%1.spf")};
            // Now and then a name no file system takes, for a save that fails.
            const QString name = m_dice.chance(5) ? QString(300, QLatin1Char('k')) + QStringLiteral("%1.spf")
                                                  : m_dice.pick(names);
            // Each new name takes the next counter value in place of "%1", so "kaiutin%1.spf"
            // becomes, for example, "kaiutin7.spf". The rare 300-letter name is meant for a save
            // that fails.
            path = QDir(m_folder).filePath(name.arg(++m_fileCounter));
        }
        // The dialog gives a name without an extension the speaker file's.
        if (QFileInfo(path).suffix().isEmpty())
            m_pendingSaves << path + QLatin1Char('.') + SpeakerFile::extension();
        else
            m_pendingSaves << path;
        log(QStringLiteral("file dialog %1: save %2")
                .arg(shown(dialog->windowTitle()), QFileInfo(path).fileName()));
    } else {
        // For an open: 0–44 takes a file saved earlier, if there is one, 45–84 (or 0–84 while
        // nothing is saved) a broken file, 85–94 a name that was never created, and 95–99 the
        // folder itself.
        const int kind = m_dice.below(100);
        if (kind < 45 && !m_savedPaths.isEmpty())
            path = m_dice.pick(m_savedPaths);
        else if (kind < 85)
            path = brokenFile();
        else if (kind < 95)
            path = QDir(m_folder).filePath(QStringLiteral("puuttuu%1.spf").arg(++m_fileCounter));
        else
            path = QDir(m_folder).filePath(QStringLiteral("kansio"));
        ++m_counts[QStringLiteral("files opened")];
        log(QStringLiteral("file dialog %1: open %2")
                .arg(shown(dialog->windowTitle()), QFileInfo(path).fileName()));
    }
    // The dialog is held to the temporary folder whatever it proposed.
    dialog->setDirectory(m_folder);
    // The path is also written into the dialog's name box when a line edit named fileNameEdit is
    // found, so the dialog takes the path from there as well.
    dialog->selectFile(path);
    if (auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
        name->setText(path);
    // accept() is virtual, so the file dialog's own accept runs. It can refuse a missing file or
    // ask before overwriting, and then the dialog stays open.
    static_cast<QDialog *>(dialog)->accept();
}

// A speaker file with something wrong in it, made in the temporary folder.
QString Monkey::brokenFile()
{
    QByteArray bytes;
    // Twelve kinds, 0 to 11, with the default taking 11. Each differs from the check's seven CR LF
    // lines: too few or too many lines, other line ends, random bytes, one huge line, values out
    // of range, NUL bytes, non-ASCII bytes, or mixed decimal notations.
    const int kind = m_dice.below(12);
    switch (kind) {
    case 0: break; // empty
    case 1: bytes = "60\r\n30\r\n0.35\r\n"; break;
    case 2: bytes = "60\n30\n0.35\n0.4\n4\n6\n0.5\n"; break;
    case 3: bytes = "60\r30\r0,35\r0,4\r4\r6\r0,5\r"; break;
    case 4:
        for (int i = 0; i < 12; ++i)
            bytes += QByteArray::number(i) + "\r\n";
        break;
    case 5:
        // 300 random bytes, drawn from the same dice, so a replay writes the same bytes.
        for (int i = 0; i < 300; ++i)
            bytes += char(m_dice.below(256));
        break;
    case 6: bytes = QByteArray(70000, '7'); break;
    case 7: bytes = "inf\r\nnan\r\n1e999\r\n-0\r\n\r\n \r\n1e-400\r\n"; break;
    // The length 10 is given because the embedded NUL bytes would end the literal read as a C
    // string. With it, all ten bytes, NULs included, are kept.
    case 8: bytes = QByteArray("6\0" "0\r\n3\0" "0\r\n", 10) + "x\r\n\r\n\r\n\r\n\r\n"; break;
    case 9: bytes = "\xe4\xf6\r\n\xc3\xa4\r\n\xff\xfe\r\n0,35\r\n0.4\r\n4\r\n6\r\n"; break;
    case 10: bytes = QByteArray(20000, '\n'); break;
    default:
        bytes = "1,5\r\n2.5\r\n3,5e2\r\n1.000,5\r\n+4\r\n-.5\r\n5,\r\n";
        break;
    }
    // The counter makes each broken file new. If the file cannot be created, the path is returned
    // anyway and names a file that does not exist.
    const QString path = QDir(m_folder).filePath(QStringLiteral("rikki%1.spf").arg(++m_fileCounter));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

// The printer dialog: cancelled (which still prints, on whatever printer it
// held), or told to print into a PDF file in the temporary folder.
bool Monkey::choosePrinting(QPrinter *printer, QString *pdf)
{
    // 0–34 cancels with the printer untouched. Below the limit, 35–64 chooses a PDF and then
    // cancels, and 65–99 prints into it.
    const int roll = m_dice.below(100);
    if (roll < 35) {
        log(QStringLiteral("print dialog: cancel"));
        return false;
    }
    // A page at printer resolution takes seconds: a few per run.
    if (m_pdfCount >= 1 + m_events / 2000) {
        log(QStringLiteral("print dialog: cancel (enough PDF files)"));
        return false;
    }
    // The limit is 1 + m_events / 2000 in integer division: 1000 events allow one PDF and 5000
    // allow three. Cancelled PDF choices count toward it.
    ++m_pdfCount;
    const QString path =
        QDir(m_folder).filePath(QStringLiteral("tuloste%1.pdf").arg(++m_fileCounter));
    // The printer is set to the PDF path even on the cancel branch. A program that printed after
    // all would leave that file, and check() looks for it.
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    *pdf = path;
    if (roll < 65) {
        // Cancelling after choosing a file prints nothing.
        m_cancelledPrints << path;
        log(QStringLiteral("print dialog: PDF %1, cancel").arg(QFileInfo(path).fileName()));
        return false;
    }
    // check() later expects this file to begin with the PDF header.
    m_pendingPrints << path;
    log(QStringLiteral("print dialog: PDF %1, print").arg(QFileInfo(path).fileName()));
    return true;
}

void Monkey::answerPrintDialog(QPrintDialog *dialog)
{
    // The print dialog edits this printer, and the program prints through it once the dialog is
    // accepted.
    QPrinter *printer = dialog->printer();
    QString path;
    if (!choosePrinting(printer, &path)) {
        dialog->reject();
        return;
    }
    // The path also goes into the dialog's line edit named "filename", if it has one, so accepting
    // does not replace it with the dialog's own file name.
    if (auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("filename")))
        name->setText(path);
    dialog->accept();
    if (dialog->isVisible())
        return; // refused; answered again as a dialog still open
    // Accepting must keep the PDF output and path set above. Otherwise the failure is recorded and
    // both are set again, so the print still goes to the temporary folder.
    if (printer->outputFormat() != QPrinter::PdfFormat || printer->outputFileName() != path) {
        fail(QStringLiteral("the printer dialog left the printer at %1 (%2)")
                 .arg(shown(printer->outputFileName()), shown(printer->printerName())));
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(path);
    }
}

// ---------------------------------------------------------------- texts

// A value of the size the boxes take, most often in the locale's own
// notation.
QString Monkey::plausible()
{
    // Most values use the locale's own decimal separator. The other one, '.' for ',' and ','
    // otherwise, goes into 10% of the decimals.
    const QString own = QLocale().decimalPoint();
    const QString other = own == QStringLiteral(",") ? QStringLiteral(".") : QStringLiteral(",");
    static const QList<int> magnitudes = {1, 1, 10, 10, 100, 1000, 10000};
    // The whole part is 0 to 9 times a picked magnitude. 1 and 10 are listed twice, so small
    // values come up most often. Magnitude 100 gives below(901), that is 0 to 900.
    const int whole = m_dice.below(m_dice.pick(magnitudes) * 9 + 1);
    QString t = QString::number(whole);
    // Half the values get 1 to 4 decimals. With ',' as decimal point and magnitude 10, that can
    // give "37,05".
    if (m_dice.chance(50)) {
        t += m_dice.chance(90) ? own : other;
        const int decimals = 1 + m_dice.below(4);
        for (int i = 0; i < decimals; ++i)
            t += QChar(QLatin1Char('0' + m_dice.below(10)));
    }
    return t;
}

QString Monkey::number()
{
    // Worked out on each call, so a locale changed with --locale is followed.
    const QString own = QLocale().decimalPoint();
    const QString other = own == QStringLiteral(",") ? QStringLiteral(".") : QStringLiteral(",");
    // 55% of numbers are plausible values. The rest are picked from the special cases below.
    if (m_dice.chance(55))
        return plausible();
    // "%1" stands for the locale's decimal point and "%2" for the other one. The list covers
    // zeros, signs, exponents, values at and beyond the range of a double, long digit strings, a
    // lone separator, and the value just past the 32-bit integer limit.
    static const QStringList special = {
        QStringLiteral("0"), QStringLiteral("-0"), QStringLiteral("0%10"),
        QStringLiteral("00"), QStringLiteral("0e0"), QStringLiteral("-1"),
        QStringLiteral("-5%15"), QStringLiteral("+4"), QStringLiteral("1e3"),
        QStringLiteral("2%15E-4"), QStringLiteral("1e308"), QStringLiteral("1%17976931348623157e308"),
        QStringLiteral("1e309"), QStringLiteral("99999999999999999999999"),
        QStringLiteral("1e-308"), QStringLiteral("4%19e-324"), QStringLiteral("1e-400"),
        QStringLiteral("0%1000000000000000000001"), QStringLiteral("%15"), QStringLiteral("5%1"),
        QStringLiteral("1e15"), QStringLiteral("-1e-9"), QStringLiteral("3000"),
        QStringLiteral("0%1001"), QStringLiteral("1e-20"), QStringLiteral("-1e20"),
        QStringLiteral("2147483648"), QStringLiteral("1e10"), QStringLiteral("%2"),
    };
    // "%1" is replaced before "%2". With ',' as the decimal point, "0%10" becomes "0,0", "%15"
    // becomes ",5" and "%2" becomes ".".
    QString t = m_dice.pick(special);
    t.replace(QStringLiteral("%1"), own);
    t.replace(QStringLiteral("%2"), other);
    return t;
}

QString Monkey::anyText()
{
    static const QStringList texts = {
        QString(), QStringLiteral(" "), QStringLiteral("  12"), QStringLiteral("12 "),
        QStringLiteral("1 000"), QStringLiteral("abc"), QStringLiteral("inf"),
        QStringLiteral("nan"), QStringLiteral("-inf"), QStringLiteral("Infinity"),
        QStringLiteral("e"), QStringLiteral("1e"), QStringLiteral("e5"), QStringLiteral("0x10"),
        QStringLiteral("1,2,3"), QStringLiteral("1..2"), QStringLiteral("ääkkönen"),
        QStringLiteral(","), QStringLiteral("."), QStringLiteral("-"), QStringLiteral("+"),
        QStringLiteral("1e+"), QStringLiteral("--5"), QStringLiteral("5-"),
        QStringLiteral("&L"), QStringLiteral("%n"), QStringLiteral("../../x.spf"),
        QStringLiteral("/"), QStringLiteral("Elementti.spf"),
    };
    // 75% of texts come from the list. 10% are 200 to 399 nines, 7% are a tiny decimal with 150
    // zeros before a 1, and 8% are 1 to 40 random characters.
    const int kind = m_dice.below(100);
    if (kind < 75)
        return m_dice.pick(texts);
    if (kind < 85)
        return QString(200 + m_dice.below(200), QLatin1Char('9'));
    if (kind < 92)
        return QStringLiteral("0") + QLocale().decimalPoint() + QString(150, QLatin1Char('0'))
               + QStringLiteral("1");
    QString t;
    const int n = 1 + m_dice.below(40);
    for (int i = 0; i < n; ++i)
        t += QChar(0x20 + m_dice.below(0xdf));
    return t;
}

// ---------------------------------------------------------------- checks

void Monkey::check()
{
    // After the first failure nothing more is checked, so the stored failure stays the one to
    // report.
    if (failed())
        return;
    // Windows closed by the last action go first, as they do once the
    // event loop gets round to them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The default locale, as set from --locale, decides what counts as a number in the checks.
    const QLocale locale;

    Kovra2Window *main = m_windows.kovra2();
    // Only quitting may close the main window, and quitting happens after the last check.
    if (!main || !main->isVisible()) {
        fail(QStringLiteral("the main window is gone"));
        return;
    }

    // Each window at most once.
    std::map<QString, int> count;
    // All top-level widgets are counted, hidden ones included, so a second copy of a window is
    // found even while it is not shown.
    const QWidgetList tops = QApplication::topLevelWidgets();
    for (const QWidget *w : tops) {
        if (formNames.contains(w->objectName()))
            ++count[w->objectName()];
    }
    for (const auto &[name, n] : count) {
        if (n > 1) {
            fail(QStringLiteral("%1 windows named %2").arg(n).arg(name));
            return;
        }
    }

    const QList<QWidget *> windows = shownWindows();
    for (QWidget *w : windows) {
        const QList<QLabel *> labels = w->findChildren<QLabel *>();
        for (const QLabel *label : labels) {
            const QString text = label->text();
            // No label in any shown window may show an infinity or a NaN, whatever its name.
            if (ResultCheck::hasInfOrNan(text)) {
                fail(QStringLiteral("%1 shows %2").arg(pathOf(label), shown(text)));
                return;
            }
            const QString name = label->objectName();
            if (name != QLatin1String("arvot") && name != QLatin1String("tulos"))
                continue;
            // A label missing from the snapshot counts as unchanged only while it is empty.
            const auto before = m_resultsBefore.find(label);
            const bool unchanged = before != m_resultsBefore.end() ? text == before->second
                                                                   : text.isEmpty();
            // Every press of a compute button gives a result or a refusal
            // that says why; a refusal is a heading and one reason line.
            const bool refusal = InputCheck::isRefusal(text);
            // Every changed result label is counted in the summary, as a result or as a refusal.
            if (!unchanged)
                ++m_counts[refusal ? QStringLiteral("refusals") : QStringLiteral("results")];
            // A changed text must be a valid result for that label or a refusal. Keeping the
            // earlier text is also accepted, since not every action computes.
            if (!unchanged && !refusal && !ResultCheck::isResult(name, text, locale)) {
                fail(QStringLiteral("%1 shows %2, neither a result, a refusal nor its earlier text %3")
                         .arg(pathOf(label), shown(text),
                              before != m_resultsBefore.end() ? shown(before->second)
                                                              : QStringLiteral("(new)")));
                return;
            }
        }
        // The slider named Slider1 must keep its value and its range within 0 to 200.
        if (auto *slider = FormTest::child<QSlider>(w, QStringLiteral("Slider1"))) {
            if (slider->value() < 0 || slider->value() > 200 || slider->minimum() < 0
                || slider->maximum() > 200) {
                fail(QStringLiteral("the gauge reads %1 in %2..%3")
                         .arg(slider->value())
                         .arg(slider->minimum())
                         .arg(slider->maximum()));
                return;
            }
        }
    }

    // The box dimensions window writes its result into a box: a number.
    if (QWidget *laatikko = m_windows.laatikko()) {
        const QList<QLineEdit *> boxes = laatikko->findChildren<QLineEdit *>();
        for (const QLineEdit *box : boxes) {
            // A box is judged only when this action changed it, neither it nor its parent was
            // typed into or given a key, and it is not empty.
            const auto before = m_boxesBefore.find(box);
            if (before == m_boxesBefore.end() || before->second == box->text()
                || m_touched.contains(const_cast<QLineEdit *>(box))
                || m_touched.contains(box->parentWidget()) || box->text().isEmpty())
                continue;
            // A box the window itself wrote to must hold a number in the current locale, and not
            // an infinity or a NaN.
            if (!NumberText::isNumeric(box->text(), locale) || ResultCheck::hasInfOrNan(box->text())) {
                fail(QStringLiteral("%1 was given %2").arg(pathOf(box), shown(box->text())));
                return;
            }
        }
    }

    // Every save dialog answered since the last check must have produced its file, unless the
    // program showed a message during the action.
    for (const QString &path : std::as_const(m_pendingSaves)) {
        QFile file(path);
        if (!file.exists()) {
            if (!m_messageShown)
                fail(QStringLiteral("saving %1 wrote nothing and said nothing").arg(path));
            continue;
        }
        // An existing but unreadable file fails even when a message was shown.
        if (!file.open(QIODevice::ReadOnly)) {
            fail(QStringLiteral("cannot read the saved %1").arg(path));
            continue;
        }
        const QByteArray bytes = file.readAll();
        // The saved file must pass ResultCheck::isSpeakerFile, whose expected form the failure
        // message calls seven CR LF lines.
        if (!ResultCheck::isSpeakerFile(bytes)) {
            // A save that said it failed may leave an older file as it was.
            if (!m_messageShown)
                fail(QStringLiteral("the saved %1 is not seven CR LF lines: %2")
                         .arg(QFileInfo(path).fileName(), shown(QString::fromLatin1(bytes))));
            continue;
        }
        ++m_counts[QStringLiteral("files saved")];
        // Each good file is listed once and is later offered to open dialogs and as an overwrite
        // target.
        if (!m_savedPaths.contains(path))
            m_savedPaths << path;
    }
    // Pending saves are cleared whether they passed or not, so each is judged once.
    m_pendingSaves.clear();
    for (const QString &path : std::as_const(m_pendingPrints)) {
        QFile file(path);
        // "%PDF-" is the header every PDF file begins with. A missing file fails here too, since
        // it cannot be opened.
        if (!file.open(QIODevice::ReadOnly) || !file.read(5).startsWith("%PDF-"))
            fail(QStringLiteral("printing into %1 made no PDF").arg(QFileInfo(path).fileName()));
        ++m_counts[QStringLiteral("PDF pages")];
    }
    m_pendingPrints.clear();
    // PDF names are unique to the run, so any file at a cancelled print's path was made by the
    // program after the cancel.
    for (const QString &path : std::as_const(m_cancelledPrints)) {
        if (QFileInfo::exists(path))
            fail(QStringLiteral("a cancelled print dialog printed into %1")
                     .arg(QFileInfo(path).fileName()));
    }
    m_cancelledPrints.clear();
}

// The offscreen platform's notes about what it cannot do are left out.
void messages(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    // The offscreen platform's notes about features it lacks are dropped. Every other message is
    // printed as it is.
    if (text.startsWith(QLatin1String("This plugin does not support")))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(text));
    // A fatal message ends the process, as Qt's default handler does.
    if (type == QtFatalMsg)
        std::abort();
}

} // namespace

int main(int argc, char *argv[])
{
    // Defaults: seed 1, 1000 events, the system locale. Temporary files are removed and no trace
    // is printed.
    std::uint64_t seed = 1;
    int events = 1000;
    QString localeName;
    bool keep = false;
    bool trace = false;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg = argv[i];
        const bool hasValue = i + 1 < argc;
        // A value option given as the last argument, with no value after it, falls through to the
        // usage message. A seed or event count that does not parse becomes 0.
        if (arg == "--seed" && hasValue)
            seed = QByteArray(argv[++i]).toULongLong();
        else if (arg == "--events" && hasValue)
            events = QByteArray(argv[++i]).toInt();
        else if (arg == "--locale" && hasValue)
            localeName = QString::fromLocal8Bit(argv[++i]);
        else if (arg == "--keep")
            keep = true;
        else if (arg == "--trace")
            trace = true;
        else {
            std::fprintf(stderr,
                         "usage: kovra_monkey --seed N --events M [--locale fi_FI] [--keep] [--trace]\n");
            return 2;
        }
    }

    // Everything the program and its dialogs write goes into the temporary
    // folder: the dialogs' remembered state, and no printer is found.
    QTemporaryDir folder;
    // Without the temporary folder, files would go into the real home and config folders, so the
    // run stops with status 2.
    if (!folder.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 2;
    }
    // With --keep, the folder and everything the run wrote survive for inspection.
    folder.setAutoRemove(!keep);
    const QByteArray root = folder.path().toLocal8Bit();
    // HOME and the XDG folders point into the temporary folder, so settings, caches and dialog
    // state are read and written only there.
    qputenv("HOME", root);
    qputenv("XDG_CONFIG_HOME", root + "/config");
    qputenv("XDG_CACHE_HOME", root + "/cache");
    qputenv("XDG_DATA_HOME", root + "/data");
    // CUPS is pointed at a socket that does not exist, so no printer is found and printing goes
    // only where the print dialog's answer sends it.
    qputenv("CUPS_SERVER", root + "/no-printer.sock");
    // An explicitly set platform is respected. Otherwise the offscreen one runs without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's own widget dialogs are used instead of native ones, so the monkey can find, fill in and
    // answer them as widgets.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    // Installed before QApplication exists, so the platform plugin's messages at start-up are
    // filtered as well.
    qInstallMessageHandler(messages);

    QApplication app(argc, argv);
    installQtFinnish();
    applyAppearance(app);
    // The default locale is set after the application's setup, and plausible(), number() and
    // check() read it.
    if (!localeName.isEmpty())
        QLocale::setDefault(QLocale(localeName));
    // The monkey's own files go into the "tiedostot" subfolder, apart from the settings and caches
    // written to the folder's root.
    const QString files = folder.filePath(QStringLiteral("tiedostot"));
    QDir().mkpath(files);

    int status = 0;
    {
        // The inner scope ends the windows and the monkey before the QApplication and the
        // temporary folder, so they are destroyed while the application still exists.
        WindowSet windows;
        // start() returns the main window. Its "lopeta" item, when present, is disabled right
        // away.
        Kovra2Window *main = windows.start();
        // Ending the program is kept for the end of the run.
        if (auto *lopeta = FormTest::child<QAction>(main, QStringLiteral("lopeta")))
            lopeta->setEnabled(false);
        // Processing events lets the first window appear and settle before the first action.
        QApplication::processEvents();

        // The monkey's files are written under the "tiedostot" subfolder.
        Monkey monkey(windows, seed, events, files);
        monkey.setTrace(trace);
#ifdef Q_OS_WIN
        // Windows' printer dialog is the system's own, out of the monkey's
        // reach: the same choices are made without it.
        WindowPrint::setDialog([&monkey](QPrinter &printer, QWidget *) {
            QString pdf;
            return monkey.choosePrinting(&printer, &pdf);
        });
#endif
        // Only queues the first step. Everything runs once exec() starts the event loop.
        monkey.begin();
        // exec() returns 1 after the monkey's exit(1) on a failure, and normally 0 after the
        // program quits.
        status = QApplication::exec();
        // The print callback captures the monkey by reference, so it is cleared before the monkey
        // goes out of scope.
        WindowPrint::setDialog({});
        // m_finished is set only in finish(). An exec() that returned before then, with no failure
        // recorded, means the program ended on its own.
        if (!monkey.failed() && !monkey.finished())
            monkey.fail(QStringLiteral("the program ended before the end of the run"));
        if (monkey.failed()) {
            monkey.printFailure();
            status = 1;
        } else if (status == 0) {
            std::printf("%d events, 0 failures\n", events);
            monkey.printCounts();
        }
    }
    // Printed after the scope closes, by which point the windows have gone and every file has been
    // written.
    if (keep)
        std::printf("files kept in %s\n", root.constData());
    return status;
}
