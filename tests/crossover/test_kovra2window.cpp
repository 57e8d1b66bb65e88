// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/windowset.h"
#include "common/numbertext.h"
#include "common/twips.h"
#include "crossover/kovra2window.h"
#include "images/pictures.h"
#include "support/controltable.h"
#include "support/formtest.h"
#include "ui/appearance.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

// Test fixture for Kovra2Window: ControlFixture's control<T>(name) finds controls under form(),
// and init() gives every test slot a freshly loaded and shown window, so no slot depends on
// another slot's clicks or typed texts.
class TestKovra2Window : public QObject, ControlFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void controls_data();
    void controls();
    void looks();
    void loadState();
    void interlocks_data();
    void interlocks();
    void codeSelectionRunsClickBehaviour();
    void unitBoxFollowsMethod();
    void compute_data();
    void compute();
    void unitKeepsPreviousMultiplier_data();
    void unitKeepsPreviousMultiplier();
    void commaLocale();
    void refusalKeepsTheRest_data();
    void refusalKeepsTheRest();
    void clear();
    void waysForOtherWindows();
    void waysKeepTheirOwn_data();
    void waysKeepTheirOwn();
    void projectRoundTrip_data();
    void projectRoundTrip();
    void pictureFileAtLoad_data();
    void pictureFileAtLoad();
    void tabOrder_data();
    void tabOrder();

private:
    // The fixture resolves every control<T>() lookup under this widget, so it must be non-null
    // while a slot runs; cleanup() sets it back to null only after the window is destroyed.
    const QWidget *form() const override { return m_window; }
    void clickOption(const QString &name);
    void compute(const QString &frequency, const QString &second);
    void setUnitText(const QString &text, bool enter = false);
    void openWindow();
    void runSteps(const QStringList &steps);

    // The window is built with a reference to *m_set, so m_set must outlive m_owned; cleanup() and
    // openWindow() both release the window before the set is replaced or reset.
    std::unique_ptr<WindowSet> m_set;
    std::unique_ptr<Kovra2Window> m_owned;
    // Non-owning alias of m_owned, kept so the tests can write m_window-> everywhere; it is
    // reassigned whenever openWindow() builds a new window.
    Kovra2Window *m_window = nullptr;
};

void TestKovra2Window::initTestCase()
{
    // Applied once, before any window exists, so every window opened later has the same style and
    // fonts; looks() measures caption widths with those fonts.
    applyAppearance(*qApp);
}

void TestKovra2Window::init()
{
    // Every slot starts from the state that loadState() checks, whatever the previous slot clicked
    // or typed.
    openWindow();
}

// The window as the program starts it: created, loaded, shown.
void TestKovra2Window::openWindow()
{
    // The set comes first because the window constructor takes a reference to it.
    m_set = std::make_unique<WindowSet>();
    m_owned = std::make_unique<Kovra2Window>(*m_set);
    m_window = m_owned.get();
    // load() runs before show(), so the default options, the disabled unit box and the first
    // circuit picture are in place before the window is first displayed.
    m_window->load();
    m_window->show();
}

void TestKovra2Window::cleanup()
{
    // The window goes before the set it refers to; resetting m_set first would leave the window
    // holding a reference to a destroyed set for the rest of its destructor.
    m_owned.reset();
    m_set.reset();
    m_window = nullptr;
    // commaLocale() and projectRoundTrip() change the default locale; restoring C keeps the
    // decimal points in the other slots' expected texts valid.
    QLocale::setDefault(QLocale::c());
}

// A user's click: a disabled option ignores it.
void TestKovra2Window::clickOption(const QString &name)
{
    // FormTest::click reports false when the name matches no control, and the name is then printed
    // as the failure message.
    QVERIFY2(FormTest::click(m_window, name), qPrintable(name));
}

void TestKovra2Window::compute(const QString &frequency, const QString &second)
{
    // The texts are set directly rather than typed, and then laske is clicked with the mouse, so
    // the result lands in arvot exactly as a user's computation would.
    control<QLineEdit>("jakotaajuus")->setText(frequency);
    control<QLineEdit>("kond")->setText(second);
    QTest::mouseClick(control<QPushButton>("laske"), Qt::LeftButton);
}

// Types the unit as a user does, optionally ending with Enter; the box must
// keep exactly what was typed.
void TestKovra2Window::setUnitText(const QString &text, bool enter)
{
    // Typing needs an active window and a focused box, otherwise the key events do not reach the
    // combo's line edit.
    auto *combo = control<QComboBox>("Combo1");
    QApplication::setActiveWindow(m_window);
    combo->setFocus();
    // Select-all plus Backspace clears whatever was in the box first, so an empty text parameter
    // leaves the box empty, as in the "fresh window, empty" row.
    combo->lineEdit()->selectAll();
    QTest::keyClick(combo->lineEdit(), Qt::Key_Backspace);
    QTest::keyClicks(combo->lineEdit(), text);
    if (enter)
        QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
    QCOMPARE(combo->currentText(), text);
    // Typing, and pressing Enter, must never add an item: the list stays at its two units, nF and
    // uF.
    QCOMPARE(combo->count(), 2);
}

void TestKovra2Window::controls_data()
{
    // Rows give each control's name, class, caption, container and rectangle in twips; an empty
    // container means the rectangle is taken inside the window's client area rather than inside a
    // frame.
    ControlTable::columns();
    const auto row = [](const char *name, const char *kind, const QString &caption,
                        const char *container, QRect twips) {
        ControlTable::row(name, kind, caption, QString::fromLatin1(container), twips);
    };
    // Rectangles are x, y, width, height in twips relative to the container, so Option4 at {120,
    // 360} sits 120 twips inside Frame2's left edge.
    row("Image1", "PictureButton", "", "", {120, 120, 1215, 495});
    row("Frame5", "QGroupBox", "Tapa", "", {120, 720, 1815, 975});
    row("pas", "QRadioButton", "Passiivinen", "Frame5", {120, 360, 1455, 255});
    row("akt", "QRadioButton", "Aktiivinen", "Frame5", {120, 600, 1575, 255});
    row("Frame1", "QGroupBox", "Suodintyyppi", "", {120, 1800, 1815, 1215});
    row("Option1", "QRadioButton", "Butterworth", "Frame1", {120, 360, 1575, 255});
    row("Option2", "QRadioButton", "Bessel", "Frame1", {120, 600, 1575, 255});
    row("Option3", "QRadioButton", "Linkwitz-Riley", "Frame1", {120, 840, 1575, 255});
    row("Frame2", "QGroupBox", "Jyrkkyys", "", {120, 3120, 1815, 1575});
    row("Option4", "QRadioButton", "6dB/oktaavi", "Frame2", {120, 360, 1575, 255});
    row("Option5", "QRadioButton", "12dB/oktaavi", "Frame2", {120, 600, 1455, 255});
    row("Option6", "QRadioButton", "18db/oktaavi", "Frame2", {120, 840, 1575, 255});
    row("Option7", "QRadioButton", "24dB/oktaavi", "Frame2", {120, 1080, 1575, 255});
    row("Frame3", "QGroupBox", "Komponenttiarvot", "", {2040, 720, 2295, 3975});
    row("arvot", "ResultLabel", "", "Frame3", {120, 240, 2055, 3615});
    row("Frame4", "QGroupBox", "", "", {6240, 720, 3375, 3975});
    row("Label8", "QLabel", "Jakotaajuus:", "Frame4", {600, 720, 1095, 255});
    row("jakotaajuus", "QLineEdit", "", "Frame4", {1800, 720, 615, 285});
    // Widened to the left only, so that its longer caption is not clipped
    // while its right edge stays at the designed 1695.
    row("Label9", "QLabel", "Elementin impedanssi:", "Frame4", {30, 1080, 1665, 255});
    row("kond", "QLineEdit", "", "Frame4", {1800, 1080, 615, 285});
    row("Combo1", "QComboBox", "", "Frame4", {2520, 1080, 735, 315});
    row("yli", "QRadioButton", QStringLiteral("Ylipäästösuodin"), "Frame4", {360, 1560, 2295, 255});
    row("ali", "QRadioButton", QStringLiteral("Alipäästösuodin"), "Frame4", {360, 1920, 2535, 255});
    row("tyhjenna", "QPushButton", QStringLiteral("&Tyhjennä"), "Frame4", {360, 2520, 1215, 495});
    row("laske", "QPushButton", "&Laske", "Frame4", {1800, 2520, 1215, 495});
    row("Label14", "QLabel", QStringLiteral("Kytkentä:"), "", {120, 4800, 1575, 255});
    row("suodin", "QLabel", "", "", {120, 5040, 5895, 1455});
}

