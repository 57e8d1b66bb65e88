// SPDX-License-Identifier: GPL-3.0-or-later
#include "circuit/network.h"
#include "circuit/solver.h"
#include "common/numbertext.h"
#include "crossover/compensation.h"

#include <QRegularExpression>
#include <QtTest>
#include <cmath>

namespace {

// The text the label shows after a click.
using Result = QString;

// refusal() builds an expected refusal as the fixed heading line, a newline and the given reason,
// the same shape InputCheck produces.
Result refusal(const QString &reason)
{
    return QStringLiteral("Laskenta ei onnistu näillä arvoilla.\n") + reason;
}

// The expected text for inputs that pass every box check but yield numbers a result line cannot
// show.
const Result undefined = refusal(QStringLiteral("Luvut ovat liian suuria tai liian pieniä."));

// The expected refusal for a box whose number is not above zero, with the box's caption put into
// the message.
Result above(const char *caption)
{
    return refusal(
        QStringLiteral("Anna kenttään %1 luku, joka on yli 0.").arg(QLatin1String(caption)));
}

} // namespace

// Each panel function takes the boxes' raw texts and a locale and returns the label's text, either
// a result or a refusal.
class TestCompensation : public QObject
{
    Q_OBJECT

private slots:
    void seriesResonance_data();
    void seriesResonance();
    void impedanceEqualisation_data();
    void impedanceEqualisation();
    void seriesResonanceTunedToFs_data();
    void seriesResonanceTunedToFs();
    void valuesAreWhatTheTextShows_data();
    void valuesAreWhatTheTextShows();
};

