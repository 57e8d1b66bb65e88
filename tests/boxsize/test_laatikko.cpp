// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/windowset.h"
#include "boxsize/laatikkowindow.h"
#include "boxsize/linecontrol.h"
#include "support/formtest.h"
#include "ui/appearance.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <cmath>

namespace {

using FormTest::child;

// The thickness combo is found by its object name "Combo1"; every test here goes through this
// helper.
QComboBox *thickness(QWidget *window)
{
    return child<QComboBox>(window, QStringLiteral("Combo1"));
}

// Presses the named button. On failure the button name is the message, but only this helper
// returns, not the calling test.
void click(QWidget *window, const char *button)
{
    QVERIFY2(FormTest::click(window, QLatin1String(button)), button);
}

// Clicks "Laske" and closes the message box it shows with its button.
FormTest::Message clickRefused(QWidget *window)
{
    // The returned Message records whether a box appeared and what it showed; callers check shown
    // before anything else.
    return FormTest::answerMessage([window] { click(window, "laske"); });
}

// Returns the boxes in the order volume, length, width and height, the same order as the texts
// column in refusalMessage_data, so the two can be compared directly.
QStringList boxTexts(QWidget *window)
{
    QStringList texts;
    for (const char *name : {"Tilavuus", "Pituus", "Leveys", "Korkeus"})
        texts << child<QLineEdit>(window, QLatin1String(name))->text();
    return texts;
}

// Sets all four boxes. An empty QString leaves that box empty, which is how a test chooses the box
// to be computed.
void fill(QWidget *window, const QString &tilavuus, const QString &pituus, const QString &leveys,
          const QString &korkeus)
{
    FormTest::setText(window, QStringLiteral("Tilavuus"), tilavuus);
    FormTest::setText(window, QStringLiteral("Pituus"), pituus);
    FormTest::setText(window, QStringLiteral("Leveys"), leveys);
    FormTest::setText(window, QStringLiteral("Korkeus"), korkeus);
}

} // namespace

// Drives LaatikkoWindow through WindowSet, as a user would with clicks and typed text, and reads
// the results back from the widgets.
class TestLaatikko : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void loadState();
    void outline();
    void cutListFromTheEnclosureDesigner();
    void computeAndClear();
    void typedThicknessThenClear();
    void refusalMessage_data();
    void refusalMessage();
};

// Applies the appearance once for the whole run, so window and client sizes match what the program
// shows.
void TestLaatikko::initTestCase()
{
    applyAppearance(*qApp);
}

// Runs before each test function. computeAndClear switches the default to Finnish, and without
// this reset later tests would expect points but get commas.
void TestLaatikko::init()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestLaatikko::loadState()
{
    WindowSet windows;
    LaatikkoWindow *w = windows.showLaatikko();
    QCOMPARE(w->windowTitle(), QStringLiteral("Kovra2 - Kotelo"));
    QComboBox *combo = thickness(w);
    QVERIFY(combo->isEditable());
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    // These are the selectable thicknesses; index 1 is "18", which other tests pick with
    // setCurrentIndex(1).
    QCOMPARE(items, (QStringList{"15", "18", "21", "25", "28"}));
    QCOMPARE(combo->currentText(), QStringLiteral("15"));
    for (const char *name : {"Tilavuus", "Pituus", "Leveys", "Korkeus"})
        QVERIFY(child<QLineEdit>(w, QLatin1String(name))->text().isEmpty());
    QCOMPARE(w->findChild<QLabel *>(QStringLiteral("Label6"))->text(),
             QStringLiteral("Jätä joko tilavuus, pituus, leveys tai korkeus tyhjäksi!"));
    QCOMPARE(w->findChild<QAction *>(QStringLiteral("print"))->text(), QStringLiteral("&Tulosta"));

    // An ordinary sizable border: the window may be made larger and smaller.
    QVERIFY(w->maximumSize() != w->minimumSize());
    QVERIFY(w->minimumWidth() < w->width());
    // The fixed client area; outline checks that the lines drawn in it stay inside it.
    QCOMPARE(w->client()->size(), QSize(544, 408));

    // Keyboard order from the volume box, which has the focus at the start.
    QCOMPARE(w->focusWidget(), child<QLineEdit>(w, QStringLiteral("Tilavuus")));
    QStringList order;
    QWidget *next = child<QLineEdit>(w, QStringLiteral("Tilavuus"));
    // The focus chain is circular, so names are deduplicated. Widgets that are unnamed or cannot
    // take Tab focus are skipped. The 100-step bound stops the loop if fewer than 14 named widgets
    // are ever reached.
    for (int i = 0; i < 100 && order.size() < 14; ++i) {
        const QString name = next->objectName();
        if ((next->focusPolicy() & Qt::TabFocus) && !name.isEmpty() && !order.contains(name))
            order << name;
        next = next->nextInFocusChain();
    }
    QCOMPARE(order, (QStringList{"Tilavuus", "Pituus", "Leveys", "Korkeus", "Combo1", "laske",
                                 "Command1", "nettotilavuus", "putkenpituus", "putkenhalkaisija",
                                 "seinama", "ajuritilavuus", "tuenta", "sahaus"}));
}