void TestKovra2Window::controls()
{
    // Every table row is compared against the live window, with client() as the origin for the
    // rows that have no container.
    ControlTable::check(m_window, m_window->client());
}

void TestKovra2Window::looks()
{
    // Label8 ends at 600 + 1095 = 1695 twips and its box starts at 1800, so right alignment keeps
    // each caption next to its box, 105 twips away.
    QCOMPARE(control<QLabel>("Label8")->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    QCOMPARE(control<QLabel>("Label9")->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    // Both captions of Label9 fit it whole.
    auto *label9 = control<QLabel>("Label9");
    // Both captions are checked because Label9 switches between them when the method changes (see
    // interlocks), and the narrower width must hold the longer one.
    for (const QString &caption :
         {QStringLiteral("Elementin impedanssi:"), QStringLiteral("Kondensaattorin arvo:")})
        QVERIFY2(label9->fontMetrics().horizontalAdvance(caption) <= label9->contentsRect().width(),
                 qPrintable(caption));

    auto *arvot = control<QLabel>("arvot");
    // The result label fills its background with the palette's Base role and draws text in the
    // Text role, so it reads like an input area.
    QVERIFY(arvot->autoFillBackground());
    QCOMPARE(arvot->backgroundRole(), QPalette::Base);
    QCOMPARE(arvot->foregroundRole(), QPalette::Text);

    auto *suodin = control<QLabel>("suodin");
    QVERIFY(suodin->autoFillBackground());
    QCOMPARE(suodin->frameShape(), QFrame::NoFrame);
    // The picture is drawn unscaled at the top-left corner; pictureFileAtLoad() relies on the
    // pixmap keeping the image's own size.
    QVERIFY(!suodin->hasScaledContents());
    QCOMPARE(suodin->alignment(), Qt::AlignLeft | Qt::AlignTop);

    QCOMPARE(control<QLabel>("Image1")->toolTip(),
             QStringLiteral("Kaiutinkotelon laskentaohjelma"));

    auto *combo = control<QComboBox>("Combo1");
    // Editable, and with exactly these two items; setUnitText() also checks that the count stays
    // at 2 after typing.
    QVERIFY(combo->isEditable());
    QCOMPARE(combo->count(), 2);
    QCOMPARE(combo->itemText(0), QStringLiteral("nF"));
    QCOMPARE(combo->itemText(1), QStringLiteral("uF"));

    // One exclusive group per frame: a side click leaves the slope alone.
    QVERIFY(control<QRadioButton>("Option4")->group()->exclusive());
    clickOption(QStringLiteral("yli"));
    // yli and ali form their own exclusive group, so checking yli unchecks only ali.
    QVERIFY(control<QRadioButton>("Option4")->isChecked());
    QVERIFY(control<QRadioButton>("pas")->isChecked());
    QVERIFY(!control<QRadioButton>("ali")->isChecked());
}

void TestKovra2Window::loadState()
{
    // The load state: passive, Option1, 6 dB (Option4) and the ali side.
    for (const char *name : {"pas", "Option1", "Option4", "ali"})
        QVERIFY2(control<QRadioButton>(name)->isChecked(), name);
    for (const char *name : {"akt", "Option2", "Option3", "Option5", "Option6", "Option7", "yli"})
        QVERIFY2(!control<QRadioButton>(name)->isChecked(), name);
    const QList<QRadioButton *> options = m_window->findChildren<QRadioButton *>();
    // 2 method options + 3 type options + 4 slope options + 2 side options = 11, and all of them
    // start enabled, since the loaded type allows every slope.
    QCOMPARE(options.size(), 11);
    for (QRadioButton *o : options)
        QVERIFY2(o->isEnabled(), qPrintable(o->objectName()));

    QCOMPARE(control<QLabel>("Label9")->text(), QStringLiteral("Elementin impedanssi:"));
    // In the passive method the unit box is empty, has no current item and is disabled.
    QCOMPARE(control<QComboBox>("Combo1")->currentText(), QString());
    QCOMPARE(control<QComboBox>("Combo1")->currentIndex(), -1);
    QVERIFY(!control<QComboBox>("Combo1")->isEnabled());
    for (QLineEdit *box : m_window->findChildren<QLineEdit *>()) {
        // The combo's own inner line edit is skipped, because it is a child of Combo1 and not one
        // of the input boxes.
        if (box->parentWidget() != control<QComboBox>("Combo1"))
            QVERIFY2(box->text().isEmpty(), qPrintable(box->objectName()));
    }
    QCOMPARE(control<QLabel>("arvot")->text(), QString());
    // The key is built from the loaded selection: passive, 6 dB, ali side.
    QCOMPARE(m_window->pictureKey(), QStringLiteral("picpas6dbali"));
    QVERIFY(!control<QLabel>("suodin")->pixmap().isNull());
    // No active computation has run yet, so the multiplier is still 0.
    QCOMPARE(m_window->unitMultiplier(), 0);
}

void TestKovra2Window::interlocks_data()
{
    // Each row gives clicks made in order, followed by the state expected after the last click.
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("checked");       // selected option of each group
    QTest::addColumn<QString>("enabledSlopes"); // 6, 12, 18, 24 dB: digit or '-'
    // The unit box text: empty in passive, a unit in active.
    QTest::addColumn<QString>("unit");
    QTest::addColumn<bool>("unitEnabled");
    QTest::addColumn<QString>("label9");
    QTest::addColumn<QString>("picture");

    const QString impedance = QStringLiteral("Elementin impedanssi:");
    const QString capacitor = QStringLiteral("Kondensaattorin arvo:");

    QTest::newRow("after load") << QStringList() << "pas Option1 Option4 ali"
                                << "4567"
                                << "" << false << impedance << "picpas6dbali";
    // Active mode switches Label9 to the capacitor caption, enables the unit box with nF, and
    // drops "pas" from the picture key.
    QTest::newRow("active") << QStringList{"akt"} << "akt Option1 Option4 ali"
                            << "4567"
                            << "nF" << true << capacitor << "pic6dbali";
    QTest::newRow("active, passive") << QStringList{"akt", "pas"} << "pas Option1 Option4 ali"
                                     << "4567"
                                     << "" << false << impedance << "picpas6dbali";
    QTest::newRow("high-pass") << QStringList{"yli"} << "pas Option1 Option4 yli"
                               << "4567"
                               << "" << false << impedance << "picpas6dbyli";
    QTest::newRow("18 dB active high-pass")
        << QStringList{"Option6", "akt", "yli"} << "akt Option1 Option6 yli"
        << "4567"
        << "nF" << true << capacitor << "pic18dbyli";
    // Bessel disables 6 dB, and a selected 6 dB is moved to 12 dB (Option5) from code.
    QTest::newRow("Bessel leaves 6 dB") << QStringList{"Option2"} << "pas Option2 Option5 ali"
                                        << "-567"
                                        << "" << false << impedance << "picpas12dbali";
    // Going back to Butterworth re-enables 6 dB but keeps the 12 dB the Bessel switch chose.
    QTest::newRow("Bessel, Butterworth")
        << QStringList{"Option2", "Option1"} << "pas Option1 Option5 ali"
        << "4567"
        << "" << false << impedance << "picpas12dbali";
    QTest::newRow("Bessel keeps 18 dB")
        << QStringList{"Option6", "Option2"} << "pas Option2 Option6 ali"
        << "-567"
        << "" << false << impedance << "picpas18dbali";
    QTest::newRow("Bessel, click on disabled 6 dB")
        << QStringList{"Option2", "Option4"} << "pas Option2 Option5 ali"
        << "-567"
        << "" << false << impedance << "picpas12dbali";
    // Passive Linkwitz-Riley allows only 12 and 24 dB, yet choosing it moves even a selected 24 dB
    // to 12 dB.
    QTest::newRow("passive LR from 24 dB")
        << QStringList{"Option7", "Option3"} << "pas Option3 Option5 ali"
        << "-5-7"
        << "" << false << impedance << "picpas12dbali";
    QTest::newRow("passive LR, 24 dB")
        << QStringList{"Option3", "Option7", "yli"} << "pas Option3 Option7 yli"
        << "-5-7"
        << "" << false << impedance << "picpas24dbyli";
    // Active Linkwitz-Riley leaves only 24 dB enabled and selects it.
    QTest::newRow("active LR") << QStringList{"akt", "Option3"} << "akt Option3 Option7 ali"
                               << "---7"
                               << "nF" << true << capacitor << "pic24dbali";
    QTest::newRow("active BW 24, LR")
        << QStringList{"akt", "Option7", "Option3"} << "akt Option3 Option7 ali"
        << "---7"
        << "nF" << true << capacitor << "pic24dbali";
    // Back to passive with Linkwitz-Riley: 12 dB is selected again and 18 dB stays disabled.
    QTest::newRow("active BW 24, LR, passive")
        << QStringList{"akt", "Option7", "Option3", "pas"} << "pas Option3 Option5 ali"
        << "-5-7"
        << "" << false << impedance << "picpas12dbali";
    QTest::newRow("passive LR, active")
        << QStringList{"Option3", "akt"} << "akt Option3 Option7 ali"
        << "---7"
        << "nF" << true << capacitor << "pic24dbali";
    // Leaving active Linkwitz-Riley for another type keeps 24 dB selected and re-enables the
    // slopes that type allows.
    QTest::newRow("active LR, Bessel")
        << QStringList{"akt", "Option3", "Option2"} << "akt Option2 Option7 ali"
        << "-567"
        << "nF" << true << capacitor << "pic24dbali";
    QTest::newRow("active LR, Butterworth")
        << QStringList{"akt", "Option3", "Option1"} << "akt Option1 Option7 ali"
        << "4567"
        << "nF" << true << capacitor << "pic24dbali";
    QTest::newRow("active Bessel, 24 dB, passive")
        << QStringList{"akt", "Option2", "Option7", "pas"} << "pas Option2 Option7 ali"
        << "-567"
        << "" << false << impedance << "picpas24dbali";
}

void TestKovra2Window::interlocks()
{
    QFETCH(QStringList, clicks);
    QFETCH(QString, checked);
    QFETCH(QString, enabledSlopes);
    QFETCH(QString, unit);
    QFETCH(bool, unitEnabled);
    QFETCH(QString, label9);
    QFETCH(QString, picture);

    for (const QString &name : clicks)
        clickOption(name);

    QStringList selected;
    // Groups are read in the same order as the checked column: method, type, slope, then side.
    for (const char *group : {"Frame5", "Frame1", "Frame2"}) {
        for (auto *o : control<QGroupBox>(group)->findChildren<QRadioButton *>()) {
            if (o->isChecked())
                selected << o->objectName();
        }
    }
    for (const char *side : {"yli", "ali"}) {
        if (control<QRadioButton>(side)->isChecked())
            selected << QString::fromLatin1(side);
    }
    QCOMPARE(selected.join(QLatin1Char(' ')), checked);

    QString enabled;
    const char *slopes[] = {"Option4", "Option5", "Option6", "Option7"};
    for (int i = 0; i < 4; ++i)
        enabled += control<QRadioButton>(slopes[i])->isEnabled() ? QChar(u'4' + i) : QChar(u'-');
    QCOMPARE(enabled, enabledSlopes);
    QCOMPARE(control<QComboBox>("Combo1")->currentText(), unit);
    QCOMPARE(control<QComboBox>("Combo1")->isEnabled(), unitEnabled);
    QCOMPARE(control<QLabel>("Label9")->text(), label9);
    QCOMPARE(m_window->pictureKey(), picture);
    if (clicks.isEmpty())
        return; // the load picture may come from the file
    // Clicked selections must show the embedded circuit whose name matches the key.
    QCOMPARE(m_window->pictureImage(), Pictures::circuitByName(picture));
}

// Selecting from code (as the load does, and as the interlocks do for the
// slopes) runs the click behaviour; a disabled option can still be selected
// that way, as Linkwitz-Riley does with 12 dB after active mode.
void TestKovra2Window::codeSelectionRunsClickBehaviour()
{
    clickOption(QStringLiteral("akt"));
    clickOption(QStringLiteral("Option3"));
    // After active Linkwitz-Riley only 24 dB is enabled, so Option5 is disabled at the moment pas
    // selects it.
    QVERIFY(!control<QRadioButton>("Option5")->isEnabled());
    clickOption(QStringLiteral("pas"));
    QVERIFY(control<QRadioButton>("Option5")->isChecked());
    QCOMPARE(m_window->pictureKey(), QStringLiteral("picpas12dbali"));
}

void TestKovra2Window::unitBoxFollowsMethod()
{
    // Empty and locked for passive, nF the first time active is chosen,
    // then the unit active was left with, chosen or typed.
    auto *combo = control<QComboBox>("Combo1");
    clickOption(QStringLiteral("akt"));
    // The first switch to active chooses nF.
    QCOMPARE(combo->currentText(), QStringLiteral("nF"));
    QVERIFY(combo->isEnabled());
    // uF is picked from code here; switching to passive and back must restore it.
    combo->setCurrentIndex(1);
    clickOption(QStringLiteral("pas"));
    QCOMPARE(combo->currentText(), QString());
    QVERIFY(!combo->isEnabled());
    clickOption(QStringLiteral("akt"));
    QCOMPARE(combo->currentText(), QStringLiteral("uF"));

    // "UF" differs in case from the uF item, so it stays typed text and is not matched to an item;
    // it must survive the next round trip through passive.
    setUnitText(QStringLiteral("UF"));
    clickOption(QStringLiteral("pas"));
    clickOption(QStringLiteral("akt"));
    QCOMPARE(combo->currentText(), QStringLiteral("UF"));
}

void TestKovra2Window::compute_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("frequency");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<qint32>("multiplier");

    QTest::newRow("passive BW 12 ali") << QStringList{"Option5"} << "3000"
                                       << "8"
                                       << "L1(mH) = 0.6\nC1(uF) = 4.69" << 0;
    QTest::newRow("passive BW 12 yli") << QStringList{"Option5", "yli"} << "3000"
                                       << "8"
                                       << "L1(mH) = 0.6\nC1(uF) = 4.69" << 0;
    QTest::newRow("passive BW 6 ali") << QStringList() << "3000"
                                      << "8"
                                      << "L1(mH) = 0.42" << 0;
    QTest::newRow("passive BW 6 yli") << QStringList{"yli"} << "2000"
                                      << "8"
                                      << "C1(uF) = 9.94" << 0;
    QTest::newRow("passive LR 24 ali")
        << QStringList{"Option3", "Option7"} << "3000"
        << "8"
        << "L1(mH) = 0.8\nC1(uF) = 10.55\nL2(mH) = 0.4\nC2(uF) = 2.35" << 0;
    QTest::newRow("passive Bessel 18 yli") << QStringList{"Option2", "Option6", "yli"} << "3000"
                                           << "8"
                                           << "C1(uF) = 3.3\nL1(mH) = 0.35\nC2(uF) = 16.47" << 0;
    QTest::newRow("active BW 6") << QStringList{"akt"} << "1000"
                                 << "100"
                                 << "R1 = 1592.4\nC1= 100nF" << 1000000000;
    QTest::newRow("active BW 12 yli") << QStringList{"akt", "Option5", "yli"} << "2000"
                                      << "10"
                                      << "R1 = 5629.0\nR2 = 11258.0\nC1=C2= 10nF" << 1000000000;
    QTest::newRow("active BW 18 yli")
        << QStringList{"akt", "Option6", "yli"} << "500"
        << "47"
        << "R1 = 3388.0\nR2 = 13552.0\nR3 = 6776.0\nC1=C2=C3= 47nF" << 1000000000;
    QTest::newRow("active capacitor as typed") << QStringList{"akt"} << "1000"
                                               << "0100"
                                               << "R1 = 1592.4\nC1= 0100nF" << 1000000000;

    // Impossible values and texts that are not numbers are refused, naming
    // the box; the unit box is read only once both texts are numbers.
    const auto refusal = [](const QString &reason) {
        return QStringLiteral("Laskenta ei onnistu näillä arvoilla.\n") + reason;
    };
    QTest::newRow("zero frequency")
        << QStringList() << "0"
        << "8" << refusal("Anna kenttään Jakotaajuus luku, joka on yli 0.") << 0;
    QTest::newRow("negative impedance")
        << QStringList{"Option5"} << "3000"
        << "-8" << refusal("Anna kenttään Elementin impedanssi luku, joka on yli 0.") << 0;
    QTest::newRow("zero capacitor")
        << QStringList{"akt"} << "1000"
        << "0" << refusal("Anna kenttään Kondensaattorin arvo luku, joka on yli 0.") << 1000000000;
    QTest::newRow("frequency letters")
        << QStringList{"akt"} << "abc"
        << "100" << refusal("Kentässä Jakotaajuus ei ole luku.") << 0;
    QTest::newRow("frequency empty") << QStringList() << ""
                                     << "8" << refusal("Anna kenttään Jakotaajuus luku.") << 0;
    QTest::newRow("second empty") << QStringList{"akt"} << "1000"
                                  << "" << refusal("Anna kenttään Kondensaattorin arvo luku.") << 0;
    // In the C locale a comma is refused with a hint naming the decimal point, not with the
    // generic not-a-number reason.
    QTest::newRow("comma in C locale")
        << QStringList() << "1,5"
        << "8" << refusal("Käytä kentässä Jakotaajuus desimaalipistettä.") << 0;
    // A space used as a group separator makes the text not a number.
    QTest::newRow("grouping") << QStringList() << "3 000"
                              << "8" << refusal("Kentässä Jakotaajuus ei ole luku.") << 0;
}

void TestKovra2Window::compute()
{
    QFETCH(QStringList, clicks);
    QFETCH(QString, frequency);
    QFETCH(QString, second);
    QFETCH(QString, expected);
    QFETCH(qint32, multiplier);

    for (const QString &name : clicks)
        clickOption(name);
    // A placeholder text is written first, so a computation that left arvot untouched would fail
    // the comparison rather than pass on a stale result.
    control<QLabel>("arvot")->setText(QStringLiteral("edellinen"));
    compute(frequency, second);
    QCOMPARE(control<QLabel>("arvot")->text(), expected);
    QCOMPARE(m_window->unitMultiplier(), multiplier);
}

void TestKovra2Window::unitKeepsPreviousMultiplier_data()
{
    // Each row shows whether a unit the box cannot use keeps the multiplier of the last
    // computation.
    QTest::addColumn<QString>("first");  // unit of a first computation, empty for none
    QTest::addColumn<QString>("second"); // unit typed for the second
    QTest::addColumn<bool>("enter");     // Enter pressed in the unit box after typing
    QTest::addColumn<QString>("expected");
    // 1.6 ohm is below what an op-amp drives: the result has its warning.
    const QString lowR1 = QStringLiteral("Huom: R1 alle 1 kΩ\n– valitse pienempi C.");
    QTest::addColumn<qint32>("multiplier");

    const QString undefined = QStringLiteral(
        "Laskenta ei onnistu näillä arvoilla.\nValitse yksiköksi nF tai uF.");
    QTest::newRow("fresh window, UF") << ""
                                      << "UF" << false << undefined << 0;
    QTest::newRow("fresh window, pF") << ""
                                      << "pF" << false << undefined << 0;
    QTest::newRow("fresh window, empty") << ""
                                         << "" << false << undefined << 0;
    QTest::newRow("uF then UF") << "uF"
                                << "UF" << false << "R1 = 1.6\nC1= 100uF\n" + lowR1 << 1000000;
    QTest::newRow("nF then pF") << "nF"
                                << "pF" << false << "R1 = 1592.4\nC1= 100nF" << 1000000000;
    QTest::newRow("nF then uF") << "nF"
                                << "uF" << false << "R1 = 1.6\nC1= 100uF\n" + lowR1 << 1000000;
    // Enter does not turn the typed text into an item that differs in case,
    // and a typed letter is not completed to an item.
    QTest::newRow("fresh window, UF and Enter") << ""
                                                << "UF" << true << undefined << 0;
    QTest::newRow("nF then UF and Enter") << "nF"
                                          << "UF" << true << "R1 = 1592.4\nC1= 100nF" << 1000000000;
    QTest::newRow("uF then n") << "uF"
                               << "n" << false << "R1 = 1.6\nC1= 100uF\n" + lowR1 << 1000000;
    QTest::newRow("nF then uF and Enter")
        << "nF"
        << "uF" << true << "R1 = 1.6\nC1= 100uF\n" + lowR1 << 1000000;
}

void TestKovra2Window::unitKeepsPreviousMultiplier()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, enter);
    QFETCH(QString, expected);
    QFETCH(qint32, multiplier);

    // Active first, so the unit box is enabled and can be typed into.
    clickOption(QStringLiteral("akt"));
    if (!first.isEmpty()) {
        setUnitText(first);
        // The first computation, with a 50 capacitor, sets the multiplier that the second
        // computation may have to reuse.
        compute(QStringLiteral("1000"), QStringLiteral("50"));
    }
    setUnitText(second, enter);
    compute(QStringLiteral("1000"), QStringLiteral("100"));
    QCOMPARE(control<QLabel>("arvot")->text(), expected);
    QCOMPARE(m_window->unitMultiplier(), multiplier);
}