void TestCompensation::seriesResonance_data()
{
    // The locale is given by name and built with QLocale(name): "C" reads points and "fi" reads
    // commas.
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("re");
    QTest::addColumn<QString>("fs");
    QTest::addColumn<QString>("qes");
    QTest::addColumn<QString>("qms");
    QTest::addColumn<Result>("expected");

    // The Rc of 6.6 here equals Re·(1 + Qes/Qms) = 6·(1 + 0.4/4).
    QTest::newRow("with Q") << "C"
                            << "6"
                            << "30"
                            << "0.4"
                            << "4"
                            << Result(
                                   "Sarjaresonanssipiiri\nC=2211.1111 uF\nL=12.736 mH\nRc=6.6 ohm");
    // C0 1000.99999... is shown 1001.0 and L0 is computed from 1001, tuning
    // the circuit to fs: 1/(4π²·1001 uF·30²) = 28.1167 mH.
    QTest::newRow("without Q") << "C"
                               << "6"
                               << "30"
                               << ""
                               << ""
                               << Result(
                                      "Sarjaresonanssipiiri\nC=1001.0 uF\nL=28.1167 mH\nRc=6 ohm");
    // Without Qes and Qms, the Rc line repeats Re's text exactly as typed, "06.00", instead of a
    // formatted number.
    QTest::newRow("without Q, Re as typed") << "C"
                                            << "06.00"
                                            << "30"
                                            << ""
                                            << ""
                                            << Result("Sarjaresonanssipiiri\nC=1001.0 uF\n"
                                                      "L=28.1167 mH\nRc=06.00 ohm");
    QTest::newRow("comma, with Q") << "fi"
                                   << "6,0"
                                   << "30"
                                   << "0,4"
                                   << "4"
                                   << Result("Sarjaresonanssipiiri\nC=2211,1111 uF\n"
                                             "L=12,736 mH\nRc=6,6 ohm");
    // The same holds in the comma locale: "6,00" is shown unchanged, while C and L are written
    // with commas.
    QTest::newRow("comma, 6,00 as typed") << "fi"
                                          << "6,00"
                                          << "30"
                                          << ""
                                          << ""
                                          << Result("Sarjaresonanssipiiri\nC=1001,0 uF\n"
                                                    "L=28,1167 mH\nRc=6,00 ohm");

    // Qes and Qms come together or not at all.
    const Result bothOrNeither = refusal(
        QStringLiteral("Anna sekä Qes että Qms, tai ei kumpaakaan."));
    // A single Q box is refused with the both-or-neither message, whichever of the two it is.
    QTest::newRow("only Qes") << "C"
                              << "6"
                              << "30"
                              << "0.4"
                              << "" << bothOrNeither;
    QTest::newRow("only Qms") << "C"
                              << "6"
                              << "30"
                              << ""
                              << "4" << bothOrNeither;
    // The cases that follow show each box's own message, with the caption naming the box that
    // failed.
    QTest::newRow("Re empty") << "C"
                              << ""
                              << "30"
                              << ""
                              << "" << refusal("Anna kenttään Re luku.");
    QTest::newRow("fs letters") << "C"
                                << "6"
                                << "abc"
                                << "0.4"
                                << "4" << refusal("Kentässä fs ei ole luku.");
    // The separator message follows the locale: a comma typed in C asks for a point, and a point
    // typed in "fi" asks for a comma.
    QTest::newRow("comma in C locale") << "C"
                                       << "6,0"
                                       << "30"
                                       << ""
                                       << "" << refusal("Käytä kentässä Re desimaalipistettä.");
    QTest::newRow("point in comma locale") << "fi"
                                           << "6"
                                           << "30.5"
                                           << ""
                                           << "" << refusal("Käytä kentässä fs desimaalipilkkua.");
    QTest::newRow("Qes not a number") << "C"
                                      << "6"
                                      << "30"
                                      << "x"
                                      << "4" << refusal("Kentässä Qes ei ole luku.");
    QTest::newRow("Qms blank") << "C"
                               << "6"
                               << "30"
                               << "0.4"
                               << " " << refusal("Kentässä Qms ei ole luku.");
    // A zero fs is refused both with and without Q, so neither path reaches its arithmetic.
    QTest::newRow("fs 0 with Q") << "C"
                                 << "6"
                                 << "0"
                                 << "0.4"
                                 << "4" << above("fs");
    QTest::newRow("fs 0 without Q") << "C"
                                    << "6"
                                    << "0"
                                    << ""
                                    << "" << above("fs");
    QTest::newRow("Re 0 with Q") << "C"
                                 << "0"
                                 << "30"
                                 << "0.4"
                                 << "4" << above("Re");
    QTest::newRow("Re 0 without Q") << "C"
                                    << "0"
                                    << "30"
                                    << ""
                                    << "" << above("Re");
    QTest::newRow("negative Re") << "C"
                                 << "-6"
                                 << "30"
                                 << ""
                                 << "" << above("Re");
    // Qes and Qms must each be above zero, like Re and fs; "0.0" is refused just as "0" is.
    QTest::newRow("Qes 0") << "C"
                           << "6"
                           << "30"
                           << "0"
                           << "4" << above("Qes");
    QTest::newRow("Qms 0") << "C"
                           << "6"
                           << "30"
                           << "0.4"
                           << "0.0" << above("Qms");
    QTest::newRow("negative Qms") << "C"
                                  << "6"
                                  << "30"
                                  << "0.4"
                                  << "-4" << above("Qms");
    // C0 rounds to 0.0 and L0 would divide by it.
    QTest::newRow("C0 shown as 0") << "C"
                                   << "6"
                                   << "1e12"
                                   << ""
                                   << "" << undefined;
}

void TestCompensation::seriesResonance()
{
    QFETCH(QString, locale);
    QFETCH(QString, re);
    QFETCH(QString, fs);
    QFETCH(QString, qes);
    QFETCH(QString, qms);
    QFETCH(Result, expected);
    // The locale both reads the boxes and writes the result, so the expected texts use its
    // separator.
    QCOMPARE(Compensation::seriesResonance(re, fs, qes, qms, QLocale(locale)), expected);
}

