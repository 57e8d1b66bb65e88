// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/windowset.h"
#include "crossover/kovra2window.h"
#include "parts/osaluettelowindow.h"
#include "support/formtest.h"
#include "ui/appearance.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using FormTest::child;

namespace {

// Passive Butterworth 12 dB at 3000 Hz into 8 ohms, computed, high-pass
// ("yli") or low-pass ("ali"): C1 = 0.1125 / (8 · 3000) = 4.6875 uF,
// L1 = 0.2251 · 8 / 3000 = 0.6003 mH.
void computeExample(QWidget *main, const char *side)
{
    FormTest::setText(main, QStringLiteral("jakotaajuus"), QStringLiteral("3000"));
    FormTest::setText(main, QStringLiteral("kond"), QStringLiteral("8"));
    FormTest::press(main, QStringLiteral("Option5")); // 12 dB
    FormTest::press(main, QLatin1String(side));
    FormTest::press(main, QStringLiteral("laske"));
}

QStringList row(QTableWidget *table, int r)
{
    QStringList cells;
    for (int c = 0; c < table->columnCount(); ++c)
        cells << (table->item(r, c) ? table->item(r, c)->text() : QString());
    return cells;
}

} // namespace

class TestOsaluettelo : public QObject
{
    Q_OBJECT

private slots:
    void init() { QLocale::setDefault(QLocale::c()); }
    void opensFromTheMainWindow();
    void listsTheDesignsParts();
    void coilResistanceAndPower();
    void exportsCsv();
};

void TestOsaluettelo::opensFromTheMainWindow()
{
    WindowSet windows;
    Kovra2Window *main = windows.start();
    QVERIFY(FormTest::trigger(main, QStringLiteral("osaluettelo")));
    OsaluetteloWindow *w = windows.osaluettelo();
    QVERIFY(w && w->isVisible());
    QCOMPARE(w->objectName(), QStringLiteral("osaluettelo"));
    QCOMPARE(w->windowTitle(), QStringLiteral("Kovra 2.0 - Osaluettelo"));
    QCOMPARE(main->findChild<QAction *>(QStringLiteral("osaluettelo"))->text(),
             QStringLiteral("&Osaluettelo"));
    auto *table = child<QTableWidget>(w, QStringLiteral("osat"));
    QStringList headers;
    for (int c = 0; c < table->columnCount(); ++c)
        headers << table->horizontalHeaderItem(c)->text();
    QCOMPARE(headers,
             (QStringList{"Osa", "Laskettu", "Vakioarvo", "Poikkeama", "Teho (W)", "DCR (Ω)"}));
    auto *series = child<QComboBox>(w, QStringLiteral("sarja"));
    QCOMPARE(series->count(), 3);
    QCOMPARE(series->currentText(), QStringLiteral("E12"));
    QCOMPARE(table->rowCount(), 0);
    QCOMPARE(child<QPushButton>(w, QStringLiteral("viecsv"))->text(), QStringLiteral("Vie CSV…"));
    // A second click brings the same window to the front.
    QVERIFY(FormTest::trigger(main, QStringLiteral("osaluettelo")));
    QCOMPARE(windows.osaluettelo(), w);
}

void TestOsaluettelo::listsTheDesignsParts()
{
    WindowSet windows;
    Kovra2Window *main = windows.start();
    OsaluetteloWindow *w = windows.showOsaluettelo();
    computeExample(main, "yli");
    auto *table = child<QTableWidget>(w, QStringLiteral("osat"));
    QCOMPARE(table->rowCount(), 2);
    QCOMPARE(row(table, 0), (QStringList{"Diskantti C1", "4.69 uF", "4.7 uF", "+0.3 %", "", ""}));
    QCOMPARE(row(table, 1), (QStringList{"Diskantti L1", "0.600 mH", "0.56 mH", "-6.7 %", "", ""}));
    // E24 has 0.62 mH: 0.62 / 0.6003 is 1.033.
    child<QComboBox>(w, QStringLiteral("sarja"))->setCurrentText(QStringLiteral("E24"));
    QCOMPARE(row(table, 1).mid(2, 2), (QStringList{"0.62 mH", "+3.3 %"}));
    // The coil's resistance may be typed; the capacitor's cell is not for typing.
    QVERIFY(table->item(1, OsaluetteloColumn::Dcr)->flags() & Qt::ItemIsEditable);
    QVERIFY(!(table->item(0, OsaluetteloColumn::Dcr)->flags() & Qt::ItemIsEditable));

    // The other way computed too: both are listed, the woofer's first, each
    // part named by its way; the 12 dB low-pass has the same two values.
    FormTest::press(main, QStringLiteral("ali"));
    FormTest::setText(main, QStringLiteral("jakotaajuus"), QStringLiteral("3000"));
    FormTest::setText(main, QStringLiteral("kond"), QStringLiteral("8"));
    FormTest::press(main, QStringLiteral("laske"));
    QStringList names;
    for (int r = 0; r < table->rowCount(); ++r)
        names << table->item(r, OsaluetteloColumn::Osa)->text();
    QCOMPARE(names, (QStringList{"Basso L1", "Basso C1", "Diskantti C1", "Diskantti L1"}));
    QCOMPARE(row(table, 0).mid(1, 2), (QStringList{"0.600 mH", "0.62 mH"}));
    QCOMPARE(row(table, 1).mid(1, 2), (QStringList{"4.69 uF", "4.7 uF"}));
}