void TestKovra2Window::commaLocale()
{
    // Finnish uses a decimal comma, so "1,5" and "8,0" are numbers here and results are written
    // with commas.
    QLocale::setDefault(QLocale(QLocale::Finnish, QLocale::Finland));
    compute(QStringLiteral("1,5"), QStringLiteral("8"));
    QCOMPARE(control<QLabel>("arvot")->text(), QStringLiteral("L1(mH) = 849,26"));
    compute(QStringLiteral("3000"), QStringLiteral("8,0"));
    QCOMPARE(control<QLabel>("arvot")->text(), QStringLiteral("L1(mH) = 0,42"));

    // The point is no decimal separator here: the refusal says which is.
    compute(QStringLiteral("1.5"), QStringLiteral("8"));
    QCOMPARE(control<QLabel>("arvot")->text(),
             QStringLiteral("Laskenta ei onnistu näillä arvoilla.\n"
                            "Käytä kentässä Jakotaajuus desimaalipilkkua."));

    clickOption(QStringLiteral("akt"));
    // The capacitor text appears in the result as typed, "100,0", while R1 is written with the
    // locale's comma.
    compute(QStringLiteral("1000"), QStringLiteral("100,0"));
    QCOMPARE(control<QLabel>("arvot")->text(), QStringLiteral("R1 = 1592,4\nC1= 100,0nF"));
}

