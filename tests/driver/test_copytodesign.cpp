// SPDX-License-Identifier: GPL-3.0-or-later
#include "driver/copytodesign.h"

#include <QTest>

namespace {

// Under this locale only a point separates decimals, so "4,1" is no number here (the Qms row
// relies on this).
const QLocale point(QLocale::English, QLocale::UnitedStates);
// Under this locale a comma separates decimals, so the comma texts of its row parse.
const QLocale comma(QLocale::Finnish, QLocale::Finland);

// A window closed or hidden gets nothing, as one never opened.
enum class Window { Absent, Hidden, Shown };

// Maps the seven texts in the column's order, Vas, fs, Qts, Qes, Qms, Re, Le, onto Parameters; the
// list must hold at least seven entries.
CopyToDesign::Parameters parameters(const QStringList &t)
{
    return {t.at(0), t.at(1), t.at(2), t.at(3), t.at(4), t.at(5), t.at(6)};
}

} // namespace

// Needed so Window can be a QTest column and be fetched with QFETCH.
Q_DECLARE_METATYPE(Window)

class TestCopyToDesign : public QObject
{
    Q_OBJECT

private slots:
    void copy_data();
    void copy();
};

// By these rows, a bad Vas, fs or Qts stops both targets while the designer is shown, a bad text
// only the panels use stops the panels alone, and a closed designer makes its own texts
// irrelevant.
void TestCopyToDesign::copy_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<Window>("designer");
    QTest::addColumn<Window>("mainWindow");
    // Vas, fs, Qts, Qes, Qms, Re, Le
    QTest::addColumn<QStringList>("source");
    QTest::addColumn<bool>("toDesigner");
    QTest::addColumn<bool>("toMainWindow");

    const QStringList good = {"35", "28.5", "0.38", "0.42", "4.1", "5.6", "0.9"};
    // Copies the good list and replaces one entry: with(3, "") empties Qes and keeps the other six
    // texts valid.
    auto with = [&good](int index, const QString &value) {
        QStringList t = good;
        t[index] = value;
        return t;
    };

    QTest::newRow("both shown") << point << Window::Shown << Window::Shown << good << true << true;
    QTest::newRow("designer only")
        << point << Window::Shown << Window::Absent << good << true << false;
    QTest::newRow("designer closed: main window only")
        << point << Window::Absent << Window::Shown << good << false << true;
    QTest::newRow("designer hidden: main window only")
        << point << Window::Hidden << Window::Shown << good << false << true;
    QTest::newRow("main window hidden")
        << point << Window::Shown << Window::Hidden << good << true << false;
    // Neither target is shown, so neither gets a copy even though every text is valid.
    QTest::newRow("neither shown")
        << point << Window::Hidden << Window::Absent << good << false << false;
    QTest::newRow("comma texts copied as typed")
        << comma << Window::Shown << Window::Shown
        << QStringList{"35", "28,5", "0,38", "0,42", "4,1", "5,6", "0,9"} << true << true;
    // Each text parses in the point locale but must still reach the plan unchanged, e.g. "3.8e-1"
    // rather than "0.38".
    QTest::newRow("typed form kept, not reformatted")
        << point << Window::Shown << Window::Shown
        << QStringList{"035.0", "+28.50", "3.8e-1", ".42", "4.", "5.6", "0.90"} << true << true;

    QTest::newRow("error: empty Vas stops both")
        << point << Window::Shown << Window::Shown << with(0, "") << false << false;
    QTest::newRow("error: Qts not a number stops both")
        << point << Window::Shown << Window::Shown << with(2, "abc") << false << false;
    QTest::newRow("error: fs fails, designer closed")
        << point << Window::Absent << Window::Shown << with(1, "x") << false << false;
    // Vas feeds only the designer, so with it closed the empty Vas does not stop the main window.
    QTest::newRow("error: empty Vas ignored with designer closed")
        << point << Window::Absent << Window::Shown << with(0, "") << false << true;
    QTest::newRow("error: Qes empty stops the main window only")
        << point << Window::Shown << Window::Shown << with(3, "") << true << false;
    // Valid under the comma locale but not under point, so the panels are stopped while the
    // designer still gets its copy.
    QTest::newRow("error: Qms fails")
        << point << Window::Shown << Window::Shown << with(4, "4,1") << true << false;
    QTest::newRow("error: Re fails")
        << point << Window::Absent << Window::Shown << with(5, "5 .6") << false << false;
    QTest::newRow("error: Le fails")
        << point << Window::Absent << Window::Shown << with(6, "-") << false << false;
}

void TestCopyToDesign::copy()
{
    QFETCH(QLocale, locale);
    QFETCH(Window, designer);
    QFETCH(Window, mainWindow);
    QFETCH(QStringList, source);
    QFETCH(bool, toDesigner);
    QFETCH(bool, toMainWindow);

    // A target's Shown state is passed as a flag; the plan's members are empty when that target
    // gets nothing.
    const CopyToDesign::Plan plan = CopyToDesign::plan(parameters(source),
                                                       designer == Window::Shown,
                                                       mainWindow == Window::Shown, locale);
    QCOMPARE(bool(plan.designer), toDesigner);
    QCOMPARE(bool(plan.panels), toMainWindow);

    const QString vas = source.at(0), fs = source.at(1), qts = source.at(2), qes = source.at(3),
                  qms = source.at(4), re = source.at(5), le = source.at(6);
    // The texts go as typed: the designer's Vas, fs and Qts; the panels'
    // Re (both panels), fs, Qes, Qms and Le.
    if (plan.designer) {
        QCOMPARE(plan.designer->vas, vas);
        QCOMPARE(plan.designer->fs, fs);
        QCOMPARE(plan.designer->qts, qts);
    }
    // DriverTexts takes Re twice, once per panel, with fs, Qes, Qms and Le between them.
    if (plan.panels)
        QVERIFY(*plan.panels == (Design::DriverTexts{re, fs, qes, qms, re, le}));
}

QTEST_GUILESS_MAIN(TestCopyToDesign)
#include "test_copytodesign.moc"
