// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/kovratieto.h"
#include "app/windowset.h"
#include "boxsize/laatikkowindow.h"
#include "crossover/kovra2window.h"
#include "driver/parametritwindow.h"
#include "enclosure/kaiutinboxwindow.h"
#include "ui/appearance.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>

// Registering the std::function type lets QTest carry it as a data column, as
// centredOverDesigner_data() and its QFETCH do.
Q_DECLARE_METATYPE(std::function<QWidget *(WindowSet &)>)

namespace {

// Records the Close events of the windows it watches, in order.
class CloseRecorder : public QObject
{
public:
    // Object names of the watched objects, in the order their Close events reached the filter; a
    // window closed twice appears twice.
    QStringList closed;

    void watch(QWidget *w) { w->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Close)
            closed << watched->objectName();
        // Returning false passes the Close event on to the window, so watching it never changes
        // the close behaviour under test.
        return false;
    }
};

void flushDeletes()
{
    // Runs pending deleteLater() requests now. A window deleted on close is then gone before the
    // test checks for it, since these tests start no event loop that would run those deletes.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class TestWindowSet : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyWindowByItsFormName_data();
    void everyWindowByItsFormName();
    void tableOrders();
    void mainWindowFrame();
    void mainWindowCentredByItsFrame();
    void menus();
    void anyMouseButtonOpensEnclosureDesigner_data();
    void anyMouseButtonOpensEnclosureDesigner();
    void secondShowOnlyRaises();
    void closedWindowIsHiddenAndKept();
    void secondaryWindowsCentreOverTheirOpener();
    void centredOverDesigner_data();
    void centredOverDesigner();
    void closingMainWindowClosesAllInOrder();
    void closingSecondaryLeavesOthersOpen();
    void lopetaEndsWithoutClosingBehaviour();
};

void TestWindowSet::initTestCase()
{
    applyAppearance(*qApp);
    // Stops the application from quitting on its own when its last visible window is hidden. In
    // lopetaEndsWithoutClosingBehaviour, only lopeta or the failsafe can then end
    // QApplication::exec().
    QApplication::setQuitOnLastWindowClosed(false);
}

void TestWindowSet::everyWindowByItsFormName_data()
{
    QTest::addColumn<QString>("formName");
    // One row per form name, each named after it, so a failing row names its window.
    for (const QString &name : WindowSet::formNames())
        QTest::newRow(qPrintable(name)) << name;
}

// A window exists once shown: by its form name as its objectName, shown,
// the same window when shown again; a project window is found as one.
void TestWindowSet::everyWindowByItsFormName()
{
    QFETCH(QString, formName);
    WindowSet windows;
    windows.start();
    // Right after start() only the main window exists, so window() gives null for every other form
    // name until that window is first shown.
    const bool main = formName == QLatin1String("Kovra2");
    QCOMPARE(windows.window(formName) != nullptr, main);
    QWidget *w = windows.show(formName);
    QVERIFY(w);
    QCOMPARE(w->objectName(), formName);
    QVERIFY(w->isVisible());
    QCOMPARE(windows.window(formName), w);
    // Showing an existing window again hands back the same pointer instead of building a second
    // window.
    QCOMPARE(windows.show(formName), w);
    const bool inProject = WindowSet::projectWindowNames().contains(formName);
    // Both lookups return the shown window exactly for the names in projectWindowNames(); for any
    // other name the result must differ from it.
    QCOMPARE(windows.projectWindow(formName) == w, inProject);
    QCOMPARE(windows.createProjectWindow(formName) == w, inProject);
    // An unknown form name gives null from both lookup and show rather than creating anything.
    QVERIFY(!windows.window(QStringLiteral("tuntematon")));
    QVERIFY(!windows.show(QStringLiteral("tuntematon")));
}

