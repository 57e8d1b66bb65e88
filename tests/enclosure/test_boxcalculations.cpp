// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/numbertext.h"
#include "enclosure/bandpassbox.h"
#include "enclosure/chartgeometry.h"
#include "enclosure/closedbox.h"
#include "enclosure/reflexbox.h"

#include <QTest>
#include <cmath>
#include <limits>

using BoxCalculation::Outcome;

namespace {

// The two locales differ in their decimal separator: the English one uses '.' and the Finnish one
// uses ','. Every data table below runs its rows once per locale, so each expected text and number
// is checked in both notations.
const QLocale point(QLocale::English, QLocale::UnitedStates);
const QLocale comma(QLocale::Finnish, QLocale::Finland);

// Writes the inputs of a row in the notation of its locale.
QString inLocale(const QString &text, const QLocale &locale)
{
    // Only '.' is replaced. Minus signs, letters and empty strings pass through unchanged, so
    // "-0.35" becomes "-0,35" in the comma locale while "abc" and "" stay as written.
    QString t = text;
    if (locale.decimalPoint() != QLatin1String("."))
        t.replace(QLatin1Char('.'), locale.decimalPoint());
    return t;
}

// The conversion keeps the count and order of the texts, so input[0], input[1] and so on in the
// test slots still line up with the calculator's fields.
QStringList inLocale(const QStringList &texts, const QLocale &locale)
{
    QStringList out;
    for (const QString &t : texts)
        out << inLocale(t, locale);
    return out;
}

// No newline is added after the last line. Warning lines appended to a computed text therefore
// begin with their own '\n', as tenth and tooLong do.
QString lines(const QStringList &l)
{
    return l.join(QLatin1Char('\n'));
}

// The two lines of a refusal with its reason.
QString refusal(const QString &reason)
{
    // Every refused row expects this exact first line followed by one reason line. The whole text
    // is compared, so any change to the first line breaks every refusal row.
    return QStringLiteral("Laskenta ei onnistu näillä arvoilla.\n") + reason;
}

// Only the limit is meant to be locale-converted, never the whole message, because the message
// ends in a period that inLocale would turn into a comma. Callers convert limits that contain a
// decimal point, such as "0.35", and pass "0" or "1" as they are.
QString above(const QString &caption, const QString &limit)
{
    return refusal(QStringLiteral("Anna kenttään %1 luku, joka on yli %2.").arg(caption, limit));
}

// The warning lines under a computed port.
QString tenth(const QString &litres)
{
    // The litres figure must already be in locale notation. The line begins with '\n' so it can be
    // added directly after the last line built by lines().
    return QStringLiteral("\nHuom: putki vie %1 litraa, yli kymmenesosan kotelosta.").arg(litres);
}

// The centimetre figure is a whole number: 54.18 cm is shown as 54 and 39.37 cm as 39. Callers
// therefore pass it without inLocale.
QString tooLong(const QString &centimetres)
{
    return QStringLiteral("\nHuom: putki on pidempi kuin kotelon pisin sisämitta (noin %1 cm).")
        .arg(centimetres);
}

// undefinedText is expected when every field passes its own check but a result shows as zero at
// the displayed precision, for example a tiny Vas or fs. narrowPort is expected when the computed
// port length is zero or negative.
const QString undefinedText = refusal(QStringLiteral("Luvut ovat liian suuria tai liian pieniä."));
const QString narrowPort = refusal(QStringLiteral("Putki on liian kapea: anna suurempi Dv."));

} // namespace

// Outcome needs this declaration to serve as a QTest column type with addColumn and QFETCH.
Q_DECLARE_METATYPE(Outcome)

class TestBoxCalculations : public QObject
{
    Q_OBJECT

private slots:
    // Each *_data slot fills a table, and QtTest runs the slot of the same name once per row,
    // fetching that row's columns.
    void closedBox_data();
    void closedBox();
    void reflexBox_data();
    void reflexBox();
    void bandpassBox_data();
    void bandpassBox();

    // curvePoints feeds the kept result strings of each calculation into its level function, then
    // maps sample levels to chart rows.
    void curvePoints_data();
    void curvePoints();

    // These four slots test ChartGeometry on its own, using hand-written level functions instead
    // of calculations.
    void segmentsThroughFixedColumns();
    void undefinedPointsDropTheirSegments();
    void farPointsAreCutAlongTheirLine();
    void gridAndColours();
};

