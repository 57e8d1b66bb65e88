// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/measurement.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace Measurement;
using Complex = std::complex<double>;

namespace {

// Used only to turn std::arg's radians into degrees, as in arg * 180 / pi.
constexpr double pi = 3.14159265358979323846;

// Writes the bytes to a file of that name in the folder and reads it back
// as a measurement program's file would be read.
ReadResult readWritten(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes,
                       Kind kind)
{
    // Each test reuses the same few names in m_dir; opening a QFile WriteOnly truncates it, so a
    // shorter file never keeps bytes from an earlier, longer one.
    QFile file(dir.filePath(name));
    // A failed open or a short write returns a default ReadResult instead of reading a partial
    // file, so the caller's check on r.data fails.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    file.close();
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The name is passed on because read puts it in its notes and errors: layouts expects each
    // note to begin "mittaus.frd: ", and refused expects the error to contain the name.
    return read(file.readAll(), name, kind);
}

// Twelve rows 100, 200, ... 1200 Hz; level 80 + row, phase -row; `row`
// writes one of them.
QByteArray rows(const std::function<QByteArray(int f, double level, double phase)> &row)
{
    // Row i is (100 i, 80 + i + 0.25, -i). The second row, i = 2, is "200 82.25 -2", which is
    // where layouts_data's secondLevel 82.25 and secondPhase -2.0 come from. The .25 gives every
    // level a decimal part, so each layout's decimal sign is exercised.
    QByteArray out;
    for (int i = 1; i <= 12; ++i)
        out += row(100 * i, 80.0 + i + 0.25, -double(i));
    return out;
}

// The second-order high-pass s^2 / (s^2 + s/q + 1) at fc.
Complex highPass(double f, double fc, double q)
{
    // s is j f / fc. At f = fc with q = 0.707: s^2 = -1, the denominator is j / q, and H = -q / j
    // = j 0.707, so |H| is q and the phase leads by 90 degrees.
    const Complex s(0.0, f / fc);
    return s * s / (s * s + s / q + 1.0);
}

} // namespace

class TestMeasurement : public QObject
{
    Q_OBJECT

private slots:
    void layouts_data();
    void layouts();
    void unusableRowsCounted_data();
    void unusableRowsCounted();
    void refused_data();
    void refused();
    void minimumPhaseOfKnownFilters_data();
    void minimumPhaseOfKnownFilters();
    void writtenFileReadsBackTheSameCurve();
    void samplingStopsOrContinuesAtTheEnds();

private:
    // One temporary folder for the whole object, removed when the test object is destroyed.
    QTemporaryDir m_dir;
};