// The project's windows in the order a project restores them, and each of
// the table's orders naming every window it covers once.
void TestWindowSet::tableOrders()
{
    QCOMPARE(WindowSet::projectWindowNames(),
             QStringList({"Kovra2", "parametrit", "kaiutinbox", "laatikko", "osaluettelo", "vaste",
                          "simulointi", "jarjestelma"}));
    const QVector<WindowEntry> &table = WindowSet::windowTable();
    const QStringList names = WindowSet::formNames();
    // Equal sizes, with the set built from the names also equal, mean each table entry has its own
    // form name and no name repeats.
    QCOMPARE(names.size(), table.size());
    QCOMPARE(QSet<QString>(names.cbegin(), names.cend()).size(), table.size());
    // A pointer to member runs the same checks over the closing, disposal and deletion orders with
    // one loop body.
    for (int WindowEntry::*rank :
         {&WindowEntry::closingRank, &WindowEntry::disposalRank, &WindowEntry::deletionRank}) {
        QSet<int> ranks;
        for (const WindowEntry &e : table) {
            // Only the main window is left out of closing and disposal.
            const bool main = e.formName == QLatin1String("Kovra2");
            // A positive rank means the window takes part in that order. For the main window only
            // deletionRank may be positive; for closingRank, !main and rank == &deletionRank are
            // both false, so its rank must be zero or less. Every other window needs a positive
            // rank in all three orders.
            QVERIFY2((e.*rank > 0) == (!main || rank == &WindowEntry::deletionRank),
                     qPrintable(e.formName));
            if (e.*rank > 0) {
                // Positive ranks must be unique within one order; entries left out of an order are
                // not checked for duplicates.
                QVERIFY2(!ranks.contains(e.*rank), qPrintable(e.formName));
                ranks.insert(e.*rank);
            }
        }
    }
}