void TestCompensation::impedanceEqualisation_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("re");
    QTest::addColumn<QString>("le");
    QTest::addColumn<Result>("expected");

    // The values match Rc = 1.25·Re = 7.5 and C = 1000·Le/Rc² = 1000·0.5/56.25 = 8.8889 uF.
    QTest::newRow("6 and 0.5") << "C"
                               << "6"
                               << "0.5" << Result("Impedanssin tasaus\nC=8.8889 uF\nRc=7.5 ohm");
    // 1.25·5.6 gives 7, which is shown without decimals, and 1000·0.8/49 gives 16.3265.
    QTest::newRow("Rc without decimals")
        << "C"
        << "5.6"
        << "0.8" << Result("Impedanssin tasaus\nC=16.3265 uF\nRc=7 ohm");
    QTest::newRow("comma") << "fi"
                           << "6"
                           << "0,5" << Result("Impedanssin tasaus\nC=8,8889 uF\nRc=7,5 ohm");

    QTest::newRow("Re empty") << "C"
                              << ""
                              << "0.5" << refusal("Anna kenttään Re luku.");
    QTest::newRow("Le letters") << "C"
                                << "6"
                                << "mH" << refusal("Kentässä Le ei ole luku.");
    QTest::newRow("Re 0") << "C"
                          << "0"
                          << "0.5" << above("Re");
    QTest::newRow("Le 0") << "C"
                          << "8"
                          << "0" << above("Le");
    QTest::newRow("negative Le") << "C"
                                 << "8"
                                 << "-0.5" << above("Le");
    // A tiny Re passes the box checks, but the numbers it gives cannot be shown, so the generic
    // refusal follows.
    QTest::newRow("Cz overflows") << "C"
                                  << "1e-200"
                                  << "1" << undefined;
    // Numbers a line cannot hold: Cz of 1e-301 uF reads as zero, and Rc of
    // 1.25 × 6.123456789 = 7.65432098625 is 13 characters.
    QTest::newRow("Cz reads as zero") << "C"
                                      << "8"
                                      << "1e-300" << undefined;
    // 1000 × 1e-320 / 10² underflows to exactly 0: no part either.
    QTest::newRow("Cz underflows to zero") << "C"
                                           << "10"
                                           << "1e-320" << undefined;
    QTest::newRow("Rc too long for its line") << "C"
                                              << "6.123456789"
                                              << "0.5" << undefined;
    // Blanks around the numbers are ignored, giving the same result as "6" and "0.5".
    QTest::newRow("blanks around the numbers")
        << "C"
        << " 6 "
        << "  0.5" << Result("Impedanssin tasaus\nC=8.8889 uF\nRc=7.5 ohm");
}

void TestCompensation::impedanceEqualisation()
{
    QFETCH(QString, locale);
    QFETCH(QString, re);
    QFETCH(QString, le);
    QFETCH(Result, expected);
    QCOMPARE(Compensation::impedanceEqualisation(re, le, QLocale(locale)), expected);
}

void TestCompensation::seriesResonanceTunedToFs_data()
{
    QTest::addColumn<QString>("re");
    QTest::addColumn<QString>("fs");
    QTest::addColumn<QString>("qes");
    QTest::addColumn<QString>("qms");

    // Three cases without Q at different fs values, plus one with Q, all checked against the same
    // circuit.
    QTest::newRow("without Q, fs 30") << "6"
                                      << "30"
                                      << ""
                                      << "";
    QTest::newRow("without Q, fs 47.5") << "8"
                                        << "47.5"
                                        << ""
                                        << "";
    QTest::newRow("without Q, fs 19") << "3.2"
                                      << "19"
                                      << ""
                                      << "";
    QTest::newRow("with Q") << "6"
                            << "30"
                            << "0.4"
                            << "4";
}