// Inputs: Vas, Qts, fs, Qtc, written with points and converted per locale.
void TestBoxCalculations::closedBox_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QStringList>("input");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QString>("text");
    // On a refusal every kept string must be empty. On success each kept string equals the
    // corresponding number in the text, converted to the same locale.
    QTest::addColumn<QStringList>("kept"); // Sfctulos, Sf3tulos

    // The tag prefix makes the name of each row differ between the point pass and the comma pass.
    for (const QLocale &locale : {point, comma}) {
        const QString tag = locale == point ? QStringLiteral("point: ") : QStringLiteral("comma: ");
        const auto row = [&](const char *name) -> QTestData & {
            return QTest::newRow(qPrintable(tag + name));
        };
        // The expected values agree with the sealed-box relations: Qtc/Qts = 0.707/0.35 = 2.02, Vb
        // = 60/(2.02² − 1) = 60/3.0804 = 19.48 l, and Fb = 30 × 2.02 = 60.6 Hz. At Qtc 0.707 the
        // -3 dB point lies just above Fb, at 60.61 Hz.
        row("example") << locale << inLocale({"60", "0.35", "30", "0.707"}, locale)
                       << Outcome::Computed
                       << inLocale(lines({"Kotelon litratilavuus(Vb): 19.48 litraa",
                                          "Kotelon resonanssitaajuus(Fb): 60.6 Hz",
                                          "-3 dB taajuus: 60.61 Hz"}),
                                   locale)
                       << inLocale({"60.6", "60.61"}, locale);
        // Inside the range: Qtc just above Qts gives a large box; a tiny Vas
        // a box that would read "0.0 litraa", which is refused.
        row("Qtc just above Qts") << locale << inLocale({"60", "0.35", "30", "0.36"}, locale)
                                  << Outcome::Computed
                                  << inLocale(lines({"Kotelon litratilavuus(Vb): 1035.21 litraa",
                                                     "Kotelon resonanssitaajuus(Fb): 30.86 Hz",
                                                     "-3 dB taajuus: 74.87 Hz"}),
                                              locale)
                                  << inLocale({"30.86", "74.87"}, locale);
        // The same ratio gives 0.01/3.0804 ≈ 0.0032 l. This row passes every field check and is
        // refused with the generic text rather than a field message.
        row("tiny Vas") << locale << inLocale({"0.01", "0.35", "30", "0.707"}, locale)
                        << Outcome::Refused << undefinedText << QStringList{"", ""};
        // The box can only raise the driver's Q: Qtc at or below Qts would
        // need a box of infinite or negative volume.
        row("Qtc below Qts") << locale << inLocale({"60", "1", "60", "0.5"}, locale)
                             << Outcome::Refused << above("Qtot", "1") << QStringList{"", ""};
        // The limit is inserted as typed and converted per locale, so comma rows expect "0,35".
        row("Qtc equals Qts") << locale << inLocale({"60", "0.35", "30", "0.35"}, locale)
                              << Outcome::Refused << above("Qtot", inLocale("0.35", locale))
                              << QStringList{"", ""};
        // Each of these rows expects the same above()-form refusal. A negative value gets the same
        // message as zero, and the Qtc input is reported under the caption Qtot.
        row("Vas zero") << locale << inLocale({"0", "0.35", "30", "0.707"}, locale)
                        << Outcome::Refused << above("Vas", "0") << QStringList{"", ""};
        row("Qts zero") << locale << inLocale({"60", "0", "30", "0.707"}, locale)
                        << Outcome::Refused << above("Qts", "0") << QStringList{"", ""};
        row("fs negative") << locale << inLocale({"60", "0.35", "-30", "0.707"}, locale)
                           << Outcome::Refused << above("fs", "0") << QStringList{"", ""};
        row("Qtc zero") << locale << inLocale({"60", "0.35", "30", "0"}, locale) << Outcome::Refused
                        << above("Qtot", "0") << QStringList{"", ""};
        // Here Fb would be 0.001 × 2.02 = 0.00202 Hz, which shows as zero at two decimals, so the
        // generic refusal is expected.
        row("fc rounds to zero") << locale << inLocale({"60", "0.35", "0.001", "0.707"}, locale)
                                 << Outcome::Refused << undefinedText << QStringList{"", ""};
        // An empty field gets its own refusal, different from the one for text that is not a
        // number.
        row("empty box") << locale << inLocale({"60", "", "30", "0.707"}, locale)
                         << Outcome::Refused << refusal("Anna kenttään Qts luku.")
                         << QStringList{"", ""};
        row("letters") << locale << inLocale({"60", "0.35", "abc", "0.707"}, locale)
                       << Outcome::Refused << refusal("Kentässä fs ei ole luku.")
                       << QStringList{"", ""};
        // The first box to fix is named, in the order of the window.
        row("two boxes wrong") << locale << inLocale({"60", "x", "", "0.707"}, locale)
                               << Outcome::Refused << refusal("Kentässä Qts ei ole luku.")
                               << QStringList{"", ""};
    }
    // The cross-locale rows are built once, outside the loop, with raw inputs. In the comma locale
    // the point in Qts is reported, and in the point locale the comma in the Qtc field is reported
    // under Qtot. A wrong separator gets its own message instead of the not-a-number one.
    QTest::newRow("comma locale, point typed")
        << comma << QStringList{"60", "0.35", "30", "0,707"} << Outcome::Refused
        << refusal("Käytä kentässä Qts desimaalipilkkua.") << QStringList{"", ""};
    QTest::newRow("point locale, comma typed")
        << point << QStringList{"60", "0.35", "30", "0,707"} << Outcome::Refused
        << refusal("Käytä kentässä Qtot desimaalipistettä.") << QStringList{"", ""};
}

