// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/numbertext.h"
#include "common/significant.h"

#include <QTest>
#include <cmath>
#include <limits>

namespace {
// The same pair of locales as elsewhere: a point in US English and a comma in Finnish.
const QLocale point(QLocale::English, QLocale::UnitedStates);
const QLocale comma(QLocale::Finnish, QLocale::Finland);
} // namespace

// The tests cover reading numbers, writing them by pattern, choosing decimals for a window's
// reading, testing whether a result line can show a value, and moving number texts between a
// locale and the stored C notation.
class TestNumberText : public QObject
{
    Q_OBJECT

private slots:
    void numericTest_data();
    void numericTest();
    void format_data();
    void format();
    void general_data();
    void general();
    void reading_data();
    void reading();
    void showable_data();
    void showable();
    void resultText();
    void portable_data();
    void portable();
    void portableInText();
};

void TestNumberText::numericTest_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("numeric");
    QTest::addColumn<double>("value");

    // Each row states whether the text is a number in its locale, and which value it reads as when
    // it is.
    QTest::newRow("point: integer") << point << "3000" << true << 3000.0;
    QTest::newRow("point: decimal") << point << "1.5" << true << 1.5;
    QTest::newRow("point: leading point") << point << ".5" << true << 0.5;
    QTest::newRow("point: trailing point") << point << "5." << true << 5.0;
    QTest::newRow("point: minus") << point << "-2.25" << true << -2.25;
    QTest::newRow("point: plus") << point << "+4" << true << 4.0;
    QTest::newRow("point: exponent") << point << "1.5e3" << true << 1500.0;
    QTest::newRow("point: exponent upper, signed") << point << "25E-1" << true << 2.5;
    QTest::newRow("point: leading zeros") << point << "007" << true << 7.0;
    // Underflow is taken as zero and counts as a number, and the largest double reads exactly.
    // Overflow, such as 1e309, a huge exponent or 400 nines, is refused.
    QTest::newRow("point: underflow is zero") << point << "1e-400" << true << 0.0;
    QTest::newRow("point: largest double")
        << point << "1.7976931348623157e308" << true << std::numeric_limits<double>::max();
    QTest::newRow("comma: decimal") << comma << "1,5" << true << 1.5;
    QTest::newRow("comma: hyphen minus") << comma << "-0,707" << true << -0.707;
    // Besides the ASCII hyphen, the Finnish locale's own minus sign, U+2212, is accepted both
    // before the number and in the exponent.
    QTest::newRow("comma: locale minus") << comma << QString::fromUtf8("\u22120,5") << true << -0.5;
    QTest::newRow("comma: exponent with locale minus")
        << comma << QString::fromUtf8("5e\u22121") << true << 0.5;

    QTest::newRow("error: empty") << point << "" << false << 0.0;
    QTest::newRow("error: blanks") << point << "   " << false << 0.0;
    // Blanks and tabs around the number are ignored. A blank inside it, after the sign or within
    // the exponent makes the whole text not a number.
    QTest::newRow("blanks before") << point << "  8" << true << 8.0;
    QTest::newRow("blank after") << point << "8 " << true << 8.0;
    QTest::newRow("tab and blanks around a signed exponent")
        << comma << "\t-1,5e3  " << true << -1500.0;
    QTest::newRow("error: blank inside") << point << "8 0" << false << 0.0;
    QTest::newRow("error: blank after the sign") << point << "- 8" << false << 0.0;
    QTest::newRow("error: blank inside the exponent") << point << "1e 3" << false << 0.0;
    QTest::newRow("error: letters") << point << "abc" << false << 0.0;
    QTest::newRow("error: number then letters") << point << "12abc" << false << 0.0;
    QTest::newRow("error: sign only") << point << "-" << false << 0.0;
    QTest::newRow("error: point only") << point << "." << false << 0.0;
    QTest::newRow("error: two points") << point << "1.2.3" << false << 0.0;
    // Group separators are never accepted. This covers "1,000" under the point locale and the
    // no-break space used as the Finnish group blank.
    QTest::newRow("error: group separator") << point << "1,000" << false << 0.0;
    QTest::newRow("error: comma under point locale") << point << "1,5" << false << 0.0;
    QTest::newRow("error: point under comma locale") << comma << "1.5" << false << 0.0;
    QTest::newRow("error: comma group blank")
        << comma << QString::fromUtf8("1\u00a0000") << false << 0.0;
    QTest::newRow("error: exponent without digits") << point << "1e" << false << 0.0;
    QTest::newRow("error: double sign") << point << "--1" << false << 0.0;
    // Spelled-out infinity, NaN and hexadecimal are all refused, like any other letters.
    QTest::newRow("error: inf") << point << "inf" << false << 0.0;
    QTest::newRow("error: nan") << point << "nan" << false << 0.0;
    QTest::newRow("error: infinity") << point << "Infinity" << false << 0.0;
    QTest::newRow("error: hex") << point << "0x10" << false << 0.0;
    QTest::newRow("error: overflow") << point << "1e309" << false << 0.0;
    QTest::newRow("error: huge exponent") << point << "1e99999999999999999999" << false << 0.0;
    QTest::newRow("error: long digits overflow")
        << point << QString(400, QLatin1Char('9')) << false << 0.0;
}

