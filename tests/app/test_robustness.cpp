// SPDX-License-Identifier: GPL-3.0-or-later
// Every calculator of every window driven through inputs whose results are
// undefined or out of range: the program keeps running and refuses them with
// a reason, never showing "inf" or "nan".
#include "app/windowset.h"
#include "boxsize/laatikkowindow.h"
#include "common/inputcheck.h"
#include "crossover/kovra2window.h"
#include "driver/parametritwindow.h"
#include "enclosure/kaiutinboxwindow.h"
#include "support/formtest.h"
#include "support/resultcheck.h"
#include "ui/appearance.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSlider>
#include <QTest>

namespace {

using Fill = QList<QPair<QString, QString>>;

// huge and tiny sit so far apart that one multiplied or divided by the other leaves the double
// range, whose largest value is about 1.8e308: 1e300 * 1e300 and 1e300 / 1e-300 both come to
// 1e600, which gives inf, and 1e-300 * 1e-300 falls to 0.
const QString huge = QStringLiteral("1e300");
const QString tiny = QStringLiteral("1e-300");
// Five thousand digits is a number far above the largest double, which has 309 digits before the
// point, so the text cannot convert to a finite value.
const QString longDigits = QString(5000, QLatin1Char('7')); // beyond any double
// One hundred thousand letters check that an overlong entry which is no number at all is still
// refused with a reason.
const QString longText = QString(100000, QLatin1Char('x'));

// Each pair names a child box and the text to put in it. A missing box fails the running test,
// with the box name in the message. QVERIFY2 returns from this helper only, so the caller goes on
// after the failure has been recorded.
void fill(QWidget *window, const Fill &texts)
{
    for (const auto &[name, text] : texts)
        QVERIFY2(FormTest::setText(window, name, text),
                 qPrintable(QStringLiteral("no box ") + name));
}

// Presses the named button through FormTest, and fails the running test with the button name when
// the press does not succeed.
void click(QWidget *window, const QString &name)
{
    QVERIFY2(FormTest::press(window, name), qPrintable(name));
}

} // namespace

// A data-driven Qt Test case: each slot ending in _data declares columns and rows, and Qt Test
// runs the slot of the same name once per row, each row reading its values with QFETCH.
class TestRobustness : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once, before any test function and its rows.
    void initTestCase();
    void mainWindow_data();
    void mainWindow();
    void enclosure_data();
    void enclosure();
    void gauge_data();
    void gauge();
    void boxDimensions_data();
    void boxDimensions();
};

