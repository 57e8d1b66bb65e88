// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/windowset.h"
#include "boxsize/laatikkowindow.h"
#include "common/twips.h"
#include "crossover/kovra2window.h"
#include "driver/parametritwindow.h"
#include "enclosure/closedbox.h"
#include "enclosure/kaiutinboxwindow.h"
#include "enclosure/responsechart.h"
#include "support/controltable.h"
#include "support/formtest.h"
#include "ui/appearance.h"
#include "ui/windowprint.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

// Every text check can run in two notations: this locale writes decimals with a point, and the
// Finnish one below writes them with a comma. The data rows choose which one a test uses.
const QLocale point(QLocale::English, QLocale::UnitedStates);
const QLocale comma(QLocale::Finnish, QLocale::Finland);

// Each enclosure kind has one colour for its frame caption and its curve: teal for the closed box,
// red for the reflex box and purple for the bandpass. The captionColours and calculations tests
// pair them this way.
const QColor teal(0, 128, 128);
const QColor red(255, 0, 0);
const QColor purple(128, 0, 128);
// The grid colour and the white background are compared exactly with QCOMPARE. Any change to
// either breaks loadDrawsBareGrid, clearButtons' pixel checks and curvesAccumulateUntilCleared.
const QColor grey(0xDD, 0xDD, 0xDD);
const QColor white(255, 255, 255);

// Test data is always written with points, and this swaps each point for the locale's decimal
// separator. For example, "0.707" becomes "0,707" under the comma locale. The text is taken by
// value, so the caller's string stays as it was.
QString inLocale(QString text, const QLocale &locale)
{
    return text.replace(QLatin1Char('.'), locale.decimalPoint());
}

// Compares colours channel by channel and ignores alpha: the result is true only if red, green and
// blue each differ by at most tolerance. Anti-aliased curve and caption pixels blend with the
// background, so exact equality would miss them. For example, (0,120,135) against teal with
// tolerance 40 passes.
bool close(const QColor &a, const QColor &b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
           && std::abs(a.blue() - b.blue()) <= tolerance;
}

} // namespace

// form() returns m_window, so the fixture's control<T>(name) lookups used throughout search the
// window opened last by open(). Before any open() call, that pointer is null.
class TestKaiutinbox : public QObject, ControlFixture
{
    Q_OBJECT

private slots:
    // Qt Test runs initTestCase once before every test, and runs cleanup after each test function,
    // once per data row.
    void initTestCase();
    void cleanup();

    void controls_data();
    void controls();
    void captionColours();
    void tabOrder();
    void loadDrawsBareGrid();

    void activationRestoresDefaults_data();
    void activationRestoresDefaults();
    void printShowsDialogAndKeepsTexts();
    void defaultsWithoutActivation();
    void clearButtons_data();
    void clearButtons();

    void calculations_data();
    void calculations();
    void failedCalculationsKeepResults_data();
    void failedCalculationsKeepResults();
    void curvesAccumulateUntilCleared();

    void pictureButtonsOpenWindows();

private:
    // Sets the default locale first and then builds a fresh window set, so every row starts from
    // newly created windows.
    KaiutinboxWindow *open(const QLocale &locale);
    const QWidget *form() const override { return m_window; }
    // Writes the text with setText, not with key events. No per-keystroke completion takes place,
    // unlike the keyClicks typing in clearButtons.
    void type(const char *name, const QString &text) const { control(name)->setText(text); }
    void press(const char *name) const
    {
        // A real mouse click, so the button emits clicked() just as it would for the user.
        QTest::mouseClick(control<QPushButton>(name), Qt::LeftButton);
    }
    ResponseChart *chart() const { return control<ResponseChart>("Picture1"); }
    // The chart's drawing area as the window shows it (and prints it).
    QImage shownChart() const;
    // A pixel of `colour` within one pixel of the chart point (x, y).
    bool colourNear(const QImage &shown, double x, double y, const QColor &colour) const;

    // m_windows owns the whole set. m_window only points into it, which is why cleanup clears both
    // together.
    std::unique_ptr<WindowSet> m_windows;
    KaiutinboxWindow *m_window = nullptr;
};

void TestKaiutinbox::initTestCase()
{
    // Done once for the application, because the pixel colours and the bold caption fonts checked
    // later depend on this appearance.
    applyAppearance(*qApp);
}

void TestKaiutinbox::cleanup()
{
    // Destroying the set closes all its windows, so no window or typed value carries over into the
    // next test or data row.
    m_windows.reset();
    m_window = nullptr;
    // Restored so that a comma row leaves no comma default behind for code that reads QLocale(),
    // such as the parsing in curvesAccumulateUntilCleared.
    QLocale::setDefault(point);
}

KaiutinboxWindow *TestKaiutinbox::open(const QLocale &locale)
{
    // Set before the windows exist, so anything they format or parse with the default locale uses
    // it from their first showing.
    QLocale::setDefault(locale);
    m_windows = std::make_unique<WindowSet>();
    m_windows->start();
    m_window = m_windows->showKaiutinbox();
    // Only warns. Tests whose outcome depends on activation verify it themselves with QVERIFY.
    if (!QTest::qWaitForWindowActive(m_window))
        qWarning("enclosure designer did not become active");
    return m_window;
}