void TestMeasurement::layouts_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // 0 reads as Kind::Response and 1 as Kind::Impedance; layouts casts it back with Kind(kind).
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("secondLevel"); // the level (or ohms) of the second kept row
    QTest::addColumn<double>("secondPhase"); // NaN: rebuilt
    QTest::addColumn<int>("notes");

    // QByteArray::number(double) uses the 'g' format, so 82.25 is written as "82.25" and -2 as
    // "-2".
    const auto plain = [](int f, double l, double p) {
        return QByteArray::number(f) + ' ' + QByteArray::number(l) + ' ' + QByteArray::number(p)
               + '\n';
    };
    QTest::newRow("REW-style header") << QByteArray("* Measurement data measured by Mittari\n"
                                                    "* Source: Mic, 48000 Hz\n"
                                                    "* Format is frequency, SPL, phase\n"
                                                    "* Freq(Hz) SPL(dB) Phase(degrees)\n")
                                             + rows(plain)
                                      << 0 << 12 << 82.25 << -2.0 << 0;
    QTest::newRow("hash, semicolon and quoted headers, column titles")
        << QByteArray("# kaiutin\n; mittaus\n\"Freq\",\"dB\",\"deg\"\nFreq dB Phase\n")
               + rows(plain)
        << 0 << 12 << 82.25 << -2.0 << 0;
    QTest::newRow("tab separated") << rows([](int f, double l, double p) {
        return QByteArray::number(f) + '\t' + QByteArray::number(l) + '\t' + QByteArray::number(p)
               + '\n';
    }) << 0 << 12 << 82.25 << -2.0 << 0;
    // The levels are formatted with 'f' before '.' is replaced, so "82.25" becomes "82,25" and
    // "-2.0" becomes "-2,0". The frequencies are whole numbers and keep no decimal sign.
    QTest::newRow("semicolon and comma decimals") << rows([](int f, double l, double p) {
        return QByteArray(QByteArray::number(f) + ";" + QByteArray::number(l, 'f', 2) + ";"
                          + QByteArray::number(p, 'f', 1) + "\n")
            .replace('.', ',');
    }) << 0 << 12 << 82.25 << -2.0 << 0;
    // The ".5" becomes ",5", so the first row is "100,5". layouts looks for that text and then
    // expects 100.5 Hz as the first frequency.
    QTest::newRow("tab and comma decimals") << rows([](int f, double l, double p) {
        return QByteArray(QByteArray::number(f) + ".5\t" + QByteArray::number(l, 'f', 2) + "\t"
                          + QByteArray::number(p, 'f', 1) + "\n")
            .replace('.', ',');
    }) << 0 << 12 << 82.25 << -2.0 << 0;
    // The phase is in 'e' form, e.g. -2 as "-2.000e+00", between ", " separators.
    QTest::newRow("comma separated, point decimals") << rows([](int f, double l, double p) {
        return QByteArray::number(f) + ".0, " + QByteArray::number(l, 'f', 2) + ", "
               + QByteArray::number(p, 'e', 3) + "\n";
    }) << 0 << 12 << 82.25 << -2.0 << 0;
    QTest::newRow("CR LF") << rows(
        [&](int f, double l, double p) { return plain(f, l, p).replace("\n", "\r\n"); })
                           << 0 << 12 << 82.25 << -2.0 << 0;
    QTest::newRow("CR only, byte order mark")
        << QByteArray("\xEF\xBB\xBF")
               + rows([&](int f, double l, double p) { return plain(f, l, p).replace("\n", "\r"); })
        << 0 << 12 << 82.25 << -2.0 << 0;
    QTest::newRow("trailing text on rows and after the data")
        << rows([&](int f, double l, double p) { return plain(f, l, p).replace("\n", " ok\n"); })
               + "End of data\n\x1a"
        << 0 << 12 << 82.25 << -2.0 << 0;
    QTest::newRow("missing phase") << rows([](int f, double l, double) {
        return QByteArray::number(f) + ' ' + QByteArray::number(l) + '\n';
    }) << 0 << 12 << 82.25 << qQNaN()
                                   << 1;
    // 100 and 200 are followed by a second 200 and then by 150. The rest is rows(plain) with its
    // first two rows cut off, so it resumes at 300. Both dropped rows share one note. The second
    // kept row is still "200 82.25 -2", which shows that the first row of a repeated frequency is
    // the one kept.
    QTest::newRow("falling and repeated rows dropped")
        << QByteArray("100 81.25 -1\n200 82.25 -2\n200 99 0\n150 99 0\n")
               + rows(plain).mid(QByteArray("100 81.25 -1\n200 82.25 -2\n").size())
        << 0 << 12 << 82.25 << -2.0 << 1;
    // The leading 0 ohm row is dropped. Twelve rows remain and one note is given.
    QTest::newRow("impedance, zero ohms dropped")
        << QByteArray("100 0 0\n") + rows(plain) << 1 << 12 << 82.25 << -2.0 << 1;
}

void TestMeasurement::layouts()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, kind);
    QFETCH(int, count);
    QFETCH(double, secondLevel);
    QFETCH(double, secondPhase);
    QFETCH(int, notes);
    QVERIFY(m_dir.isValid());
    const ReadResult r = readWritten(m_dir, QStringLiteral("mittaus.frd"), bytes, Kind(kind));
    QVERIFY2(r.data, qPrintable(r.error));
    QCOMPARE(r.data->frequencies.size(), count);
    // Each layout starts at 100 Hz, except the one whose first row reads "100,5".
    QCOMPARE(r.data->frequencies[0], 100.0 + (bytes.contains("100,5") ? 0.5 : 0.0));
    QCOMPARE(r.data->magnitudes[1], secondLevel);
    // phaseRebuilt must match the NaN in the data row; a phase is compared only when the file gave
    // one.
    QCOMPARE(r.data->phaseRebuilt, std::isnan(secondPhase));
    if (!std::isnan(secondPhase))
        QCOMPARE(r.data->phases[1], secondPhase);
    QCOMPARE(r.notes.size(), notes);
    for (const QString &note : r.notes)
        QVERIFY2(note.startsWith(QStringLiteral("mittaus.frd: ")), qPrintable(note));
}