void TestRobustness::initTestCase()
{
    // Applies the program's own appearance so the windows are built as they are in the program.
    applyAppearance(*qApp);
    // Keeps the test application from quitting when the windows of one row close, before the next
    // row opens its own.
    QApplication::setQuitOnLastWindowClosed(false);
    // Later QLocale() objects, including the one handed to ResultCheck::isResult, take this
    // default, so the number texts in the rows parse and print with "." as the decimal point.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

// options: the options to click first; expected: "refused" for a refusal
// with its reason, "numbers" for a result without inf or nan.
void TestRobustness::mainWindow_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<Fill>("texts");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("expected");

    // Names of option buttons, clicked in list order before the form is filled; the two lists
    // differ in their first, third and fourth entries.
    const QStringList passive = {"pas", "Option1", "Option5", "ali"};
    const QStringList active = {"akt", "Option1", "Option7", "yli"};
    // A zero frequency or a zero "kond" value leaves a division by zero in the result, so both
    // rows must end in a refusal.
    QTest::newRow("passive zero frequency")
        << passive << Fill{{"jakotaajuus", "0"}, {"kond", "8"}} << "laske"
        << "refused";
    QTest::newRow("passive zero impedance")
        << passive << Fill{{"jakotaajuus", "3000"}, {"kond", "0"}} << "laske"
        << "refused";
    // A tiny frequency together with a huge "kond" value pushes the parts past the double range.
    QTest::newRow("passive overflow")
        << passive << Fill{{"jakotaajuus", tiny}, {"kond", huge}} << "laske"
        << "refused";
    // A capacitor of 1e-601 F would read "0.0".
    QTest::newRow("passive huge both")
        << passive << Fill{{"jakotaajuus", huge}, {"kond", huge}} << "laske"
        << "refused";
    // A result that is formally finite but prints as 0.0 counts as out of range and must be
    // refused like inf.
    QTest::newRow("passive 1e308 Hz: every part reads 0.0")
        << passive << Fill{{"jakotaajuus", "1e308"}, {"kond", "8"}} << "laske"
        << "refused";
    QTest::newRow("passive 18 dB at 250 kHz: L2 reads 0.0")
        << QStringList{"pas", "Option1", "Option6", "ali"}
        << Fill{{"jakotaajuus", "250000"}, {"kond", "8"}} << "laske"
        << "refused";
    // Huge and tiny "kond" values would print with hundreds of digits, which the window must
    // refuse instead of showing.
    QTest::newRow("passive 1e300 ohm: hundreds of digits")
        << passive << Fill{{"jakotaajuus", "3000"}, {"kond", huge}} << "laske"
        << "refused";
    QTest::newRow("passive 1e-300 ohm")
        << passive << Fill{{"jakotaajuus", "3000"}, {"kond", tiny}} << "laske"
        << "refused";
    // The largest double parses without loss, but scaling it up even by 1000, as in the row name,
    // gives inf.
    QTest::newRow("passive largest double: overflows when scaled to mH")
        << passive << Fill{{"jakotaajuus", "3000"}, {"kond", "1.7976931348623157e308"}} << "laske"
        << "refused";
    // The only row here that expects a result: blanks before or after a number are accepted, while
    // the next row shows that a blank inside one is refused.
    QTest::newRow("passive blanks around the numbers")
        << passive << Fill{{"jakotaajuus", " 2500"}, {"kond", "8  "}} << "laske"
        << "numbers";
    QTest::newRow("passive blank inside a number")
        << passive << Fill{{"jakotaajuus", "2500"}, {"kond", "8 0"}} << "laske"
        << "refused";
    QTest::newRow("passive long digits")
        << passive << Fill{{"jakotaajuus", longDigits}, {"kond", "8"}} << "laske"
        << "refused";
    QTest::newRow("passive long text")
        << passive << Fill{{"jakotaajuus", longText}, {"kond", "8"}} << "laske"
        << "refused";
    QTest::newRow("active zero capacitor")
        << active << Fill{{"jakotaajuus", "1000"}, {"kond", "0"}} << "laske"
        << "refused";
    QTest::newRow("active overflow")
        << active << Fill{{"jakotaajuus", tiny}, {"kond", tiny}} << "laske"
        << "refused";
    // An empty option list clicks nothing, and these rows press their own button instead of
    // "laske". Empty Qes and Qms boxes show that a zero fs is refused even when the other fields
    // are blank.
    QTest::newRow("series resonance zero fs")
        << QStringList()
        << Fill{{"resarja", "6"}, {"fsarja", "0"}, {"qessarja", ""}, {"qmssarja", ""}}
        << "laskesarja"
        << "refused";
    QTest::newRow("series resonance zero Qes")
        << QStringList()
        << Fill{{"resarja", "6"}, {"fsarja", "30"}, {"qessarja", "0"}, {"qmssarja", "4"}}
        << "laskesarja"
        << "refused";
    QTest::newRow("series resonance Qes not a number")
        << QStringList()
        << Fill{{"resarja", "6"}, {"fsarja", "30"}, {"qessarja", "x"}, {"qmssarja", "4"}}
        << "laskesarja"
        << "refused";
    QTest::newRow("series resonance fs 1e-200: hundreds of digits")
        << QStringList()
        << Fill{{"resarja", "6"}, {"fsarja", "1e-200"}, {"qessarja", ""}, {"qmssarja", ""}}
        << "laskesarja"
        << "refused";
    QTest::newRow("series resonance huge")
        << QStringList()
        << Fill{{"resarja", huge}, {"fsarja", tiny}, {"qessarja", huge}, {"qmssarja", tiny}}
        << "laskesarja"
        << "refused";
    // The last rows press "lasketasaus" with the "re" and "le" boxes: a zero value and a
    // tiny-against-huge pair.
    QTest::newRow("equalisation zero Re")
        << QStringList() << Fill{{"re", "0"}, {"le", "0.5"}} << "lasketasaus"
        << "refused";
    QTest::newRow("equalisation huge")
        << QStringList() << Fill{{"re", tiny}, {"le", huge}} << "lasketasaus"
        << "refused";
}

