// SPDX-License-Identifier: GPL-3.0-or-later
// Undo and redo of the design across the windows: each kind of change is
// one step, undone and redone exactly, and typing alone is no step.

#include "app/projectsession.h"
#include "app/windowset.h"
#include "design/designcodec.h"
#include "design/designmodel.h"
#include "support/formtest.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <functional>

namespace {

using Change = std::function<void(WindowSet &)>;

// The project with every window's inputs and shown results, and the design.
struct State {
    QJsonObject changes;
    Design::Speaker speaker;
};

State stateOf(WindowSet &windows)
{
    return {windows.project().changes(), windows.design().speaker()};
}

// Every field of the design, as the project records it.
bool sameDesign(const Design::Speaker &a, const Design::Speaker &b)
{
    return Design::toJson(a, QLocale::c()) == Design::toJson(b, QLocale::c());
}

void settle()
{
    QApplication::processEvents();
    QApplication::processEvents();
}

// A design of two ways with the woofer's networks and the system window
// open, as the changes below start from.
void start(WindowSet &windows)
{
    QWidget *main = windows.start();
    FormTest::setText(main, QStringLiteral("jakotaajuus"), QStringLiteral("3000"));
    FormTest::setText(main, QStringLiteral("kond"), QStringLiteral("8"));
    FormTest::press(main, QStringLiteral("laske"));
    FormTest::setText(main, QStringLiteral("re"), QStringLiteral("6"));
    FormTest::setText(main, QStringLiteral("le"), QStringLiteral("0.5"));
    windows.showOsaluettelo();
    QWidget *system = windows.showJarjestelma();
    for (const auto &[name, text] : {std::pair{"diskanttire", "5.6"},
                                     {"diskanttifs", "900"},
                                     {"diskanttiqes", "1.2"},
                                     {"diskanttiqms", "3"},
                                     {"diskanttile", "0.05"},
                                     {"diskanttiherkkyys", "91"}})
        FormTest::setText(system, QLatin1String(name), QLatin1String(text));
    FormTest::press(system, QStringLiteral("laske"));
    settle();
}

} // namespace

class TestHistory : public QObject
{
    Q_OBJECT

private slots:
    void init() { QLocale::setDefault(QLocale::c()); }
    void eachChangeIsOneStep_data();
    void eachChangeIsOneStep();
    void typingIsPartOfTheNextStep();
    void openingAProjectClearsTheSteps();
};

void TestHistory::eachChangeIsOneStep_data()
{
    QTest::addColumn<Change>("change");
    QTest::newRow("a Laske with new inputs") << Change([](WindowSet &w) {
        FormTest::setText(w.kovra2(), QStringLiteral("jakotaajuus"), QStringLiteral("2000"));
        FormTest::press(w.kovra2(), QStringLiteral("laske"));
    });
    QTest::newRow("a compensation network")
        << Change([](WindowSet &w) { FormTest::press(w.kovra2(), QStringLiteral("lasketasaus")); });
    QTest::newRow("the other way computed") << Change([](WindowSet &w) {
        FormTest::click(w.kovra2(), QStringLiteral("yli"));
        FormTest::press(w.kovra2(), QStringLiteral("laske"));
    });
    QTest::newRow("a pad and polarity applied") << Change([](WindowSet &w) {
        FormTest::setText(w.jarjestelma(), QStringLiteral("diskanttitaso"), QStringLiteral("3"));
        FormTest::require<QCheckBox>(w.jarjestelma(), QStringLiteral("diskanttinapa"))
            ->setChecked(true);
        FormTest::press(w.jarjestelma(), QStringLiteral("laske"));
    });
    QTest::newRow("a part choice") << Change([](WindowSet &w) {
        FormTest::require<QComboBox>(w.osaluettelo(), QStringLiteral("sarja"))->setCurrentIndex(2);
    });
    QTest::newRow("a closed box sized") << Change([](WindowSet &w) {
        QWidget *box = w.showKaiutinbox();
        settle(); // shown and activated, with its defaults, before typing
        FormTest::setText(box, QStringLiteral("Svasarvo"), QStringLiteral("45.5"));
        FormTest::setText(box, QStringLiteral("Sqtsarvo"), QStringLiteral("0.35"));
        FormTest::setText(box, QStringLiteral("Sfsarvo"), QStringLiteral("28"));
        FormTest::setText(box, QStringLiteral("Sqtcarvo"), QStringLiteral("0.7"));
        FormTest::press(box, QStringLiteral("Suljettu"));
    });
    QTest::newRow("a box cut") << Change([](WindowSet &w) {
        QWidget *cut = w.showLaatikko();
        FormTest::setText(cut, QStringLiteral("Tilavuus"), QStringLiteral("45.5"));
        FormTest::setText(cut, QStringLiteral("Pituus"), QStringLiteral("50"));
        FormTest::setText(cut, QStringLiteral("Leveys"), QStringLiteral("30"));
        FormTest::press(cut, QStringLiteral("laske"));
    });
}

