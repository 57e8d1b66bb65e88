// SPDX-License-Identifier: GPL-3.0-or-later
// The program from the keyboard alone: every window opened and a result
// computed in each without a mouse event, Enter in a box computing with its
// frame's button, and the driver parameters window's file shortcuts.
#include "app/kovratieto.h"
#include "app/windowset.h"
#include "boxsize/laatikkowindow.h"
#include "common/version.h"
#include "crossover/kovra2window.h"
#include "driver/parametritwindow.h"
#include "enclosure/kaiutinboxwindow.h"
#include "enclosure/responsechart.h"
#include "response/vastewindow.h"
#include "support/formtest.h"
#include "ui/appearance.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Counts the mouse events any widget receives.
class MouseWatch : public QObject
{
public:
    int events = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick: ++events; break;
        default: break;
        }
        return false;
    }
};

// The named control that has the focus (an editable drop-down hands it to
// its edit line).
QString focused()
{
    for (QWidget *w = QApplication::focusWidget(); w; w = w->parentWidget()) {
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
            return w->objectName();
    }
    return QStringLiteral("(none)");
}

void key(int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *target = QApplication::focusWidget();
    if (!target)
        target = QApplication::activeWindow();
    QTest::keyClick(target, Qt::Key(k), modifiers);
}

// Presses Tab until the control of that name has the focus; false when a
// whole round of the window does not reach it.
bool tabTo(const QString &name)
{
    for (int i = 0; i < 80; ++i) {
        if (focused() == name)
            return true;
        key(Qt::Key_Tab);
    }
    return focused() == name;
}

void type(const QString &text)
{
    FormTest::typeKeys(QApplication::focusWidget(), text);
}

} // namespace

class TestKeyboard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void enterComputesWithItsFrame_data();
    void enterComputesWithItsFrame();
    void everyWindowFromTheKeyboard();
    void menuAccessKeyWins_data();
    void menuAccessKeyWins();
};

void TestKeyboard::initTestCase()
{
    applyAppearance(*qApp);
    QApplication::setQuitOnLastWindowClosed(false);
}

// Enter in a box clicks the calculate button of the box's frame, and no
// other button.
void TestKeyboard::enterComputesWithItsFrame_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("button"); // empty: none
    const auto rows = [](const char *window, const char *button,
                         std::initializer_list<const char *> boxes) {
        for (const char *box : boxes)
            QTest::addRow("%s %s", window, box)
                << QString::fromLatin1(window) << QString::fromLatin1(box)
                << QString::fromLatin1(button);
    };
    rows("Kovra2", "laske", {"jakotaajuus", "kond", "Combo1"});
    rows("Kovra2", "laskesarja", {"resarja", "fsarja", "qessarja", "qmssarja"});
    rows("Kovra2", "lasketasaus", {"re", "le"});
    rows("kaiutinbox", "Suljettu", {"Svasarvo", "Sqtsarvo", "Sfsarvo", "Sqtcarvo"});
    rows("kaiutinbox", "Refleksi", {"Rvasarvo", "Rqtsarvo", "Rfsarvo", "Rdvarvo"});
    rows("kaiutinbox", "bandpas", {"bvasarvo", "bqtsarvo", "bfsarvo", "fl", "bdvarvo", "sarvo"});
    rows("laatikko", "laske", {"Tilavuus", "Pituus", "Leveys", "Korkeus", "Combo1"});
    // The parameters are copied or judged only on purpose.
    rows("parametrit", "", {"nimi", "vasarvo", "learvo"});
}

void TestKeyboard::enterComputesWithItsFrame()
{
    QFETCH(QString, window);
    QFETCH(QString, box);
    QFETCH(QString, button);
    WindowSet windows;
    windows.start();
    windows.showKaiutinbox();
    windows.showParametrit();
    windows.showLaatikko();
    QWidget *w = windows.window(window);
    QVERIFY(w);
    FormTest::press(w, QStringLiteral("akt")); // the main window's unit box takes input
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));

    std::vector<std::unique_ptr<QSignalSpy>> spies;
    QSignalSpy *expected = nullptr;
    for (QPushButton *b : w->findChildren<QPushButton *>()) {
        spies.push_back(std::make_unique<QSignalSpy>(b, &QPushButton::clicked));
        if (b->objectName() == button)
            expected = spies.back().get();
    }
    QVERIFY(button.isEmpty() || expected);
    QWidget *target = FormTest::child<QWidget>(w, box);
    QVERIFY(target);
    target->setFocus(Qt::TabFocusReason);
    // Empty boxes: the box dimensions window says why it computes nothing.
    FormTest::answerMessage([target] { QTest::keyClick(target, Qt::Key_Return); });
    FormTest::answerMessage(
        [target] { QTest::keyClick(target, Qt::Key_Enter, Qt::KeypadModifier); });
    for (const auto &spy : spies)
        QCOMPARE(spy->count(), spy.get() == expected ? 2 : 0);
}

