// SPDX-License-Identifier: GPL-3.0-or-later
// The speaker written as JSON and read back: every field comes back, the
// file is the same whatever locale wrote it, a speaker written under one
// locale reads as the same speaker under another, and what is of the wrong
// kind is named instead of being dropped silently.

#include "design/designcodec.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

#include <cmath>
#include <limits>

namespace {

// NaN never equals itself, so curves containing it need sameCurve instead of ==.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// A number text in the notation of `locale`: "." in the source becomes the
// locale's decimal separator.
QString typed(const char *portable, const QLocale &locale)
{
    // For example, "2500.5" becomes "2500,5" under fi_FI. Every dot is replaced, and a leading
    // minus sign is left unchanged.
    QString text = QLatin1String(portable);
    text.replace(QLatin1Char('.'), locale.decimalPoint());
    return text;
}

// A speaker with every field away from its default, its texts typed in
// `locale`'s notation.
Design::Speaker everyField(const QLocale &locale)
{
    using namespace Design;
    // Only the text fields go through t. Part values and other doubles stay plain numbers that are
    // the same in every locale.
    const auto t = [&locale](const char *text) { return typed(text, locale); };
    Speaker s;
    Crossover low;
    low.selection = {Pictures::Method::Passive, SelectionTable::FilterType::LinkwitzRiley, 12,
                     Pictures::Side::LowPass};
    low.frequency = t("2500.5");
    low.second = t("7.5");
    low.text = QStringLiteral("L1=") + t("0.675") + QStringLiteral(" mH");
    low.values = {{QStringLiteral("L1"), 0.675e-3}, {QStringLiteral("C1"), 4.2e-6}};
    low.exactValues = {{QStringLiteral("L1"), 0.67512345e-3}, {QStringLiteral("C1"), 4.2444e-6}};
    // high is copied before low gets its circuit, so only low carries the ladder. high keeps low's
    // frequency, values and exact values.
    Crossover high = low;
    high.selection = {Pictures::Method::Active, SelectionTable::FilterType::Bessel, 18,
                      Pictures::Side::HighPass};
    high.second = t("22");
    high.unitMultiplier = 1000000000;
    high.text = QStringLiteral("R1=") + t("1234.5") + QStringLiteral(" ohm");
    Circuit::LadderPart notch;
    notch.rung = Circuit::Rung::Trap;
    notch.inductance = 0.22e-3;
    notch.capacitance = 3.6e-6;
    notch.resistance = 1.5;
    notch.dcr = 0.12;
    notch.locked = true;
    Circuit::LadderPart coil;
    coil.inductance = 0.675e-3;
    low.circuit = Circuit::Ladder{coil, notch};
    s.crossover.lowPass = low;
    s.crossover.highPass = high;
    s.crossover.crossover = high;
    s.crossover.bass.driver = {t("5.6"), t("32.5"), t("0.41"), t("3.9"), t("5.7"), t("0.45")};
    s.crossover.bass.series = SeriesResonance{1.5e-4, 2.2e-3, 3.3};
    // The infinity must survive the round trip for the crossover comparison to hold, even though
    // plain JSON numbers cannot carry it.
    s.crossover.bass.level = {0.0, 0.0, std::numeric_limits<double>::infinity(), false, 0.0};
    s.crossover.treble.driver = {t("4.7"), t("850"), t("0.9"), t("2.5"), t("4.6"), t("0.05")};
    s.crossover.treble.equalisation = Equalisation{4.7e-6, 6.8};
    s.crossover.treble.level = {3.0, 2.4, 13.6, true, 18.5};
    s.choice.series = ESeries::Series::E24;
    s.choice.coilResistance = {{QStringLiteral("ali/L1"), 0.35}};
    s.watts = 75.5;
    s.bassDriver = {QStringLiteral("Basso 8.spf"),
                    {t("60.5"), t("30"), t("0.35"), t("0.4"), t("4"), t("6"), t("0.5"), t("220"),
                     t("4.5"), t("50")}};
    s.trebleDriver.name = QStringLiteral("Diskantti");
    s.enclosure.kept.Rvbtulos = t("41.25");
    s.enclosure.kept.Rfbtulos = t("35.5");
    s.enclosure.kept.Sf3tulos = t("44.1");
    s.enclosure.designed = Simulation::DesignedBox{BoxModel::BoxType::Vented,
                                                   t("41.25"),
                                                   QString(),
                                                   t("35.5"),
                                                   t("7.5"),
                                                   t("60.5"),
                                                   t("30"),
                                                   t("0.35")};
    ChartGeometry::Stroke grid{{QLineF(1, 0, 1, 205)}, QColor(0xdd, 0xdd, 0xdd), 1.0, true, {}};
    ChartGeometry::Stroke curve{{QLineF(1, 40.5, 50.25, 38), QLineF(50.25, 38, 80, 37.125)},
                                QColor(0xff, 0, 0),
                                2.0,
                                false,
                                QStringLiteral("Refleksikotelo, -3 dB ") + t("34.43") + " Hz"};
    s.enclosure.chart = {grid, curve};
    s.enclosure.chartSize = QSize(365, 205);
    BoxModel::Inputs box;
    // These are plain doubles. compareSpeakers checks the box through its written JSON rather than
    // ==.
    box.driver = {0.0605, 30.0, 0.4, 4.0, 6.0, 0.5e-3, 0.022, 0.0045};
    box.box = {BoxModel::BoxType::Bandpass, 0.02, 0.03, 45.0, 10.0, 0.075, 2, 3};
    box.power = 12.5;
    box.highPass = {25.5, 4};
    s.box = box;
    Panels panels;
    panels.cutList.dimensions.texts = {t("41.25"), t("400"), t("250"), t("500.5")};
    panels.cutList.report = {QStringLiteral("Nettotilavuus ") + t("41.25") + QStringLiteral(" l")};
    panels.cutList.panels = {{QStringLiteral("Sivut"), 2, 400.0, 468.5}};
    panels.cutList.portFits = false;
    panels.thickness = t("18");
    s.panels = panels;
    s.trebleAcoustics.texts = {t("3.5"),  t("-12.5"), t("5.6"), t("900"), t("1.2"), t("3"),
                               t("0.05"), t("91.5"),  true,     true,     false};
    Measurement::Data frd;
    frd.frequencies = {1000.0, 2000.5, 4000.0};
    frd.magnitudes = {90.5, 91.0, 89.25};
    frd.phases = {-10.0, -20.5, -45.0};
    frd.phaseRebuilt = true;
    s.trebleAcoustics.response = frd;
    // The path contains "1,5" but is not typed through t. If the codec rewrote commas in every
    // text, the fi_FI and en_US files would differ and sameUnderEveryLocale would fail.
    s.trebleAcoustics.responsePath = QStringLiteral("/home/rakentaja/mittaukset/diskantti 1,5.frd");
    Measurement::Data zma = frd;
    zma.kind = Measurement::Kind::Impedance;
    zma.magnitudes = {6.5, 8.25, 12.0};
    s.bassAcoustics.impedance = zma;
    s.bassAcoustics.texts.fromBox = true;
    s.system.frequencies = {20.0, 1000.0, 20000.0};
    // The NaN pair sits in the middle, so sameCurve has to match NaN positions and not just the
    // ends.
    s.system.bass.pressure = {{1.0, -2.0}, {nan, nan}, {0.5, 0.25}};
    s.system.bass.electrical = {{1.0, 0.0}, {0.5, -0.5}, {0.0, 0.0}};
    s.system.treble.input = {{8.0, 1.0}, {6.5, -2.0}, {7.0, 0.0}};
    s.system.sum = {{1.0, 1.0}, {2.0, 2.0}, {3.0, 3.0}};
    s.system.impedance = {{8.0, 0.0}, {4.0, 0.5}, {12.0, -1.0}};
    return s;
}

QByteArray written(const Design::Speaker &speaker, const QLocale &locale)
{
    // Compact output gives one fixed byte form, which sameUnderEveryLocale compares byte for byte.
    return QJsonDocument(Design::toJson(speaker, locale)).toJson(QJsonDocument::Compact);
}

// The speaker as read from what was written, through the file's bytes.
Design::Speaker reread(const QByteArray &bytes, const QLocale &locale, QStringList *problems)
{
    // If the bytes do not parse, the document is null and object() is empty, so fromJson receives
    // an empty object.
    return Design::fromJson(QJsonDocument::fromJson(bytes).object(), locale, problems);
}

// Complex vectors equal where both are numbers, and NaN in the same places.
bool sameCurve(const QVector<std::complex<double>> &a, const QVector<std::complex<double>> &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        for (const auto &[x, y] :
             {std::pair(a[i].real(), b[i].real()), std::pair(a[i].imag(), b[i].imag())}) {
            // (NaN, NaN) passes, (NaN, 1) fails on the first test, and (1, 2) fails on the second.
            if (std::isnan(x) != std::isnan(y) || (!std::isnan(x) && x != y))
                return false;
        }
    }
    return true;
}

