// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/measurement.h"

#include "common/numbertext.h"
#include "common/pi.h"
#include "common/version.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace Measurement {

namespace {

using Complex = std::complex<double>;

using Kovra::pi;
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double degreesPerRadian = 180.0 / pi;
// dB to the natural logarithm of the magnitude.
constexpr double nepersPerDecibel = 2.302585092994046 / 20.0;

// The number patterns of written files.
const QString frequencyPattern = QStringLiteral("0.000");
const QString magnitudePattern = QStringLiteral("0.000");
const QString phasePattern = QStringLiteral("0.00");

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\f' || c == '\v' || c == '\x1a';
}

// A byte no text file has: NUL and the control characters other than the
// blanks and line ends.
bool isBinary(unsigned char c)
{
    return (c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != '\v' && c != 0x1a)
           || c == 0x7f;
}

// What a field of a data row is: a number, a value that is no finite
// number ("nan", "inf", "-1.#IND", "1e999") or not a value at all (a word,
// a column title).
enum class FieldKind { Number, NotFinite, Other };

struct Field {
    FieldKind kind = FieldKind::Other;
    double value = 0.0;
};

// Whether a token is a value that names no finite number: NaN and infinity
// as C, Python, spreadsheets and older Windows programs write them.
bool namesNotFinite(QByteArray token)
{
    if (token.startsWith('+') || token.startsWith('-'))
        token.remove(0, 1);
    const QByteArray lower = token.toLower();
    static const char *const names[] = {"nan",     "inf",    "infinity", "1.#inf", "1.#qnan",
                                        "1.#snan", "1.#ind", "#num!",    "#div/0!"};
    for (const char *name : names) {
        if (lower == name || (lower.startsWith(name) && std::strncmp(name, "1.#", 3) == 0))
            return true;
    }
    return lower.startsWith("nan(");
}

// One field: optional sign, digits with '.' (or, where `comma` is true, ','
// instead) as the decimal mark, optional exponent; or a value that names no
// finite number, or beyond the range of a double.
Field field(QByteArray token, bool comma)
{
    if (token.isEmpty())
        return {};
    if (namesNotFinite(token))
        return {FieldKind::NotFinite, 0.0};
    if (comma) {
        if (token.contains('.') || token.count(',') > 1)
            return {};
        token.replace(',', '.');
    } else if (token.contains(',')) {
        return {};
    }
    const char *begin = token.constData();
    const char *end = begin + token.size();
    const char *digits = begin;
    if (*begin == '+')
        digits = ++begin;
    else if (*begin == '-')
        ++digits;
    if (digits == end || !(std::isdigit(static_cast<unsigned char>(*digits)) || *digits == '.'))
        return {};
    double value = 0.0;
    const auto result = std::from_chars(begin, end, value, std::chars_format::general);
    if (result.ptr != end)
        return {};
    if (result.ec == std::errc::result_out_of_range)
        return {FieldKind::NotFinite, 0.0};
    if (result.ec != std::errc() || !std::isfinite(value))
        return {};
    return {FieldKind::Number, value};
}

// The leading values of a data row, up to three, and whether one of them
// names no finite number.
struct RowValues {
    QVector<double> values;
    bool notFinite = false;

    qsizetype count() const { return values.size(); }
};

RowValues leadingValues(const QList<QByteArray> &fields, bool comma)
{
    RowValues row;
    for (const QByteArray &f : fields) {
        const Field v = field(f.trimmed(), comma);
        if (v.kind == FieldKind::Other)
            break;
        row.notFinite = row.notFinite || v.kind == FieldKind::NotFinite;
        row.values.append(v.kind == FieldKind::Number ? v.value : nan);
        if (row.values.size() == 3)
            break;
    }
    return row;
}

QList<QByteArray> splitOn(const QByteArray &line, const char *separators, bool keepEmpty)
{
    QList<QByteArray> fields;
    QByteArray field;
    for (char c : line) {
        if (std::strchr(separators, c) != nullptr) {
            if (keepEmpty || !field.isEmpty())
                fields.append(field);
            field.clear();
        } else {
            field.append(c);
        }
    }
    if (keepEmpty || !field.isEmpty())
        fields.append(field);
    return fields;
}

// The values a data line begins with. Semicolons and blanks always
// separate; a comma separates where the line reads as values that way,
// and is otherwise a decimal mark.
RowValues rowValues(const QByteArray &line)
{
    static const char blanks[] = " \t\f\v\x1a";
    static const char semicolonAndBlanks[] = "; \t\f\v\x1a";
    if (line.contains(';'))
        return leadingValues(splitOn(line, semicolonAndBlanks, false), true);
    if (!line.contains(','))
        return leadingValues(splitOn(line, blanks, false), false);
    const RowValues separated = leadingValues(splitOn(line, ",", true), false);
    const RowValues decimal = leadingValues(splitOn(line, blanks, false), true);
    return separated.count() > decimal.count() ? separated : decimal;
}