// Rows whose values are no finite number or out of range are left out and
// told the same way in both kinds of file: how many, and the line of the
// first. The file has a header line and 60 good rows; the bad rows replace
// three of them from line 52 on.
void TestMeasurement::unusableRowsCounted_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArrayList>("bad");

    // This local rows shadows the namespace-level rows() in this function only.
    const auto rows = [](const char *a, const char *b, const char *c) {
        return QByteArrayList{a, b, c};
    };
    QTest::newRow("response: nan levels") << 0 << rows("5100 nan 0", "5200 NaN 0", "5300 -nan 0");
    QTest::newRow("response: infinite level and phase")
        << 0 << rows("5100 inf 0", "5200 80 -inf", "5300 -Infinity 0");
    QTest::newRow("response: beyond a double")
        << 0 << rows("5100 1e999 0", "5200 80 1e400", "5300 -1e999 0");
    QTest::newRow("response: out of range")
        << 0 << rows("5100 1e6 0", "5200 80 1e9", "5300 -400 0");
    QTest::newRow("response: Windows and spreadsheet forms")
        << 0 << rows("5100 1.#INF 0", "5200 -1.#IND00 0", "5300 #NUM! 0");
    // All three values are frequencies the reader refuses, including 2e6. They count with the
    // other unusable rows instead of being refused as falling frequencies.
    QTest::newRow("response: nan frequency") << 0 << rows("nan 80 0", "inf 80 0", "2e6 80 0");
    QTest::newRow("response: semicolons and comma decimals")
        << 0 << rows("5100;nan;0", "5200;80,5;inf", "5300;1e999;0");
    // The phase is 0 in each row, so only the impedance values 0, -8 and 2e6 make these rows
    // unusable.
    QTest::newRow("impedance: bad impedance") << 1 << rows("5100 0 0", "5200 -8 0", "5300 2e6 0");
    QTest::newRow("impedance: nan and inf") << 1 << rows("5100 nan 0", "5200 inf 0", "5300 8 nan");
}

void TestMeasurement::unusableRowsCounted()
{
    QFETCH(int, kind);
    QFETCH(QByteArrayList, bad);
    QByteArray bytes("* Freq(Hz) Value Phase(deg)\n");
    for (int i = 1; i <= 60; ++i) {
        const int line = i + 1;
        if (line >= 52 && line < 52 + bad.size())
            bytes += bad[line - 52] + '\n';
        else
            bytes += QByteArray::number(100 * i) + " 8.5 -" + QByteArray::number(i) + '\n';
    }
    const QString name = kind == 0 ? QStringLiteral("mittaus.frd") : QStringLiteral("mittaus.zma");
    const ReadResult r = readWritten(m_dir, name, bytes, Kind(kind));
    QVERIFY2(r.data, qPrintable(r.error));
    QCOMPARE(r.data->frequencies.size(), 57);
    // Every kept row has a phase, so nothing is rebuilt.
    QVERIFY(!r.data->phaseRebuilt);
    for (qsizetype i = 0; i < r.data->frequencies.size(); ++i) {
        QVERIFY(std::isfinite(r.data->magnitudes[i]) && std::isfinite(r.data->phases[i]));
        QCOMPARE(r.data->magnitudes[i], 8.5);
    }
    // Exactly one note: the three rows are counted together rather than reported one by one.
    QCOMPARE(r.notes, QStringList{name
                                  + QStringLiteral(": 3 riviä ohitettu, koska arvo ei kelpaa "
                                                   "(ensimmäinen rivillä 52).")});
}

void TestMeasurement::refused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("says"); // a part of the message besides the file name

    QByteArray nine;
    for (int i = 1; i <= 9; ++i)
        nine += QByteArray::number(100 * i) + " 90 0\n";
    QTest::newRow("nine rows") << QByteArray("* otsikko\n") + nine
                               << QStringLiteral("vain 9 käyttökelpoista riviä, vähintään 10 "
                                                 "tarvitaan (viimeinen numerorivi 10)");
    // The first row, "100 90 0", is put in front of all nine, so 100 Hz appears twice and only
    // nine rows are usable.
    QTest::newRow("ten rows, one repeated") << nine.left(nine.indexOf('\n') + 1) + nine
                                            << QStringLiteral("vain 9 käyttökelpoista riviä");
    QByteArray falling;
    for (int i = 12; i >= 1; --i)
        falling += QByteArray::number(100 * i) + " 90 0\n";
    QTest::newRow("falling frequencies")
        << falling << QStringLiteral("taajuudet eivät kasva: rivillä 2");
    QByteArray binary("* otsikko\n100 90 0\n\x89PNG");
    binary.append('\0').append('\0').append('\x01');
    QTest::newRow("binary") << binary + nine << QStringLiteral("ei ole tekstiä: rivillä 3");
    QTest::newRow("text only") << QByteArray("Hello\nworld\n")
                               << QStringLiteral("ei ole yhtään riviä");
    QTest::newRow("empty") << QByteArray() << QStringLiteral("ei ole yhtään riviä");
}