void TestBoxCalculations::closedBox()
{
    QFETCH(QLocale, locale);
    QFETCH(QStringList, input);
    QFETCH(Outcome, outcome);
    QFETCH(QString, text);
    QFETCH(QStringList, kept);

    // The brace list must follow the column order Vas, Qts, fs, Qtc.
    const ClosedBox::Result r = ClosedBox::calculate({input[0], input[1], input[2], input[3]},
                                                     locale);
    QCOMPARE(r.outcome, outcome);
    QCOMPARE(r.text, text);
    // The kept fields are compared as a list, so a refusal must clear both of them, not just the
    // text.
    QCOMPARE(QStringList({r.Sfctulos, r.Sf3tulos}), kept);
}

// Inputs: Vas, Qts, fs, Dv.
void TestBoxCalculations::reflexBox_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QStringList>("input");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QString>("text");
    // The example row shows the order: Fb 34.69, Vb 37.55, f3 36.87.
    QTest::addColumn<QStringList>("kept"); // Rfbtulos, Rvbtulos, Rf3tulos

    for (const QLocale &locale : {point, comma}) {
        const QString tag = locale == point ? QStringLiteral("point: ") : QStringLiteral("comma: ");
        const auto row = [&](const char *name) -> QTestData & {
            return QTest::newRow(qPrintable(tag + name));
        };
        row("example") << locale << inLocale({"60", "0.35", "30", "5"}, locale) << Outcome::Computed
                       << inLocale(lines({"Kotelon litratilavuus(Vb): 37.55 litraa",
                                          "Kotelon resonanssitaajuus(Fb): 34.69 Hz",
                                          "-3 dB taajuus: 36.87 Hz",
                                          "Refleksiputken pituus: 9.38 cm"}),
                                   locale)
                       << inLocale({"34.69", "37.55", "36.87"}, locale);
        // The port length comes from the displayed 37.55 l and 34.69 Hz; it
        // changes sign at a diameter of about 1.404 cm.
        row("port just long enough")
            << locale << inLocale({"60", "0.35", "30", "1.42"}, locale) << Outcome::Computed
            << inLocale(lines({"Kotelon litratilavuus(Vb): 37.55 litraa",
                               "Kotelon resonanssitaajuus(Fb): 34.69 Hz", "-3 dB taajuus: 36.87 Hz",
                               "Refleksiputken pituus: 0.01 cm"}),
                        locale)
            << inLocale({"34.69", "37.55", "36.87"}, locale);
        // Dv 1.41 lies just above the sign change at about 1.404 cm, so the length is positive but
        // shows as zero. It is refused with the same message as the negative length at Dv 1.
        row("port length rounds to zero")
            << locale << inLocale({"60", "0.35", "30", "1.41"}, locale) << Outcome::Refused
            << narrowPort << QStringList{"", "", ""};
        row("narrow port, negative length")
            << locale << inLocale({"60", "0.35", "30", "1"}, locale) << Outcome::Refused
            << narrowPort << QStringList{"", "", ""};
        // A wider port is longer as well: the tube's own volume π/4·Dv²·Lv
        // against a tenth of the 37.55 l, and its length against the
        // longest inner side of that box at 0.618 : 1 : 1.618, 1.618 ×
        // ∛37550 cm³ = 54.18 cm. Dv 10: 44.82 cm, 3.52 l, no warning.
        row("wide port that fits")
            << locale << inLocale({"60", "0.35", "30", "10"}, locale) << Outcome::Computed
            << inLocale(lines({"Kotelon litratilavuus(Vb): 37.55 litraa",
                               "Kotelon resonanssitaajuus(Fb): 34.69 Hz", "-3 dB taajuus: 36.87 Hz",
                               "Refleksiputken pituus: 44.82 cm"}),
                        locale)
            << inLocale({"34.69", "37.55", "36.87"}, locale);
        // Dv 10.5: 49.8 cm, 4.31 l.
        row("port of over a tenth of the box")
            << locale << inLocale({"60", "0.35", "30", "10.5"}, locale) << Outcome::Computed
            << inLocale(lines({"Kotelon litratilavuus(Vb): 37.55 litraa",
                               "Kotelon resonanssitaajuus(Fb): 34.69 Hz", "-3 dB taajuus: 36.87 Hz",
                               "Refleksiputken pituus: 49.8 cm"}),
                        locale)
                   + tenth(inLocale("4.31", locale))
            << inLocale({"34.69", "37.55", "36.87"}, locale);
        // Dv 11: 55.04 cm, 5.23 l.
        row("port too long and too large")
            << locale << inLocale({"60", "0.35", "30", "11"}, locale) << Outcome::Computed
            << inLocale(lines({"Kotelon litratilavuus(Vb): 37.55 litraa",
                               "Kotelon resonanssitaajuus(Fb): 34.69 Hz", "-3 dB taajuus: 36.87 Hz",
                               "Refleksiputken pituus: 55.04 cm"}),
                        locale)
                   + tenth(inLocale("5.23", locale)) + tooLong("54")
            << inLocale({"34.69", "37.55", "36.87"}, locale);
        // The formulas' range ends at Qts 0.6.
        row("Qts 0.6") << locale << inLocale({"60", "0.6", "30", "5"}, locale) << Outcome::Computed
                       << inLocale(lines({"Kotelon litratilavuus(Vb): 222.37 litraa",
                                          "Kotelon resonanssitaajuus(Fb): 19.99 Hz",
                                          "-3 dB taajuus: 16.86 Hz",
                                          "Refleksiputken pituus: 2.97 cm"}),
                                   locale)
                       << inLocale({"19.99", "222.37", "16.86"}, locale);
        // Above the 0.6 limit a differently worded refusal is expected, stating an upper bound
        // instead of a lower one. The bound is converted per locale.
        row("Qts 0.61") << locale << inLocale({"60", "0.61", "30", "5"}, locale) << Outcome::Refused
                        << refusal("Anna kenttään Qts luku, joka on enintään "
                                   + inLocale("0.6", locale) + ".")
                        << QStringList{"", "", ""};
        row("Qts zero") << locale << inLocale({"60", "0", "30", "5"}, locale) << Outcome::Refused
                        << above("Qts", "0") << QStringList{"", "", ""};
        row("negative Qts") << locale << inLocale({"60", "-0.35", "30", "5"}, locale)
                            << Outcome::Refused << above("Qts", "0") << QStringList{"", "", ""};
        row("Vas zero") << locale << inLocale({"0", "0.35", "30", "5"}, locale) << Outcome::Refused
                        << above("Vas", "0") << QStringList{"", "", ""};
        row("fs zero") << locale << inLocale({"60", "0.35", "0", "5"}, locale) << Outcome::Refused
                       << above("fs", "0") << QStringList{"", "", ""};
        row("Dv zero") << locale << inLocale({"60", "0.35", "30", "0"}, locale) << Outcome::Refused
                       << above("Dv", "0") << QStringList{"", "", ""};
        // Both rows pass the field checks and are refused only because a computed value shows as
        // zero, giving the generic text.
        row("Vb rounds to zero") << locale << inLocale({"0.001", "0.35", "30", "5"}, locale)
                                 << Outcome::Refused << undefinedText << QStringList{"", "", ""};
        row("Fb rounds to zero") << locale << inLocale({"60", "0.35", "0.001", "5"}, locale)
                                 << Outcome::Refused << undefinedText << QStringList{"", "", ""};
        row("empty Dv") << locale << inLocale({"60", "0.35", "30", ""}, locale) << Outcome::Refused
                        << refusal("Anna kenttään Dv luku.") << QStringList{"", "", ""};
    }
}