// The range of a usable value: beyond it a value is no measurement of a
// loudspeaker, and the curve would run out of what a double holds.
constexpr double highestFrequency = 1e6; // Hz
constexpr double largestLevel = 300.0;   // dB, either way
constexpr double largestImpedance = 1e6; // ohms
constexpr double largestPhase = 1e5;     // degrees, either way

// Whether a row's values can be used: every value a finite number, the
// frequency above zero, the magnitude within the range of its kind (a level
// in dB, or an impedance above zero) and the phase, where there is one,
// within its range. One check for both kinds of file, so that a bad row of
// either is left out and told the same way.
bool usable(const RowValues &row, Kind kind)
{
    if (row.notFinite || row.count() < 2)
        return false;
    const double f = row.values[0];
    const double m = row.values[1];
    if (!(f > 0.0 && f <= highestFrequency))
        return false;
    const bool magnitudeFits = kind == Kind::Impedance ? m > 0.0 && m <= largestImpedance
                                                       : std::abs(m) <= largestLevel;
    if (!magnitudeFits)
        return false;
    return row.count() < 3 || std::abs(row.values[2]) <= largestPhase;
}

QString fileLabel(const QString &fileName)
{
    return fileName.isEmpty() ? QStringLiteral("(nimetön)") : fileName;
}

void unwrap(QVector<double> &phases)
{
    for (qsizetype i = 1; i < phases.size(); ++i)
        phases[i] -= 360.0 * std::round((phases[i] - phases[i - 1]) / 360.0);
}

double wrap(double degrees)
{
    return degrees - 360.0 * std::floor((degrees + 180.0) / 360.0);
}

// The integral of ln coth(|t|/2) from 0 to x: odd in x, +-pi^2/4 at
// +-infinity.
double kernelIntegral(double x)
{
    const double a = std::abs(x);
    double g = 0.0;
    if (a == 0.0) {
        return 0.0;
    } else if (a < 0.5) {
        // ln coth(t/2) = -ln(t/2) + t^2/12 - 7 t^4/1440 + 62 t^6/181440 - ...
        const double a2 = a * a;
        g = a - a * std::log(0.5 * a) + a * a2 / 36.0 - 7.0 * a * a2 * a2 / 7200.0
            + 62.0 * a * a2 * a2 * a2 / 1270080.0;
    } else {
        // ln coth(t/2) = sum over odd n of 2 e^(-n t) / n.
        const double e = std::exp(-a);
        const double e2 = e * e;
        double power = e;
        double tail = 0.0;
        for (int n = 1; power > 1e-18 * (tail + 1e-300); n += 2) {
            tail += 2.0 * power / (double(n) * n);
            power *= e2;
        }
        g = pi * pi / 4.0 - tail;
    }
    return x < 0.0 ? -g : g;
}

// The slope of the log-magnitude over log-frequency across the third of an
// octave at one end: from point `end` to the first point that far inwards
// (or the other end).
double endSlope(const QVector<double> &u, const QVector<double> &a, qsizetype end, int step)
{
    const double span = std::log(2.0) / 3.0;
    qsizetype other = end + step;
    while (other + step >= 0 && other + step < u.size() && std::abs(u[other] - u[end]) < span)
        other += step;
    return (a[other] - a[end]) / (u[other] - u[end]);
}

} // namespace

QVector<double> minimumPhase(const QVector<double> &frequencies,
                             const QVector<double> &logMagnitudes)
{
    const qsizetype n = std::min(frequencies.size(), logMagnitudes.size());
    QVector<double> phases(n, 0.0);
    if (n < 2)
        return phases;
    QVector<double> u(n);
    for (qsizetype i = 0; i < n; ++i)
        u[i] = std::log(frequencies[i]);
    QVector<double> slopes(n - 1);
    for (qsizetype k = 0; k + 1 < n; ++k)
        slopes[k] = (logMagnitudes[k + 1] - logMagnitudes[k]) / (u[k + 1] - u[k]);
    const double low = endSlope(u, logMagnitudes, 0, 1);
    const double high = endSlope(u, logMagnitudes, n - 1, -1);
    const double quarterPiSquared = pi * pi / 4.0;
    QVector<double> p(n);
    for (qsizetype i = 0; i < n; ++i) {
        for (qsizetype k = 0; k < n; ++k)
            p[k] = kernelIntegral(u[k] - u[i]);
        double sum = low * (p[0] + quarterPiSquared) + high * (quarterPiSquared - p[n - 1]);
        for (qsizetype k = 0; k + 1 < n; ++k)
            sum += slopes[k] * (p[k + 1] - p[k]);
        phases[i] = sum / pi * degreesPerRadian;
    }
    return phases;
}

