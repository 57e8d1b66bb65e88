// SPDX-License-Identifier: GPL-3.0-or-later
#include "driver/wdrfile.h"

#include "common/numbertext.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <cmath>

namespace WdrFile {

namespace {

// One parameter's entry: parse() matches a line's key against `key`, names a missing value by
// `caption`, and multiplies the number read by `toWindowUnit`.
struct Key {
    const char *key;     // as the file writes it, compared without case
    const char *caption; // as the parameters window shows it
    double toWindowUnit; // the file's SI unit to the window's
};

// In the speaker file's order.
const Key keys[] = {
    {"vas", "Vas", 1e3},   // m³ to litres
    {"fs", "fs", 1.0},     // Hz
    {"qts", "Qts", 1.0},   //
    {"qes", "Qes", 1.0},   //
    {"qms", "Qms", 1.0},   //
    {"re", "Re", 1.0},     // Ω
    {"le", "Le", 1e3},     // H to mH
    {"sd", "Sd", 1e4},     // m² to cm²
    {"xmax", "Xmax", 1e3}, // m to mm
    {"pe", "Pe", 1.0},     // W
};
// Ten entries; this sizes the arrays in parse() and fixes the order of the driver's values and
// missing names.
constexpr int keyCount = int(sizeof keys / sizeof keys[0]);

// Sets the reason only where a pointer is given and always returns false; parse() and read()
// ignore that result and return std::nullopt themselves.
bool fail(QString *reason, const QString &text)
{
    if (reason)
        *reason = text;
    return false;
}

// A value written with a decimal point, or failing that with a decimal
// comma.
std::optional<double> number(const QString &text)
{
    static const QLocale point(QLocale::English, QLocale::UnitedStates);
    static const QLocale comma(QLocale::Finnish, QLocale::Finland);
    // The point notation is tried first, so a text that both locales accept is read as the point
    // notation reads it.
    if (const std::optional<double> v = NumberText::parse(text, point))
        return v;
    return NumberText::parse(text, comma);
}

// The file's text: UTF-8 where it is that, Latin-1 otherwise.
QString decodeText(const QByteArray &bytes)
{
    QByteArray body = bytes;
    // A leading UTF-8 byte-order mark is dropped before decoding so it does not stick to the first
    // line; one invalid UTF-8 sequence anywhere makes the whole body Latin-1.
    if (body.startsWith("\xef\xbb\xbf"))
        body.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(body);
    return utf8.hasError() ? QString::fromLatin1(body) : text;
}

} // namespace

QStringList captions()
{
    QStringList result;
    for (const Key &k : keys)
        result << QString::fromLatin1(k.caption);
    return result;
}

QString qtNameFilter()
{
    return QStringLiteral("WinISD-ajuri (*.wdr);;Kaikki tiedostot (*)");
}

std::optional<Driver> parse(const QByteArray &bytes, const QLocale &locale, QString *reason)
{
    // This check also catches the byte past the limit that read() fetches from a file that grew
    // after its size was checked.
    if (bytes.size() > maxFileSize) {
        fail(reason, QStringLiteral("Tiedosto on liian suuri ollakseen ajuritiedosto."));
        return std::nullopt;
    }
    if (bytes.contains('\0')) {
        fail(reason, QStringLiteral("Tiedosto ei ole tekstiä, joten se ei ole ajuritiedosto."));
        return std::nullopt;
    }
    const QString text = decodeText(bytes);
    QString values[keyCount];
    bool present[keyCount] = {};
    QString name;
    // Lines before the first section count as the driver's.
    bool inDriver = true;
    bool sawDriverSection = false;
    // CR LF is replaced before a bare CR, so a CR LF pair gives one line break rather than an
    // empty line between two.
    const QStringList lines = QString(text)
                                  .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                                  .replace(QLatin1Char('\r'), QLatin1Char('\n'))
                                  .split(QLatin1Char('\n'));
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';'))
            || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            // Spaces inside the brackets are trimmed and case is ignored, so "[ DRIVER ]" opens
            // the driver section; any other section stops key lines counting until a driver
            // section follows.
            inDriver = line.mid(1, line.size() - 2)
                           .trimmed()
                           .compare(QLatin1String("driver"), Qt::CaseInsensitive)
                       == 0;
            sawDriverSection = sawDriverSection || inDriver;
            continue;
        }
        if (!inDriver)
            continue;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // -1 means the line has no '=' and 0 means an empty key; both kinds of line are skipped.
        if (equals <= 0)
            continue;
        const QString key = line.left(equals).trimmed();
        const QString value = line.mid(equals + 1).trimmed();
        // A key given twice keeps its last value, for the name as for the parameters.
        if (key.compare(QLatin1String("name"), Qt::CaseInsensitive) == 0) {
            name = value;
            continue;
        }
        for (int i = 0; i < keyCount; ++i) {
            if (key.compare(QLatin1String(keys[i].key), Qt::CaseInsensitive) == 0) {
                values[i] = value;
                present[i] = true;
            }
        }
    }

    Driver driver;
    driver.name = name;
    int found = 0;
    for (int i = 0; i < keyCount; ++i) {
        // A key present with a text that is no number in either notation counts as missing, just
        // as an absent key does.
        const std::optional<double> v = present[i] ? number(values[i]) : std::nullopt;
        // A value beyond a double's range in the window's unit is no value.
        const double shown = v ? *v * keys[i].toWindowUnit : 0.0;
        // For example vas=0.05 gives 50 litres and sd=0.0085 gives 85 cm²; an Sd of 1e308 becomes
        // infinite after scaling and is treated as missing.
        if (v && std::isfinite(shown)) {
            driver.values << NumberText::general(shown, locale);
            ++found;
        } else {
            driver.values << QString();
            driver.missing << QString::fromLatin1(keys[i].caption);
        }
    }
    // Only a file with no usable parameter at all fails; a partial driver is returned with the
    // others named in missing, and sawDriverSection only picks the message.
    if (found == 0) {
        fail(reason, sawDriverSection
                         ? QStringLiteral("Tiedoston [Driver]-osassa ei ole yhtään parametria "
                                          "lukuna.")
                         : QStringLiteral("Tiedostossa ei ole [Driver]-osaa eikä yhtään "
                                          "ajurin parametria, joten se ei ole ajuritiedosto."));
        return std::nullopt;
    }
    if (reason)
        reason->clear();
    return driver;
}

std::optional<Driver> read(const QString &path, const QLocale &locale, QString *reason)
{
    const QFileInfo info(path);
    // Existence, kind and size are checked before opening, so a folder or an oversized file is
    // refused without being read.
    if (!info.exists()) {
        fail(reason, QStringLiteral("Tiedostoa ei ole."));
        return std::nullopt;
    }
    if (!info.isFile()) {
        fail(reason, QStringLiteral("Se ei ole tavallinen tiedosto."));
        return std::nullopt;
    }
    if (info.size() > maxFileSize) {
        fail(reason, QStringLiteral("Tiedosto on liian suuri ollakseen ajuritiedosto."));
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        fail(reason, QStringLiteral("Tiedoston lukeminen epäonnistui."));
        return std::nullopt;
    }
    // A file that grew meanwhile is read only up to one byte past the limit.
    const QByteArray bytes = file.read(maxFileSize + 1);
    if (file.error() != QFileDevice::NoError) {
        fail(reason, QStringLiteral("Tiedoston lukeminen epäonnistui."));
        return std::nullopt;
    }
    return parse(bytes, locale, reason);
}

} // namespace WdrFile
