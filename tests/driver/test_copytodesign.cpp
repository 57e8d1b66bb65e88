// SPDX-License-Identifier: GPL-3.0-or-later
#include "driver/copytodesign.h"
#include "support/formtest.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <memory>

namespace {

const QLocale point(QLocale::English, QLocale::UnitedStates);
const QLocale comma(QLocale::Finnish, QLocale::Finland);

const QStringList designerBoxes = {"Svasarvo", "Rvasarvo", "bvasarvo", "Sfsarvo", "Rfsarvo",
                                   "bfsarvo",  "Sqtsarvo", "Rqtsarvo", "bqtsarvo"};
const QStringList mainBoxes = {"re", "le", "fsarja", "resarja", "qmssarja", "qessarja"};

enum class Window { Absent, Hidden, Shown, LacksABox };

// A stand-in window: its boxes inside a frame, as the real windows hold
// them, each starting with the text "old". Labels of the same names as the
// boxes sit beside them, as on the main window.
std::unique_ptr<QWidget> standIn(Window state, const QStringList &boxes)
{
    if (state == Window::Absent)
        return nullptr;
    auto window = std::make_unique<QWidget>();
    auto *frame = new QGroupBox(window.get());
    for (const QString &name : boxes) {
        if (state == Window::LacksABox && name == boxes.last())
            continue;
        auto *label = new QLabel(frame);
        label->setObjectName(name);
        auto *box = new QLineEdit(QStringLiteral("old"), frame);
        box->setObjectName(name);
    }
    if (state != Window::Hidden)
        window->show();
    return window;
}

QString text(QWidget *window, const QString &name)
{
    // The fixture's labels share their boxes' names: ask for the box.
    auto *box = FormTest::child<QLineEdit>(window, name);
    return box ? box->text() : QString();
}

CopyToDesign::Parameters parameters(const QStringList &t)
{
    return {t.at(0), t.at(1), t.at(2), t.at(3), t.at(4), t.at(5), t.at(6)};
}

} // namespace

Q_DECLARE_METATYPE(Window)

class TestCopyToDesign : public QObject
{
    Q_OBJECT

private slots:
    void copy_data();
    void copy();
};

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
    QTest::newRow("neither shown")
        << point << Window::Hidden << Window::Absent << good << false << false;
    QTest::newRow("comma texts copied as typed")
        << comma << Window::Shown << Window::Shown
        << QStringList{"35", "28,5", "0,38", "0,42", "4,1", "5,6", "0,9"} << true << true;
    QTest::newRow("typed form kept, not reformatted")
        << point << Window::Shown << Window::Shown
        << QStringList{"035.0", "+28.50", "3.8e-1", ".42", "4.", "5.6", "0.90"} << true << true;

    QTest::newRow("error: empty Vas stops both")
        << point << Window::Shown << Window::Shown << with(0, "") << false << false;
    QTest::newRow("error: Qts not a number stops both")
        << point << Window::Shown << Window::Shown << with(2, "abc") << false << false;
    QTest::newRow("error: fs fails, designer closed")
        << point << Window::Absent << Window::Shown << with(1, "x") << false << false;
    QTest::newRow("error: empty Vas ignored with designer closed")
        << point << Window::Absent << Window::Shown << with(0, "") << false << true;
    QTest::newRow("error: Qes empty stops the main window only")
        << point << Window::Shown << Window::Shown << with(3, "") << true << false;
    QTest::newRow("error: Qms fails")
        << point << Window::Shown << Window::Shown << with(4, "4,1") << true << false;
    QTest::newRow("error: Re fails")
        << point << Window::Absent << Window::Shown << with(5, "5 .6") << false << false;
    QTest::newRow("error: Le fails")
        << point << Window::Absent << Window::Shown << with(6, "-") << false << false;
    QTest::newRow("error: designer lacks a box, main window still filled")
        << point << Window::LacksABox << Window::Shown << good << false << true;
    QTest::newRow("error: main window lacks a box")
        << point << Window::Shown << Window::LacksABox << good << true << false;
}

void TestCopyToDesign::copy()
{
    QFETCH(QLocale, locale);
    QFETCH(Window, designer);
    QFETCH(Window, mainWindow);
    QFETCH(QStringList, source);
    QFETCH(bool, toDesigner);
    QFETCH(bool, toMainWindow);

    const std::unique_ptr<QWidget> d = standIn(designer, designerBoxes);
    const std::unique_ptr<QWidget> m = standIn(mainWindow, mainBoxes);
    const CopyToDesign::Outcome outcome = CopyToDesign::copy(parameters(source), d.get(), m.get(),
                                                             locale);
    QCOMPARE(outcome.designer, toDesigner);
    QCOMPARE(outcome.mainWindow, toMainWindow);

    const QString vas = source.at(0), fs = source.at(1), qts = source.at(2), qes = source.at(3),
                  qms = source.at(4), re = source.at(5), le = source.at(6);
    if (d) {
        const QStringList expected = {vas, vas, vas, fs, fs, fs, qts, qts, qts};
        for (int i = 0; i < designerBoxes.size(); ++i) {
            if (designer == Window::LacksABox && i == designerBoxes.size() - 1)
                continue;
            QCOMPARE(text(d.get(), designerBoxes.at(i)),
                     toDesigner ? expected.at(i) : QStringLiteral("old"));
        }
    }
    if (m) {
        const QStringList expected = {re, le, fs, re, qms, qes};
        for (int i = 0; i < mainBoxes.size(); ++i) {
            if (mainWindow == Window::LacksABox && i == mainBoxes.size() - 1)
                continue;
            QCOMPARE(text(m.get(), mainBoxes.at(i)),
                     toMainWindow ? expected.at(i) : QStringLiteral("old"));
        }
    }
}

QTEST_MAIN(TestCopyToDesign)
#include "test_copytodesign.moc"