void TestLaatikko::cutListFromTheEnclosureDesigner()
{
    WindowSet windows;
    QWidget *box = windows.showKaiutinbox();
    for (const auto &[name, text] :
         {std::pair{"Rvasarvo", "60"}, {"Rqtsarvo", "0.35"}, {"Rfsarvo", "30"}, {"Rdvarvo", "5"}})
        QVERIFY(FormTest::setText(box, QLatin1String(name), QLatin1String(text)));
    // The reflex design must be computed first, because its kept results are what the box window
    // brings in.
    QVERIFY(FormTest::press(box, QStringLiteral("Refleksi")));
    const KaiutinboxWindow::KeptResults kept = windows.kaiutinbox()->keptResults();
    QVERIFY(!kept.Rvbtulos.isEmpty() && !kept.Rlvtulos.isEmpty());

    // The designer's box comes in as the net volume and the port.
    LaatikkoWindow *w = windows.showLaatikko();
    // Opening the box window after the design copies its net volume and port length into the cut
    // list boxes.
    QCOMPARE(FormTest::text(w, QStringLiteral("nettotilavuus")), kept.Rvbtulos);
    QCOMPARE(FormTest::text(w, QStringLiteral("putkenpituus")), kept.Rlvtulos);
    QCOMPARE(FormTest::text(w, QStringLiteral("putkenhalkaisija")), QStringLiteral("5"));
    QCOMPARE(FormTest::text(w, QStringLiteral("sahaus")), QStringLiteral("3"));
    QVERIFY(FormTest::setText(w, QStringLiteral("ajuritilavuus"), QStringLiteral("1.5")));
    QVERIFY(FormTest::setText(w, QStringLiteral("tuenta"), QStringLiteral("0.5")));
    thickness(w)->setCurrentIndex(1); // 18
    // The volume and the length are both left empty. The check below expects the computed box to
    // hold the design's net volume once its contents are taken out.
    fill(w, QString(), QString(), QStringLiteral("40"), QStringLiteral("60"));
    click(w, "laske");

    // The box as written holds the design's air once the port (5.6 cm
    // outside), the driver and the bracing are taken out.
    const auto number = [w](const char *name) {
        return FormTest::text(w, QLatin1String(name)).toDouble();
    };
    // 3.6 cm is two 18 mm panels. Outer sides less panels, in cm³, divided by 1000 give litres.
    const double inner = (number("Pituus") - 3.6) * (number("Leveys") - 3.6)
                         * (number("Korkeus") - 3.6) / 1000.0;
    // The port's outer diameter is 5 cm plus two 3 mm walls, which is 5.6 cm. Its length is in cm,
    // so π/4 · 5.6² · length / 1000 is litres.
    const double port = M_PI / 4.0 * 5.6 * 5.6 * kept.Rlvtulos.toDouble() / 1000.0;
    // 2.0 litres is the 1.5 l driver plus the 0.5 l bracing typed above. A tolerance of 0.1 l
    // allows for the rounded texts.
    QVERIFY2(std::abs(inner - port - 2.0 - kept.Rvbtulos.toDouble()) < 0.1,
             qPrintable(QString::number(inner - port - 2.0)));
    const QString report = FormTest::text(w, QStringLiteral("levyt"));
    QVERIFY(report.startsWith(LaatikkoWindow::convention()));
    QVERIFY(report.contains(QStringLiteral("Sivut")));
    // The report mentions a port that does not fit exactly when portFits is false.
    QCOMPARE(report.contains(QStringLiteral("ei mahdu")), !w->cutList().portFits);
    QCOMPARE(w->cutList().panels.size(), 3);

    // Clear leaves the contents of the box and forgets the cut list.
    click(w, "Command1");
    QCOMPARE(FormTest::text(w, QStringLiteral("levyt")), LaatikkoWindow::convention());
}