void compareSpeakers(const Design::Speaker &got, const Design::Speaker &want)
{
    QVERIFY(got.crossover == want.crossover);
    QVERIFY(got.choice == want.choice);
    QCOMPARE(got.watts, want.watts);
    QVERIFY(got.bassDriver == want.bassDriver);
    QVERIFY(got.trebleDriver == want.trebleDriver);
    QVERIFY(got.enclosure == want.enclosure);
    // The box's presence is compared first; its contents are compared only when the expected
    // speaker has one.
    QCOMPARE(bool(got.box), bool(want.box));
    if (want.box) {
        // The box's numbers as written: every field of the driver and box.
        const auto boxOnly = [](const Design::Speaker &speaker) {
            Design::Speaker only;
            only.box = speaker.box;
            return QJsonDocument(Design::toJson(only, QLocale::c())).toJson();
        };
        QCOMPARE(boxOnly(got), boxOnly(want));
    }
    QVERIFY(got.panels == want.panels);
    QVERIFY(got.bassAcoustics == want.bassAcoustics);
    QVERIFY(got.trebleAcoustics == want.trebleAcoustics);
    QCOMPARE(got.system.frequencies, want.system.frequencies);
    // The bass pressure curve holds NaN, so all three curves of each way go through sameCurve.
    for (const auto &[a, b] : {std::pair(&got.system.bass, &want.system.bass),
                               std::pair(&got.system.treble, &want.system.treble)}) {
        QVERIFY(sameCurve(a->electrical, b->electrical));
        QVERIFY(sameCurve(a->pressure, b->pressure));
        QVERIFY(sameCurve(a->input, b->input));
    }
    QVERIFY(sameCurve(got.system.sum, want.system.sum));
    QVERIFY(sameCurve(got.system.impedance, want.system.impedance));
}

} // namespace