QImage TestKaiutinbox::shownChart() const
{
    // Grabs the whole client area rather than the chart alone, so the check sees exactly what the
    // window shows.
    const QImage client = m_window->client()->grab().toImage();
    // The chart's contents top-left is mapped into client coordinates. Pixel (0,0) of the copy is
    // therefore the drawing area's origin, and y runs 0..204 for the 205-pixel height.
    const QPoint origin = chart()->mapTo(m_window->client(), chart()->contentsRect().topLeft());
    return client.copy(QRect(origin, QSize(365, 205)));
}

bool TestKaiutinbox::colourNear(const QImage &shown, double x, double y, const QColor &colour) const
{
    // Floors to the containing pixel and then checks the 3x3 block around it. For example, (80,
    // 16.3) checks x 79..81 and y 15..17. Pixels outside the image are skipped, so a point at x=1
    // still checks x 0..2.
    const int cx = int(std::floor(x));
    const int cy = int(std::floor(y));
    for (int py = cy - 1; py <= cy + 1; ++py) {
        for (int px = cx - 1; px <= cx + 1; ++px) {
            if (shown.rect().contains(px, py) && close(shown.pixelColor(px, py), colour, 40))
                return true;
        }
    }
    return false;
}

void TestKaiutinbox::controls_data()
{
    // One row per control gives its name, kind, shown text and tooltip. Every row passes the two
    // middle columns empty.
    ControlTable::columns();
    const auto row = [](const char *name, const char *kind, const QString &text,
                        const QString &tip = QString()) {
        ControlTable::row(name, kind, text, std::nullopt, QRect(), tip);
    };
    row("Image1", "PictureButton", QString(), "Laske kotelo kaiuttimelle");
    row("Image2", "PictureButton", QString(), "Kaiuttimen parametrit(Thiele/Small)");
    row("Frame1", "QGroupBox", "Suljettu kotelo");
    row("Frame2", "QGroupBox", "Tulokset");
    row("Frame3", "QGroupBox", "Refleksikotelo");
    row("Frame4", "QGroupBox", "4-asteen Bandpass");
    row("Frame5", "QGroupBox", "Taajuusvaste");
    row("Svas", "QLabel", "Vas", "Ekvivalenttitilavuus(l)");
    row("Sqts", "QLabel", "Qts", "Kokonaishyvyysluku");
    row("Sfs", "QLabel", "fs", "Resonanssitaajuus");
    row("Sqtc", "QLabel", "Qtot", "Koteloidun elementin hyvyysluku");
    row("Rvas", "QLabel", "Vas", "Ekvivalenttitilavuus");
    row("Rqts", "QLabel", "Qts", "Kokonaishyvyysluku");
    row("Rfs", "QLabel", "fs", "Resonanssitaajuus");
    row("Rdv", "QLabel", "Dv", "Refleksiputken sisähalkaisija (cm)");
    row("bvas", "QLabel", "Vas", "Ekvivalenttitilavuus");
    row("bqts", "QLabel", "Qts", "Kokonaishyvyysluku");
    row("bfs", "QLabel", "fs", "Resonanssitaajuus");
    row("fllab", "QLabel", "fl", "Alempi -3dB taajuus");
    row("bdv", "QLabel", "Dv", "Refleksiputken sisähalkaisija (cm)");
    row("s", "QLabel", "S", "Kerroin S");
    // The twelve numeric input boxes start empty. Sqtcarvo and sarvo are the only inputs with a
    // preset value.
    for (const char *box : {"Svasarvo", "Sqtsarvo", "Sfsarvo", "Rvasarvo", "Rqtsarvo", "Rfsarvo",
                            "Rdvarvo", "bvasarvo", "bqtsarvo", "bfsarvo", "fl", "bdvarvo"})
        row(box, "QLineEdit", QString());
    row("Sqtcarvo", "QLineEdit", "0.707");
    row("sarvo", "QComboBox", "0.7");
    row("Styhjenna", "QPushButton", "&Tyhjennä");
    row("Suljettu", "QPushButton", "&Laske");
    row("Rtyhjenna", "QPushButton", "&Tyhjennä");
    row("Refleksi", "QPushButton", "&Laske");
    row("btyhjenna", "QPushButton", "&Tyhjennä");
    row("bandpas", "QPushButton", "&Laske");
    row("Command1", "QPushButton", "&Tyhjennä kuva");
    // Which -3 dB the result gives: the formula's, not the simulator's model's.
    row("tulos", "ResultLabel", QString(),
        "-3 dB taajuus: mitoituskaavasta laskettu (suljettu: Qtc ja fc, refleksi: "
        "f3 = fs·(Vas/Vb)^0,44). Kotelon simulointi antaa -3 dB:n mallin vasteesta "
        "(Le ja vuodot mukana), joten luvut eroavat hieman.");
    row("Picture1", "ResponseChart", QString());
}