void TestBoxCalculations::reflexBox()
{
    QFETCH(QLocale, locale);
    QFETCH(QStringList, input);
    QFETCH(Outcome, outcome);
    QFETCH(QString, text);
    QFETCH(QStringList, kept);

    // The brace list must follow the column order Vas, Qts, fs, Dv.
    const ReflexBox::Result r = ReflexBox::calculate({input[0], input[1], input[2], input[3]},
                                                     locale);
    QCOMPARE(r.outcome, outcome);
    QCOMPARE(r.text, text);
    QCOMPARE(QStringList({r.Rfbtulos, r.Rvbtulos, r.Rf3tulos}), kept);
}

// Inputs: Vas, Qts, fs, fl, Dv, S.
void TestBoxCalculations::bandpassBox_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QStringList>("input");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("kept"); // bfbtulos, bvrtulos, bvftulos

    // The lambda takes its values in point notation, and the caller converts the whole text with
    // inLocale. This works only because none of these labels contains a period.
    const auto text = [](const char *vf, const char *vr, const char *fb, const char *fh,
                         const char *lv) {
        return lines({QStringLiteral("Refleksikotelon tilavuus(Vf): %1 litraa").arg(vf),
                      QStringLiteral("Suljetun kotelon tilavuus(Vr): %1 litraa").arg(vr),
                      QStringLiteral("Refleksikotelon resonanssitaajuus(Fb): %1 Hz").arg(fb),
                      QStringLiteral("ylempi -3 dB taajuus: %1 Hz").arg(fh),
                      QStringLiteral("Refleksiputken pituus: %1 cm").arg(lv)});
    };
    const QStringList none{"", "", ""};
    const QString lowFl = refusal(QStringLiteral("fl on liian matala: anna suurempi fl."));
    // An empty S gets this same message rather than the empty-field one used for the other inputs.
    // A non-numeric S gets the not-a-number message.
    const QString otherS = refusal(QStringLiteral("Valitse kenttään S arvo listasta."));

    for (const QLocale &locale : {point, comma}) {
        const QString tag = locale == point ? QStringLiteral("point: ") : QStringLiteral("comma: ");
        const auto row = [&](const char *name) -> QTestData & {
            return QTest::newRow(qPrintable(tag + name));
        };
        // S accepts only 0.7, 0.6 and 0.5. A smaller S gives smaller chambers and higher Fb and
        // upper f3: for example Vf 14.41 l and Fb 63.8 Hz at S 0.7, against 7.35 l and 77.19 Hz at
        // S 0.5.
        row("example, S 0.7") << locale << inLocale({"60", "0.35", "30", "40", "5", "0.7"}, locale)
                              << Outcome::Computed
                              << inLocale(text("14.41", "17.03", "63.8", "101.77", "6.38"), locale)
                              << inLocale({"63.8", "17.03", "14.41"}, locale);
        row("S 0.6") << locale << inLocale({"60", "0.35", "30", "40", "5", "0.6"}, locale)
                     << Outcome::Computed
                     << inLocale(text("10.58", "13.58", "69.84", "121.94", "7.75"), locale)
                     << inLocale({"69.84", "13.58", "10.58"}, locale);
        row("S 0.5") << locale << inLocale({"60", "0.35", "30", "40", "5", "0.5"}, locale)
                     << Outcome::Computed
                     << inLocale(text("7.35", "10.68", "77.19", "148.96", "9.79"), locale)
                     << inLocale({"77.19", "10.68", "7.35"}, locale);
        // Vr grows without bound as fl falls towards about 12.17 Hz. The
        // port, 0.82 l, is within a tenth of the 14.41 l chamber but longer
        // than its longest side, 1.618 × ∛14410 cm³ = 39.37 cm.
        row("fl just high enough")
            << locale << inLocale({"60", "0.35", "30", "12.2", "5", "0.7"}, locale)
            << Outcome::Computed
            << inLocale(text("14.41", "22672.74", "30.04", "73.97", "41.64"), locale)
                   + tooLong("39")
            << inLocale({"30.04", "22672.74", "14.41"}, locale);
        // Falling just below the 12.17 Hz limit gives the fl-specific refusal, not the generic or
        // port one.
        row("fl too low") << locale << inLocale({"60", "0.35", "30", "12.1", "5", "0.7"}, locale)
                          << Outcome::Refused << lowFl << none;
        // Changing only Dv leaves Vf, Vr, Fb and the upper f3 exactly as in the S 0.7 example, so
        // only the port length moves: 0.06 cm at Dv 1.9, and a refusal at Dv 1.8.
        row("port just long enough")
            << locale << inLocale({"60", "0.35", "30", "40", "1.9", "0.7"}, locale)
            << Outcome::Computed
            << inLocale(text("14.41", "17.03", "63.8", "101.77", "0.06"), locale)
            << inLocale({"63.8", "17.03", "14.41"}, locale);
        row("narrow port") << locale << inLocale({"60", "0.35", "30", "40", "1.8", "0.7"}, locale)
                           << Outcome::Refused << narrowPort << none;
        // The value 0.65 is a valid number, yet it is not one of the listed values, so it is
        // refused.
        row("typed S outside the list")
            << locale << inLocale({"60", "0.35", "30", "40", "5", "0.65"}, locale)
            << Outcome::Refused << otherS << none;
        row("S not a number") << locale << inLocale({"60", "0.35", "30", "40", "5", "x"}, locale)
                              << Outcome::Refused << refusal("Kentässä S ei ole luku.") << none;
        row("S empty") << locale << inLocale({"60", "0.35", "30", "40", "5", ""}, locale)
                       << Outcome::Refused << otherS << none;
        row("Qts zero") << locale << inLocale({"60", "0", "30", "40", "5", "0.7"}, locale)
                        << Outcome::Refused << above("Qts", "0") << none;
        row("fs zero") << locale << inLocale({"60", "0.35", "0", "40", "5", "0.7"}, locale)
                       << Outcome::Refused << above("fs", "0") << none;
        row("negative fl") << locale << inLocale({"60", "0.35", "30", "-10", "5", "0.7"}, locale)
                           << Outcome::Refused << above("fl", "0") << none;
        row("fl zero") << locale << inLocale({"60", "0.35", "30", "0", "5", "0.7"}, locale)
                       << Outcome::Refused << above("fl", "0") << none;
        row("Vas negative") << locale << inLocale({"-60", "0.35", "30", "40", "5", "0.7"}, locale)
                            << Outcome::Refused << above("Vas", "0") << none;
        row("Dv zero") << locale << inLocale({"60", "0.35", "30", "40", "0", "0.7"}, locale)
                       << Outcome::Refused << above("Dv", "0") << none;
        row("Vf and Vr round to zero")
            << locale << inLocale({"0.001", "0.35", "30", "40", "5", "0.7"}, locale)
            << Outcome::Refused << undefinedText << none;
        row("empty fl") << locale << inLocale({"60", "0.35", "30", "", "5", "0.7"}, locale)
                        << Outcome::Refused << refusal("Anna kenttään fl luku.") << none;
        // Dv comes before S in field order, so only Dv is reported even though S is not a number
        // either.
        row("letters in Dv, S not a number")
            << locale << inLocale({"60", "0.35", "30", "40", "a", "x"}, locale) << Outcome::Refused
            << refusal("Kentässä Dv ei ole luku.") << none;
    }
    // Here Qts is correctly typed with a comma and only S holds a point, so the fields before S
    // all pass and the message names S.
    QTest::newRow("comma locale, S typed with a point")
        << comma << QStringList{"60", "0,35", "30", "40", "5", "0.7"} << Outcome::Refused
        << refusal("Käytä kentässä S desimaalipilkkua.") << none;
}