class TestDesignCodec : public QObject
{
    Q_OBJECT

private slots:
    // fi_FI uses a comma as its decimal separator, while en_US and C use a dot, so both notations
    // are tried.
    void everyFieldComesBack_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::newRow("fi_FI") << QStringLiteral("fi_FI");
        QTest::newRow("en_US") << QStringLiteral("en_US");
        QTest::newRow("C") << QStringLiteral("C");
    }

    void everyFieldComesBack()
    {
        QFETCH(QString, locale);
        const QLocale here(locale);
        const Design::Speaker speaker = everyField(here);
        QStringList problems;
        // problems is reused for the default speaker below without clearing, so that check also
        // sees anything the first read added.
        compareSpeakers(reread(written(speaker, here), here, &problems), speaker);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u' ')));

        // A speaker of nothing but defaults comes back as one too.
        const Design::Speaker empty;
        // A default speaker carries no box, so compareSpeakers skips the JSON box comparison for
        // it.
        compareSpeakers(reread(written(empty, here), here, &problems), empty);
        QVERIFY(problems.isEmpty());
    }

    // The same speaker typed under any locale is the same file, and the
    // file read under another locale is that speaker as typed there.
    void sameUnderEveryLocale_data()
    {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<QString>("reader");
        QTest::newRow("fi_FI to en_US") << QStringLiteral("fi_FI") << QStringLiteral("en_US");
        QTest::newRow("fi_FI to C") << QStringLiteral("fi_FI") << QStringLiteral("C");
        QTest::newRow("en_US to fi_FI") << QStringLiteral("en_US") << QStringLiteral("fi_FI");
        QTest::newRow("de_DE to en_US") << QStringLiteral("de_DE") << QStringLiteral("en_US");
    }

    void sameUnderEveryLocale()
    {
        QFETCH(QString, writer);
        QFETCH(QString, reader);
        const QLocale from(writer), to(reader);
        const QByteArray file = written(everyField(from), from);
        // The file must be identical whichever notation the texts were typed in: fi_FI "2500,5"
        // and en_US "2500.5" both have to be written as "2500.5".
        QCOMPARE(file, written(everyField(to), to));
        // The numbers are in the C notation, whatever wrote them.
        QVERIFY(file.contains("\"2500.5\""));
        // A number inside a longer label is converted too, not only texts that are whole numbers.
        QVERIFY(file.contains("Refleksikotelo, -3 dB 34.43 Hz"));
        QVERIFY(!file.contains("2500,5"));
        QStringList problems;
        // Reading under the other locale must give the texts as typed there: a file written from
        // fi_FI and read under en_US gives "2500.5".
        compareSpeakers(reread(file, to, &problems), everyField(to));
        QVERIFY(problems.isEmpty());
    }

    // A field of the wrong kind keeps its default and is named; the rest of
    // the speaker is read.
    void wrongKindsAreNamed_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QString>("named");
        // "2,4" is a text where a number belongs, even though it is how fi_FI would type 2.4, and
        // it is expected to be named.
        QTest::newRow("a text for a number")
            << QStringLiteral("ways.treble.level.padSeries") << QJsonValue(QStringLiteral("2,4"))
            << QStringLiteral("ways.treble.level.padSeries");
        QTest::newRow("an unknown series")
            << QStringLiteral("choice.series") << QJsonValue(QStringLiteral("E96"))
            << QStringLiteral("choice.series");
        QTest::newRow("an unknown filter type")
            << QStringLiteral("ways.lowPass.type") << QJsonValue(QStringLiteral("chebyshev"))
            << QStringLiteral("ways.lowPass.type");
        QTest::newRow("half a complex value")
            << QStringLiteral("system.sum") << QJsonValue(QJsonArray{1.0, 2.0, 3.0})
            << QStringLiteral("system.sum");
        QTest::newRow("a fraction of a driver count")
            << QStringLiteral("box.box.drivers") << QJsonValue(2.5)
            << QStringLiteral("box.box.drivers");
        // Here the problem is expected under the frequencies path, not under the phases path that
        // was changed.
        QTest::newRow("a file's phases shorter than its frequencies")
            << QStringLiteral("trebleAcoustics.response.phases") << QJsonValue(QJsonArray{1.0})
            << QStringLiteral("trebleAcoustics.response.frequencies");
        // The expected name has no array index: it is the circuit path followed by .rung.
        QTest::newRow("an unknown part of a circuit")
            << QStringLiteral("ways.lowPass.circuit")
            << QJsonValue(
                   QJsonArray{QJsonObject{{QStringLiteral("rung"), QStringLiteral("memristor")}}})
            << QStringLiteral("ways.lowPass.circuit.rung");
        // An array where an object belongs is named at the way itself, not at any of its fields.
        QTest::newRow("an array for a way")
            << QStringLiteral("ways.bass") << QJsonValue(QJsonArray{1})
            << QStringLiteral("ways.bass");
    }

    void wrongKindsAreNamed()
    {
        QFETCH(QString, path);
        QFETCH(QJsonValue, value);
        QFETCH(QString, named);
        const QLocale fi(QStringLiteral("fi_FI"));
        const Design::Speaker speaker = everyField(fi);
        // Replace the value at the path.
        const QStringList keys = path.split(u'.');
        // QJsonObject is a value, so each level is copied, changed and inserted back into its
        // parent. For "choice.series", depth 0 rebuilds "choice" and depth 1 inserts the value. A
        // missing level reads as an empty object and is created. std::function is used so the
        // lambda can call itself.
        std::function<QJsonObject(QJsonObject, int)> put = [&](QJsonObject o, int depth) {
            const QString &key = keys.at(depth);
            o.insert(key, depth + 1 == keys.size()
                              ? value
                              : QJsonValue(put(o.value(key).toObject(), depth + 1)));
            return o;
        };
        const QJsonObject broken = put(Design::toJson(speaker, fi), 0);
        QStringList problems;
        const Design::Speaker read = Design::fromJson(broken, fi, &problems);
        // Exactly one problem must be reported, and it must be the expected path.
        QCOMPARE(problems, QStringList{named});
        // What is not broken is read as written.
        QCOMPARE(read.watts, speaker.watts);
        QVERIFY(read.bassDriver == speaker.bassDriver);
        QVERIFY(read.enclosure == speaker.enclosure);
    }
};

QTEST_GUILESS_MAIN(TestDesignCodec)
#include "test_designcodec.moc"