void TestKaiutinbox::controls()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QVariant, toolTip);

    // Each data row opens its own window and repeats the window-wide checks on title, size and
    // print action.
    open(point);
    QCOMPARE(m_window->objectName(), QStringLiteral("kaiutinbox"));
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Kovra 2.0 - Laske kaiutinkotelo"));
    QCOMPARE(m_window->client()->size(), Twips::size(8175, 7350));
    auto *print = m_window->findChild<QAction *>(QStringLiteral("print"));
    QVERIFY(print);
    QCOMPARE(print->text(), QStringLiteral("T&ulosta"));

    // If the table check failed, the control may be missing or of another kind, so the alignment
    // checks below are skipped.
    ControlTable::check(m_window, m_window->client());
    if (QTest::currentTestFailed())
        return;
    QWidget *w = m_window->findChild<QWidget *>(name);
    // Only rows of kind QLabel with a tooltip must be right-aligned, which means the captions
    // beside the boxes. The ResultLabel tulos casts to QLabel but is excluded by its kind.
    if (auto *label = qobject_cast<QLabel *>(w)) {
        if (!toolTip.toString().isEmpty() && kind == QLatin1String("QLabel"))
            QVERIFY(label->alignment() & Qt::AlignRight);
    } else if (auto *box = qobject_cast<QLineEdit *>(w)) {
        QVERIFY(box->alignment() & Qt::AlignRight);
    } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
        // The S box must be editable, because the bandpass tests type values into it that may be
        // off its list.
        QVERIFY(combo->isEditable());
    }
}

// Each input frame's caption is drawn in its curve's colour; the controls in
// it are not.
void TestKaiutinbox::captionColours()
{
    open(point);
    // Each frame is paired with one label inside it and with its curve colour.
    const struct {
        const char *frame;
        const char *label;
        QColor colour;
    } frames[] = {{"Frame1", "Svas", teal}, {"Frame3", "Rvas", red}, {"Frame4", "bvas", purple}};
    for (const auto &f : frames) {
        const QImage frame = control<QGroupBox>(f.frame)->grab().toImage();
        bool captionColoured = false;
        // The caption is looked for in the frame's top 14 pixel rows, at any x. Tolerance 60
        // allows for text anti-aliasing.
        for (int y = 0; y < 14 && !captionColoured; ++y) {
            for (int x = 0; x < frame.width() && !captionColoured; ++x)
                captionColoured = close(frame.pixelColor(x, y), f.colour, 60);
        }
        QVERIFY2(captionColoured, f.frame);
        const QImage label = control<QLabel>(f.label)->grab().toImage();
        // Every pixel of the label must stay away from the colour, which shows the caption's
        // colour does not spread to the controls in the frame.
        for (int y = 0; y < label.height(); ++y) {
            for (int x = 0; x < label.width(); ++x)
                QVERIFY2(!close(label.pixelColor(x, y), f.colour, 60), f.label);
        }
    }
    // Of the frames checked, only Frame3's caption is bold. Its label Rvas and the Frame1 caption
    // are not.
    QVERIFY(control<QGroupBox>("Frame3")->font().bold());
    QVERIFY(!control<QLabel>("Rvas")->font().bold());
    QVERIFY(!control<QGroupBox>("Frame1")->font().bold());
}

void TestKaiutinbox::tabOrder()
{
    open(point);
    const QStringList expected{
        "Svasarvo", "Sqtsarvo",  "Sfsarvo",  "Sqtcarvo", "Suljettu", "Styhjenna",
        "Rvasarvo", "Rqtsarvo",  "Rfsarvo",  "Rdvarvo",  "Refleksi", "Rtyhjenna",
        "bvasarvo", "bqtsarvo",  "bfsarvo",  "fl",       "bdvarvo",  "sarvo",
        "bandpas",  "btyhjenna", "Picture1", "Command1",
    };
    QStringList chain;
    QWidget *w = control("Svasarvo");
    // Walks the focus chain from Svasarvo and keeps the expected names in first-seen order,
    // skipping widgets without tab focus and names already taken. The 200-step bound ends the walk
    // if the chain never reaches every name, and the comparison then fails.
    for (int i = 0; i < 200 && chain.size() < expected.size(); ++i, w = w->nextInFocusChain()) {
        if (expected.contains(w->objectName()) && !chain.contains(w->objectName())
            && (w->focusPolicy() & Qt::TabFocus))
            chain << w->objectName();
    }
    QCOMPARE(chain, expected);
    // After opening, keyboard focus must sit on the first box of the chain.
    QCOMPARE(QApplication::focusWidget(), control("Svasarvo"));
}

