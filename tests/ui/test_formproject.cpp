// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls.h"
#include "ui/formwindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

namespace {

// A small form with the interlocks the real windows have: the option "yksi"
// clears and disables the drop-down and the check box, "kaksi" enables them;
// "tulos" is a read-only result and "muistio" is left out of the project.
class SmallForm : public FormWindow
{
public:
    // Builds the controls on the client area, wires the two options' interlocks, then clicks the
    // first option so a new form starts with the drop-down empty and disabled and the check box
    // cleared and disabled, as a loaded window would.
    SmallForm()
        : FormWindow(QStringLiteral("pieni"), QStringLiteral("Pieni"), 4000, 3000,
                     Border::FixedSingle)
    {
        yksi = Controls::option(client(), QStringLiteral("yksi"), QStringLiteral("Yksi"),
                                QRect(0, 0, 80, 20));
        kaksi = Controls::option(client(), QStringLiteral("kaksi"), QStringLiteral("Kaksi"),
                                 QRect(0, 20, 80, 20));
        yksikko = Controls::comboBox(client(), QStringLiteral("yksikko"), QRect(0, 40, 80, 20),
                                     true);
        yksikko->addItems({QStringLiteral("nF"), QStringLiteral("uF")});
        tarkka = new QCheckBox(QStringLiteral("Tarkka"), client());
        tarkka->setObjectName(QStringLiteral("tarkka"));
        arvo = Controls::textBox(client(), QStringLiteral("arvo"), QRect(0, 60, 80, 20));
        tulos = Controls::textBox(client(), QStringLiteral("tulos"), QRect(0, 80, 80, 20));
        tulos->setReadOnly(true);
        muistio = Controls::textBox(client(), QStringLiteral("muistio"), QRect(0, 100, 80, 20));
        // Excluded controls get no key in the project data, and restoring ignores any value given
        // for them, as skipsUnknownAndWrongKinds shows with "muistio".
        leaveOutOfProject(muistio);
        maara = new QSpinBox(client());
        maara->setObjectName(QStringLiteral("maara"));
        maara->setRange(0, 100);
        connect(yksi, &QRadioButton::clicked, this, [this] {
            ++clicks;
            // The index is cleared before the drop-down is disabled, so a restored first option
            // leaves the unit text empty; the check box is likewise unchecked before being
            // disabled.
            yksikko->setCurrentIndex(-1);
            yksikko->setEnabled(false);
            tarkka->setChecked(false);
            tarkka->setEnabled(false);
        });
        connect(kaksi, &QRadioButton::clicked, this, [this] {
            ++clicks;
            yksikko->setEnabled(true);
            // Choosing the second option always selects the first listed unit, "nF", so a restore
            // must set the saved unit after this handler runs or it would be overwritten.
            yksikko->setCurrentIndex(0);
            tarkka->setEnabled(true);
        });
        // Load behaviour.
        yksi->click();
        // Zeroed so that clicks counts only handler runs after construction, such as those a
        // restore causes.
        clicks = 0;
    }

    QRadioButton *yksi;
    QRadioButton *kaksi;
    QComboBox *yksikko;
    QCheckBox *tarkka;
    QLineEdit *arvo;
    QLineEdit *tulos;
    QLineEdit *muistio;
    QSpinBox *maara;
    // Counts runs of either option's click handler, the evidence that a restore clicked an option
    // instead of only setting its checked state.
    int clicks = 0;
};

} // namespace

// The project data of a window: what the base stores of each kind of input,
// and that a fresh window given it ends as the user left the first, its
// options' click behaviour run.
class TestFormProject : public QObject
{
    Q_OBJECT

private slots:
    void storesInputsAsTyped();
    void restoresThroughClickBehaviour_data();
    void restoresThroughClickBehaviour();
    void skipsUnknownAndWrongKinds();
    void tellsOfChanges();
};

// The project data holds each kind of input in its own JSON type under "controls": radio and check
// boxes as booleans, the editable drop-down as its text, the line edit as its raw text and the
// spin box as a number.
void TestFormProject::storesInputsAsTyped()
{
    SmallForm form;
    form.kaksi->click();
    form.yksikko->setEditText(QStringLiteral("pF"));
    form.arvo->setText(QStringLiteral(" 1,5e3 "));
    form.tulos->setText(QStringLiteral("tulos"));
    form.muistio->setText(QStringLiteral("muistio"));
    form.maara->setValue(7);
    // The text keeps its spaces and comma as typed, "pF" is kept even though it is not a listed
    // item, and "tulos" and "muistio" are absent, the first as read-only and the second as left
    // out.
    const QJsonObject expected = QJsonDocument::fromJson(R"({"controls": {
        "yksi": false, "kaksi": true, "yksikko": "pF", "tarkka": false,
        "arvo": " 1,5e3 ", "maara": 7}})")
                                     .object();
    QCOMPARE(form.projectData(), expected);
}