void TestMeasurement::refused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, says);
    // Every refused case is read as a response under one name, and the error must contain both
    // that name and the expected fragment.
    const ReadResult r = readWritten(m_dir, QStringLiteral("rikki.frd"), bytes, Kind::Response);
    QVERIFY(!r.data);
    QVERIFY2(r.error.contains(QStringLiteral("rikki.frd")), qPrintable(r.error));
    QVERIFY2(r.error.contains(says), qPrintable(r.error));
}

void TestMeasurement::minimumPhaseOfKnownFilters_data()
{
    QTest::addColumn<double>("fc");
    QTest::addColumn<double>("q");
    QTest::addColumn<double>("lowPass"); // a first-order low-pass at this frequency too; 0: none

    QTest::newRow("2nd-order high-pass 1 kHz, Q 0.707") << 1000.0 << M_SQRT1_2 << 0.0;
    QTest::newRow("2nd-order high-pass 60 Hz, Q 1.2") << 60.0 << 1.2 << 0.0;
    QTest::newRow("woofer-like: high-pass 50 Hz and low-pass 3 kHz") << 50.0 << 0.5 << 3000.0;
}

void TestMeasurement::minimumPhaseOfKnownFilters()
{
    QFETCH(double, fc);
    QFETCH(double, q);
    QFETCH(double, lowPass);
    // A first-order low-pass 1 / (1 + j f / lowPass) is applied only when lowPass is positive.
    const auto h = [&](double f) {
        Complex v = highPass(f, fc, q);
        if (lowPass > 0.0)
            v /= Complex(1.0, f / lowPass);
        return v;
    };
    // Magnitude only, 20 Hz to 20 kHz, 100 points a decade.
    QByteArray bytes = "* vain taso\n";
    for (int i = 0; i <= 300; ++i) {
        // 301 points: i = 0 gives 20 Hz, i = 100 gives 200 Hz, and i = 300 gives 20 kHz. No phase
        // column is written, so the reader has to rebuild the phase.
        const double f = 20.0 * std::pow(10.0, i / 100.0);
        bytes += QByteArray::number(f, 'f', 4) + ' '
                 + QByteArray::number(20.0 * std::log10(std::abs(h(f))), 'f', 5) + '\n';
    }
    const ReadResult r = readWritten(m_dir, QStringLiteral("taso.frd"), bytes, Kind::Response);
    QVERIFY2(r.data, qPrintable(r.error));
    QVERIFY(r.data->phaseRebuilt);
    double worst = 0.0;
    for (qsizetype i = 0; i < r.data->frequencies.size(); ++i) {
        const double f = r.data->frequencies[i];
        // Only the middle decade is checked, a decade in from each end of the written band.
        if (f < 200.0 || f > 2000.0)
            continue;
        const double expected = std::arg(h(f)) * 180.0 / pi;
        double difference = r.data->phases[i] - expected;
        // This brings the difference into -180 to 180 degrees. For example, 358 - 360 *
        // round(0.994) gives -2.
        difference -= 360.0 * std::round(difference / 360.0);
        worst = std::max(worst, std::abs(difference));
    }
    qInfo("largest difference 200 Hz - 2 kHz: %.3f degrees", worst);
    QVERIFY2(worst < 2.0, qPrintable(QStringLiteral("worst %1 degrees").arg(worst)));
}