void TestWindowSet::mainWindowFrame()
{
    WindowSet windows;
    Kovra2Window *main = windows.start();
    QCOMPARE(main->objectName(), QStringLiteral("Kovra2"));
    QCOMPARE(main->windowTitle(), QStringLiteral("Kovra 2.0"));
    QVERIFY(main->isVisible());
    // The fixed size is checked on client(), not on the main window itself.
    QCOMPARE(main->client()->size(), QSize(650, 445));
    // Equal minimum and maximum sizes pin the window to one size.
    QCOMPARE(main->minimumSize(), main->maximumSize()); // not resizable
    QVERIFY(main->windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(!(main->windowFlags() & Qt::WindowMaximizeButtonHint));
    auto *image1 = main->findChild<QWidget *>(QStringLiteral("Image1"));
    QVERIFY(image1);
    QCOMPARE(image1->geometry(), QRect(8, 8, 81, 33));
    QCOMPARE(image1->toolTip(), QStringLiteral("Kaiutinkotelon laskentaohjelma"));
    // start() builds only the main window; the designer and the About window do not exist yet.
    QVERIFY(!windows.kaiutinbox());
    QVERIFY(!windows.kovratieto());
}

// The whole window, frame included, sits in the middle of the screen once
// its frame is known.
void TestWindowSet::mainWindowCentredByItsFrame()
{
    WindowSet windows;
    Kovra2Window *main = windows.start();
    // Waiting for exposure, then running pending events, lets the window system's frame margins
    // reach frameGeometry before it is measured.
    QVERIFY(QTest::qWaitForWindowExposed(main));
    QApplication::processEvents();
    const QRect frame = main->frameGeometry();
    // Without a frame, centring by frame and centring by client area give the same position, so
    // the test could not tell them apart.
    QVERIFY(frame.size() != main->geometry().size()); // this platform frames its windows
    const QRect screen = main->screen()->geometry();
    // Doubling every term keeps the check in integers: the centres match when 2·left + width
    // equals 2·screenLeft + screenWidth. For a 1920-wide screen and a 700-wide frame, left 610
    // gives 1220 + 700 = 1920. The tolerance of 1 allows half a pixel of rounding.
    QVERIFY2(std::abs(2 * frame.left() + frame.width() - 2 * screen.left() - screen.width()) <= 1
                 && std::abs(2 * frame.top() + frame.height() - 2 * screen.top() - screen.height())
                        <= 1,
             qPrintable(QStringLiteral("frame %1,%2 %3x%4")
                            .arg(frame.x())
                            .arg(frame.y())
                            .arg(frame.width())
                            .arg(frame.height())));
}

void TestWindowSet::menus()
{
    WindowSet windows;
    Kovra2Window *main = windows.start();
    const QList<QAction *> bar = main->menuBar()->actions();
    // Exactly four menus, checked by position, so their order on the bar is fixed too.
    QCOMPARE(bar.size(), 4);
    QCOMPARE(bar[0]->menu()->objectName(), QStringLiteral("tiedosto"));
    QCOMPARE(bar[0]->text(), QStringLiteral("&Tiedosto"));
    QCOMPARE(bar[1]->menu()->objectName(), QStringLiteral("muokkaa"));
    QCOMPARE(bar[1]->text(), QStringLiteral("&Muokkaa"));
    QCOMPARE(bar[2]->menu()->objectName(), QStringLiteral("nayta"));
    QCOMPARE(bar[2]->text(), QStringLiteral("&Näytä"));
    QCOMPARE(bar[3]->menu()->objectName(), QStringLiteral("ohje"));
    QCOMPARE(bar[3]->text(), QStringLiteral("&Ohje"));

    // Undo and redo, disabled while there is nothing to undo or redo.
    const QList<QAction *> edit = bar[1]->menu()->actions();
    QCOMPARE(edit.size(), 2);
    QCOMPARE(edit[0]->objectName(), QStringLiteral("kumoa"));
    QCOMPARE(edit[0]->text(), QStringLiteral("&Kumoa"));
    QCOMPARE(edit[0]->shortcut(), QKeySequence(QKeySequence::Undo));
    QCOMPARE(edit[1]->objectName(), QStringLiteral("teeuudelleen"));
    QCOMPARE(edit[1]->text(), QStringLiteral("&Tee uudelleen"));
    // shortcuts() is compared rather than shortcut(), because the latter shows only the first of
    // redo's two key sequences.
    QCOMPARE(edit[1]->shortcuts(),
             (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Y),
                                  QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}));
    // A fresh start has no undo history, so both actions begin disabled.
    QVERIFY(!edit[0]->isEnabled() && !edit[1]->isEnabled());

    // The project's items, a line, printing, a line, quitting; the recent
    // projects in a submenu.
    const QList<QAction *> file = bar[0]->menu()->actions();
    // Each tuple holds the object name, the text and the shortcut. An empty text marks a
    // separator, checked below; an empty key sequence means no shortcut.
    const QList<std::tuple<QString, QString, QKeySequence>> items = {
        {"uusiprojekti", "&Uusi projekti", {}},
        {"avaaprojekti", "&Avaa projekti…", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {"tallennaprojekti", "&Tallenna projekti", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {"tallennanimella", "Tallenna projekti &nimellä…", {}},
        {"viimeisimmat", "Viimeisimmät", {}},
        {"projektiviiva", "", {}},
        {"print", "T&ulosta", {}},
        {"rakennusohje", "Tulosta &rakennusohje…", {}},
        {"viiva", "", {}},
        {"lopeta", "&Lopeta", {}}};
    QCOMPARE(file.size(), items.size());
    for (qsizetype i = 0; i < items.size(); ++i) {
        const auto &[name, text, shortcut] = items.at(i);
        QCOMPARE(file[i]->objectName(), name);
        QCOMPARE(file[i]->text(), text);
        QCOMPARE(file[i]->isSeparator(), text.isEmpty());
        QCOMPARE(file[i]->shortcut(), shortcut);
    }
    // The fifth item is the only one carrying a submenu.
    QVERIFY(file[4]->menu());
    QCOMPARE(file[4]->menu()->objectName(), QStringLiteral("viimeisimmat"));

    const QList<QAction *> help = bar[3]->menu()->actions();
    QCOMPARE(help.size(), 1);
    QCOMPARE(help[0]->objectName(), QStringLiteral("Tietoja"));
    QCOMPARE(help[0]->text(), QStringLiteral("&Tietoja Kovrasta..."));
    // trigger() acts at once, so the About window already exists and is visible on the next line.
    help[0]->trigger();
    QVERIFY(windows.kovratieto());
    QVERIFY(windows.kovratieto()->isVisible());
}

void TestWindowSet::anyMouseButtonOpensEnclosureDesigner_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("left") << Qt::LeftButton;
    QTest::newRow("right") << Qt::RightButton;
    QTest::newRow("middle") << Qt::MiddleButton;
}

void TestWindowSet::anyMouseButtonOpensEnclosureDesigner()
{
    QFETCH(Qt::MouseButton, button);
    WindowSet windows;
    Kovra2Window *main = windows.start();
    auto *image1 = main->findChild<QWidget *>(QStringLiteral("Image1"));
    // The check sits between press and release, so the designer must open on the press alone,
    // whichever button is pressed.
    QTest::mousePress(image1, button, Qt::NoModifier, QPoint(10, 10));
    QVERIFY(windows.kaiutinbox());
    QVERIFY(windows.kaiutinbox()->isVisible());
    QTest::mouseRelease(image1, button, Qt::NoModifier, QPoint(10, 10));
}