// Checks the drawn box outline through the LineControl children of the client area.
void TestLaatikko::outline()
{
    WindowSet windows;
    LaatikkoWindow *w = windows.showLaatikko();
    const QList<LineControl *> lines = w->client()->findChildren<LineControl *>();
    QStringList names;
    for (const LineControl *line : lines)
        names << line->objectName();
    // The names are sorted as strings, so "Line10" and "Line12" come right after "Line1".
    names.sort();
    QCOMPARE(names, (QStringList{"Line1", "Line10", "Line12", "Line2", "Line5", "Line6", "Line7",
                                 "Line8", "Line9"}));

    // A closed outline: every corner is shared by two or three lines, and it
    // lies right of the frame, inside the client area.
    const QRect frame = w->findChild<QWidget *>(QStringLiteral("Frame1"))->geometry();
    // Each end point is counted under its exact coordinates, so lines meet only where their end
    // points are equal.
    QMap<QPair<int, int>, int> corners;
    for (const LineControl *line : lines) {
        for (const QPoint p : {line->from(), line->to()}) {
            ++corners[qMakePair(p.x(), p.y())];
            QVERIFY(p.x() > frame.right());
            QVERIFY(w->client()->rect().contains(p));
        }
    }
    // Nine lines meet at seven distinct corners. With every count at least 2, no line has a loose
    // end.
    QCOMPARE(corners.size(), 7);
    for (const int count : corners)
        QVERIFY(count >= 2);
}

void TestLaatikko::computeAndClear()
{
    WindowSet windows;
    LaatikkoWindow *w = windows.showLaatikko();
    thickness(w)->setCurrentIndex(1); // 18
    fill(w, QStringLiteral("50"), QString(), QStringLiteral("30"), QStringLiteral("40"));
    click(w, "laske");
    // This matches the first row of the BoxDimensions test: 50 l in 30 × 40 cm with 18 mm panels.
    QCOMPARE(child<QLineEdit>(w, QStringLiteral("Pituus"))->text(), QStringLiteral("55.63"));
    QCOMPARE(child<QLineEdit>(w, QStringLiteral("Tilavuus"))->text(), QStringLiteral("50"));

    // Everything filled now: another click is refused and changes nothing.
    QVERIFY(clickRefused(w).shown);
    QCOMPARE(child<QLineEdit>(w, QStringLiteral("Pituus"))->text(), QStringLiteral("55.63"));

    // The window formats with the default locale, so the next result uses a comma. The
    // whole-number inputs read the same in either locale.
    QLocale::setDefault(QLocale(QLocale::Finnish, QLocale::Finland));
    fill(w, QString(), QStringLiteral("50"), QStringLiteral("30"), QStringLiteral("40"));
    click(w, "laske");
    QCOMPARE(child<QLineEdit>(w, QStringLiteral("Tilavuus"))->text(), QStringLiteral("44,59"));

    // Focus is moved away first so that the check after Clear shows Clear itself puts focus back
    // on the volume box.
    child<QLineEdit>(w, QStringLiteral("Korkeus"))->setFocus();
    click(w, "Command1");
    for (const char *name : {"Tilavuus", "Pituus", "Leveys", "Korkeus"})
        QVERIFY(child<QLineEdit>(w, QLatin1String(name))->text().isEmpty());
    QCOMPARE(thickness(w)->currentText(), QStringLiteral("15"));
    QCOMPARE(w->focusWidget(), child<QLineEdit>(w, QStringLiteral("Tilavuus")));
}