void TestKovra2Window::refusalKeepsTheRest_data()
{
    QTest::addColumn<QStringList>("clicks");
    // The box to spoil and the text to put into it; all other inputs come from the first,
    // successful computation.
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("caption"); // the label beside the box

    QTest::newRow("passive, frequency empty") << QStringList{"Option5"} << "jakotaajuus"
                                              << ""
                                              << "Label8";
    QTest::newRow("passive, impedance zero") << QStringList{"Option7", "yli"} << "kond"
                                             << "0"
                                             << "Label9";
    QTest::newRow("active, capacitor negative") << QStringList{"akt", "Option6"} << "kond"
                                                << "-47"
                                                << "Label9";
    QTest::newRow("active, frequency letters") << QStringList{"akt"} << "jakotaajuus"
                                               << "kHz"
                                               << "Label8";
}

// A refusal replaces only the result: the inputs, the options and the
// circuit picture stay as they were, and the reason names the box by the
// caption beside it.
void TestKovra2Window::refusalKeepsTheRest()
{
    QFETCH(QStringList, clicks);
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(QString, caption);

    for (const QString &name : clicks)
        clickOption(name);
    // A first computation must succeed, so there is a real result and a computed picture to
    // compare against after the refusal.
    compute(QStringLiteral("1000"), QStringLiteral("47"));
    const QString before = control<QLabel>("arvot")->text();
    QVERIFY(!before.startsWith(QLatin1String("Laskenta")));
    const QString picture = m_window->pictureKey();
    const QImage image = m_window->pictureImage();

    // Only the chosen box is changed; the other box and the unit keep the values the successful
    // computation used.
    control<QLineEdit>(qPrintable(box))->setText(text);
    const QString frequency = control<QLineEdit>("jakotaajuus")->text();
    const QString second = control<QLineEdit>("kond")->text();
    const QString unit = control<QComboBox>("Combo1")->currentText();
    QTest::mouseClick(control<QPushButton>("laske"), Qt::LeftButton);

    const QStringList lines = control<QLabel>("arvot")->text().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0], QStringLiteral("Laskenta ei onnistu näillä arvoilla."));
    QString name = control<QLabel>(qPrintable(caption))->text();
    // The caption's trailing colon is dropped, so "Jakotaajuus:" becomes "Jakotaajuus", which must
    // appear in the reason with a space on both sides.
    name.chop(name.endsWith(QLatin1Char(':')) ? 1 : 0);
    QVERIFY2(lines[1].contains(QLatin1Char(' ') + name + QLatin1Char(' ')), qPrintable(lines[1]));

    QCOMPARE(control<QLineEdit>("jakotaajuus")->text(), frequency);
    QCOMPARE(control<QLineEdit>("kond")->text(), second);
    QCOMPARE(control<QComboBox>("Combo1")->currentText(), unit);
    QCOMPARE(m_window->pictureKey(), picture);
    QCOMPARE(m_window->pictureImage(), image);
    // The options clicked at the start must all still be checked after the refusal.
    for (const QString &name : clicks)
        QVERIFY(control<QRadioButton>(qPrintable(name))->isChecked());

    // The next good computation replaces the refusal.
    compute(QStringLiteral("1000"), QStringLiteral("47"));
    QCOMPARE(control<QLabel>("arvot")->text(), before);
}