void TestNumberText::numericTest()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, text);
    QFETCH(bool, numeric);
    QFETCH(double, value);

    QCOMPARE(NumberText::isNumeric(text, locale), numeric);
    const std::optional<double> parsed = NumberText::parse(text, locale);
    QCOMPARE(parsed.has_value(), numeric);
    if (numeric)
        QCOMPARE(*parsed, value);
    QCOMPARE(NumberText::toDouble(text, locale), numeric ? value : 0.0);
}

void TestNumberText::format_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");

    // In "0.0#" the first decimal is always written and the second only when it is not zero.
    // 0.60027 rounds to 0.60, its trailing zero is dropped, and "0.6" remains.
    QTest::newRow("0.0#: second zero dropped") << point << "0.0#" << 0.60027 << "0.6";
    QTest::newRow("0.0#: two decimals") << point << "0.0#" << 4.6893 << "4.69";
    // 2.675 is stored in binary just below 2.675. Rounding it half away from zero still gives
    // 2.68, so the value is rounded as its decimal reading, not as its exact binary value.
    QTest::newRow("0.0#: half away from zero") << point << "0.0#" << 2.675 << "2.68";
    QTest::newRow("0.0#: negative half") << point << "0.0#" << -2.675 << "-2.68";
    QTest::newRow("0.0#: no grouping") << point << "0.0#" << 1234.567 << "1234.57";
    QTest::newRow("0.0#: whole number keeps one decimal") << point << "0.0#" << 40.0 << "40.0";
    QTest::newRow("0.0#: small rounds to zero") << point << "0.0#" << 0.004 << "0.0";
    // A value that rounds to zero shows no minus sign; -0.004 and -0.0 both give "0.0".
    QTest::newRow("0.0#: small negative has no sign") << point << "0.0#" << -0.004 << "0.0";
    QTest::newRow("0.0#: negative zero") << point << "0.0#" << -0.0 << "0.0";
    QTest::newRow("0.0#: carry into whole part") << point << "0.0#" << 9.999 << "10.0";
    // A carry can lengthen the whole part: 99.995 rounds to 100.00, the optional zero drops, and
    // "100.0" remains.
    QTest::newRow("0.0#: carry adds digit") << point << "0.0#" << 99.995 << "100.0";
    // Pattern output never groups digits and never switches to exponent form, so 1e20 is written
    // out in full.
    QTest::newRow("0.0#: large") << point << "0.0#" << 1e20 << "100000000000000000000.0";
    QTest::newRow("0.0#: tiny") << point << "0.0#" << 1e-20 << "0.0";
    QTest::newRow("0.0#: comma") << comma << "0.0#" << 4.6893 << "4,69";
    // Negatives in the comma locale are written with the ASCII hyphen, not the locale's U+2212
    // minus sign.
    QTest::newRow("0.0#: comma negative uses hyphen") << comma << "0.0#" << -0.21 << "-0,21";
    QTest::newRow("0.0: one decimal") << point << "0.0" << 1592.356 << "1592.4";
    QTest::newRow("0.0: keeps zero") << point << "0.0" << 5629.0 << "5629.0";
    QTest::newRow("0.0: half") << point << "0.0" << 0.25 << "0.3";
    QTest::newRow("0.0: comma") << comma << "0.0" << 11258.0 << "11258,0";
    // The quotient is formed in double arithmetic. Whatever binary noise it carries, the expected
    // text is 1001.0, with every optional decimal dropped.
    QTest::newRow("0.0###: 15 digits first")
        << point << "0.0###" << 0.03003 / 30 * 1000000 << "1001.0";
    QTest::newRow("0.0###: four decimals") << point << "0.0###" << 2211.111111 << "2211.1111";
    QTest::newRow("0.0###: three decimals") << point << "0.0###" << 12.736 << "12.736";
    QTest::newRow("0.0###: comma") << comma << "0.0###" << 8.888888 << "8,8889";
    // Infinity and NaN format to an empty string, not to any spelled-out text.
    QTest::newRow("not finite: inf")
        << point << "0.0#" << std::numeric_limits<double>::infinity() << "";
    QTest::newRow("not finite: nan")
        << point << "0.0#" << std::numeric_limits<double>::quiet_NaN() << "";
}

