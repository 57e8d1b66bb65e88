// SPDX-License-Identifier: GPL-3.0-or-later
#include "boxsize/boxdimensions.h"

#include <QTest>

namespace {
// Rows run in this locale must write and accept decimals with a point: "55.63" is expected, and
// "40,5" is refused.
const QLocale point(QLocale::English, QLocale::UnitedStates);
// Rows run in this locale use a comma as the decimal separator: results come out as "55,63", and a
// thickness typed as "12.5" is refused.
const QLocale comma(QLocale::Finnish, QLocale::Finland);
} // namespace

// Texts must be registered as a meta-type before it can be a column type for addColumn and be read
// back with QFETCH.
Q_DECLARE_METATYPE(BoxDimensions::Texts)

namespace QTest {
// QCOMPARE calls this to print two unequal Texts. QTest deletes the returned string with delete[],
// so it is copied out with qstrdup and not taken from the temporary QByteArray.
template <>
char *toString(const BoxDimensions::Texts &t)
{
    // Each field is printed in quotes so that an empty box and a blank one such as " " look
    // different in a failure message.
    return qstrdup(QStringLiteral("V=\"%1\" P=\"%2\" L=\"%3\" K=\"%4\"")
                       .arg(t.tilavuus, t.pituus, t.leveys, t.korkeus)
                       .toUtf8()
                       .constData());
}
} // namespace QTest

// Calls BoxDimensions::compute directly, with no window. Each row gives the four boxes and the
// thickness before a click, and what the boxes and the refusal must be after it.
class TestBoxDimensions : public QObject
{
    Q_OBJECT

private slots:
    void compute_data();
    void compute();
};