void TestKovra2Window::clear()
{
    clickOption(QStringLiteral("akt"));
    // uF is picked from code, so the 1 in the second box means 1 µF and R1 gets the low-R1
    // warning.
    control<QComboBox>("Combo1")->setCurrentIndex(1);
    clickOption(QStringLiteral("yli"));
    compute(QStringLiteral("1000"), QStringLiteral("1"));
    const QString result = control<QLabel>("arvot")->text();
    QCOMPARE(result,
             QStringLiteral("R1 = 159.2\nC1= 1uF\nHuom: R1 alle 1 kΩ\n– valitse pienempi C."));
    // resarja belongs to a compensation panel of the same window, see the Tab stops in
    // tabOrder_data().
    control<QLineEdit>("resarja")->setText(QStringLiteral("6"));

    // Clearing empties only the frequency and second-input boxes; the result, picture, unit,
    // method, panel text and multiplier all stay.
    QTest::mouseClick(control<QPushButton>("tyhjenna"), Qt::LeftButton);
    QCOMPARE(control<QLineEdit>("jakotaajuus")->text(), QString());
    QCOMPARE(control<QLineEdit>("kond")->text(), QString());
    QCOMPARE(control<QLabel>("arvot")->text(), result);
    QCOMPARE(m_window->pictureKey(), QStringLiteral("pic6dbyli"));
    QCOMPARE(control<QComboBox>("Combo1")->currentText(), QStringLiteral("uF"));
    QVERIFY(control<QRadioButton>("akt")->isChecked());
    QCOMPARE(control<QLineEdit>("resarja")->text(), QStringLiteral("6"));
    QCOMPARE(m_window->unitMultiplier(), 1000000);
}

// What the other windows read of the two ways: each side's last section with
// its settings, texts, result and component values, and a signal for each.
void TestKovra2Window::waysForOtherWindows()
{
    using Pictures::Side;
    // The spy counts designChanged emissions across every click and computation below.
    QSignalSpy changed(m_window, &Kovra2Window::designChanged);
    // No way exists before its first successful computation.
    QVERIFY(!m_window->way(Side::LowPass));
    QVERIFY(!m_window->way(Side::HighPass));

    clickOption(QStringLiteral("Option5"));
    compute(QStringLiteral("3000"), QStringLiteral("8"));
    clickOption(QStringLiteral("akt"));
    clickOption(QStringLiteral("Option4"));
    clickOption(QStringLiteral("yli"));
    compute(QStringLiteral("1000"), QStringLiteral("100"));
    // Five option clicks and two successful computations give exactly 2 signals: option clicks
    // emit none.
    QCOMPARE(changed.count(), 2);

    const std::optional<Response::Crossover> low = m_window->way(Side::LowPass);
    QVERIFY(low);
    QCOMPARE(low->selection.method, Pictures::Method::Passive);
    QCOMPARE(low->selection.slopeDb, 12);
    QCOMPARE(low->frequency, QStringLiteral("3000"));
    QCOMPARE(low->second, QStringLiteral("8"));
    QCOMPARE(low->text, QStringLiteral("L1(mH) = 0.6\nC1(uF) = 4.69"));
    QCOMPARE(low->circuitName(), QStringLiteral("picpas12dbali"));
    QCOMPARE(low->values.keys(), (QStringList{"C1", "L1"}));
    // values holds the shown, rounded figures in SI units (0.6 mH becomes 0.6e-3 H), while
    // exactValues keeps the unrounded result.
    QCOMPARE(low->values.value("L1"), 0.6e-3);
    QCOMPARE(low->values.value("C1"), 4.69e-6);
    // L = R sqrt2 / (2 pi f) of the Butterworth 12 dB section, to the
    // routine's four figures.
    QVERIFY(qAbs(low->exactValues.value("L1") / (8.0 * M_SQRT2 / (2 * M_PI * 3000)) - 1) < 1e-4);

    const std::optional<Response::Crossover> high = m_window->way(Side::HighPass);
    QVERIFY(high);
    QCOMPARE(high->selection.method, Pictures::Method::Active);
    QCOMPARE(high->selection.side, Side::HighPass);
    QCOMPARE(high->unitMultiplier, 1000000000);
    QCOMPARE(high->circuitName(), QStringLiteral("pic6dbyli"));
    QCOMPARE(high->values.value("C1"), 100e-9);
    // R = 1 / (2 pi f C), with the routine's 0.1592 for 1 / (2 pi).
    QVERIFY(qAbs(high->exactValues.value("R1") * (2 * M_PI * 1000 * 100e-9) - 1) < 1e-3);
    // crossover is the way computed last, here the high-pass.
    QCOMPARE(m_window->responseDesign().crossover->selection.side, Side::HighPass);

    // A refusal keeps both.
    compute(QStringLiteral("0"), QStringLiteral("100"));
    // Both ways survive the refused computation, and no signal is emitted for it.
    QVERIFY(m_window->way(Side::LowPass));
    QVERIFY(m_window->way(Side::HighPass));
    QCOMPARE(changed.count(), 2);
}

