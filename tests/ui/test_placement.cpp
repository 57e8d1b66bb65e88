// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/kovratieto.h"
#include "app/windowset.h"
#include "boxsize/laatikkowindow.h"
#include "crossover/kovra2window.h"
#include "driver/parametritwindow.h"
#include "enclosure/kaiutinboxwindow.h"
#include "response/vastewindow.h"
#include "support/formtest.h"
#include "ui/appearance.h"
#include "ui/formwindow.h"
#include "ui/placement.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

// Windows stay where the user can reach them: the geometry by itself, and
// the real windows on a small screen at a scale factor of 2 (1366 × 768
// pixels, 683 × 384 at that scale), where the main window, the response
// window and the enclosure designer are designed taller than the screen.
class TestPlacement : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void reachableTopLeft_data();
    void reachableTopLeft();
    void windowsOnSmallScreen();
    void everyControlReachable_data();
    void everyControlReachable();
    void dialogSizedToScreen();
};

void TestPlacement::initTestCase()
{
    applyAppearance(*qApp);
    QApplication::setQuitOnLastWindowClosed(false);
}

void TestPlacement::reachableTopLeft_data()
{
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QPoint>("topLeft");

    const QRect screen(0, 0, 800, 600);
    QTest::newRow("inside: stays") << QRect(100, 100, 200, 100) << screen << QPoint(100, 100);
    QTest::newRow("touching every edge: stays") << QRect(0, 0, 800, 600) << screen << QPoint(0, 0);
    QTest::newRow("caption above the top") << QRect(100, -50, 200, 100) << screen << QPoint(100, 0);
    QTest::newRow("left of the left edge") << QRect(-1, 100, 200, 100) << screen << QPoint(0, 100);
    QTest::newRow("past the right edge") << QRect(700, 100, 200, 100) << screen << QPoint(600, 100);
    QTest::newRow("past the bottom right corner")
        << QRect(700, 550, 200, 100) << screen << QPoint(600, 500);
    QTest::newRow("under a panel at the top")
        << QRect(100, 10, 200, 100) << QRect(0, 30, 800, 570) << QPoint(100, 30);
    QTest::newRow("second screen, out at its left")
        << QRect(1300, 100, 200, 100) << QRect(1366, 0, 1366, 768) << QPoint(1366, 100);
    // Larger than the area: the caption bar and the top-left corner inside.
    QTest::newRow("taller, caption above the top")
        << QRect(100, -50, 200, 700) << screen << QPoint(100, 0);
    QTest::newRow("taller, placed low") << QRect(100, 200, 200, 700) << screen << QPoint(100, 0);
    QTest::newRow("wider, past the right edge")
        << QRect(300, 100, 900, 100) << screen << QPoint(0, 100);
    QTest::newRow("larger both ways, under a panel")
        << QRect(-40, -40, 1000, 700) << QRect(0, 30, 800, 570) << QPoint(0, 30);
}

void TestPlacement::reachableTopLeft()
{
    QFETCH(QRect, frame);
    QFETCH(QRect, area);
    QFETCH(QPoint, topLeft);
    QCOMPARE(::reachableTopLeft(frame, area), topLeft);
}

namespace {

// Why a window cannot be reached in `area`, or an empty text: its frame
// lies inside the area, or, where it is larger, its top-left corner is the
// area's along that side.
QString unreachable(const QWidget *window, const QRect &area)
{
    const QRect frame = window->frameGeometry();
    const bool across = frame.width() > area.width()
                            ? frame.left() == area.left()
                            : frame.left() >= area.left() && frame.right() <= area.right();
    const bool down = frame.height() > area.height()
                          ? frame.top() == area.top()
                          : frame.top() >= area.top() && frame.bottom() <= area.bottom();
    if (across && down)
        return QString();
    return QStringLiteral("%1: frame %2,%3 %4x%5 on %6x%7")
        .arg(window->objectName())
        .arg(frame.left())
        .arg(frame.top())
        .arg(frame.width())
        .arg(frame.height())
        .arg(area.width())
        .arg(area.height());
}

// Why a window that fits into `area` was moved more than it needed from
// the centre of its opener, or an empty text: along each side where it is
// off that centre, it touches the edge of the area it was moved back from.
QString movedTooFar(const QWidget *window, const QRect &openerFrame, const QRect &area)
{
    const QRect frame = window->frameGeometry();
    const QPoint off = frame.center() - openerFrame.center();
    const bool across = qAbs(off.x()) <= 1 || frame.left() == area.left()
                        || frame.right() == area.right();
    const bool down = qAbs(off.y()) <= 1 || frame.top() == area.top()
                      || frame.bottom() == area.bottom();
    if (across && down)
        return QString();
    return QStringLiteral("%1: %2,%3 off the centre, frame %4,%5 %6x%7")
        .arg(window->objectName())
        .arg(off.x())
        .arg(off.y())
        .arg(frame.left())
        .arg(frame.top())
        .arg(frame.width())
        .arg(frame.height());
}

} // namespace