void TestOsaluettelo::coilResistanceAndPower()
{
    WindowSet windows;
    Kovra2Window *main = windows.start();
    OsaluetteloWindow *w = windows.showOsaluettelo();
    computeExample(main, "ali");
    QSignalSpy changed(w, &OsaluetteloWindow::choiceChanged);
    auto *table = child<QTableWidget>(w, QStringLiteral("osat"));
    QCOMPARE(table->item(0, OsaluetteloColumn::Osa)->text(), QStringLiteral("Basso L1"));
    table->item(0, OsaluetteloColumn::Dcr)->setText(QStringLiteral("0.4"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(w->choice().coilResistance.value(QStringLiteral("ali/L1")), 0.4);
    QApplication::processEvents();
    // The series coil of the low-pass: at 20 Hz the 28.28 V of 100 W into
    // 8 ohms would drive 28.28 / 8.4 = 3.367 A through its 0.4 ohm, 4.535 W;
    // the most comes higher up, where the 0.56 mH and the 4.7 uF across the
    // load bring the input impedance lowest: at 1800 Hz 0.4 + j6.33 +
    // 8 || -j18.8 = 7.17 + j3.45 ohm, |Z| 7.96 ohm, 3.55 A, 5.05 W.
    const double teho = table->item(0, OsaluetteloColumn::Teho)->text().toDouble();
    QCOMPARE(teho, 5.05);
    // At 500 W, five times as much; a coil has no resistor's rating, so it
    // is not marked.
    FormTest::setText(w, QStringLiteral("teho"), QStringLiteral("500"));
    QCOMPARE(table->item(0, OsaluetteloColumn::Teho)->text(), QStringLiteral("25.2"));
    // A typed text that is no number counts as no resistance.
    table->item(0, OsaluetteloColumn::Dcr)->setText(QStringLiteral("x"));
    QVERIFY(w->choice().coilResistance.isEmpty());
    // The resistance stays with its part when the design is computed again.
    table->item(0, OsaluetteloColumn::Dcr)->setText(QStringLiteral("0.4"));
    FormTest::press(main, QStringLiteral("laske"));
    QApplication::processEvents();
    QCOMPARE(table->item(0, OsaluetteloColumn::Dcr)->text(), QStringLiteral("0.4"));
}

void TestOsaluettelo::exportsCsv()
{
    QLocale::setDefault(QLocale(QLocale::Finnish, QLocale::Finland));
    WindowSet windows;
    Kovra2Window *main = windows.start();
    OsaluetteloWindow *w = windows.showOsaluettelo();
    FormTest::setText(main, QStringLiteral("jakotaajuus"), QStringLiteral("3000"));
    FormTest::setText(main, QStringLiteral("kond"), QStringLiteral("8"));
    FormTest::press(main, QStringLiteral("Option5"));
    FormTest::press(main, QStringLiteral("yli"));
    FormTest::press(main, QStringLiteral("laske"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("osat.csv"));
    QString proposed;
    w->setFileChooser([&](const QString &proposal) {
        proposed = proposal;
        return path;
    });
    QVERIFY(FormTest::click(w, QStringLiteral("viecsv")));
    QVERIFY(proposed.endsWith(QStringLiteral("Osaluettelo.csv")));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
    QCOMPARE(lines.value(0), QStringLiteral("Osa;Laskettu;Vakioarvo;Yksikkö;Poikkeama (%);Teho "
                                            "(W);DCR (ohm)"));
    QCOMPARE(lines.value(1), QStringLiteral("Diskantti C1;4,69;4,7;uF;+0,3;;"));
    // A folder that cannot be written: the window says so.
    w->setFileChooser([&](const QString &) { return dir.filePath(QStringLiteral("no/such.csv")); });
    const FormTest::Message message = FormTest::answerMessage(
        [w] { FormTest::click(w, QStringLiteral("viecsv")); });
    QVERIFY(message.shown);
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    applyAppearance(app);
    TestOsaluettelo test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_osaluettelo.moc"