void TestKovra2Window::waysKeepTheirOwn_data()
{
    // Steps: an option or button name is clicked, "box=text" types into a
    // box (Combo1: the unit box). Then what the window shows.
    QTest::addColumn<QStringList>("steps");
    // Expected texts after the steps: arvot, the two input boxes, the unit box and the checked
    // options.
    QTest::addColumn<QString>("arvot");
    QTest::addColumn<QString>("frequency");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("checked"); // method, type, slope, side

    const QString low12 = QStringLiteral("L1(mH) = 0.6\nC1(uF) = 4.69");   // 3000 Hz, 8 ohms
    const QString high12 = QStringLiteral("L1(mH) = 0.45\nC1(uF) = 6.25"); // 3000 Hz, 6 ohms
    // 1000 Hz, 100 uF, with the warning for its 1.6 ohm
    const QString active6 = QStringLiteral(
        "R1 = 1.6\nC1= 100uF\nHuom: R1 alle 1 kΩ\n– valitse pienempi C.");
    // The low-pass way computed as 12 dB passive Butterworth at 3000 Hz and 8 ohm, which gives
    // low12.
    const QStringList lowComputed{"Option5", "jakotaajuus=3000", "kond=8", "laske"};
    // Each row that uses it runs the low-pass computation first and then its own steps.
    const auto then = [&lowComputed](const QStringList &more) { return lowComputed + more; };

    // On the side with no result of its own, the boxes keep the texts from the other side, but
    // arvot is empty.
    QTest::newRow("the other way, never computed: the inputs carried over, no result")
        << then({"yli"}) << ""
        << "3000"
        << "8"
        << ""
        << "pas Option1 Option5 yli";
    QTest::newRow("each way its own result, low-pass")
        << then({"yli", "kond=6", "laske", "ali"}) << low12 << "3000"
        << "8"
        << ""
        << "pas Option1 Option5 ali";
    QTest::newRow("each way its own result, high-pass")
        << then({"yli", "kond=6", "laske", "ali", "yli"}) << high12 << "3000"
        << "6"
        << ""
        << "pas Option1 Option5 yli";
    QTest::newRow("each way its own options") << then(
        {"yli", "akt", "Option4", "jakotaajuus=1000", "kond=100", "Combo1=uF", "laske", "ali"})
                                              << low12 << "3000"
                                              << "8"
                                              << ""
                                              << "pas Option1 Option5 ali";
    QTest::newRow("each way its own options, back to the high-pass")
        << then({"yli", "akt", "Option4", "jakotaajuus=1000", "kond=100", "Combo1=uF", "laske",
                 "ali", "yli"})
        << active6 << "1000"
        << "100"
        << "uF"
        << "akt Option1 Option4 yli";
    // Each way stores its own options: the high-pass gets its Linkwitz-Riley 24 dB back, even
    // though passive Linkwitz-Riley would otherwise select 12 dB.
    QTest::newRow("a way's Linkwitz-Riley comes back with its slope")
        << QStringList{"yli", "Option3", "Option7", "ali", "yli"} << ""
        << ""
        << ""
        << ""
        << "pas Option3 Option7 yli";
    // The 6 dB clicked on the low-pass side does not leak into the high-pass, which gets Bessel 18
    // dB back.
    QTest::newRow("a way's Bessel comes back with its slopes")
        << QStringList{"yli", "Option2", "Option6", "ali", "Option4", "yli"} << ""
        << ""
        << ""
        << ""
        << "pas Option2 Option6 yli";

    // The second input belongs to its method: an impedance is no capacitor.
    QTest::newRow("passive impedance not taken for a capacitor") << then({"akt"}) << ""
                                                                 << "3000"
                                                                 << ""
                                                                 << "nF"
                                                                 << "akt Option1 Option5 ali";
    // Going back to passive brings back the passive second input, which is empty here, and the
    // unit box empties.
    QTest::newRow("active capacitor and unit not taken for an impedance")
        << QStringList{"akt", "kond=47", "Combo1=uF", "pas"} << ""
        << ""
        << ""
        << ""
        << "pas Option1 Option4 ali";
    QTest::newRow("each method its own, back and forth")
        << QStringList{"kond=8", "akt", "kond=47", "Combo1=uF", "pas", "akt"} << ""
        << ""
        << "47"
        << "uF"
        << "akt Option1 Option4 ali";
    QTest::newRow("a unit typed stays as typed")
        << QStringList{"akt", "kond=47", "Combo1=UF", "pas", "akt"} << ""
        << ""
        << "47"
        << "UF"
        << "akt Option1 Option4 ali";
    QTest::newRow("back to passive: the impedance and its result")
        << then({"akt", "pas"}) << low12 << "3000"
        << "8"
        << ""
        << "pas Option1 Option5 ali";

    // No result of other settings stays on view.
    QTest::newRow("type changed") << then({"Option2"}) << ""
                                  << "3000"
                                  << "8"
                                  << ""
                                  << "pas Option2 Option5 ali";
    QTest::newRow("type changed and back") << then({"Option2", "Option1"}) << low12 << "3000"
                                           << "8"
                                           << ""
                                           << "pas Option1 Option5 ali";
    QTest::newRow("slope changed") << then({"Option7"}) << ""
                                   << "3000"
                                   << "8"
                                   << ""
                                   << "pas Option1 Option7 ali";
    QTest::newRow("method changed") << then({"akt"}) << ""
                                    << "3000"
                                    << ""
                                    << "nF"
                                    << "akt Option1 Option5 ali";
    // Clicks on options that are already selected do not count as changes, so the result stays on
    // view.
    QTest::newRow("the same option again keeps the result")
        << then({"Option5", "Option1", "pas", "ali"}) << low12 << "3000"
        << "8"
        << ""
        << "pas Option1 Option5 ali";
    QTest::newRow("a new frequency typed, not computed: the result stays")
        << then({"jakotaajuus=2500"}) << low12 << "2500"
        << "8"
        << ""
        << "pas Option1 Option5 ali";
    // Changing the slope after a refusal shows no result, because the way has none for 18 dB.
    QTest::newRow("a refusal is replaced on a change")
        << then({"jakotaajuus=0", "laske", "Option6"}) << ""
        << "0"
        << "8"
        << ""
        << "pas Option1 Option6 ali";
    // Returning to the settings of the way's stored result shows that result again, not the
    // refusal.
    QTest::newRow("a refusal keeps the way's result")
        << then({"jakotaajuus=0", "laske", "Option6", "Option5"}) << low12 << "0"
        << "8"
        << ""
        << "pas Option1 Option5 ali";

    // A compensation result stays until a crossover setting changes.
    QTest::newRow("compensation result, the same option again")
        << then({"re=6", "le=0.5", "lasketasaus", "Option5"})
        << "Impedanssin tasaus\nC=8.8889 uF\nRc=7.5 ohm"
        << "3000"
        << "8"
        << ""
        << "pas Option1 Option5 ali";
    QTest::newRow("compensation result, the type changed and back")
        << then({"re=6", "le=0.5", "lasketasaus", "Option2", "Option1"}) << low12 << "3000"
        << "8"
        << ""
        << "pas Option1 Option5 ali";
    // A side change counts as a crossover change, and the new side has no result of its own.
    QTest::newRow("compensation result, the way changed")
        << then({"re=6", "le=0.5", "lasketasaus", "yli"}) << ""
        << "3000"
        << "8"
        << ""
        << "pas Option1 Option5 yli";
}

// Steps of a table: a name is clicked, "box=text" typed (Combo1: the unit
// box, as a user types it).
void TestKovra2Window::runSteps(const QStringList &steps)
{
    for (const QString &step : steps) {
        // The step is split at its first '=', so the box name is on the left and everything after
        // it, even another '=', is the text.
        const qsizetype equals = step.indexOf(QLatin1Char('='));
        // A step with no '=' is a name to click.
        if (equals < 0) {
            clickOption(step);
        } else if (step.startsWith(QLatin1String("Combo1="))) {
            // The unit box is typed key by key, and setUnitText() also checks that no item is
            // added.
            setUnitText(step.mid(equals + 1));
        } else {
            // Any other box is set by name through FormTest; a name that matches no box fails with
            // the whole step printed.
            QVERIFY2(FormTest::setText(m_window, step.left(equals), step.mid(equals + 1)),
                     qPrintable(step));
        }
    }
}