void TestBoxCalculations::bandpassBox()
{
    QFETCH(QLocale, locale);
    QFETCH(QStringList, input);
    QFETCH(Outcome, outcome);
    QFETCH(QString, text);
    QFETCH(QStringList, kept);

    // The brace list must follow the column order Vas, Qts, fs, fl, Dv, S.
    const BandpassBox::Result r = BandpassBox::calculate({input[0], input[1], input[2], input[3],
                                                          input[4], input[5]},
                                                         locale);
    QCOMPARE(r.outcome, outcome);
    QCOMPARE(r.text, text);
    // The example row shows the order: Fb 63.8, Vr 17.03, Vf 14.41.
    QCOMPARE(QStringList({r.bfbtulos, r.bvrtulos, r.bvftulos}), kept);
}

// The y of each level function at sample frequencies, with the levels built
// from the calculation's own kept results as the window does.
void TestBoxCalculations::curvePoints_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QList<double>>("frequencies");
    // The expected values are chart rows, larger meaning lower on the chart. At 1000 Hz the closed
    // and reflex curves sit at 40.0, the row curveSegments gives for a level of 0, while the
    // bandpass curve has fallen to 149.9.
    QTest::addColumn<QList<double>>("rows");

    for (const QLocale &locale : {point, comma}) {
        const QString tag = locale == point ? QStringLiteral("point: ") : QStringLiteral("comma: ");
        QTest::newRow(qPrintable(tag + "closed"))
            << locale << "closed" << QList<double>{10, 20, 50, 100, 1000}
            << QList<double>{112.1, 84.5, 51.5, 41.3, 40.0};
        QTest::newRow(qPrintable(tag + "reflex"))
            << locale << "reflex" << QList<double>{10, 20, 30, 50, 100, 1000}
            << QList<double>{135.9, 84.3, 56.5, 40.8, 40.2, 40.0};
        QTest::newRow(qPrintable(tag + "bandpass"))
            << locale << "bandpass" << QList<double>{10, 20, 40, 60, 100, 1000}
            << QList<double>{113.1, 82.3, 45.3, 38.3, 44.5, 149.9};
    }
}