void TestKaiutinbox::loadDrawsBareGrid()
{
    open(point);
    // Centred over the main window, which has the same frame.
    const QRect main = m_windows->kovra2()->frameGeometry();
    const QRect own = m_window->frameGeometry();
    // One pixel of slack in each direction absorbs rounding when centring odd sizes.
    QVERIFY(std::abs(own.center().x() - main.center().x()) <= 1);
    QVERIFY(std::abs(own.center().y() - main.center().y()) <= 1);

    const QImage shown = shownChart();
    // Each listed column is a one-pixel grey grid line. It must be grey at the top row, at y=40
    // and at the bottom row 204, with white on both sides at y=100.
    for (int x :
         {50, 80, 100, 115, 128, 138, 147, 156, 164, 222, 252, 272, 287, 300, 310, 319, 328, 336}) {
        for (int y : {0, 40, 204})
            QCOMPARE(shown.pixelColor(x, y), grey);
        QCOMPARE(shown.pixelColor(x - 1, 100), white);
        QCOMPARE(shown.pixelColor(x + 1, 100), white);
    }
    // Columns between grid lines, including both edges of the drawing area, are white.
    for (int x : {0, 1, 30, 200, 340, 364})
        QCOMPARE(shown.pixelColor(x, 100), white);

    auto *label1 = control<QLabel>("Label1");
    auto *label2 = control<QLabel>("Label2");
    QCOMPARE(label1->text(), QStringLiteral("10Hz"));
    QCOMPARE(label2->text(), QStringLiteral("100Hz"));
    // Positions are given in twips and converted by Twips::point, so they follow the same scale as
    // the client size checked in controls().
    QCOMPARE(label1->pos(), Twips::point(80, 3400));
    QCOMPARE(label2->pos(), Twips::point(2500, 3400));
    QVERIFY(label1->width() > 0 && label2->width() > label1->width());
    // No calculation has run yet, so the result label is empty.
    QCOMPARE(control<QLabel>("tulos")->text(), QString());
}

void TestKaiutinbox::activationRestoresDefaults_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("qtc");
    QTest::addColumn<QStringList>("items");
    // The combo's items and the Qtc default follow the locale: each row gives the expected texts
    // in its own notation.
    QTest::newRow("point") << point << "0.707" << QStringList{"0.7", "0.6", "0.5"};
    QTest::newRow("comma") << comma << "0,707" << QStringList{"0,7", "0,6", "0,5"};
}

void TestKaiutinbox::activationRestoresDefaults()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, qtc);
    QFETCH(QStringList, items);

    open(locale);
    auto *sarvo = control<QComboBox>("sarvo");
    // A failed QCOMPARE returns only from this lambda. The failure is still recorded, and the test
    // goes on to its next step.
    const auto checkDefaults = [&] {
        QCOMPARE(control("Sqtcarvo")->text(), qtc);
        QStringList shown;
        for (int i = 0; i < sarvo->count(); ++i)
            shown << sarvo->itemText(i);
        QCOMPARE(shown, items);
        QCOMPARE(sarvo->currentIndex(), 0);
        QCOMPARE(sarvo->currentText(), items.first());
    };
    checkDefaults(); // the first showing

    // Away to the driver parameters window and back.
    type("Sqtcarvo", inLocale("0.5", locale));
    sarvo->setCurrentIndex(2);
    // Opening the driver parameters window moves activation away. The typed 0.5 must survive while
    // the window is inactive, and the defaults return only when it is activated again.
    m_windows->showParametrit();
    QVERIFY(QTest::qWaitForWindowActive(m_windows->parametrit()));
    QCOMPARE(control("Sqtcarvo")->text(), inLocale("0.5", locale));
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    checkDefaults();

    // Away to another program and back: the window stayed the program's
    // active window, so what the user typed stays.
    type("Sqtcarvo", inLocale("0.5", locale));
    sarvo->setCurrentIndex(2);
    // A null active window is treated as leaving the application. Returning directly must keep the
    // typed Qtc and S index 2.
    QApplication::setActiveWindow(nullptr);
    QApplication::setActiveWindow(m_window);
    QVERIFY(m_window->isActiveWindow());
    QCOMPARE(control("Sqtcarvo")->text(), inLocale("0.5", locale));
    QCOMPARE(sarvo->currentIndex(), 2);

    // Away to another program, then to the driver parameters window, and
    // back: a return from another window of the program after all.
    QApplication::setActiveWindow(nullptr);
    // The program was left and, before coming back, the parameters window was activated. This
    // counts as returning from another window of the program, so the defaults are restored.
    m_windows->parametrit()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_windows->parametrit()));
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    checkDefaults();

    // The activation itself, as the toolkit delivers it.
    type("Sqtcarvo", inLocale("0.5", locale));
    sarvo->setEditText(inLocale("0.65", locale));
    // A synchronous WindowActivate event, with no window switch at all, must be enough to reset
    // both the Qtc text and the S box.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(m_window, &activate);
    checkDefaults();
}

// Printing asks for the printer first. The dialog is the window's own:
// coming back from it is no return from another window, and what the user
// typed stays.
void TestKaiutinbox::printShowsDialogAndKeepsTexts()
{
    open(point);
    type("Sqtcarvo", QStringLiteral("0.5"));
    bool dialogShown = false;
#ifdef Q_OS_WIN
    // Windows' printer dialog is the system's own, out of a test's reach:
    // a stand-in sees where it would open.
    WindowPrint::setDialog([&](QPrinter &, QWidget *window) {
        // Records whether the dialog was asked for with this window as its parent. Returning false
        // makes the print behave as cancelled.
        dialogShown = window == m_window;
        return false;
    });
    m_window->findChild<QAction *>(QStringLiteral("print"))->trigger();
    // Clears the dialog replacement so that later tests use the default dialog again.
    WindowPrint::setDialog({});
#else
    // A zero-delay timer fires inside the modal dialog's own event loop, after trigger() has
    // opened it. Rejecting the dialog lets trigger() return. If no modal dialog is active,
    // dialogShown stays false and the QVERIFY below fails.
    QTimer::singleShot(0, this, [&dialogShown] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            dialogShown = true;
            dialog->reject();
        }
    });
    m_window->findChild<QAction *>(QStringLiteral("print"))->trigger();