ReadResult read(const QByteArray &bytes, const QString &fileName, Kind kind)
{
    ReadResult result;
    const QString name = fileLabel(fileName);

    // Lines as LF, CR LF or CR end them, after a UTF-8 byte order mark.
    QList<QByteArray> lines;
    {
        qsizetype start = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
        for (qsizetype i = start; i < bytes.size(); ++i) {
            const char c = bytes[i];
            if (c == '\n' || c == '\r') {
                lines.append(bytes.mid(start, i - start));
                if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                    ++i;
                start = i + 1;
            }
        }
        if (start < bytes.size())
            lines.append(bytes.mid(start));
    }
    for (qsizetype l = 0; l < lines.size(); ++l) {
        for (char c : lines[l]) {
            if (isBinary(static_cast<unsigned char>(c))) {
                result.error = QStringLiteral("Tiedosto %1 ei ole tekstiä: rivillä %2 on "
                                              "binäärimerkkejä. Tiedostoa ei luettu.")
                                   .arg(name)
                                   .arg(l + 1);
                return result;
            }
        }
    }

    Data data;
    data.kind = kind;
    bool phaseOnAll = true;
    int numericRows = 0;
    int notRising = 0;
    int firstNotRising = 0;
    int unusable = 0;
    int firstUnusable = 0;
    int lastNumericLine = 0;
    for (qsizetype l = 0; l < lines.size(); ++l) {
        QByteArray line = lines[l];
        qsizetype b = 0;
        qsizetype e = line.size();
        while (b < e && isBlank(line[b]))
            ++b;
        while (e > b && isBlank(line[e - 1]))
            --e;
        if (b == e)
            continue;
        line = line.mid(b, e - b);
        const char first = line[0];
        if (first == '*' || first == '#' || first == ';' || first == '"' || first == '\'')
            continue;
        const RowValues row = rowValues(line);
        if (row.count() < 2)
            continue;
        ++numericRows;
        const int lineNumber = int(l + 1);
        lastNumericLine = lineNumber;
        if (!usable(row, kind)) {
            if (unusable++ == 0)
                firstUnusable = lineNumber;
            continue;
        }
        const QVector<double> &values = row.values;
        const double f = values[0];
        const double m = values[1];
        if (!data.frequencies.isEmpty() && !(f > data.frequencies.last())) {
            if (notRising++ == 0)
                firstNotRising = lineNumber;
            continue;
        }
        data.frequencies.append(f);
        data.magnitudes.append(m);
        if (values.size() >= 3)
            data.phases.append(values[2]);
        else
            phaseOnAll = false;
    }

    if (data.frequencies.size() < fewestRows) {
        if (data.frequencies.size() == 1 && notRising > 0) {
            result.error = QStringLiteral("Tiedoston %1 taajuudet eivät kasva: rivillä %2 "
                                          "taajuus ei ole edellistä suurempi. Tiedostoa ei "
                                          "luettu.")
                               .arg(name)
                               .arg(firstNotRising);
        } else if (numericRows == 0) {
            result.error = QStringLiteral("Tiedostossa %1 ei ole yhtään riviä, joka alkaisi "
                                          "taajuudella ja arvolla (%2 riviä luettu). Tiedostoa "
                                          "ei luettu.")
                               .arg(name)
                               .arg(lines.size());
        } else {
            result.error = QStringLiteral("Tiedostossa %1 on vain %2 käyttökelpoista riviä, "
                                          "vähintään %3 tarvitaan (viimeinen numerorivi %4). "
                                          "Tiedostoa ei luettu.")
                               .arg(name)
                               .arg(data.frequencies.size())
                               .arg(fewestRows)
                               .arg(lastNumericLine);
        }
        return result;
    }
    if (notRising > 0) {
        result.notes.append(QStringLiteral("%1: %2 riviä ohitettu, koska taajuus ei kasva "
                                           "(ensimmäinen rivillä %3).")
                                .arg(name)
                                .arg(notRising)
                                .arg(firstNotRising));
    }
    if (unusable > 0) {
        result.notes.append(QStringLiteral("%1: %2 riviä ohitettu, koska arvo ei kelpaa "
                                           "(ensimmäinen rivillä %3).")
                                .arg(name)
                                .arg(unusable)
                                .arg(firstUnusable));
    }
    if (!phaseOnAll) {
        QVector<double> logs;
        logs.reserve(data.magnitudes.size());
        for (double m : data.magnitudes)
            logs.append(kind == Kind::Response ? m * nepersPerDecibel : std::log(m));
        data.phases = minimumPhase(data.frequencies, logs);
        data.phaseRebuilt = true;
        result.notes.append(
            QStringLiteral("%1: ei vaihetta, vaihe laskettu minimivaiheena.").arg(name));
    } else {
        unwrap(data.phases);
    }
    result.data = data;
    return result;
}