void TestRobustness::mainWindow()
{
    QFETCH(QStringList, options);
    QFETCH(Fill, texts);
    QFETCH(QString, button);
    QFETCH(QString, expected);

    // A new WindowSet for each row, so no row sees the state left by another.
    WindowSet windows;
    Kovra2Window *main = windows.start();
    for (const QString &option : options)
        click(main, option);
    // A result to compare with.
    fill(main, {{"jakotaajuus", "3000"}, {"kond", "8"}});
    click(main, QStringLiteral("laske"));
    const QString before = FormTest::text(main, QStringLiteral("arvot"));
    QVERIFY(!before.isEmpty());

    // Keeps the crossover the curves were drawn from, to compare after the row's input.
    const std::optional<Response::Crossover> drawn = main->responseDesign().crossover;
    QVERIFY(drawn);

    fill(main, texts);
    click(main, button);
    const QString after = FormTest::text(main, QStringLiteral("arvot"));
    // Neither a refusal nor a result may show inf or nan.
    QVERIFY2(!ResultCheck::hasInfOrNan(after), qPrintable(after));
    if (expected == QLatin1String("refused")) {
        QVERIFY2(InputCheck::isRefusal(after), qPrintable(after));
        // Nothing of a refused result reaches the curves.
        QVERIFY(main->responseDesign().crossover);
        QCOMPARE(main->responseDesign().crossover->frequency, drawn->frequency);
        QCOMPARE(main->responseDesign().crossover->second, drawn->second);
    } else {
        QVERIFY2(ResultCheck::isResult(QStringLiteral("arvot"), after, QLocale()),
                 qPrintable(after));
        // With MultilineOption, "$" matches at every line end, so any single line of the result
        // that ends in "= 0.0" fails the row.
        QVERIFY2(!after.contains(QRegularExpression(QStringLiteral("= 0\\.0$"),
                                                    QRegularExpression::MultilineOption)),
                 qPrintable(after));
    }
}