void TestNumberText::format()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, pattern);
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(NumberText::format(value, pattern, locale), text);
}

// A window's reading: the pattern's decimals, and more where fewer than
// three significant digits would show; zero only for zero.
void TestNumberText::reading_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");

    // "0.0" gives 84.37 one decimal, which already shows three significant digits, so "84.4"
    // stands.
    QTest::newRow("level: the pattern's place") << point << "0.0" << 84.37 << "84.4";
    QTest::newRow("level: more digits than three") << point << "0.0" << 123.45 << "123.5";
    QTest::newRow("level near zero") << point << "0.0" << -0.04123 << "-0.0412";
    // One decimal would show only two significant digits of 7.5, so a second decimal is added,
    // giving "7.50".
    QTest::newRow("impedance 7.5 ohm") << point << "0.0" << 7.5 << "7.50";
    QTest::newRow("impedance about 2 ohm: second decimal") << point << "0.0" << 2.04 << "2.04";
    // "0.0" would show 0.01403 as "0.0". Decimals are added until three significant digits show,
    // and the trailing zero of "0.0140" is kept.
    QTest::newRow("impedance of 1000 drivers") << point << "0.0" << 0.01403 << "0.0140";
    QTest::newRow("excursion of 1000 drivers") << point << "0.00" << 0.0556 << "0.0556";
    QTest::newRow("excursion: two places are enough") << point << "0.00" << 4.217 << "4.22";
    QTest::newRow("tiny group delay") << point << "0.0" << 0.00012345 << "0.000123";
    // 2480.4 already shows four digits with no decimals, so it stays "2480". 55.04 shows only two
    // and gains one decimal: "55.0".
    QTest::newRow("frequency in whole hertz") << point << "0" << 2480.4 << "2480";
    QTest::newRow("low frequency gets a decimal") << point << "0" << 55.04 << "55.0";
    // 0.099996 rounds to 0.100 at the places chosen for three significant digits. The carry does
    // not add a further place, so the result is "0.100", not "0.1000".
    QTest::newRow("carry into the next power of ten") << point << "0.0" << 0.099996 << "0.100";
    // 99.96 carries to 100.0 at the pattern's own place. That already shows more than three
    // digits, so nothing is added.
    QTest::newRow("carry at the pattern's place") << point << "0.0" << 99.96 << "100.0";
    QTest::newRow("zero is zero") << point << "0.0" << 0.0 << "0.0";
    // Fixed form for 1.4234e-14 would be far longer than twelve characters, so exponent form is
    // used with three significant digits. By contrast, "0.0000000123" is exactly twelve characters
    // and stays fixed.
    QTest::newRow("round-off: exponent form") << point << "0.0" << 1.4234e-14 << "1.42e-14";
    // Exponent form still uses the locale's decimal separator and a hyphen for the sign.
    QTest::newRow("exponent form, comma") << comma << "0.0" << -2.5e-20 << "-2,50e-20";
    QTest::newRow("twelve characters still fixed") << point << "0.00" << 1.23e-8 << "0.0000000123";
    QTest::newRow("negative zero") << point << "0.0" << -0.0 << "0.0";
    QTest::newRow("comma") << comma << "0.0" << 0.01403 << "0,0140";
    // A reading of infinity is empty, as with format().
    QTest::newRow("not finite") << point << "0.0" << std::numeric_limits<double>::infinity() << "";
}

void TestNumberText::reading()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, pattern);
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(NumberText::reading(value, pattern, locale), text);
}