void TestBoxCalculations::curvePoints()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, kind);
    QFETCH(QList<double>, frequencies);
    QFETCH(QList<double>, rows);

    // The inputs match the example rows of the calculation tables. Only the values with a decimal
    // point need inLocale.
    const QString vas = QStringLiteral("60");
    const QString qts = inLocale(QStringLiteral("0.35"), locale);
    const QString fs = QStringLiteral("30");
    // A default LevelFunction is empty, and curveSegments returns no segments for it.
    // QVERIFY(level) therefore checks that each branch produced a callable.
    LevelFunction level;
    if (kind == QLatin1String("closed")) {
        const QString qtc = inLocale(QStringLiteral("0.707"), locale);
        const auto r = ClosedBox::calculate({vas, qts, fs, qtc}, locale);
        // The level functions receive the kept strings exactly as displayed, together with the
        // locale that they are written in.
        level = ClosedBox::level(qtc, r.Sfctulos, locale);
    } else if (kind == QLatin1String("reflex")) {
        const auto r = ReflexBox::calculate({vas, qts, fs, QStringLiteral("5")}, locale);
        level = ReflexBox::level(vas, qts, fs, r.Rvbtulos, r.Rfbtulos, locale);
    } else {
        const auto r = BandpassBox::calculate({vas, qts, fs, QStringLiteral("40"),
                                               QStringLiteral("5"), inLocale("0.7", locale)},
                                              locale);
        level = BandpassBox::level(vas, qts, fs, r.bfbtulos, r.bvrtulos, r.bvftulos, locale);
    }
    QVERIFY(level);
    for (qsizetype i = 0; i < frequencies.size(); ++i) {
        const double y = ChartGeometry::rowOf(level(frequencies[i]));
        // The expected rows are given to one decimal, so a deviation of up to 0.06 is accepted. A
        // failure reports the frequency, the actual row and the expected row.
        if (std::abs(y - rows[i]) > 0.06)
            QFAIL(qPrintable(QStringLiteral("%1 Hz: y = %2, expected about %3")
                                 .arg(frequencies[i])
                                 .arg(y)
                                 .arg(rows[i])));
    }
}