void TestRobustness::enclosure_data()
{
    QTest::addColumn<Fill>("texts");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("expected");

    // Each lambda builds the Fill for one of the three kinds of box, whose field names carry the
    // prefixes S, R and b.
    auto closed = [](const char *vas, const char *qts, const char *fs, const char *qtc) {
        return Fill{{"Svasarvo", vas}, {"Sqtsarvo", qts}, {"Sfsarvo", fs}, {"Sqtcarvo", qtc}};
    };
    auto reflex = [](const QString &vas, const QString &qts, const QString &fs, const QString &dv) {
        return Fill{{"Rvasarvo", vas}, {"Rqtsarvo", qts}, {"Rfsarvo", fs}, {"Rdvarvo", dv}};
    };
    auto bandpass = [](const QString &vas, const QString &qts, const QString &fs, const QString &fl,
                       const QString &dv, const QString &s) {
        return Fill{{"bvasarvo", vas}, {"bqtsarvo", qts}, {"bfsarvo", fs},
                    {"fl", fl},        {"bdvarvo", dv},   {"sarvo", s}};
    };

    QTest::newRow("closed Qts 0") << closed("60", "0", "30", "0.707") << "Suljettu"
                                  << "refused";
    QTest::newRow("closed Qtc 0") << closed("60", "0.35", "30", "0") << "Suljettu"
                                  << "refused";
    // Equal Qtc and Qts values are expected to be refused, just as the zero cases are.
    QTest::newRow("closed Qtc = Qts") << closed("60", "0.5", "30", "0.5") << "Suljettu"
                                      << "refused";
    QTest::newRow("closed fs 0") << closed("60", "0.35", "0", "0.707") << "Suljettu"
                                 << "refused";
    QTest::newRow("closed overflow") << closed("1e300", "1e-300", "1e300", "0.707") << "Suljettu"
                                     << "refused";
    QTest::newRow("closed long digits") << Fill{{"Svasarvo", longDigits},
                                                {"Sqtsarvo", "0.35"},
                                                {"Sfsarvo", "30"},
                                                {"Sqtcarvo", "0.707"}}
                                        << "Suljettu"
                                        << "refused";
    QTest::newRow("reflex negative Qts") << reflex("60", "-0.35", "30", "5") << "Refleksi"
                                         << "refused";
    QTest::newRow("reflex Qts 0") << reflex("60", "0", "30", "5") << "Refleksi"
                                  << "refused";
    QTest::newRow("reflex fs 0") << reflex("60", "0.35", "0", "5") << "Refleksi"
                                 << "refused";
    // A Vb of 0.0001 is expected to be refused.
    QTest::newRow("reflex tiny Vb") << reflex("0.0001", "0.35", "30", "5") << "Refleksi"
                                    << "refused";
    QTest::newRow("reflex overflow") << reflex(huge, "0.35", huge, huge) << "Refleksi"
                                     << "refused";
    QTest::newRow("reflex long text") << reflex(longText, "0.35", "30", "5") << "Refleksi"
                                      << "refused";
    QTest::newRow("bandpass S not a number")
        << bandpass("60", "0.35", "30", "40", "5", "abc") << "bandpas"
        << "refused";
    QTest::newRow("bandpass Qts 0") << bandpass("60", "0", "30", "40", "5", "0.7") << "bandpas"
                                    << "refused";
    QTest::newRow("bandpass fs 0") << bandpass("60", "0.35", "0", "40", "5", "0.7") << "bandpas"
                                   << "refused";
    // A negative fl puts a negative value under a square root, per the row name, which would give
    // nan if it were computed.
    QTest::newRow("bandpass negative under root")
        << bandpass("60", "0.35", "30", "-40", "5", "0.7") << "bandpas"
        << "refused";
    QTest::newRow("bandpass overflow")
        << bandpass(huge, "0.35", tiny, huge, huge, "0.7") << "bandpas"
        << "refused";
    QTest::newRow("bandpass long S")
        << bandpass("60", "0.35", "30", "40", "5", longDigits) << "bandpas"
        << "refused";
}

void TestRobustness::enclosure()
{
    QFETCH(Fill, texts);
    QFETCH(QString, button);
    QFETCH(QString, expected);

    WindowSet windows;
    windows.start();
    KaiutinboxWindow *box = windows.showKaiutinbox();
    // A valid closed-box result comes first; its text starting with "Kotelon" shows that "tulos"
    // held a real result before the row's input.
    fill(box, {{"Svasarvo", "60"}, {"Sqtsarvo", "0.35"}, {"Sfsarvo", "30"}, {"Sqtcarvo", "0.707"}});
    click(box, QStringLiteral("Suljettu"));
    const QString before = FormTest::text(box, QStringLiteral("tulos"));
    QVERIFY(before.startsWith(QLatin1String("Kotelon")));

    fill(box, texts);
    click(box, button);
    const QString after = FormTest::text(box, QStringLiteral("tulos"));
    QVERIFY2(!ResultCheck::hasInfOrNan(after), qPrintable(after));
    // This slot has no branch for results, so a row added here with any expected value other than
    // "refused" fails at this line.
    QCOMPARE(expected, QStringLiteral("refused"));
    QVERIFY2(InputCheck::isRefusal(after), qPrintable(after));
}

// position: where the gauge shows its verdict; -1 for none (the gauge
// hidden, the line in its place shown).
void TestRobustness::gauge_data()
{
    QTest::addColumn<QString>("fs");
    QTest::addColumn<QString>("qes");
    QTest::addColumn<int>("position");

    QTest::newRow("Qes 0") << "30"
                           << "0" << -1;
    // The one row whose ratio is positive and overflows expects the slider shown at 200, not
    // hidden. A negative overflowing ratio, by contrast, hides it, as do the rows with zero or
    // invalid input.
    QTest::newRow("overflowing ratio") << huge << tiny << 200;
    QTest::newRow("negative overflowing ratio") << "-1e300" << tiny << -1;
    QTest::newRow("negative fs") << "-30"
                                 << "0.3" << -1;
    QTest::newRow("zero over zero") << "0"
                                    << "0" << -1;
    QTest::newRow("long text") << longText << "0.3" << -1;
}