void TestHistory::eachChangeIsOneStep()
{
    QFETCH(Change, change);
    WindowSet windows;
    start(windows);
    QUndoStack &stack = windows.history();
    stack.clear(); // from here on
    const State before = stateOf(windows);
    const QString titleBefore = windows.kovra2()->windowTitle();

    change(windows);
    settle();
    const State after = stateOf(windows);
    QVERIFY(after.changes != before.changes);
    QCOMPARE(stack.count(), 1);

    windows.undo();
    settle();
    QCOMPARE(stateOf(windows).changes, before.changes);
    QVERIFY(sameDesign(stateOf(windows).speaker, before.speaker));
    QCOMPARE(windows.kovra2()->windowTitle(), titleBefore);
    QVERIFY(!stack.canUndo());

    windows.redo();
    settle();
    QCOMPARE(stateOf(windows).changes, after.changes);
    QVERIFY(sameDesign(stateOf(windows).speaker, after.speaker));
    QCOMPARE(stack.count(), 1); // redo took no step of its own
}

// "Type 2000, Laske": one Kumoa returns both the result and the box to what
// they were after the Laske before.
void TestHistory::typingIsPartOfTheNextStep()
{
    WindowSet windows;
    start(windows);
    QWidget *main = windows.kovra2();
    const QString result = FormTest::require<QLabel>(main, QStringLiteral("arvot"))->text();
    FormTest::setText(main, QStringLiteral("jakotaajuus"), QStringLiteral("2000"));
    settle();
    const int steps = windows.history().count();
    FormTest::press(main, QStringLiteral("laske"));
    settle();
    QCOMPARE(windows.history().count(), steps + 1);
    QWidget *laske = FormTest::require<QWidget>(main, QStringLiteral("laske"));
    main->activateWindow();
    laske->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), laske);
    windows.undo();
    settle();
    main = windows.kovra2(); // the windows are put back as they were
    // The focus is where it was, on the new window's "Laske".
    QCOMPARE(QApplication::focusWidget(),
             FormTest::require<QWidget>(main, QStringLiteral("laske")));
    QCOMPARE(FormTest::require<QLineEdit>(main, QStringLiteral("jakotaajuus"))->text(),
             QStringLiteral("3000"));
    QCOMPARE(FormTest::require<QLabel>(main, QStringLiteral("arvot"))->text(), result);
}

void TestHistory::openingAProjectClearsTheSteps()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("vaiheet.kovra"));
    WindowSet windows;
    windows.project().setFileChooser([path](bool, const QString &) { return path; });
    start(windows);
    QVERIFY(windows.history().canUndo());
    QVERIFY(windows.project().saveAs());  // saved: a new project asks nothing
    QVERIFY(windows.history().canUndo()); // saving is no step and clears none
    windows.project().newProject();
    settle();
    QVERIFY(!windows.history().canUndo());
    QVERIFY(windows.project().openProject(path));
    settle();
    QVERIFY(!windows.history().canUndo() && !windows.history().canRedo());
    QVERIFY(!windows.project().isModified());
}

QTEST_MAIN(TestHistory)
#include "test_history.moc"