void TestBoxCalculations::segmentsThroughFixedColumns()
{
    // A flat response: one horizontal line 40 pixels down from x = 1 to 336.
    QList<double> asked;
    const QList<QLineF> flat = ChartGeometry::curveSegments([&asked](double f) {
        asked << f;
        return 0.0;
    });
    // The samples are 10 to 100 Hz in steps of 10, then 200 to 1000 Hz in steps of 100, giving 19
    // points. That makes 19 columns and 18 segments between neighbours.
    QCOMPARE(flat.size(), 18);
    // Column 1 is 10 Hz, 164 is 100 Hz and 336 is 1000 Hz. The chart's horizontal scale is fixed
    // by these columns rather than computed from the frequency here.
    const QList<int> columns{1,   50,  80,  100, 115, 128, 138, 147, 156, 164,
                             222, 252, 272, 287, 300, 310, 319, 328, 336};
    for (int i = 0; i < 18; ++i) {
        QCOMPARE(flat[i].p1(), QPointF(columns[i], 40));
        QCOMPARE(flat[i].p2(), QPointF(columns[i + 1], 40));
    }
    // Every inner sample point is asked for twice; 100 Hz ends the first
    // decade and starts the second.
    QCOMPARE(asked.size(), 36);
    QCOMPARE(asked.mid(0, 4), QList<double>({10, 20, 20, 30}));
    // Segment 8 runs from 90 to 100 Hz and segment 9 from 100 to 200 Hz, so asked[16..19] are 90,
    // 100, 100 and 200.
    QCOMPARE(asked.mid(16, 4), QList<double>({90, 100, 100, 200}));
    QCOMPARE(asked.last(), 1000.0);

    // Power ratio one half lies 10 x ln 2 = 6.93 pixels below the flat line,
    // and the coordinates are not rounded to whole pixels.
    const QList<QLineF> half = ChartGeometry::curveSegments(
        [](double) { return 10.0 * std::log(0.5); });
    QCOMPARE(half.size(), 18);
    // A level of 10 × ln 0.5 = −6.9315 puts the point at 40 + 6.9315 = 46.9315. The check needs
    // 1e-4 precision because the value is not rounded to a whole pixel.
    QVERIFY(std::abs(half[0].y1() - 46.9315) < 1e-4);

    QVERIFY(ChartGeometry::curveSegments(LevelFunction()).isEmpty());
}