void TestWindowSet::secondShowOnlyRaises()
{
    WindowSet windows;
    windows.start();
    KaiutinboxWindow *first = windows.showKaiutinbox();
    // The window is moved by an odd offset so that any re-centring on the second show would show
    // up in the position.
    first->move(first->pos() + QPoint(37, 11));
    const QPoint moved = first->pos();
    KaiutinboxWindow *second = windows.showKaiutinbox();
    QCOMPARE(second, first);
    QCOMPARE(second->pos(), moved); // not loaded, so not centred again
}

// Closing a secondary window hides it: shown again, it is the same window
// where it was, not loaded again.
void TestWindowSet::closedWindowIsHiddenAndKept()
{
    WindowSet windows;
    windows.start();
    // A QPointer turns null if its window is deleted, so the check after flushDeletes() detects
    // destruction.
    QPointer<KaiutinboxWindow> first = windows.showKaiutinbox();
    QPointer<LaatikkoWindow> box = windows.showLaatikko();
    first->move(first->pos() + QPoint(29, 13));
    const QPoint moved = first->pos();
    // close() returning true means the close was accepted, not vetoed.
    QVERIFY(first->close());
    flushDeletes();
    QVERIFY(first);
    QVERIFY(!first->isVisible());
    QCOMPARE(windows.kaiutinbox(), first.data());
    QVERIFY(box && box->isVisible()); // the others stay
    KaiutinboxWindow *again = windows.showKaiutinbox();
    QCOMPARE(again, first.data());
    QVERIFY(again->isVisible());
    QCOMPARE(again->pos(), moved);
}

void TestWindowSet::secondaryWindowsCentreOverTheirOpener()
{
    WindowSet windows;
    Kovra2Window *main = windows.start();
    // Moved off the screen's centre, with room round it for the designer
    // (a window centred partly off the screen is moved back onto it).
    main->move(100, 70);
    const QRect mainFrame = main->frameGeometry();
    // Requiring 40 pixels of room to the left and above keeps the centred designer fully on
    // screen. If it were pushed back onto the screen, the centring check below would fail for a
    // reason the test does not target.
    QVERIFY(main->screen()->availableGeometry().contains(mainFrame.adjusted(-40, -40, 0, 0)));

    KaiutinboxWindow *box = windows.showKaiutinbox();
    const QRect boxFrame = box->frameGeometry();
    // The expected left edge is the fractional centre minus half the width. For a main frame at
    // 100 that is 660 wide and a 500-wide box, that gives 100 + 330 − 250 = 180. The 0.5 tolerance
    // covers integer rounding.
    QVERIFY(qAbs(boxFrame.left()
                 - (mainFrame.left() + mainFrame.width() / 2.0 - boxFrame.width() / 2.0))
            <= 0.5);
    QVERIFY(qAbs(boxFrame.top()
                 - (mainFrame.top() + mainFrame.height() / 2.0 - boxFrame.height() / 2.0))
            <= 0.5);

    // Opened from the enclosure designer, these centre over it, not over
    // the main window.
    box->move(40, 60);
    const QRect designer = box->frameGeometry();
    // The casts give the initializer list one element type, QWidget *.
    for (QWidget *w : {static_cast<QWidget *>(windows.showParametrit()),
                       static_cast<QWidget *>(windows.showLaatikko())}) {
        const QRect own = w->frameGeometry();
        QVERIFY2(qAbs(own.left() - (designer.left() + designer.width() / 2.0 - own.width() / 2.0))
                     <= 0.5,
                 qPrintable(w->objectName()));
        QVERIFY2(qAbs(own.top() - (designer.top() + designer.height() / 2.0 - own.height() / 2.0))
                     <= 0.5,
                 qPrintable(w->objectName()));
    }
}

// The windows the enclosure designer opens centre over it wherever it has
// been moved.
void TestWindowSet::centredOverDesigner_data()
{
    using Show = std::function<QWidget *(WindowSet &)>;
    QTest::addColumn<Show>("show");
    QTest::newRow("parametrit") << Show([](WindowSet &w) { return w.showParametrit(); });
    QTest::newRow("laatikko") << Show([](WindowSet &w) { return w.showLaatikko(); });
}