void TestLaatikko::typedThicknessThenClear()
{
    WindowSet windows;
    LaatikkoWindow *w = windows.showLaatikko();
    // 19 is not an item in the list, so this checks that typed text is used as the thickness
    // (43.82 litres, as in the BoxDimensions test).
    thickness(w)->setEditText(QStringLiteral("19"));
    fill(w, QString(), QStringLiteral("50"), QStringLiteral("30"), QStringLiteral("40"));
    click(w, "laske");
    QCOMPARE(child<QLineEdit>(w, QStringLiteral("Tilavuus"))->text(), QStringLiteral("43.82"));

    // Typed key by key, a thickness is what was typed: "2" is not completed
    // to the list's "21".
    QVERIFY(QTest::qWaitForWindowActive(w));
    thickness(w)->setFocus();
    thickness(w)->lineEdit()->clear();
    QTest::keyClicks(thickness(w)->lineEdit(), QStringLiteral("2"));
    QCOMPARE(thickness(w)->currentText(), QStringLiteral("2"));
    // The previous click filled the volume, so it is emptied again to leave exactly one box empty.
    child<QLineEdit>(w, QStringLiteral("Tilavuus"))->clear();
    click(w, "laske");
    // A 2 mm thickness takes 0.4 cm off each side: 49.6 × 29.6 × 39.6 = 58139 cm³, which is 58.14
    // litres.
    QCOMPARE(child<QLineEdit>(w, QStringLiteral("Tilavuus"))->text(), QStringLiteral("58.14"));

    // Letters in the thickness box: the click is refused and changes nothing.
    thickness(w)->setEditText(QStringLiteral("mdf"));
    // The volume box is emptied again, so that the letters in the thickness are what the click
    // refuses.
    child<QLineEdit>(w, QStringLiteral("Tilavuus"))->clear();
    QVERIFY(clickRefused(w).shown);
    QVERIFY(child<QLineEdit>(w, QStringLiteral("Tilavuus"))->text().isEmpty());

    // Clear brings back the first item even over a typed text.
    click(w, "Command1");
    QCOMPARE(thickness(w)->currentText(), QStringLiteral("15"));
    QCOMPARE(thickness(w)->currentIndex(), 0);
}

void TestLaatikko::refusalMessage_data()
{
    QTest::addColumn<QString>("thickness");
    QTest::addColumn<QStringList>("texts"); // volume, length, width, height
    QTest::addColumn<QString>("reason");

    QTest::newRow("two boxes empty")
        << "18" << QStringList{"50", "", "", "40"} << "Jätä tasan yksi kenttä tyhjäksi.";
    QTest::newRow("a box not a number")
        << "18" << QStringList{"", "50", "3O", "40"} << "Kentässä Leveys (cm) ei ole luku.";
    QTest::newRow("thickness emptied")
        << "" << QStringList{"", "50", "30", "40"} << "Anna kenttään Ainepaksuus luku.";
    // 25 mm panels take 5 cm, and a height of 5 is not over 5.
    QTest::newRow("panels fill the box") << "25" << QStringList{"50", "", "30", "5"}
                                         << "Anna kenttään Korkeus (cm) luku, joka on yli 5.";
}

// A click that can compute nothing fills in nothing and says why in a
// warning over the window, in the two lines a result label would show.
void TestLaatikko::refusalMessage()
{
    QFETCH(QString, thickness);
    QFETCH(QStringList, texts);
    QFETCH(QString, reason);

    WindowSet windows;
    LaatikkoWindow *w = windows.showLaatikko();
    ::thickness(w)->setEditText(thickness);
    fill(w, texts[0], texts[1], texts[2], texts[3]);
    const FormTest::Message message = clickRefused(w);
    QVERIFY(message.shown);
    QCOMPARE(message.icon, QMessageBox::Warning);
    QCOMPARE(message.title, QStringLiteral("Kovra2 - Kotelo"));
    QCOMPARE(message.text, QStringLiteral("Laskenta ei onnistu näillä arvoilla.\n") + reason);
    QCOMPARE(message.buttons, QStringList{QStringLiteral("OK")});
    // The message box is parented to the window itself, not shown on its own.
    QCOMPARE(message.over, w);
    // A refused click leaves the boxes and the thickness exactly as they were typed.
    QCOMPARE(boxTexts(w), texts);
    QCOMPARE(::thickness(w)->currentText(), thickness);
}

// QTEST_MAIN creates a QApplication, which the windows need.
QTEST_MAIN(TestLaatikko)
#include "test_laatikko.moc"
