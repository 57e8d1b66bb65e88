// SPDX-License-Identifier: GPL-3.0-or-later
// Each way of the speaker keeps its own driver: loaded in the parameters
// window for a way, copied into that way's compensation panels, with its
// networks computed across it, and back as it was from a project.

#include "app/projectsession.h"
#include "app/windowset.h"
#include "design/designmodel.h"
#include "support/formtest.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Driver {
    const char *name;
    QStringList values; // Vas, fs, Qts, Qes, Qms, Re, Le
};

const Driver woofer{"Basso 8.spf", {"60", "30", "0.35", "0.4", "4", "6", "0.5"}};
const Driver tweeter{"Diskantti 1.spf", {"0.1", "900", "0.9", "1.2", "3", "5.6", "0.05"}};

const char *const parameterBoxes[] = {"vasarvo", "fsarvo", "qtsarvo", "qesarvo",
                                      "qmsarvo", "rearvo", "learvo"};

void chooseWay(QWidget *parametrit, int way)
{
    FormTest::require<QComboBox>(parametrit, QStringLiteral("ajuri"))->setCurrentIndex(way);
}

void load(QWidget *parametrit, const Driver &driver)
{
    FormTest::setText(parametrit, QStringLiteral("nimi"), QLatin1String(driver.name));
    for (int i = 0; i < 7; ++i)
        FormTest::setText(parametrit, QLatin1String(parameterBoxes[i]), driver.values.at(i));
    FormTest::press(parametrit, QStringLiteral("Command2"));
}

QString text(QWidget *window, const char *name)
{
    return FormTest::require<QLineEdit>(window, QLatin1String(name))->text();
}

} // namespace

class TestDesignWays : public QObject
{
    Q_OBJECT

private slots:
    void init() { QLocale::setDefault(QLocale::c()); }
    void tweeterLeavesTheWooferAlone();
    void eachWayComesBackFromTheProject();
};

void TestDesignWays::tweeterLeavesTheWooferAlone()
{
    WindowSet windows;
    QWidget *main = windows.start();
    QWidget *parametrit = windows.showParametrit();
    QApplication::processEvents();

    // The woofer on the low-pass way on view, both networks across it.
    load(parametrit, woofer);
    QCOMPARE(text(main, "resarja"), QStringLiteral("6"));
    FormTest::press(main, QStringLiteral("laskesarja"));
    FormTest::press(main, QStringLiteral("lasketasaus"));
    const Response::WayDriver bass = windows.design().crossover().bass;
    QVERIFY(bass.series && bass.equalisation);
    QCOMPARE(bass.driver.fs, QStringLiteral("30"));

    // The tweeter, for the way not on view: the panels still show the
    // woofer, and nothing of the woofer's way changes.
    chooseWay(parametrit, 1);
    QCOMPARE(text(parametrit, "nimi"), QString()); // a way of its own, empty
    load(parametrit, tweeter);
    QCOMPARE(text(main, "fsarja"), QStringLiteral("30"));
    QVERIFY(windows.design().crossover().bass == bass);
    QCOMPARE(windows.design().speaker().bassDriver.name, QLatin1String(woofer.name));
    QCOMPARE(windows.design().speaker().trebleDriver.name, QLatin1String(tweeter.name));

    // The high-pass way shows the tweeter; its network is its own.
    FormTest::click(main, QStringLiteral("yli"));
    QCOMPARE(text(main, "fsarja"), QStringLiteral("900"));
    QCOMPARE(text(main, "le"), QStringLiteral("0.05"));
    FormTest::press(main, QStringLiteral("lasketasaus"));
    const Design::Ways &design = windows.design().crossover();
    QVERIFY(design.bass == bass);
    QVERIFY(design.treble.equalisation && !design.treble.series);
    // Rz = 1.25 Re of the tweeter, not of the woofer.
    QCOMPARE(design.treble.equalisation->r, 7.0);

    // Back to the woofer in both windows: its own texts.
    FormTest::click(main, QStringLiteral("ali"));
    QCOMPARE(text(main, "fsarja"), QStringLiteral("30"));
    chooseWay(parametrit, 0);
    QCOMPARE(text(parametrit, "nimi"), QLatin1String(woofer.name));
    QCOMPARE(text(parametrit, "fsarvo"), QStringLiteral("30"));
    chooseWay(parametrit, 1);
    QCOMPARE(text(parametrit, "fsarvo"), QStringLiteral("900"));
}

void TestDesignWays::eachWayComesBackFromTheProject()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kaksitie.kovra"));
    Design::Speaker saved;
    {
        WindowSet windows;
        windows.project().setFileChooser([path](bool, const QString &) { return path; });
        QWidget *main = windows.start();
        QWidget *parametrit = windows.showParametrit();
        QApplication::processEvents();
        load(parametrit, woofer);
        FormTest::press(main, QStringLiteral("laskesarja"));
        chooseWay(parametrit, 1);
        load(parametrit, tweeter);
        FormTest::click(main, QStringLiteral("yli"));
        FormTest::press(main, QStringLiteral("lasketasaus"));
        FormTest::click(main, QStringLiteral("ali"));
        saved = windows.design().speaker();
        QVERIFY(windows.project().saveAs());
    }
    WindowSet windows;
    windows.start();
    QVERIFY(windows.project().openProject(path));
    QApplication::processEvents();
    const Design::Speaker &opened = windows.design().speaker();
    QVERIFY(opened.crossover.bass == saved.crossover.bass);
    QVERIFY(opened.crossover.treble == saved.crossover.treble);
    QVERIFY(opened.crossover.bass.series && opened.crossover.treble.equalisation);
    QCOMPARE(opened.bassDriver.name, saved.bassDriver.name);
    QCOMPARE(opened.trebleDriver.name, saved.trebleDriver.name);
    QVERIFY(!windows.project().isModified());
}

QTEST_MAIN(TestDesignWays)
#include "test_designways.moc"