void TestWindowSet::centredOverDesigner()
{
    using Show = std::function<QWidget *(WindowSet &)>;
    QFETCH(Show, show);
    WindowSet windows;
    windows.start();
    KaiutinboxWindow *designer = windows.showKaiutinbox();
    // The designer is shifted by an offset, with a negative y, so its centre no longer matches the
    // main window's.
    designer->move(designer->pos() + QPoint(37, -23));
    QWidget *w = show(windows);
    // Comparing centres makes the test independent of each window's size. A Manhattan length of at
    // most 2 allows one pixel of rounding on each axis.
    const QPoint offset = w->frameGeometry().center() - designer->frameGeometry().center();
    QVERIFY2(offset.manhattanLength() <= 2,
             qPrintable(QStringLiteral("off by %1, %2").arg(offset.x()).arg(offset.y())));
}

void TestWindowSet::closingMainWindowClosesAllInOrder()
{
    WindowSet windows;
    CloseRecorder recorder;
    Kovra2Window *main = windows.start();
    recorder.watch(main);
    // Every window, opened in another order than they close.
    QStringList names = WindowSet::formNames();
    // The windows are opened in reverse table order, so the recorded close order cannot simply
    // mirror the order of creation.
    std::reverse(names.begin(), names.end());
    for (const QString &name : names)
        recorder.watch(windows.show(name));

    QVERIFY(main->close());
    // The main window's own Close event is recorded first, then the others in the expected order.
    QCOMPARE(recorder.closed,
             QStringList({"Kovra2", "kovratieto", "kaiutinbox", "parametrit", "laatikko", "vaste",
                          "simulointi", "osaluettelo", "jarjestelma"}));
    flushDeletes();
    // Hidden, not destroyed: they go with the program; the About window
    // goes when closed.
    for (const QString &name : WindowSet::formNames()) {
        QWidget *w = windows.window(name);
        // After the deferred deletes run, the About window is gone, while every other window still
        // exists but is hidden.
        if (name == QLatin1String("kovratieto"))
            QVERIFY(!w);
        else
            QVERIFY2(w && !w->isVisible(), qPrintable(name));
    }
    // Some top-level widget must remain. Menus are top-level widgets in Qt, so they are exempt
    // from the hidden check.
    QVERIFY(QApplication::topLevelWidgets().size() >= 1);
    for (QWidget *w : QApplication::topLevelWidgets())
        QVERIFY2(!w->isVisible() || w->inherits("QMenu"), qPrintable(w->objectName()));
}

void TestWindowSet::closingSecondaryLeavesOthersOpen()
{
    WindowSet windows;
    Kovra2Window *main = windows.start();
    windows.showKaiutinbox();
    windows.showKovratieto();
    // Closing the designer must leave both the main window and the About window open.
    QVERIFY(windows.kaiutinbox()->close());
    flushDeletes();
    QVERIFY(main->isVisible());
    QVERIFY(windows.kovratieto() && windows.kovratieto()->isVisible());
}

void TestWindowSet::lopetaEndsWithoutClosingBehaviour()
{
    WindowSet windows;
    CloseRecorder recorder;
    Kovra2Window *main = windows.start();
    recorder.watch(main);
    recorder.watch(windows.showKaiutinbox());
    recorder.watch(windows.showKovratieto());
    auto *lopeta = main->findChild<QAction *>(QStringLiteral("lopeta"));
    QVERIFY(lopeta);

    // The trigger is queued so that it fires inside the event loop started by QApplication::exec()
    // below.
    QTimer::singleShot(0, lopeta, &QAction::trigger);
    QTimer failsafe;
    failsafe.setSingleShot(true);
    // If lopeta fails to end the loop, the failsafe exits with code 1 after five seconds, so the
    // test fails instead of hanging.
    connect(&failsafe, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
    failsafe.start(5000);
    // An exit code of 0 shows that lopeta ended the loop, not the failsafe.
    QCOMPARE(QApplication::exec(), 0);
    // No Close events were recorded and the designer still exists, so ending through lopeta
    // bypasses the windows' closing path.
    QVERIFY(recorder.closed.isEmpty());
    QVERIFY(windows.kaiutinbox());
}

// QTEST_MAIN creates the QApplication that the widgets in these tests need.
QTEST_MAIN(TestWindowSet)
#include "test_windowset.moc"