#endif
    QVERIFY(dialogShown);
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    // Coming back from the print dialog keeps the typed Qtc, unlike the returns in
    // activationRestoresDefaults.
    QCOMPARE(control("Sqtcarvo")->text(), QStringLiteral("0.5"));
}

// A window manager may show a new window without activating it; the
// defaults are there all the same.
void TestKaiutinbox::defaultsWithoutActivation()
{
    QLocale::setDefault(comma);
    // A local set that is never started, independent of m_windows. window is declared after
    // windows, so it is destroyed first.
    WindowSet windows;
    KaiutinboxWindow window(windows);
    window.setAttribute(Qt::WA_ShowWithoutActivating);
    window.show(); // no event is processed after this, activation included
    QVERIFY(!window.isActiveWindow());
    // The comma-locale defaults are already in place with no event processed, so they cannot
    // depend on activation.
    QCOMPARE(window.findChild<QLineEdit *>(QStringLiteral("Sqtcarvo"))->text(),
             QStringLiteral("0,707"));
    QCOMPARE(window.findChild<QComboBox *>(QStringLiteral("sarvo"))->currentText(),
             QStringLiteral("0,7"));
}

void TestKaiutinbox::clearButtons_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::newRow("point") << point;
    QTest::newRow("comma") << comma;
}

void TestKaiutinbox::clearButtons()
{
    QFETCH(QLocale, locale);
    open(locale);
    const char *boxes[] = {"Svasarvo", "Sqtsarvo", "Sfsarvo",  "Rvasarvo", "Rqtsarvo", "Rfsarvo",
                           "Rdvarvo",  "bvasarvo", "bqtsarvo", "bfsarvo",  "fl",       "bdvarvo"};
    // Every box is filled, so each clear button's reach shows in which boxes become empty and
    // which keep 60.
    for (const char *box : boxes)
        type(box, QStringLiteral("60"));
    // A valid closed-box calculation gives a result text, kept results and a drawing that the
    // clear buttons must leave alone.
    type("Sqtsarvo", inLocale("0.35", locale));
    type("Sqtcarvo", inLocale("0.6", locale));
    press("Suljettu");
    const QString result = control<QLabel>("tulos")->text();
    QVERIFY(result.startsWith(QStringLiteral("Kotelon litratilavuus")));
    const QImage drawn = chart()->drawing();
    auto *sarvo = control<QComboBox>("sarvo");
    // Typed key by key, S is what was typed, not completed from the list.
    sarvo->setFocus();
    sarvo->lineEdit()->clear();
    QTest::keyClicks(sarvo->lineEdit(), QStringLiteral("0"));
    QCOMPARE(sarvo->currentText(), QStringLiteral("0"));
    // Leaves S off its default, so btyhjenna's reset to 0.7 can be observed.
    sarvo->setEditText(inLocale("0.65", locale));

    // Clears only the closed-box boxes and puts Qtc back to its default. The other frames keep
    // their 60.
    press("Styhjenna");
    for (const char *box : {"Svasarvo", "Sqtsarvo", "Sfsarvo"})
        QCOMPARE(control(box)->text(), QString());
    QCOMPARE(control("Sqtcarvo")->text(), inLocale("0.707", locale));
    QCOMPARE(control("Rvasarvo")->text(), QStringLiteral("60"));

    press("Rtyhjenna");
    for (const char *box : {"Rvasarvo", "Rqtsarvo", "Rfsarvo", "Rdvarvo"})
        QCOMPARE(control(box)->text(), QString());
    QCOMPARE(control("bvasarvo")->text(), QStringLiteral("60"));

    // Resets S to its first item but leaves fl untouched, even though fl sits in the bandpass
    // frame.
    press("btyhjenna");
    for (const char *box : {"bvasarvo", "bqtsarvo", "bfsarvo", "bdvarvo"})
        QCOMPARE(control(box)->text(), QString());
    QCOMPARE(control("fl")->text(), QStringLiteral("60"));
    QCOMPARE(sarvo->currentText(), inLocale("0.7", locale));

    // None of the clear buttons touch the result text, the chart drawing or the kept results.
    QCOMPARE(control<QLabel>("tulos")->text(), result);
    QCOMPARE(chart()->drawing(), drawn);
    QVERIFY(!m_window->keptResults().Sfctulos.isEmpty());
}