void TestFormProject::restoresThroughClickBehaviour_data()
{
    QTest::addColumn<bool>("second");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<bool>("exact");
    QTest::addColumn<QString>("value");

    // Each row gives the option, the unit, whether to check the box, and the value text; the last
    // row checks that an empty text survives the round trip.
    QTest::newRow("first option: drop-down empty and off") << false << "" << false << "12";
    QTest::newRow("second option, a listed unit, checked") << true << "uF" << true << "1,5";
    QTest::newRow("second option, a typed unit") << true << "pF" << false << "x y";
    QTest::newRow("empty text") << true << "nF" << true << "";
}

void TestFormProject::restoresThroughClickBehaviour()
{
    QFETCH(bool, second);
    QFETCH(QString, unit);
    QFETCH(bool, exact);
    QFETCH(QString, value);

    SmallForm first;
    if (second)
        first.kaksi->click();
    // A listed unit is chosen by index; otherwise findText returns -1 and the unit is typed
    // instead, so "pF" becomes the drop-down's edit text.
    first.yksikko->setCurrentIndex(first.yksikko->findText(unit));
    if (first.yksikko->currentIndex() < 0)
        first.yksikko->setEditText(unit);
    if (exact)
        first.tarkka->click();
    first.arvo->setText(value);
    first.maara->setValue(42);
    const QJsonObject data = first.projectData();

    SmallForm fresh;
    fresh.restoreProjectData(data);
    // The round trip must reproduce the data exactly, and the checks below show that the
    // interlocks left the widgets in the same state.
    QCOMPARE(fresh.projectData(), data);
    QCOMPARE(fresh.kaksi->isChecked(), second);
    QCOMPARE(fresh.yksikko->currentText(), unit);
    // The drop-down is enabled only if the second option's handler ran during the restore; with
    // the first option it stays disabled.
    QCOMPARE(fresh.yksikko->isEnabled(), second); // the interlock ran
    QCOMPARE(fresh.tarkka->isChecked(), exact);
    QVERIFY(fresh.clicks >= 1);
    QCOMPARE(fresh.maara->value(), 42);
}

// Every entry is unusable: a number for text, strings for a boolean and the spin box, an array for
// the drop-down, an unknown name, the read-only and the excluded control, and an unknown top-level
// key. None of them may change anything.
void TestFormProject::skipsUnknownAndWrongKinds()
{
    SmallForm form;
    const QJsonObject before = form.projectData();
    form.restoreProjectData(QJsonDocument::fromJson(R"({"controls": {
        "arvo": 5, "kaksi": "true", "maara": "7", "yksikko": ["nF"], "tuntematon": "x",
        "tulos": "x", "muistio": "x"}, "muuta": 1})")
                                .object());
    QCOMPARE(form.projectData(), before);
    QVERIFY(form.tulos->text().isEmpty());
    QVERIFY(form.muistio->text().isEmpty());
    // An empty object, with no "controls" key at all, also leaves the form unchanged.
    form.restoreProjectData(QJsonObject());
    QCOMPARE(form.projectData(), before);
}

void TestFormProject::tellsOfChanges()
{
    SmallForm form;
    QSignalSpy changed(&form, &FormWindow::projectDataChanged);
    QCoreApplication::processEvents(); // the window starts following its inputs
    QTest::keyClicks(form.arvo, QStringLiteral("5"));
    // Typing one character reports exactly one change.
    QCOMPARE(changed.count(), 1);
    form.kaksi->click();
    // An option click changes several inputs, including the options, drop-down and check box, so
    // it may report more than once.
    QVERIFY(changed.count() >= 2);
    changed.clear();
    form.maara->setValue(3);
    QCOMPARE(changed.count(), 1);
    changed.clear();
    form.tulos->setText(QStringLiteral("x"));
    form.muistio->setText(QStringLiteral("x"));
    // Neither the read-only result nor the excluded control reports changes.
    QCOMPARE(changed.count(), 0);

    SmallForm other;
    QCoreApplication::processEvents();
    QSignalSpy restored(&other, &FormWindow::projectDataChanged);
    other.restoreProjectData(form.projectData());
    // Restoring project data is not reported as a user change.
    QCOMPARE(restored.count(), 0);
}

QTEST_MAIN(TestFormProject)
#include "test_formproject.moc"