void TestKovra2Window::waysKeepTheirOwn()
{
    QFETCH(QStringList, steps);
    runSteps(steps);
    // QTEST compares each value with the data column of the same name.
    QTEST(control<QLabel>("arvot")->text(), "arvot");
    QTEST(control<QLineEdit>("jakotaajuus")->text(), "frequency");
    QTEST(control<QLineEdit>("kond")->text(), "second");
    QTEST(control<QComboBox>("Combo1")->currentText(), "unit");
    QStringList checked;
    for (const char *name : {"pas", "akt", "Option1", "Option2", "Option3", "Option4", "Option5",
                             "Option6", "Option7", "yli", "ali"}) {
        if (control<QRadioButton>(name)->isChecked())
            checked << QString::fromLatin1(name);
    }
    QTEST(checked.join(QLatin1Char(' ')), "checked");
    // The picture is that of the selection.
    const auto selection = [&] {
        const bool passive = control<QRadioButton>("pas")->isChecked();
        int slope = 6;
        // Slope s maps to Option(s / 6 + 3): 12 → Option5, 18 → Option6, 24 → Option7; when none
        // of these is checked, the slope stays at 6 (Option4).
        for (int s : {12, 18, 24})
            if (control<QRadioButton>(qPrintable(QStringLiteral("Option%1").arg(s / 6 + 3)))
                    ->isChecked())
                slope = s;
        return Pictures::circuitName(passive ? Pictures::Method::Passive : Pictures::Method::Active,
                                     slope,
                                     control<QRadioButton>("yli")->isChecked()
                                         ? Pictures::Side::HighPass
                                         : Pictures::Side::LowPass);
    };
    // Whatever steps ran, the picture key must match the options now checked.
    QCOMPARE(m_window->pictureKey(), selection());
}

void TestKovra2Window::projectRoundTrip_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("savedIn"); // locale names
    QTest::addColumn<QString>("openedIn");
    // Number of ways present in responseDesign() once the project is opened again.
    QTest::addColumn<int>("sections"); // the ways' sections after opening

    // Computes a passive 12 dB low-pass, then an active 24 dB high-pass with 22 µF, then types 33
    // without computing it.
    const QStringList both{"Option5", "jakotaajuus=3000", "kond=8",    "laske", "yli",    "akt",
                           "Option7", "kond=22",          "Combo1=uF", "laske", "kond=33"};
    QTest::newRow("nothing done") << QStringList() << "C"
                                  << "C" << 0;
    QTest::newRow("both ways, the high-pass on view, a text typed after") << both << "C"
                                                                          << "C" << 2;
    QTest::newRow("both ways, the low-pass on view, its active text kept")
        << both + QStringList{"ali", "akt", "kond=47", "pas"} << "C"
        << "C" << 2;
    QTest::newRow("a way left without a section")
        << QStringList{"Option2", "Option6", "jakotaajuus=2500", "kond=6", "yli", "Option3"} << "C"
        << "C" << 0;
    QTest::newRow("a compensation result on view")
        << both + QStringList{"re=6",      "le=0.5",     "lasketasaus", "resarja=6",
                              "fsarja=30", "laskesarja", "lasketasaus"}
        << "C"
        << "C" << 2;
    QTest::newRow("a refusal on view: none after opening")
        << both + QStringList{"jakotaajuus=0", "laske"} << "C"
        << "C" << 2;
    QTest::newRow("decimal commas in Finnish, opened in Finnish")
        << QStringList{"jakotaajuus=1,5", "kond=8", "laske", "yli", "kond=6,5", "laske"} << "fi_FI"
        << "fi_FI" << 2;
    // The numbers come back as typed, with the separator of the locale in
    // use ("6,5" is "6.5" in C), and the sections are computed again.
    QTest::newRow("decimal commas in Finnish, opened in C")
        << QStringList{"jakotaajuus=1,5", "kond=8", "laske", "yli", "kond=6,5", "laske"} << "fi_FI"
        << "C" << 2;
    QTest::newRow("decimal points in en_US, opened in Finnish")
        << QStringList{"jakotaajuus=1.5", "kond=8", "laske", "yli", "kond=6.5", "laske"} << "en_US"
        << "fi_FI" << 2;
}

// A window's project data, written as JSON text and read into a fresh
// window, gives back both ways' inputs, sections and the result on view,
// and the same project data again.
void TestKovra2Window::projectRoundTrip()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, savedIn);
    QFETCH(QString, openedIn);
    QFETCH(int, sections);
    using Pictures::Side;

    // Texts typed by the steps use the separator of this locale.
    QLocale::setDefault(QLocale(savedIn));
    runSteps(steps);
    const QJsonObject saved = m_window->projectData();
    // The data goes through JSON text and a parser, so only what survives serialisation reaches
    // the new window.
    const QByteArray json = QJsonDocument(saved).toJson();
    QJsonParseError error;
    const QJsonDocument read = QJsonDocument::fromJson(json, &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    const Design::Ways before = m_window->responseDesign();
    const QString arvot = control<QLabel>("arvot")->text();
    // Snapshot of every named line edit with its text and of every checked option, with the unit
    // text last, to compare after opening.
    QStringList controls;
    for (QWidget *w : m_window->client()->findChildren<QWidget *>()) {
        if (auto *edit = qobject_cast<QLineEdit *>(w); edit && !w->objectName().isEmpty())
            controls << w->objectName() + QLatin1Char('=') + edit->text();
        else if (auto *option = qobject_cast<QRadioButton *>(w); option && option->isChecked())
            controls << w->objectName();
    }
    controls << control<QComboBox>("Combo1")->currentText();

    // The opening locale is set before the new window is built, so the window's load and restore
    // both read it.
    QLocale::setDefault(QLocale(openedIn));
    // The old window goes before openWindow() replaces m_set, keeping the same release order that
    // cleanup() uses.
    m_owned.reset();
    openWindow();
    // Restored into a window that is already loaded and shown, as happens when a project is opened
    // in the running program.
    m_window->restoreProjectData(read.object());

    const Design::Ways &after = m_window->responseDesign();
    // Counts how many of the two ways came back.
    QCOMPARE(int(bool(after.lowPass)) + int(bool(after.highPass)), sections);
    QStringList restored;
    for (QWidget *w : m_window->client()->findChildren<QWidget *>()) {
        if (auto *edit = qobject_cast<QLineEdit *>(w); edit && !w->objectName().isEmpty())
            restored << w->objectName() + QLatin1Char('=') + edit->text();
        else if (auto *option = qobject_cast<QRadioButton *>(w); option && option->isChecked())
            restored << w->objectName();
    }
    restored << control<QComboBox>("Combo1")->currentText();
    QStringList expected;
    for (const QString &text : std::as_const(controls)) {
        // For "kond=6,5" the index is 5, so "kond=" stays and "6,5" is converted; a text with no
        // '=' gives 0, and the whole text goes through the conversion.
        const qsizetype at = text.indexOf(QLatin1Char('=')) + 1;
        // Each number is read in the saving locale and written in the opening one, so "6,5" saved
        // in fi_FI is expected back as "6.5" when opened in C.
        expected << text.left(at)
                        + NumberText::fromPortable(NumberText::toPortable(text.mid(at),
                                                                          QLocale(savedIn)),
                                                   QLocale(openedIn));
    }
    QCOMPARE(restored, expected);
    // Across locales the texts differ only in separators, so selections and values are compared as
    // they are and the texts after converting their numbers to portable form.
    if (savedIn != openedIn) {
        // The same filters: the ways' values are the same numbers.
        for (const Side side : {Side::LowPass, Side::HighPass}) {
            QVERIFY(before.way(side) && after.way(side));
            QVERIFY(after.way(side)->selection == before.way(side)->selection);
            QCOMPARE(after.way(side)->values, before.way(side)->values);
            QCOMPARE(NumberText::toPortableInText(after.way(side)->text, QLocale(openedIn)),
                     NumberText::toPortableInText(before.way(side)->text, QLocale(savedIn)));
        }
        // The project data written after opening must equal what was saved, whichever locale is in
        // use.
        QCOMPARE(m_window->projectData(), saved);
        return;
    }

    for (const Side side : {Side::LowPass, Side::HighPass}) {
        const std::optional<Response::Crossover> was = before.way(side);
        const std::optional<Response::Crossover> is = after.way(side);
        // A way must be present after opening exactly when it was present before saving.
        QCOMPARE(bool(is), bool(was));
        if (!was)
            continue;
        QVERIFY(is->selection == was->selection);
        QCOMPARE(is->text, was->text);
        QCOMPARE(is->values, was->values);
    }
    QCOMPARE(bool(after.crossover), bool(before.crossover));
    // The same side must be the one last computed.
    if (before.crossover)
        QCOMPARE(after.crossover->selection.side, before.crossover->selection.side);
    // Each way's driver and networks come back with their way.
    QVERIFY(after.bass == before.bass);
    QVERIFY(after.treble == before.treble);
    // A refusal is no result: it does not come back.
    QCOMPARE(control<QLabel>("arvot")->text(),
             arvot.startsWith(QLatin1String("Laskenta ei onnistu")) ? QString() : arvot);
    QCOMPARE(m_window->projectData(), saved);

    // The way not on view comes back with its own inputs and result.
    const bool high = control<QRadioButton>("yli")->isChecked();
    clickOption(high ? QStringLiteral("ali") : QStringLiteral("yli"));
    const std::optional<Response::Crossover> other = after.way(high ? Side::LowPass
                                                                    : Side::HighPass);
    // Only compared when the method now selected matches the method the other way was computed
    // with, because the second input and its result belong to that method.
    if (other
        && control<QRadioButton>("pas")->isChecked()
               == (other->selection.method == Pictures::Method::Passive))
        QCOMPARE(control<QLabel>("arvot")->text(), other->text);
}