void TestPlacement::windowsOnSmallScreen()
{
    QScreen *screen = QGuiApplication::primaryScreen();
    QCOMPARE(screen->devicePixelRatio(), 2.0);
    const QRect area = screen->availableGeometry();
    QCOMPARE(area.size(), QSize(683, 384));

    WindowSet windows;
    Kovra2Window *main = windows.start();
    QVERIFY(QTest::qWaitForWindowExposed(main));
    KaiutinboxWindow *designer = windows.showKaiutinbox();
    ParametritWindow *parameters = windows.showParametrit();
    LaatikkoWindow *box = windows.showLaatikko();
    KovratietoDialog *about = windows.showKovratieto();
    // Both large windows are designed taller than the screen: they are
    // fitted to it, and their client areas scroll.
    for (const FormWindow *w :
         {static_cast<FormWindow *>(main), static_cast<FormWindow *>(designer)}) {
        QVERIFY(w->client()->height() > area.height());
        QVERIFY(w->frameGeometry().height() <= area.height());
        QVERIFY(w->clientScroller()->verticalScrollBar()->isVisible());
    }
    for (const QWidget *w : {static_cast<QWidget *>(main), static_cast<QWidget *>(designer),
                             static_cast<QWidget *>(parameters), static_cast<QWidget *>(box),
                             static_cast<QWidget *>(about)}) {
        const QString problem = unreachable(w, area);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }
    // Each is moved no further than it needs from the centre of its opener.
    const struct {
        const QWidget *window;
        QRect opener;
    } centred[] = {
        {main, screen->geometry()},
        {designer, main->frameGeometry()},
        {parameters, designer->frameGeometry()},
        {box, designer->frameGeometry()},
        {about, main->frameGeometry()},
    };
    for (const auto &c : centred) {
        const QString problem = movedTooFar(c.window, c.opener, area);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    // Every window of the set, opened over them, lies within
    // reach too.
    for (const QString &name : WindowSet::formNames()) {
        QWidget *w = windows.show(name);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const QString off = unreachable(w, area);
        QVERIFY2(off.isEmpty(), qPrintable(off));
    }

    // The enclosure designer opened again after the main window has been
    // moved to the bottom right: back inside the screen.
    designer->close();
    QTest::qWait(0);
    main->move(area.right() - 40, area.bottom() - 30);
    designer = windows.showKaiutinbox();
    const QString problem = unreachable(designer, area);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

namespace {

// Why a control of a window cannot be brought into view, or an empty text.
// The control is given the focus where it takes it (the keyboard's way),
// else the client area is scrolled to it (the mouse's way with the scroll
// bars); then the part of it that fits the visible client area must be in
// view, and the window within the screen.
QString outOfReach(FormWindow *window, QWidget *control, const QRect &area)
{
    QScrollArea *scroller = window->clientScroller();
    const QWidget *viewport = scroller->viewport();
    if (control->focusPolicy() & Qt::TabFocus && control->isEnabled()) {
        control->setFocus(Qt::TabFocusReason);
    } else if (control->height() > viewport->height() || control->width() > viewport->width()) {
        // A frame taller than the view is scrolled to its top-left corner
        // (ensureWidgetVisible() would centre it).
        const QPoint at = control->mapTo(scroller->widget(), QPoint(0, 0));
        scroller->horizontalScrollBar()->setValue(at.x());
        scroller->verticalScrollBar()->setValue(at.y());
    } else {
        scroller->ensureWidgetVisible(control, 0, 0);
    }
    QCoreApplication::processEvents();
    const QRect view(viewport->mapToGlobal(QPoint(0, 0)), viewport->size());
    QRect wanted(control->mapToGlobal(QPoint(0, 0)), control->size());
    // A control larger than the view: its top-left part as large as the view.
    wanted.setSize(wanted.size().boundedTo(view.size()));
    if (view.contains(wanted) && area.contains(view))
        return QString();
    return QStringLiteral("%1/%2: %3,%4 %5x%6 outside the view %7,%8 %9x%10")
        .arg(window->objectName(), control->objectName())
        .arg(wanted.left())
        .arg(wanted.top())
        .arg(wanted.width())
        .arg(wanted.height())
        .arg(view.left())
        .arg(view.top())
        .arg(view.width())
        .arg(view.height());
}

} // namespace

void TestPlacement::everyControlReachable_data()
{
    QTest::addColumn<QString>("window");
    for (const QString &name : WindowSet::formNames())
        QTest::newRow(qPrintable(name)) << name;
}

// On the small screen at a scale of 2 every window fits the screen's
// available area, and every control of it can be brought into view.
void TestPlacement::everyControlReachable()
{
    QFETCH(QString, window);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    WindowSet windows;
    windows.start();
    QWidget *shown = windows.show(window);
    QVERIFY(shown);
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    shown->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(shown));
    QVERIFY2(area.contains(shown->frameGeometry()),
             qPrintable(unreachable(shown, area) + QStringLiteral(" does not fit")));
    auto *w = qobject_cast<FormWindow *>(shown);
    if (!w) {
        // A dialog (the About window) has no scrolled client area: it fits,
        // so every control of it lies on the screen.
        for (const QWidget *control : shown->findChildren<QWidget *>()) {
            if (control->objectName().isEmpty()
                || control->objectName().startsWith(QLatin1String("qt_"))
                || !control->isVisibleTo(shown))
                continue;
            const QRect r(control->mapToGlobal(QPoint(0, 0)), control->size());
            QVERIFY2(area.contains(r), qPrintable(control->objectName()));
        }
        return;
    }
    int controls = 0;
    for (QWidget *control : w->client()->findChildren<QWidget *>()) {
        if (control->objectName().isEmpty()
            || control->objectName().startsWith(QLatin1String("qt_")) || !control->isVisibleTo(w))
            continue;
        ++controls;
        const QString problem = outOfReach(w, control, area);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }
    QVERIFY(controls >= 5);
}

// A dialog larger than the screen is sized to it: the file dialog of the
// driver parameters window shows its buttons ("Peru" among them) inside the
// screen.
void TestPlacement::dialogSizedToScreen()
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    WindowSet windows;
    windows.start();
    windows.showKaiutinbox();
    ParametritWindow *parameters = windows.showParametrit();
    QVERIFY(QTest::qWaitForWindowExposed(parameters));
    QString problem = QStringLiteral("no dialog");
    const bool shown = FormTest::answerModal(
        [parameters] { parameters->findChild<QAction *>(QStringLiteral("avaa"))->trigger(); },
        [&problem, area](QWidget *dialog) {
            problem.clear();
            if (!area.contains(dialog->frameGeometry()))
                problem = QStringLiteral("dialog %1x%2 at %3,%4")
                              .arg(dialog->frameGeometry().width())
                              .arg(dialog->frameGeometry().height())
                              .arg(dialog->frameGeometry().left())
                              .arg(dialog->frameGeometry().top());
            const auto *buttons = dialog->findChild<QDialogButtonBox *>();
            const QPushButton *cancel = buttons ? buttons->button(QDialogButtonBox::Cancel)
                                                : nullptr;
            if (!cancel)
                problem += QStringLiteral(" no cancel button");
            for (const QPushButton *button : dialog->findChildren<QPushButton *>()) {
                if (!button->isVisible())
                    continue;
                const QRect r(button->mapToGlobal(QPoint(0, 0)), button->size());
                if (!area.contains(r) || !dialog->geometry().contains(r))
                    problem += QStringLiteral(" button %1 out of reach").arg(button->text());
            }
            dialog->close();
        });
    QVERIFY(shown);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

int main(int argc, char *argv[])
{
    // A virtual screen of 1366 × 768 pixels, shown at twice the scale. The
    // file lies in the working folder and is named without a drive letter,
    // whose colon would end the platform's option.
    const QString config = QStringLiteral("test_placement_screen.json");
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    file.write(R"({"screens": [{"name": "small", "x": 0, "y": 0, "width": 1366, "height": 768,
                  "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config));
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    QFile::remove(config); // read once, as the platform starts
    TestPlacement test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_placement.moc"