void TestNumberText::general_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");

    // general() shows up to 15 significant digits, with trailing zeros and a bare separator
    // dropped; 7.0 becomes "7".
    QTest::newRow("decimal") << point << 7.5 << "7.5";
    QTest::newRow("whole") << point << 7.0 << "7";
    // One third shows exactly fifteen threes, which sets the digit limit at 15.
    QTest::newRow("third") << point << 1.0 / 3.0 << "0.333333333333333";
    // The product may differ from 7 in its last binary places. After rounding to 15 significant
    // digits it still shows "7".
    QTest::newRow("binary noise hidden") << point << 5.6 * 1.25 << "7";
    QTest::newRow("negative") << point << -2.5 << "-2.5";
    // Negative zero loses its sign here too.
    QTest::newRow("negative zero") << point << -0.0 << "0";
    QTest::newRow("comma") << comma << 7.5 << "7,5";
    QTest::newRow("comma negative uses hyphen") << comma << -7.5 << "-7,5";
}

void TestNumberText::general()
{
    QFETCH(QLocale, locale);
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(NumberText::general(value, locale), text);
}

void TestNumberText::showable_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("fits");
    QTest::addColumn<bool>("showable");
    QTest::addColumn<bool>("part");

    // The columns are cumulative. fits means the text stays within twelve characters. showable
    // adds that a non-zero value must not read as zero. part adds that the value itself must not
    // be zero.
    const QString two = NumberText::upToTwoPlaces;
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("a coil") << 0.6 << two << true << true << true;
    QTest::newRow("zero is a value") << 0.0 << two << true << true << false;
    QTest::newRow("smallest shown") << 0.005 << two << true << true << true;
    // 0.0049 rounds to 0.00 at two places while not being zero, so it is not showable. 0.005
    // rounds up to 0.01 and is.
    QTest::newRow("below the last place: reads as no part")
        << 0.0049 << two << true << false << false;
    QTest::newRow("a negative part") << -0.6 << two << true << true << true;
    QTest::newRow("negative below the last place") << -0.001 << two << true << false << false;
    // "123456789.25" is twelve characters. One more whole digit makes thirteen, which no longer
    // fits.
    QTest::newRow("twelve characters") << 123456789.25 << two << true << true << true;
    QTest::newRow("thirteen characters") << 1234567890.25 << two << false << false << false;
    QTest::newRow("hundreds of digits") << 1e300 << two << false << false << false;
    // Infinity and NaN never fit, so they are neither showable nor parts.
    QTest::newRow("scaled past the largest double") << inf << two << false << false << false;
    QTest::newRow("not a number") << std::nan("") << two << false << false << false;
    QTest::newRow("four places show a tenth of a thousandth")
        << 0.0001 << NumberText::upToFourPlaces << true << true << true;
}

// A result line is refused where its number would be empty, read as zero
// though the part is not, or run past the line; a part is refused at zero
// too, and one refused part refuses the whole result.
void TestNumberText::showable()
{
    QFETCH(double, value);
    QFETCH(QString, pattern);
    QFETCH(bool, fits);
    QFETCH(bool, showable);
    QFETCH(bool, part);
    // fits is checked under the point locale only. showable must agree across both locales, since
    // only the separator differs.
    QCOMPARE(NumberText::fits(value, pattern, point), fits);
    QCOMPARE(NumberText::showable(value, pattern, point), showable);
    QCOMPARE(NumberText::showable(value, pattern, comma), showable);
    QCOMPARE(NumberText::showablePart(value, pattern, comma), part);
    // 0.6 and 2.2 are good parts on their own, so the list's answer depends only on the middle
    // value: one bad member refuses the whole list.
    QCOMPARE(NumberText::showableParts({0.6, value, 2.2}, pattern, point), part);
}

void TestNumberText::resultText()
{
    // Lines are joined with single newlines and no trailing newline. One line comes back as it is,
    // and an empty list gives an empty string.
    QCOMPARE(NumberText::resultText({QStringLiteral("a"), QStringLiteral("b")}),
             QStringLiteral("a\nb"));
    QCOMPARE(NumberText::resultText({QStringLiteral("only")}), QStringLiteral("only"));
    QCOMPARE(NumberText::resultText({}), QString());
}