// The circuit as shown, across the driver, must resonate at fs: there its
// impedance is Rc alone. Values are read back from the result text.
void TestCompensation::seriesResonanceTunedToFs()
{
    QFETCH(QString, re);
    QFETCH(QString, fs);
    QFETCH(QString, qes);
    QFETCH(QString, qms);

    const QLocale c = QLocale::c();
    const QString text = Compensation::seriesResonance(re, fs, qes, qms, c);
    QVERIFY2(text.startsWith(QLatin1String("Sarjaresonanssipiiri\n")), qPrintable(text));
    // Each line of the form "name=value " yields a part name and its number. scale turns uF and mH
    // into farads and henries, and Rc stays in ohms.
    const QRegularExpression line(QStringLiteral("^(C|L|Rc)=(\\S+) "),
                                  QRegularExpression::MultilineOption);
    const QMap<QString, double> scale{{"C", 1e-6}, {"L", 1e-3}, {"Rc", 1}};
    // The named network's parts are set from the shown text. setValue must accept each of C, L and
    // Rc.
    Circuit::Network network = Circuit::network(QStringLiteral("sarjaresonanssi"));
    for (auto it = line.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        QVERIFY(network.setValue(m.captured(1), NumberText::toDouble(m.captured(2), c)
                                                    * scale.value(m.captured(1))));
    }
    const double rc = network.find(QStringLiteral("Rc"))->value;
    // At fs the reactances must cancel, leaving an imaginary part under 1% of Rc and a real part
    // equal to Rc to nine significant places.
    const std::complex<double> z = Circuit::inputImpedance(network, fs.toDouble());
    QVERIFY2(std::abs(z.imag()) < 0.01 * rc,
             qPrintable(QStringLiteral("Z at fs = %1 %2j ohm").arg(z.real()).arg(z.imag())));
    QVERIFY(std::abs(z.real() - rc) < 1e-9 * rc);
}

// The numbers a panel hands on are the values its text shows, read back
// by the number rules, in either notation; a refusal hands on none.
void TestCompensation::valuesAreWhatTheTextShows_data()
{
    QTest::addColumn<QStringList>("inputs"); // Re, fs, Qes, Qms (series) or Re, Le
    QTest::addColumn<QLocale>("locale");
    const QLocale point(QLocale::English, QLocale::UnitedStates);
    const QLocale comma(QLocale::Finnish, QLocale::Finland);
    QTest::newRow("series, all four") << QStringList{"6", "30", "0.4", "4"} << point;
    QTest::newRow("series, fs alone, Re as typed") << QStringList{"6,00", "30", "", ""} << comma;
    QTest::newRow("series, refused") << QStringList{"6", "", "0.4", "4"} << point;
    QTest::newRow("equalisation") << QStringList{"6", "0.8"} << point;
    QTest::newRow("equalisation, comma") << QStringList{"5,6", "0,05"} << comma;
    QTest::newRow("equalisation, refused") << QStringList{"6", "x"} << point;
}

void TestCompensation::valuesAreWhatTheTextShows()
{
    QFETCH(QStringList, inputs);
    QFETCH(QLocale, locale);
    // Four inputs select the series-resonance panel, and two select impedance equalisation.
    if (inputs.size() == 4) {
        const auto result = Compensation::seriesResonanceResult(inputs[0], inputs[1], inputs[2],
                                                                inputs[3], locale);
        // The shown text is parsed back and must give the same values the panel handed on.
        // QCOMPARE on doubles compares with a relative tolerance, not bit for bit.
        const auto shown = Response::seriesResonanceShown(result.text, locale);
        // A refusal hands on no values, and parsing its text yields none either.
        QCOMPARE(bool(result.values), bool(shown));
        if (shown) {
            QCOMPARE(result.values->c, shown->c);
            QCOMPARE(result.values->l, shown->l);
            QCOMPARE(result.values->r, shown->r);
        }
        // The function returning values must produce the same text as the text-only function.
        QCOMPARE(result.text,
                 Compensation::seriesResonance(inputs[0], inputs[1], inputs[2], inputs[3], locale));
    } else {
        const auto result = Compensation::equalisationResult(inputs[0], inputs[1], locale);
        const auto shown = Response::equalisationShown(result.text, locale);
        // As with the series panel, a refusal has neither values nor parsed values.
        QCOMPARE(bool(result.values), bool(shown));
        if (shown) {
            QCOMPARE(result.values->c, shown->c);
            QCOMPARE(result.values->r, shown->r);
        }
        // Again the function returning values must produce the same text as the text-only
        // function.
        QCOMPARE(result.text, Compensation::impedanceEqualisation(inputs[0], inputs[1], locale));
    }
}

QTEST_APPLESS_MAIN(TestCompensation)
#include "test_compensation.moc"