// Each calculation through the window: the result text in the locale's
// notation, the kept results, and one curve through the expected points.
void TestKaiutinbox::calculations_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("inputs"); // name=value, values written with points
    QTest::addColumn<QString>("firstLine");
    QTest::addColumn<QStringList>("kept");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QList<QPointF>>("points");

    // Points are in chart pixels within the shown drawing area, with y counted down from the top.
    // For example, the closed curve reaches y 40.0 at x=336, where the response is flat.
    const QList<QPointF> closedPoints{
        {1, 112.1}, {50, 84.5}, {115, 51.5}, {164, 41.3}, {336, 40.0}};
    const QList<QPointF> reflexPoints{{1, 135.9},  {50, 84.3},  {80, 56.5},
                                      {115, 40.8}, {164, 40.2}, {336, 40.0}};
    const QList<QPointF> bandpassPoints{{1, 113.1},  {50, 82.3},  {100, 45.3},
                                        {128, 38.3}, {164, 44.5}, {336, 149.9}};
    for (const QLocale &locale : {point, comma}) {
        // The prefix keeps row names unique across the two locales.
        const QString tag = locale == point ? QStringLiteral("point: ") : QStringLiteral("comma: ");
        QTest::newRow(qPrintable(tag + "closed"))
            << locale << "Suljettu"
            << QStringList{"Svasarvo=60", "Sqtsarvo=0.35", "Sfsarvo=30", "Sqtcarvo=0.707"}
            << inLocale("Kotelon litratilavuus(Vb): 19.48 litraa", locale)
            << QStringList{inLocale("60.6", locale), inLocale("60.61", locale)} << teal
            << closedPoints;
        QTest::newRow(qPrintable(tag + "reflex"))
            << locale << "Refleksi"
            << QStringList{"Rvasarvo=60", "Rqtsarvo=0.35", "Rfsarvo=30", "Rdvarvo=5"}
            << inLocale("Kotelon litratilavuus(Vb): 37.55 litraa", locale)
            << QStringList{inLocale("34.69", locale), inLocale("37.55", locale),
                           inLocale("36.87", locale)}
            << red << reflexPoints;
        QTest::newRow(qPrintable(tag + "bandpass"))
            << locale << "bandpas"
            << QStringList{"bvasarvo=60", "bqtsarvo=0.35", "bfsarvo=30", "fl=40", "bdvarvo=5"}
            << inLocale("Refleksikotelon tilavuus(Vf): 14.41 litraa", locale)
            << QStringList{inLocale("63.8", locale), inLocale("17.03", locale),
                           inLocale("14.41", locale)}
            << purple << bandpassPoints;
    }
}

void TestKaiutinbox::calculations()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, button);
    QFETCH(QStringList, inputs);
    QFETCH(QString, firstLine);
    QFETCH(QStringList, kept);
    QFETCH(QColor, colour);
    QFETCH(QList<QPointF>, points);

    open(locale);
    for (const QString &input : inputs) {
        // Inputs are "name=value" pairs written with points, so every value is converted to the
        // row's locale before it is typed.
        const QStringList nameValue = input.split(QLatin1Char('='));
        type(qPrintable(nameValue[0]), inLocale(nameValue[1], locale));
    }
    press(qPrintable(button));

    const QString text = control<QLabel>("tulos")->text();
    // Only the first line of the result is compared. The lines after it are not checked here.
    QCOMPARE(text.split(QLatin1Char('\n')).first(), firstLine);
    const KaiutinboxWindow::KeptResults &k = m_window->keptResults();
    QStringList keptNow;
    // The button decides which kept fields are compared. Any button other than the closed and
    // reflex ones is treated as the bandpass.
    if (button == QLatin1String("Suljettu"))
        keptNow = QStringList{k.Sfctulos, k.Sf3tulos};
    else if (button == QLatin1String("Refleksi"))
        keptNow = QStringList{k.Rfbtulos, k.Rvbtulos, k.Rf3tulos};
    else
        keptNow = QStringList{k.bfbtulos, k.bvrtulos, k.bvftulos};
    QCOMPARE(keptNow, kept);

    const QImage shown = shownChart();
    for (const QPointF &p : points)
        QVERIFY2(colourNear(shown, p.x(), p.y(), colour),
                 qPrintable(QStringLiteral("no curve at %1, %2").arg(p.x()).arg(p.y())));
    // Where the response is flat, the curve runs 40 pixels down, 2 pixels wide.
    if (button != QLatin1String("bandpas")) {
        for (int x : {305, 315, 325, 333}) {
            QVERIFY(close(shown.pixelColor(x, 40), colour, 40));
            QCOMPARE(shown.pixelColor(x, 43), white);
            QCOMPARE(shown.pixelColor(x, 37), white);
        }
    }
    // Nothing in the other curve colours.
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            for (const QColor &other : {teal, red, purple}) {
                if (other != colour && shown.pixelColor(x, y) == other)
                    QFAIL("a curve in another colour");
            }
        }
    }
}