QVector<double> exportFrequencies()
{
    QVector<double> f;
    constexpr double lowest = 10.0;
    constexpr double highest = 40000.0;
    constexpr int perOctave = 48;
    for (int k = 0;; ++k) {
        const double v = lowest * std::pow(2.0, double(k) / perOctave);
        if (v >= highest * (1.0 - 1e-9))
            break;
        f.append(v);
    }
    f.append(highest);
    return f;
}

QByteArray write(const Data &data, const QString &title)
{
    const QLocale c = QLocale::c();
    QByteArray out;
    out += "* Kovra " + QByteArray(KovraVersion::text) + "\n";
    out += "* " + title.simplified().toUtf8() + "\n";
    out += data.kind == Kind::Response ? "* Taajuus (Hz), taso (dB), vaihe (astetta)\n"
                                       : "* Taajuus (Hz), impedanssi (ohm), vaihe (astetta)\n";
    const qsizetype n = std::min(
        {data.frequencies.size(), data.magnitudes.size(), data.phases.size()});
    for (qsizetype i = 0; i < n; ++i) {
        const double f = data.frequencies[i];
        const double m = data.magnitudes[i];
        const double p = data.phases[i];
        if (!std::isfinite(f) || !std::isfinite(m) || !std::isfinite(p))
            continue;
        out += NumberText::format(f, frequencyPattern, c).toLatin1() + ' '
               + NumberText::format(m, magnitudePattern, c).toLatin1() + ' '
               + NumberText::format(wrap(p), phasePattern, c).toLatin1() + '\n';
    }
    return out;
}

Sampled sample(const Data &data, const QVector<double> &frequencies, bool continueFlat)
{
    Sampled s;
    s.values.resize(frequencies.size());
    s.extended.fill(false, frequencies.size());
    const QVector<double> &x = data.frequencies;
    const qsizetype n = std::min({x.size(), data.magnitudes.size(), data.phases.size()});
    const bool decibels = data.kind == Kind::Response;
    const auto logOf = [&](qsizetype i) {
        return decibels ? data.magnitudes[i] * nepersPerDecibel : std::log(data.magnitudes[i]);
    };
    const auto value = [](double logMagnitude, double degrees) {
        return std::polar(std::exp(logMagnitude), degrees / degreesPerRadian);
    };
    for (qsizetype t = 0; t < frequencies.size(); ++t) {
        const double f = frequencies[t];
        if (n == 0 || !(f > 0.0)) {
            s.values[t] = Complex(nan, nan);
            continue;
        }
        if (f < x[0] || f > x[n - 1]) {
            if (!continueFlat) {
                s.values[t] = Complex(nan, nan);
                continue;
            }
            const qsizetype end = f < x[0] ? 0 : n - 1;
            s.values[t] = value(logOf(end), data.phases[end]);
            s.extended[t] = true;
            continue;
        }
        qsizetype hi = std::upper_bound(x.constBegin(), x.constBegin() + n, f) - x.constBegin();
        if (hi >= n)
            hi = n - 1;
        const qsizetype lo = hi > 0 ? hi - 1 : 0;
        double w = 0.0;
        if (hi != lo)
            w = std::log(f / x[lo]) / std::log(x[hi] / x[lo]);
        s.values[t] = value(logOf(lo) + w * (logOf(hi) - logOf(lo)),
                            data.phases[lo] + w * (data.phases[hi] - data.phases[lo]));
    }
    return s;
}

Data fromComplex(Kind kind, const QVector<double> &frequencies, const QVector<Complex> &values)
{
    Data data;
    data.kind = kind;
    const qsizetype n = std::min(frequencies.size(), values.size());
    for (qsizetype i = 0; i < n; ++i) {
        const double magnitude = std::abs(values[i]);
        if (!std::isfinite(magnitude) || !(magnitude > 0.0) || !(frequencies[i] > 0.0))
            continue;
        data.frequencies.append(frequencies[i]);
        data.magnitudes.append(kind == Kind::Response ? 20.0 * std::log10(magnitude) : magnitude);
        data.phases.append(std::arg(values[i]) * degreesPerRadian);
    }
    unwrap(data.phases);
    return data;
}

} // namespace Measurement