// A user without a mouse opens every window and computes a result in each:
// Tab reaches every box, button, result and picture button, Space and Enter
// open the windows behind the picture buttons, the menu opens by its access
// key, and the file shortcuts of the driver parameters window are there.
void TestKeyboard::everyWindowFromTheKeyboard()
{
    MouseWatch mouse;
    qApp->installEventFilter(&mouse);
    WindowSet windows;
    Kovra2Window *main = windows.start();
    QVERIFY(QTest::qWaitForWindowActive(main));

    // Main window: a crossover, then an impedance equalisation, each by
    // Enter in its last box.
    QVERIFY(tabTo(QStringLiteral("jakotaajuus")));
    type(QStringLiteral("3000"));
    QVERIFY(tabTo(QStringLiteral("kond")));
    type(QStringLiteral("8"));
    key(Qt::Key_Return);
    QVERIFY(FormTest::text(main, QStringLiteral("arvot")).startsWith(QStringLiteral("L1(mH) = ")));
    QVERIFY(tabTo(QStringLiteral("re")));
    type(QStringLiteral("6"));
    QVERIFY(tabTo(QStringLiteral("le")));
    type(QStringLiteral("0.5"));
    key(Qt::Key_Return);
    QCOMPARE(FormTest::text(main, QStringLiteral("arvot")),
             QStringLiteral("Impedanssin tasaus\nC=8.8889 uF\nRc=7.5 ohm"));

    // The picture button opens the enclosure designer on Space.
    QVERIFY(tabTo(QStringLiteral("Image1")));
    key(Qt::Key_Space);
    KaiutinboxWindow *box = windows.kaiutinbox();
    QVERIFY(box);
    box->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(box));
    QCOMPARE(focused(), QStringLiteral("Svasarvo"));
    type(QStringLiteral("60"));
    key(Qt::Key_Tab);
    type(QStringLiteral("0.4"));
    key(Qt::Key_Tab);
    type(QStringLiteral("30"));
    key(Qt::Key_Return);
    QVERIFY(FormTest::text(box, QStringLiteral("tulos"))
                .startsWith(QStringLiteral("Kotelon litratilavuus(Vb): ")));
    QCOMPARE(box->findChild<ResponseChart *>()->strokes().size(), 2);
    // The chart is passed with Tab like any stop.
    QVERIFY(tabTo(QStringLiteral("Picture1")));
    key(Qt::Key_Tab);
    QCOMPARE(focused(), QStringLiteral("Command1"));

    // The driver parameters window: Enter on the other picture button, then
    // the suitability check.
    QVERIFY(tabTo(QStringLiteral("Image2")));
    key(Qt::Key_Enter, Qt::KeypadModifier);
    ParametritWindow *parameters = windows.parametrit();
    QVERIFY(parameters);
    parameters->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(parameters));
    QVERIFY(tabTo(QStringLiteral("fsarvo")));
    type(QStringLiteral("25"));
    QVERIFY(tabTo(QStringLiteral("qesarvo")));
    type(QStringLiteral("0.5"));
    QVERIFY(tabTo(QStringLiteral("Command1")));
    key(Qt::Key_Space);
    QCOMPARE(parameters->findChild<QSlider *>()->value(), 50);
    // Ctrl+O and Ctrl+S ask for a file to open and to save as, and the menu
    // shows them beside its items.
    QList<ParametritWindow::FileMode> asked;
    parameters->setFileChooser([&asked](ParametritWindow::FileMode mode, const QString &) {
        asked << mode;
        return QString();
    });
    key(Qt::Key_O, Qt::ControlModifier);
    key(Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(asked, (QList<ParametritWindow::FileMode>{ParametritWindow::FileMode::Open,
                                                       ParametritWindow::FileMode::Save}));
    QCOMPARE(FormTest::child<QAction>(parameters, QStringLiteral("avaa"))->shortcut(),
             QKeySequence(QStringLiteral("Ctrl+O")));
    QCOMPARE(FormTest::child<QAction>(parameters, QStringLiteral("tallenna"))->shortcut(),
             QKeySequence(QStringLiteral("Ctrl+S")));

    // The box dimensions window, from the enclosure designer's first
    // picture button.
    box->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(box));
    QVERIFY(tabTo(QStringLiteral("Image1")));
    key(Qt::Key_Space);
    LaatikkoWindow *dimensions = windows.laatikko();
    QVERIFY(dimensions);
    dimensions->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dimensions));
    QCOMPARE(focused(), QStringLiteral("Tilavuus"));
    type(QStringLiteral("50"));
    QVERIFY(tabTo(QStringLiteral("Leveys")));
    type(QStringLiteral("30"));
    key(Qt::Key_Tab);
    type(QStringLiteral("40"));
    key(Qt::Key_Return);
    QCOMPARE(FormTest::text(dimensions, QStringLiteral("Pituus")), QStringLiteral("53.05"));

    // The About window from the main window's menu, closed with Enter.
    main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(main));
    key(Qt::Key_O, Qt::AltModifier);
    QMenu *ohje = FormTest::child<QMenu>(main, QStringLiteral("ohje"));
    QTRY_VERIFY(ohje->isVisible());
    QTest::keyClick(ohje, Qt::Key_T);
    QTRY_VERIFY(windows.kovratieto() && windows.kovratieto()->isVisible());
    KovratietoDialog *about = windows.kovratieto();
    QCOMPARE(FormTest::text(about, QStringLiteral("lblVersion")),
             QStringLiteral("Version ") + QLatin1String(KovraVersion::text));
    QTest::keyClick(about, Qt::Key_Return);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!windows.kovratieto());

    qApp->removeEventFilter(&mouse);
    QCOMPARE(mouse.events, 0);
}