void TestKaiutinbox::failedCalculationsKeepResults_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("value");
    // Holds the object name of the caption label, whose shown text the reason must contain.
    QTest::addColumn<QString>("caption"); // the label beside the box
    QTest::addColumn<QString>("reason");

    // Qtc equal to Qts, 0.35 in both, is refused: Qtc must be above Qts.
    QTest::newRow("closed: Qtc equals Qts") << "Suljettu"
                                            << "Sqtcarvo"
                                            << "0.35"
                                            << "Sqtc"
                                            << "Anna kenttään Qtot luku, joka on yli 0.35.";
    QTest::newRow("closed: fs zero") << "Suljettu"
                                     << "Sfsarvo"
                                     << "0"
                                     << "Sfs"
                                     << "Anna kenttään fs luku, joka on yli 0.";
    QTest::newRow("closed: empty Vas") << "Suljettu"
                                       << "Svasarvo"
                                       << ""
                                       << "Svas"
                                       << "Anna kenttään Vas luku.";
    // Under the point locale, a comma is refused rather than read as a decimal separator.
    QTest::newRow("closed: comma in a point locale") << "Suljettu"
                                                     << "Sqtsarvo"
                                                     << "0,35"
                                                     << "Sqts"
                                                     << "Käytä kentässä Qts desimaalipistettä.";
    QTest::newRow("reflex: negative Qts") << "Refleksi"
                                          << "Rqtsarvo"
                                          << "-0.35"
                                          << "Rqts"
                                          << "Anna kenttään Qts luku, joka on yli 0.";
    QTest::newRow("reflex: Qts beyond the formulas")
        << "Refleksi"
        << "Rqtsarvo"
        << "0.7"
        << "Rqts"
        << "Anna kenttään Qts luku, joka on enintään 0.6.";
    QTest::newRow("reflex: narrow port") << "Refleksi"
                                         << "Rdvarvo"
                                         << "1"
                                         << "Rdv"
                                         << "Putki on liian kapea: anna suurempi Dv.";
    QTest::newRow("reflex: letters in Dv") << "Refleksi"
                                           << "Rdvarvo"
                                           << "5cm"
                                           << "Rdv"
                                           << "Kentässä Dv ei ole luku.";
    QTest::newRow("bandpass: S not a number") << "bandpas"
                                              << "sarvo"
                                              << "S"
                                              << "s"
                                              << "Kentässä S ei ole luku.";
    // S must be one of the list's values even when it is a valid number.
    QTest::newRow("bandpass: S off the list") << "bandpas"
                                              << "sarvo"
                                              << "0.65"
                                              << "s"
                                              << "Valitse kenttään S arvo listasta.";
    QTest::newRow("bandpass: fl too low") << "bandpas"
                                          << "fl"
                                          << "10"
                                          << "fllab"
                                          << "fl on liian matala: anna suurempi fl.";
    QTest::newRow("bandpass: empty fl") << "bandpas"
                                        << "fl"
                                        << ""
                                        << "fllab"
                                        << "Anna kenttään fl luku.";
    QTest::newRow("bandpass: negative Vas") << "bandpas"
                                            << "bvasarvo"
                                            << "-60"
                                            << "bvas"
                                            << "Anna kenttään Vas luku, joka on yli 0.";
}

void TestKaiutinbox::failedCalculationsKeepResults()
{
    QFETCH(QString, button);
    QFETCH(QString, box);
    QFETCH(QString, value);
    QFETCH(QString, caption);
    QFETCH(QString, reason);

    open(point);
    // Valid inputs for all three frames, so each frame has kept results and the chart holds three
    // curves before the failure.
    for (const char *name : {"Svasarvo", "Rvasarvo", "bvasarvo"})
        type(name, QStringLiteral("60"));
    for (const char *name : {"Sfsarvo", "Rfsarvo", "bfsarvo"})
        type(name, QStringLiteral("30"));
    type("Sqtsarvo", QStringLiteral("0.35"));
    type("Rqtsarvo", QStringLiteral("0.35"));
    type("bqtsarvo", QStringLiteral("0.5"));
    type("Rdvarvo", QStringLiteral("5"));
    type("bdvarvo", QStringLiteral("5"));
    type("fl", QStringLiteral("40"));
    press("Suljettu");
    press("Refleksi");
    // The bandpass is pressed last, so its result is the one in tulos.
    press("bandpas");
    const QString before = control<QLabel>("tulos")->text();
    QVERIFY(before.startsWith(QStringLiteral("Refleksikotelon tilavuus(Vf)")));
    const KaiutinboxWindow::KeptResults kept = m_window->keptResults();
    const QImage drawn = chart()->drawing();

    // S is set through the combo's edit text, because it has no setText of its own.
    if (box == QLatin1String("sarvo"))
        control<QComboBox>("sarvo")->setEditText(value);
    else
        type(qPrintable(box), value);
    // Snapshot of every line edit. The editable combo's own line edit is among the children, so
    // the S text is covered as well.
    QStringList inputs;
    for (const QLineEdit *edit : m_window->findChildren<QLineEdit *>())
        inputs << edit->objectName() + QLatin1Char('=') + edit->text();
    press(qPrintable(button));

    // The refusal instead of the result, naming the box by its caption.
    QCOMPARE(control<QLabel>("tulos")->text(),
             QStringLiteral("Laskenta ei onnistu näillä arvoilla.\n") + reason);
    // The caption's text must appear in the reason as a whole word. It is escaped so that
    // characters such as "-" or "(" are matched literally.
    const QRegularExpression word(
        QStringLiteral("\\b%1\\b")
            .arg(QRegularExpression::escape(control<QLabel>(qPrintable(caption))->text())));
    QVERIFY2(reason.contains(word), qPrintable(caption));
    QStringList inputsAfter;
    for (const QLineEdit *edit : m_window->findChildren<QLineEdit *>())
        inputsAfter << edit->objectName() + QLatin1Char('=') + edit->text();
    QCOMPARE(inputsAfter, inputs);
    const KaiutinboxWindow::KeptResults &now = m_window->keptResults();
    // All eight kept fields are compared, not only the pressed frame's, so a refusal changes no
    // kept result anywhere.
    QCOMPARE(QStringList({now.Sfctulos, now.Sf3tulos, now.Rfbtulos, now.Rvbtulos, now.Rf3tulos,
                          now.bfbtulos, now.bvrtulos, now.bvftulos}),
             QStringList({kept.Sfctulos, kept.Sf3tulos, kept.Rfbtulos, kept.Rvbtulos, kept.Rf3tulos,
                          kept.bfbtulos, kept.bvrtulos, kept.bvftulos}));
    QCOMPARE(chart()->drawing(), drawn);
}