void TestRobustness::gauge()
{
    QFETCH(QString, fs);
    QFETCH(QString, qes);
    QFETCH(int, position);

    WindowSet windows;
    windows.start();
    windows.showKaiutinbox();
    // As in the other tests, the main window and the Kaiutinbox window open before this one.
    ParametritWindow *parameters = windows.showParametrit();
    fill(parameters, {{"fsarvo", fs}, {"qesarvo", qes}});
    click(parameters, QStringLiteral("Command1"));
    auto *slider = parameters->findChild<QSlider *>(QStringLiteral("Slider1"));
    auto *line = parameters->findChild<QLabel *>(QStringLiteral("arvio"));
    QVERIFY(slider && line);
    // Exactly one of the two is visible: the slider when the row gives a position, and the line in
    // its place otherwise.
    QCOMPARE(slider->isVisible(), position >= 0);
    QCOMPARE(line->isVisible(), position < 0);
    if (position >= 0)
        QCOMPARE(slider->value(), position);
    else
        QVERIFY(!line->text().isEmpty());
}

void TestRobustness::boxDimensions_data()
{
    QTest::addColumn<Fill>("texts");
    QTest::addColumn<QString>("thickness");
    QTest::addColumn<Fill>("expected");

    // The expected column lists boxes and the text each must hold after the refusal.
    QTest::newRow("thickness not a number")
        << Fill{{"Tilavuus", "50"}, {"Korkeus", "40"}, {"Leveys", "30"}, {"Pituus", ""}} << "abc"
        << Fill{{"Pituus", ""}};
    // A Korkeus of 3 with a thickness of 15 makes the row named zero cross-section. Pituus must
    // stay empty rather than receive a length.
    QTest::newRow("zero cross-section")
        << Fill{{"Tilavuus", "50"}, {"Korkeus", "3"}, {"Leveys", "30"}, {"Pituus", ""}} << "15"
        << Fill{{"Pituus", ""}};
    QTest::newRow("overflowing volume")
        << Fill{{"Tilavuus", ""}, {"Korkeus", huge}, {"Leveys", huge}, {"Pituus", huge}} << "15"
        << Fill{{"Tilavuus", ""}};
    // A Korkeus just above the zero cross-section row's 3 leaves a tiny cross-section, which a
    // huge volume turns into a length beyond the double range.
    QTest::newRow("overflowing length")
        << Fill{{"Tilavuus", huge}, {"Korkeus", "3.0000001"}, {"Leveys", "30"}, {"Pituus", ""}}
        << "15" << Fill{{"Pituus", ""}};
    QTest::newRow("long thickness")
        << Fill{{"Tilavuus", "50"}, {"Korkeus", "40"}, {"Leveys", "30"}, {"Pituus", ""}} << longText
        << Fill{{"Pituus", ""}};
}

void TestRobustness::boxDimensions()
{
    QFETCH(Fill, texts);
    QFETCH(QString, thickness);
    QFETCH(Fill, expected);

    WindowSet windows;
    windows.start();
    windows.showKaiutinbox();
    LaatikkoWindow *box = windows.showLaatikko();
    fill(box, texts);
    // The thickness goes into "Combo1" through the same text helper that fills the line edits.
    fill(box, {{"Combo1", thickness}});
    QString message;
    // The click opens a modal dialog, and the second function receives it: the text is kept only
    // if the dialog is a QMessageBox, and closing the dialog ends its modal loop so the click
    // returns.
    FormTest::answerModal([box] { click(box, QStringLiteral("laske")); },
                          [&message](QWidget *dialog) {
                              if (auto *m = qobject_cast<QMessageBox *>(dialog))
                                  message = m->text();
                              dialog->close();
                          });
    QVERIFY2(InputCheck::isRefusal(message), qPrintable(message));
    QVERIFY2(!ResultCheck::hasInfOrNan(message), qPrintable(message));
    // Each listed box must hold the expected text after the refusal, so a refused computation
    // writes no value into them.
    for (const auto &[name, text] : expected)
        QCOMPARE(box->findChild<QLineEdit *>(name)->text(), text);
}

QTEST_MAIN(TestRobustness)
#include "test_robustness.moc"