void TestBoxCalculations::undefinedPointsDropTheirSegments()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // 30 Hz: segments 20-30 and 30-40 go; 100 Hz: 90-100 and 100-200 go.
    const QList<QLineF> segments = ChartGeometry::curveSegments([=](double f) {
        if (f == 30.0)
            return nan;
        if (f == 100.0)
            return -inf;
        return 0.0;
    });
    // Each undefined point removes the two segments that touch it, so 18 − 2 − 2 = 14 remain.
    // Negative infinity is dropped, unlike the large finite levels that are cut in the next test.
    QCOMPARE(segments.size(), 14);
    for (const QLineF &s : segments) {
        // Column 80 is 30 Hz and column 164 is 100 Hz. No remaining segment may end at either one.
        QVERIFY(s.x1() != 80 && s.x2() != 80);
        QVERIFY(s.x1() != 164 && s.x2() != 164);
    }
}

void TestBoxCalculations::farPointsAreCutAlongTheirLine()
{
    // 10 Hz at level -1e300: the first segment runs from far below up to
    // (50, 40), so nearly straight down from (50, 40); it is cut short along
    // that line. A segment wholly far away is dropped.
    const QList<QLineF> segments = ChartGeometry::curveSegments([](double f) {
        if (f == 10.0)
            return -1e300;
        if (f == 1000.0 || f == 900.0)
            return 1e30;
        return 0.0;
    });
    // Only the 900 to 1000 Hz segment has both ends far away, so 18 − 1 = 17 remain.
    QCOMPARE(segments.size(), 17);
    const QLineF first = segments.first();
    QCOMPARE(first.p2(), QPointF(50, 40));
    // The far end is cut at y = 10000 below and, as the last segment shows, −10000 above. Because
    // the far point is over 1e299 pixels away, x moves only about 49 × 9960/1e300 from column 50,
    // well within 1e-3.
    QCOMPARE(first.y1(), 10000.0);
    QVERIFY(std::abs(first.x1() - 50.0) < 1e-3);
    const QLineF last = segments.last(); // 800 to 900 Hz
    // The segment runs from 800 Hz at column 319 to 900 Hz, where a positive level of 1e30 lies
    // far above the chart. It is cut at y = −10000, with x staying at about 319.
    QCOMPARE(last.p1(), QPointF(319, 40));
    QCOMPARE(last.y2(), -10000.0);
    QVERIFY(std::abs(last.x2() - 319.0) < 1e-3);
}

void TestBoxCalculations::gridAndColours()
{
    const std::array<int, 18> expected{50,  80,  100, 115, 128, 138, 147, 156, 164,
                                       222, 252, 272, 287, 300, 310, 319, 328, 336};
    // The grid columns are the segment columns without column 1, so there is one grid line at each
    // sample from 20 to 1000 Hz.
    QCOMPARE(ChartGeometry::gridColumns(), expected);
    // &HBBGGRR: blue in the high byte.
    QCOMPARE(ChartGeometry::closedColour(), QColor(0, 128, 128));
    QCOMPARE(ChartGeometry::reflexColour(), QColor(255, 0, 0));
    QCOMPARE(ChartGeometry::bandpassColour(), QColor(128, 0, 128));
    QCOMPARE(ChartGeometry::gridColour(), QColor(0xDD, 0xDD, 0xDD));
    // The low byte 0x56 becomes red, 0x34 green and the high byte 0x12 blue.
    QCOMPARE(ChartGeometry::fromBgr(0x123456), QColor(0x56, 0x34, 0x12));
}

// The tests run without an application object. The class is declared in this .cpp file, so its moc
// output is included at the end.
QTEST_APPLESS_MAIN(TestBoxCalculations)
#include "test_boxcalculations.moc"