// A number typed in one locale is stored in the C notation and shown in
// another as its user types it: only the separator and the signs change, so
// the typed digits stay ("8,0" is "8.0", not "8"). Texts that are no number
// where typed are stored and shown exactly.
void TestNumberText::portable_data()
{
    QTest::addColumn<QLocale>("typedIn");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shownUnderPoint");
    QTest::addColumn<QString>("shownUnderComma");

    QTest::newRow("comma decimal") << comma << "2500,5"
                                   << "2500.5"
                                   << "2500.5"
                                   << "2500,5";
    QTest::newRow("trailing zero kept") << comma << "8,0"
                                        << "8.0"
                                        << "8.0"
                                        << "8,0";
    QTest::newRow("integer") << comma << "2500"
                             << "2500"
                             << "2500"
                             << "2500";
    // On storing, the locale's minus signs become hyphens and the decimal comma becomes a point.
    // The exponent's digits are left as they were typed.
    QTest::newRow("locale minus and exponent")
        << comma << QString::fromUtf8("\u22121,5e\u22123") << "-1.5e-3"
        << "-1.5e-3"
        << "-1,5e-3";
    QTest::newRow("blanks around kept") << comma << " 0,47 "
                                        << " 0.47 "
                                        << " 0.47 "
                                        << " 0,47 ";
    QTest::newRow("point decimal") << point << "2500.5"
                                   << "2500.5"
                                   << "2500.5"
                                   << "2500,5";
    // In the C locale a point is read, and ".5" keeps its missing leading zero in every direction.
    QTest::newRow("C decimal") << QLocale::c() << ".5"
                               << ".5"
                               << ".5"
                               << ",5";
    // A text that is not a number as a whole is stored verbatim, comma included, even though it
    // contains one.
    QTest::newRow("name with a number") << comma << "Seas 8,5 tuumaa"
                                        << "Seas 8,5 tuumaa"
                                        << "Seas 8,5 tuumaa"
                                        << "Seas 8,5 tuumaa";
    // "2.5" was not a number in the comma locale and is stored as typed. fromPortable looks only
    // at the stored text, which reads as a C number, so under comma it is shown as "2,5".
    QTest::newRow("point under comma locale: no number there") << comma << "2.5"
                                                               << "2.5"
                                                               << "2.5"
                                                               << "2,5";
    QTest::newRow("comma under point locale: no number there") << point << "2,5"
                                                               << "2,5"
                                                               << "2,5"
                                                               << "2,5";
    // Two commas make no number in either notation, so the text stays as it is everywhere.
    QTest::newRow("two separators") << comma << "1,5,5"
                                    << "1,5,5"
                                    << "1,5,5"
                                    << "1,5,5";
    QTest::newRow("empty") << comma << ""
                           << ""
                           << ""
                           << "";
}

void TestNumberText::portable()
{
    QFETCH(QLocale, typedIn);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(QString, shownUnderPoint);
    QFETCH(QString, shownUnderComma);
    QCOMPARE(NumberText::toPortable(typed, typedIn), stored);
    QCOMPARE(NumberText::fromPortable(stored, point), shownUnderPoint);
    // QLocale::c() uses a point, so it shows stored texts exactly as the US English locale does.
    QCOMPARE(NumberText::fromPortable(stored, QLocale::c()), shownUnderPoint);
    QCOMPARE(NumberText::fromPortable(stored, comma), shownUnderComma);
    // Shown and stored again, a number gives the same stored text.
    if (NumberText::isNumeric(typed, typedIn)) {
        QCOMPARE(NumberText::toPortable(shownUnderComma, comma), stored);
        QCOMPARE(NumberText::parse(shownUnderPoint, point), NumberText::parse(typed, typedIn));
    }
}

// In a shown text (a result, a curve's caption) only separators between
// digits are numbers' own; the sentence's commas stay.
void TestNumberText::portableInText()
{
    // Only separators between digits are converted: "45,26" becomes "45.26", while ", fc" and ",
    // Q" keep their commas. "-3 dB" has no separator and is untouched.
    const QString shown = QStringLiteral("Vb = 45,26 l, fc = 61,8 Hz\n-3 dB 50 Hz, Q 0,707");
    const QString stored = QStringLiteral("Vb = 45.26 l, fc = 61.8 Hz\n-3 dB 50 Hz, Q 0.707");
    QCOMPARE(NumberText::toPortableInText(shown, comma), stored);
    QCOMPARE(NumberText::fromPortableInText(stored, comma), shown);
    // Under the point locale both directions leave an already stored text unchanged.
    QCOMPARE(NumberText::fromPortableInText(stored, point), stored);
    QCOMPARE(NumberText::toPortableInText(stored, point), stored);
}

QTEST_APPLESS_MAIN(TestNumberText)
#include "test_numbertext.moc"