void TestBoxDimensions::compute_data()
{
    QTest::addColumn<QLocale>("locale");
    // The thickness is typed in millimetres. With 18 it is 1.8 cm, so two panels take 3.6 cm off
    // each outer side.
    QTest::addColumn<QString>("thickness");
    // Volume, length, width, height: before and after the click.
    QTest::addColumn<BoxDimensions::Texts>("before");
    QTest::addColumn<BoxDimensions::Texts>("after");
    // The reason line of the refusal; empty when a box was filled in.
    QTest::addColumn<QString>("reason");

    using T = BoxDimensions::Texts;
    // Worked: the inner width is 30 − 3.6 = 26.4 and the inner height is 40 − 3.6 = 36.4, giving
    // 960.96 cm². 50 l is 50000 cm³, which over that area is 52.03 cm inside; adding 3.6 gives
    // 55.63.
    QTest::newRow("length from volume")
        << point << "18" << T{"50", "", "30", "40"} << T{"50", "55.63", "30", "40"} << "";
    QTest::newRow("length, comma locale")
        << comma << "18" << T{"50", "", "30", "40"} << T{"50", "55,63", "30", "40"} << "";
    // The inner sides 46.4 × 26.4 × 36.4 make 44588.5 cm³, shown as 44.59 litres.
    QTest::newRow("volume from dimensions")
        << point << "18" << T{"", "50", "30", "40"} << T{"44.59", "50", "30", "40"} << "";
    QTest::newRow("volume, comma locale")
        << comma << "18" << T{"", "50", "30", "40"} << T{"44,59", "50", "30", "40"} << "";
    // With 15 mm panels, 3 cm comes off each side: 22 × 27 = 594 cm², and 20000 / 594 = 33.67;
    // adding 3 gives 36.67.
    QTest::newRow("length, thickness 15")
        << point << "15" << T{"20", "", "25", "30"} << T{"20", "36.67", "25", "30"} << "";
    // Inside, 40 × 25 × 40 = 40000 cm³, which is exactly 40 litres. Trailing zeros are dropped
    // down to one decimal, so the result is "40.0".
    QTest::newRow("one decimal kept")
        << point << "15" << T{"", "43", "28", "43"} << T{"40.0", "43", "28", "43"} << "";
    // The width and height cases use the same formula with the other
    // boxes: a box 55.63 long and 40 high holds 50 litres at 30 cm width.
    QTest::newRow("width") << point << "18" << T{"50", "55.63", "", "40"}
                           << T{"50", "55.63", "30.0", "40"} << "";
    QTest::newRow("height") << point << "18" << T{"50", "55.63", "30", ""}
                            << T{"50", "55.63", "30", "40.0"} << "";
    QTest::newRow("height, comma inputs")
        << comma << "18" << T{"50", "55,63", "30", ""} << T{"50", "55,63", "30", "40,0"} << "";
    // With 1.9 cm panels: 46.2 × 26.2 × 36.2 = 43817.9 cm³, shown as 43.82 litres.
    QTest::newRow("typed thickness 19 is 1.9 cm")
        << point << "19" << T{"", "50", "30", "40"} << T{"43.82", "50", "30", "40"} << "";
    // 12,5 mm is 1.25 cm, so 2.5 cm comes off each side: 40 × 25 × 50 = 50000 cm³, written as
    // "50,0".
    QTest::newRow("typed decimal thickness") << comma << "12,5" << T{"", "42,5", "27,5", "52,5"}
                                             << T{"50,0", "42,5", "27,5", "52,5"} << "";
    // The given boxes are parsed for the arithmetic but keep their text as typed; only the empty
    // box gets new text.
    QTest::newRow("inputs keep their typed form")
        << point << "18" << T{"5e1", "", "+30.0", "040"} << T{"5e1", "55.63", "+30.0", "040"} << "";
    // Just inside the panels: 1 mm of inner length is still a box.
    QTest::newRow("side just over two panels")
        << point << "18" << T{"", "3.7", "30", "40"} << T{"0.1", "3.7", "30", "40"} << "";
    // 10 cm³ over 27 × 37 = 999 cm² is 0.01 cm, so the length is 3.01.
    QTest::newRow("small volume") << point << "15" << T{"0.01", "", "30", "40"}
                                  << T{"0.01", "3.01", "30", "40"} << "";

    const QString oneEmpty = QStringLiteral("Jätä tasan yksi kenttä tyhjäksi.");
    QTest::newRow("two boxes empty")
        << point << "18" << T{"", "", "30", "40"} << T{"", "", "30", "40"} << oneEmpty;
    QTest::newRow("all four filled")
        << point << "18" << T{"50", "50", "30", "40"} << T{"50", "50", "30", "40"} << oneEmpty;
    // "0" counts as filled, so the box count refuses this before the volume's value is checked.
    QTest::newRow("volume 0 with three dimensions")
        << point << "15" << T{"0", "43", "28", "43"} << T{"0", "43", "28", "43"} << oneEmpty;
    // A box holding only a space counts as filled, so all four boxes are taken as filled.
    QTest::newRow("blanks are not empty")
        << point << "18" << T{"50", " ", "30", "40"} << T{"50", " ", "30", "40"} << oneEmpty;
    QTest::newRow("all empty") << point << "18" << T{} << T{} << oneEmpty;
    // Only the width is empty, so the count passes, and the blank volume is then refused as not a
    // number.
    QTest::newRow("blanks in the other boxes")
        << point << "18" << T{"  ", "50", "", "40"} << T{"  ", "50", "", "40"}
        << "Kentässä Sisätilavuus ei ole luku.";
    QTest::newRow("another box not a number")
        << point << "18" << T{"50", "", "3O", "40"} << T{"50", "", "3O", "40"}
        << "Kentässä Leveys (cm) ei ole luku.";
    QTest::newRow("other locale's notation")
        << point << "18" << T{"", "50", "30", "40,5"} << T{"", "50", "30", "40,5"}
        << "Käytä kentässä Korkeus (cm) desimaalipistettä.";
    QTest::newRow("thickness not a number")
        << point << "paksu" << T{"50", "", "30", "40"} << T{"50", "", "30", "40"}
        << "Kentässä Ainepaksuus ei ole luku.";
    QTest::newRow("thickness empty")
        << point << "" << T{"", "50", "30", "40"} << T{"", "50", "30", "40"}
        << "Anna kenttään Ainepaksuus luku.";
    QTest::newRow("thickness in the other notation")
        << comma << "12.5" << T{"", "50", "30", "40"} << T{"", "50", "30", "40"}
        << "Käytä kentässä Ainepaksuus desimaalipilkkua.";
    QTest::newRow("thickness zero")
        << point << "0" << T{"", "50", "30", "40"} << T{"", "50", "30", "40"}
        << "Anna kenttään Ainepaksuus luku, joka on yli 0.";
    QTest::newRow("volume 0") << point << "15" << T{"0", "", "30", "40"} << T{"0", "", "30", "40"}
                              << "Anna kenttään Sisätilavuus luku, joka on yli 0.";
    // One box is empty, so the count passes and the check that the volume is above zero refuses
    // it.
    QTest::newRow("volume negative")
        << point << "15" << T{"-20", "30", "", "40"} << T{"-20", "30", "", "40"}
        << "Anna kenttään Sisätilavuus luku, joka on yli 0.";
    // Every outer side given must leave room inside two panels.
    QTest::newRow("panels thicker than the box")
        << point << "18" << T{"", "3", "30", "40"} << T{"", "3", "30", "40"}
        << "Anna kenttään Pituus (cm) luku, joka on yli 3.6.";
    // 3,6 is not over 3,6. The bound in the reason is written in the row's locale.
    QTest::newRow("side equal to two panels, comma")
        << comma << "18" << T{"", "3,6", "30", "40"} << T{"", "3,6", "30", "40"}
        << "Anna kenttään Pituus (cm) luku, joka on yli 3,6.";
    // With 15 mm panels, a width of 3 cm leaves no inner cross-section.
    QTest::newRow("zero inner cross-section")
        << point << "15" << T{"50", "", "3", "40"} << T{"50", "", "3", "40"}
        << "Anna kenttään Leveys (cm) luku, joka on yli 3.";
    // Two negative sides would multiply into a positive cross-section.
    QTest::newRow("two negative sides")
        << point << "18" << T{"50", "", "-30", "-40"} << T{"50", "", "-30", "-40"}
        << "Anna kenttään Leveys (cm) luku, joka on yli 3.6.";
    // 1e300 cubed overflows a double, so this reason is given instead of a volume.
    QTest::newRow("volume beyond a double")
        << point << "15" << T{"", "1e300", "1e300", "1e300"} << T{"", "1e300", "1e300", "1e300"}
        << "Luvut ovat liian suuria tai liian pieniä.";
}

void TestBoxDimensions::compute()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, thickness);
    QFETCH(BoxDimensions::Texts, before);
    QFETCH(BoxDimensions::Texts, after);
    QFETCH(QString, reason);
    const BoxDimensions::Result result = BoxDimensions::compute(before, thickness, locale);
    QCOMPARE(result.texts, after);
    // When a box is filled in, the refusal must be empty. Any refusal is a fixed first line, a
    // newline, and then the row's reason.
    QCOMPARE(result.refusal,
             reason.isEmpty() ? QString()
                              : QStringLiteral("Laskenta ei onnistu näillä arvoilla.\n") + reason);
}

// No QApplication is created, because compute needs no widgets.
QTEST_APPLESS_MAIN(TestBoxDimensions)
#include "test_boxdimensions.moc"