void TestMeasurement::writtenFileReadsBackTheSameCurve()
{
    const QVector<double> f = exportFrequencies();
    // k = 574 is 10 * 2^(574/48), about 39.79 kHz, so 40 kHz is added as a row of its own.
    QCOMPARE(f.size(), 576); // 10 Hz * 2^(k/48), k = 0...574, then 40 kHz
    QCOMPARE(f.first(), 10.0);
    QCOMPARE(f.last(), 40000.0);
    QVERIFY(std::abs(f[48] - 20.0) < 1e-9);

    // A driver-like curve with a phase that turns several times.
    QVector<Complex> values;
    // The response is 300 times a 45 Hz, Q 0.9 high-pass, times a 0.1 ms delay, times a
    // first-order low-pass at 4 kHz. At 40 kHz the delay alone turns the phase by 2 pi * 40000 *
    // 1e-4 = 8 pi, which is four whole turns.
    for (double hz : f)
        values.append(300.0 * highPass(hz, 45.0, 0.9) * std::polar(1.0, -2.0 * pi * hz * 1e-4)
                      / Complex(1.0, hz / 4000.0));
    const Data data = fromComplex(Kind::Response, f, values);
    const QByteArray text = write(data, QStringLiteral("Summa, järjestelmä"));
    QVERIFY(text.startsWith("* Kovra "));
    QVERIFY(text.contains("\n* Summa, järjestelmä\n"));
    QVERIFY(text.contains("\n10.000 "));
    QVERIFY(text.endsWith('\n'));
    const QList<QByteArray> lines = text.trimmed().split('\n');
    // No data line contains a comma, so the file's decimals are points whatever the locale.
    for (const QByteArray &line : lines)
        QVERIFY(line.startsWith('*') || !line.contains(','));
    QVERIFY(lines.last().startsWith("40000.000 "));

    const ReadResult back = readWritten(m_dir, QStringLiteral("vienti.frd"), text, Kind::Response);
    QVERIFY2(back.data, qPrintable(back.error));
    QVERIFY(back.notes.isEmpty());
    QCOMPARE(back.data->frequencies.size(), f.size());
    // Sampling at the same frequencies without extension must give back the written values to
    // within 0.0015 dB and 0.01 degrees.
    const Sampled again = sample(*back.data, f, false);
    for (qsizetype i = 0; i < f.size(); ++i) {
        const double dbDifference = 20.0 * std::log10(std::abs(again.values[i] / values[i]));
        const double turn = std::arg(again.values[i] / values[i]) * 180.0 / pi;
        QVERIFY2(
            std::abs(dbDifference) <= 0.0015 && std::abs(turn) <= 0.01,
            qPrintable(
                QStringLiteral("%1 Hz: %2 dB, %3 degrees").arg(f[i]).arg(dbDifference).arg(turn)));
    }

    // An impedance the same way.
    QVector<Complex> ohms;
    for (double hz : f)
        ohms.append(Complex(6.0, 2.0 * pi * hz * 0.5e-3));
    const ReadResult z = readWritten(m_dir, QStringLiteral("vienti.zma"),
                                     write(fromComplex(Kind::Impedance, f, ohms),
                                           QStringLiteral("Z")),
                                     Kind::Impedance);
    QVERIFY2(z.data, qPrintable(z.error));
    // 1 kHz is not an export row: 10 * 2^(k/48) = 1000 gives k of about 318.9. The value therefore
    // comes from between two rows.
    const Sampled zAgain = sample(*z.data, {1000.0}, false);
    QVERIFY(std::abs(zAgain.values[0] - Complex(6.0, pi)) < 0.01);
}

void TestMeasurement::samplingStopsOrContinuesAtTheEnds()
{
    Data data;
    data.kind = Kind::Response;
    data.frequencies = {100.0, 1000.0};
    data.magnitudes = {80.0, 90.0};
    data.phases = {0.0, -90.0};
    // 50 and 2000 Hz lie outside the data, 100 and 1000 Hz are on it, and sqrt(1e5), about 316.2
    // Hz, is midway between them on a log scale.
    const QVector<double> at = {50.0, 100.0, std::sqrt(1e5), 1000.0, 2000.0};
    // Without extension, points outside the data come back as NaN.
    const Sampled gaps = sample(data, at, false);
    QVERIFY(std::isnan(gaps.values[0].real()));
    QVERIFY(std::isnan(gaps.values[4].real()));
    // Halfway on the log scale: 85 dB and -45 degrees.
    QVERIFY(std::abs(20.0 * std::log10(std::abs(gaps.values[2])) - 85.0) < 1e-9);
    QVERIFY(std::abs(std::arg(gaps.values[2]) * 180.0 / pi + 45.0) < 1e-9);
    // extended stays false at every point when extension is off, including at the NaN ends.
    QCOMPARE(gaps.extended, QVector<bool>(5, false));

    // With extension, the ends take the nearest row's level (80 dB below, 90 dB above), and only
    // those two points are flagged as extended.
    const Sampled flat = sample(data, at, true);
    QVERIFY(std::abs(20.0 * std::log10(std::abs(flat.values[0])) - 80.0) < 1e-9);
    QVERIFY(std::abs(20.0 * std::log10(std::abs(flat.values[4])) - 90.0) < 1e-9);
    QCOMPARE(flat.extended, (QVector<bool>{true, false, false, false, true}));
}

QTEST_GUILESS_MAIN(TestMeasurement)
#include "test_measurement.moc"