void TestKovra2Window::pictureFileAtLoad_data()
{
    // Content written under the picture file name that the window looks for at load.
    QTest::addColumn<QByteArray>("fileContent"); // empty: no file
    QTest::addColumn<bool>("pipe");              // a named pipe of that name instead
    QTest::addColumn<bool>("fromFile");

    // An 11 × 7 red image, so a picture read from the file can be told apart from the embedded one
    // by its size and colour.
    QImage marker(11, 7, QImage::Format_RGB32);
    marker.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // Saved as PNG but placed under a .gif name; the "readable" row expects it to load all the
    // same.
    marker.save(&buffer, "PNG");

    QTest::newRow("missing") << QByteArray() << false << false;
    // Bytes that do not decode as an image, so the embedded picture must be used instead.
    QTest::newRow("unreadable") << QByteArray("GIF89a but not really") << false << false;
    QTest::newRow("readable") << png << false << true;
#ifdef Q_OS_UNIX
    // Opening a pipe would wait for a writer and the program would never start.
    QTest::newRow("named pipe") << QByteArray() << true << false;
#endif
}

void TestKovra2Window::pictureFileAtLoad()
{
    QFETCH(QByteArray, fileContent);
    QFETCH(bool, pipe);
    QFETCH(bool, fromFile);

    // The window made by init() is dropped, so the new one loads inside the temporary directory.
    m_owned.reset();
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
#ifdef Q_OS_UNIX
    if (pipe) {
        // The pipe takes the same name as the picture file.
        const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("pas6dbali.gif")));
        QCOMPARE(::mkfifo(path.constData(), 0600), 0);
    }
#else
    Q_UNUSED(pipe);
#endif
    if (!fileContent.isEmpty()) {
        QFile file(dir.filePath(QStringLiteral("pas6dbali.gif")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(fileContent);
    }
    const QString previous = QDir::currentPath();
    // The working directory is switched only for the window's load and restored at once, so the
    // later slots run with the usual working directory.
    QDir::setCurrent(dir.path());
    openWindow();
    QDir::setCurrent(previous);

    // The key depends only on the selection, whatever the file holds.
    QCOMPARE(m_window->pictureKey(), QStringLiteral("picpas6dbali"));
    const QImage embedded = Pictures::circuit(Pictures::Method::Passive, 6,
                                              Pictures::Side::LowPass);
    if (fromFile) {
        QCOMPARE(m_window->pictureImage().size(), QSize(11, 7));
        QCOMPARE(m_window->pictureImage().pixelColor(3, 3), QColor(Qt::red));
    } else {
        QCOMPARE(m_window->pictureImage(), embedded);
    }
    // The label shows the chosen image at its own size, file or embedded.
    QCOMPARE(control<QLabel>("suodin")->pixmap().size(), m_window->pictureImage().size());
    // No result appears at load, whatever happened with the picture file.
    QCOMPARE(control<QLabel>("arvot")->text(), QString());
}

void TestKovra2Window::tabOrder_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QStringList>("stops");

    // Tab stops at the selected option of each group, then the inputs, the
    // side, the commands, the result, the two compensation panels and the
    // picture button. The unit box is a stop only in the active method,
    // where it is enabled.
    const QStringList panels = {"resarja", "fsarja",      "qessarja", "qmssarja",
                                "kuva1",   "laskesarja",  "re",       "le",
                                "kuva2",   "lasketasaus", "Image1"};
    // As loaded the method is passive, so the disabled unit box is not a stop.
    QTest::newRow("as loaded") << QStringList{}
                               << QStringList{"pas", "Option1",  "Option4", "jakotaajuus", "kond",
                                              "ali", "tyhjenna", "laske",   "arvot"}
                                      + panels;
    // Bessel moves the slope to 12 dB from code: Tab follows the selection.
    QTest::newRow("active Bessel high-pass")
        << QStringList{"akt", "Option2", "yli"}
        << QStringList{"akt",    "Option2", "Option5",  "jakotaajuus", "kond",
                       "Combo1", "yli",     "tyhjenna", "laske",       "arvot"}
               + panels;
}

// Real Tab presses on the focused control walk the window as the eye reads
// it and close the cycle; Shift+Tab walks it back.
void TestKovra2Window::tabOrder()
{
    QFETCH(QStringList, clicks);
    QFETCH(QStringList, stops);
    for (const QString &option : clicks)
        clickOption(option);
    // The window must be active before Tab presses, otherwise the key events do not move the
    // focus.
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    // The walk starts from the first expected stop, given focus as if reached by Tab.
    m_window->findChild<QWidget *>(stops.first())->setFocus(Qt::TabFocusReason);

    // The named control that has the focus (an editable drop-down hands it
    // to its edit line).
    const auto focused = [this] {
        // Walks up from the focused widget to the first ancestor with a name, skipping Qt's
        // internal "qt_" names, so the combo's inner edit line reports "Combo1".
        for (QWidget *w = QApplication::focusWidget(); w && w != m_window; w = w->parentWidget()) {
            if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
                return w->objectName();
        }
        return QStringLiteral("(none)");
    };
    const auto press = [](Qt::KeyboardModifiers modifiers) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
    };

    QStringList forward{focused()};
    // One press per stop: with stops A, B, C the list becomes A, B, C, A, which proves the cycle
    // closes.
    for (int i = 0; i < stops.size(); ++i) {
        press(Qt::NoModifier);
        forward << focused();
    }
    QCOMPARE(forward, stops + QStringList{stops.first()});

    // After the forward walk the focus is back on the first stop, so the backward walk starts
    // there too.
    QStringList backward{focused()};
    for (int i = 0; i < stops.size(); ++i) {
        press(Qt::ShiftModifier);
        backward << focused();
    }
    // Reversed, A, B, C, A becomes A, C, B, A, exactly what Shift+Tab must visit.
    std::reverse(forward.begin(), forward.end());
    QCOMPARE(backward, forward);
}

// QTEST_MAIN creates the QApplication that the widgets need and runs every private slot, with
// init() and cleanup() around each one.
QTEST_MAIN(TestKovra2Window)
#include "test_kovra2window.moc"