void TestKaiutinbox::curvesAccumulateUntilCleared()
{
    open(point);
    // The grid without curves, captured before any calculation, for comparing after Command1.
    const QImage bare = chart()->drawing();
    type("Svasarvo", QStringLiteral("60"));
    type("Sqtsarvo", QStringLiteral("0.35"));
    type("Sfsarvo", QStringLiteral("30"));
    press("Suljettu"); // Qtc 0.707
    // Predicts the curve height from Qtc and the kept fc text. It parses with the default locale,
    // which is the point locale after open(point).
    const LevelFunction first = ClosedBox::level(QStringLiteral("0.707"),
                                                 m_window->keptResults().Sfctulos, QLocale());
    type("Sqtcarvo", QStringLiteral("1.2"));
    press("Suljettu");
    const LevelFunction second = ClosedBox::level(QStringLiteral("1.2"),
                                                  m_window->keptResults().Sfctulos, QLocale());

    QImage shown = shownChart();
    QVERIFY(colourNear(shown, 1, 112.1, teal)); // the first closed curve
    // A level L puts the curve at y = 40 - L. The first and second calculations must therefore
    // show at different heights in the same column.
    QVERIFY(colourNear(shown, 80, 40.0 - first(30), teal));
    QVERIFY(colourNear(shown, 80, 40.0 - second(30), teal)); // the second one
    // The two levels are more than 6 apart, so the two 3x3 checks above cannot be satisfied by the
    // same pixels.
    QVERIFY(std::abs(first(30) - second(30)) > 6);

    for (const char *name : {"Rvasarvo", "bvasarvo"})
        type(name, QStringLiteral("60"));
    for (const char *name : {"Rqtsarvo", "bqtsarvo"})
        type(name, QStringLiteral("0.35"));
    for (const char *name : {"Rfsarvo", "bfsarvo"})
        type(name, QStringLiteral("30"));
    for (const char *name : {"Rdvarvo", "bdvarvo"})
        type(name, QStringLiteral("5"));
    type("fl", QStringLiteral("40"));
    press("Refleksi");
    press("bandpas");

    shown = shownChart();
    QVERIFY(colourNear(shown, 1, 112.1, teal));
    QVERIFY(colourNear(shown, 1, 135.9, red));
    // At x=1 the bandpass start (113.1) is within a pixel of the first closed curve's (112.1).
    // Their 3x3 blocks overlap, so either colour may be on top.
    QVERIFY(colourNear(shown, 1, 113.1, purple) || colourNear(shown, 1, 113.1, teal));
    QVERIFY(colourNear(shown, 336, 149.9, purple));
    // The later grids cross the first curve in grey: 50 Hz of the first
    // closed curve lies on the grid column 115.
    QCOMPARE(shown.pixelColor(115, 51), grey);
    QVERIFY(close(shown.pixelColor(113, 51), teal, 40)
            || close(shown.pixelColor(117, 51), teal, 40));

    const QString result = control<QLabel>("tulos")->text();
    const KaiutinboxWindow::KeptResults kept = m_window->keptResults();
    press("Command1");
    // Clearing the picture brings back the exact bare drawing. The result text, kept results and
    // axis labels stay.
    QCOMPARE(chart()->drawing(), bare);
    QCOMPARE(control<QLabel>("tulos")->text(), result);
    QCOMPARE(m_window->keptResults().bvftulos, kept.bvftulos);
    QCOMPARE(m_window->keptResults().Sfctulos, kept.Sfctulos);
    QCOMPARE(control<QLabel>("Label1")->text(), QStringLiteral("10Hz"));
    QCOMPARE(control<QLabel>("Label2")->text(), QStringLiteral("100Hz"));
}

void TestKaiutinbox::pictureButtonsOpenWindows()
{
    open(point);
    // The other windows are created on demand: before the clicks, both are null.
    QVERIFY(!m_windows->parametrit());
    QVERIFY(!m_windows->laatikko());
    QTest::mouseClick(control<QWidget>("Image2"), Qt::LeftButton);
    QVERIFY(m_windows->parametrit());
    QVERIFY(!m_windows->laatikko());
    QTest::mouseClick(control<QWidget>("Image1"), Qt::LeftButton);
    QVERIFY(m_windows->laatikko());
    // Opening the other windows neither replaces nor hides this window.
    QCOMPARE(m_windows->kaiutinbox(), m_window);
    QVERIFY(m_window->isVisible());
}

// Generates main(), which creates the QApplication and runs every slot of the test object. The moc
// include is needed because the Q_OBJECT class is declared in this file.
QTEST_MAIN(TestKaiutinbox)
#include "test_kaiutinbox.moc"