// A menu title's access key opens its menu, also where a control of the
// window has the same access key ("&Tiedosto" and "&Tyhjennä", "&Tarkasta
// sopivuus"), as on Windows: the control neither takes the focus nor acts.
void TestKeyboard::menuAccessKeyWins_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<int>("letter");

    QTest::newRow("Kovra2 Alt+T, beside &Tyhjennä") << "Kovra2"
                                                    << "tiedosto" << int(Qt::Key_T);
    QTest::newRow("Kovra2 Alt+N") << "Kovra2"
                                  << "nayta" << int(Qt::Key_N);
    QTest::newRow("Kovra2 Alt+O") << "Kovra2"
                                  << "ohje" << int(Qt::Key_O);
    QTest::newRow("kaiutinbox Alt+T, beside &Tyhjennä") << "kaiutinbox"
                                                        << "tiedosto" << int(Qt::Key_T);
    QTest::newRow("parametrit Alt+T, beside &Tarkasta sopivuus") << "parametrit"
                                                                 << "tiedosto" << int(Qt::Key_T);
    QTest::newRow("laatikko Alt+T") << "laatikko"
                                    << "tiedosto" << int(Qt::Key_T);
    QTest::newRow("vaste Alt+T") << "vaste"
                                 << "tiedosto" << int(Qt::Key_T);
}

void TestKeyboard::menuAccessKeyWins()
{
    QFETCH(QString, window);
    QFETCH(QString, menu);
    QFETCH(int, letter);

    WindowSet windows;
    windows.start();
    windows.showProjectWindow(window);
    QWidget *w = windows.projectWindow(window);
    QVERIFY(w);
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    // Texts in every box, so that a clearing button that acted would show.
    for (QLineEdit *box : w->findChildren<QLineEdit *>()) {
        if (box->isVisible() && !box->isReadOnly())
            box->setText(QStringLiteral("7"));
    }
    QWidget *first = w->nextInFocusChain();
    while (first != w && !(first->focusPolicy() & Qt::TabFocus && first->isVisible()))
        first = first->nextInFocusChain();
    first->setFocus();
    QCoreApplication::processEvents();
    QStringList textsBefore;
    for (QLineEdit *box : w->findChildren<QLineEdit *>())
        textsBefore << box->text();

    key(letter, Qt::AltModifier);
    QMenu *opened = FormTest::child<QMenu>(w, menu);
    QVERIFY(opened);
    QTRY_VERIFY(opened->isVisible());
    // Its first item is chosen, as when a menu opens from the keyboard.
    QVERIFY(opened->activeAction());
    QStringList textsAfter;
    for (QLineEdit *box : w->findChildren<QLineEdit *>())
        textsAfter << box->text();
    QCOMPARE(textsAfter, textsBefore);
    QTest::keyClick(opened, Qt::Key_Escape);
    QTRY_VERIFY(!opened->isVisible());
}

QTEST_MAIN(TestKeyboard)
#include "test_keyboard.moc"
