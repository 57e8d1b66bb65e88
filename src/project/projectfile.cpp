// SPDX-License-Identifier: GPL-3.0-or-later
#include "project/projectfile.h"

#include "common/numbertext.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QSaveFile>

#include <cmath>

namespace ProjectFile {

namespace {

// Reads, checks, converts and writes the project file, with these key names shared by every step.
// parse() strips a byte order mark, refuses an empty or oversized text, parses JSON (notJson()
// says why it failed), runs checkRoot() over the format, version, windows and open list, and only
// then passes the object through withPortableNumbers() so its window texts are in the C notation.
// read() adds file checks in front of parse(). merged() lays the windows' new objects over a base
// project, and serialize() and write() stamp the format, version and "numbers" key before saving.
const QString formatKey = QStringLiteral("format");
const QString versionKey = QStringLiteral("version");
const QString windowsKey = QStringLiteral("windows");
const QString openKey = QStringLiteral("open");
const QString controlsKey = QStringLiteral("controls");
const QString numbersKey = QStringLiteral("numbers");
const QString designKey = QStringLiteral("design");
// The value of "numbers" that marks a file whose window texts are already in the C notation; any
// other value, or none, makes parse() convert them.
const QString portableNumbers = QStringLiteral("C");

// The largest number a control's value or the version may be: an integer
// up to this is exact in a double, and no input of the program comes near.
constexpr double largestNumber = 1e15;

QString damaged(const QString &what)
{
    return QStringLiteral("Projektitiedosto on vioittunut: %1").arg(what);
}

QString wrongType(const QString &where, const QString &expected)
{
    return damaged(QStringLiteral("kohdan \u201d%1\u201d pitäisi olla %2.").arg(where, expected));
}

// Why the text is not JSON: a file cut short, a number no double holds, or
// anything else, with the place in bytes.
QString notJson(const QByteArray &bytes, const QJsonParseError &error)
{
    // Number and encoding errors are named before the cut-short test below, so such a fault near
    // the end of the text is not reported as a truncated file.
    if (error.error == QJsonParseError::IllegalNumber) {
        return damaged(QStringLiteral("kohdassa %1 on luku, joka on liian suuri, liian pieni "
                                      "tai ei ole luku lainkaan.")
                           .arg(error.offset));
    }
    if (error.error == QJsonParseError::IllegalUTF8String) {
        return damaged(QStringLiteral("kohdassa %1 on tekstiä, joka ei ole UTF-8-merkistöä.")
                           .arg(error.offset));
    }
    // Trailing spaces and newlines are dropped first, so an error at or past the last real byte
    // reads as a text that stopped where more was expected, even when the parser names some other
    // error.
    const QByteArray trimmed = bytes.trimmed();
    if (error.error == QJsonParseError::UnterminatedObject
        || error.error == QJsonParseError::UnterminatedArray
        || error.error == QJsonParseError::UnterminatedString
        || (!trimmed.isEmpty() && error.offset >= trimmed.size() - 1)) {
        return damaged(QStringLiteral("se loppuu kesken (tiedosto on katkennut, esimerkiksi "
                                      "kesken jääneen tallennuksen tai kopioinnin takia)."));
    }
    // Anything else means the text is not JSON at all, so the message says it is no project file
    // rather than a damaged one.
    return QStringLiteral("Tiedosto ei ole Kovran projektitiedosto: sen sisältö ei ole "
                          "JSON-tekstiä (virhe kohdassa %1).")
        .arg(error.offset);
}

bool isPlainNumber(double value)
{
    // NaN and the infinities fail std::isfinite; 1e16 fails the size bound while -1e15 passes.
    return std::isfinite(value) && std::fabs(value) <= largestNumber;
}

// Checks what this program reads of a window's object: its "controls", when
// there, is an object of texts, truth values and numbers of a sane size.
QString checkWindow(const QString &name, const QJsonValue &value)
{
    // The path in the messages, such as "windows/Kovra2", then ".../controls/<key>" for a control.
    const QString where = windowsKey + QLatin1Char('/') + name;
    if (!value.isObject())
        return wrongType(where, QStringLiteral("olio"));
    const QJsonObject window = value.toObject();
    // A window without "controls" passes, and a window's other keys are not checked here at all.
    if (!window.contains(controlsKey))
        return QString();
    const QJsonValue controls = window.value(controlsKey);
    if (!controls.isObject())
        return wrongType(where + QLatin1Char('/') + controlsKey, QStringLiteral("olio"));
    const QJsonObject object = controls.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QString at = where + QLatin1Char('/') + controlsKey + QLatin1Char('/') + it.key();
        const QJsonValue v = it.value();
        if (v.isDouble()) {
            if (!isPlainNumber(v.toDouble()))
                return damaged(
                    QStringLiteral("kohdan \u201d%1\u201d luku on liian suuri.").arg(at));
        } else if (!v.isString() && !v.isBool()) {
            return wrongType(at, QStringLiteral("teksti, totuusarvo tai luku"));
        }
    }
    return QString();
}

QString checkRoot(const QJsonObject &root)
{
    // The format is checked first, so any JSON object of another kind, or one without "format",
    // gets the plain "not a project file" message.
    if (root.value(formatKey).toString() != formatName())
        return QStringLiteral("Tiedosto ei ole Kovran projektitiedosto.");
    const QJsonValue versionValue = root.value(versionKey);
    if (!versionValue.isDouble())
        return wrongType(versionKey, QStringLiteral("kokonaisluku"));
    const double number = versionValue.toDouble();
    // The version must be a whole number of at least 1: 0, -2 and 1.5 are refused as damaged,
    // shown with 17 significant digits so the exact stored value appears.
    if (!isPlainNumber(number) || number != std::floor(number) || number < 1)
        return damaged(QStringLiteral("sen versio %1 ei ole kelvollinen.")
                           .arg(QString::number(number, 'g', 17)));
    // A whole number no larger than largestNumber converts to qint64 exactly for the message.
    if (number > version) {
        return QStringLiteral("Projekti on tallennettu Kovran uudemmalla versiolla: tiedoston "
                              "muodon versio on %1, mutta tämä ohjelma osaa vain version %2. "
                              "Avaa se Kovran uudemmalla versiolla.")
            .arg(qint64(number))
            .arg(version);
    }
    // "windows" and "open" may be missing; only their types are checked when present, and the
    // first faulty window's error is returned.
    if (root.contains(windowsKey)) {
        const QJsonValue windows = root.value(windowsKey);
        if (!windows.isObject())
            return wrongType(windowsKey, QStringLiteral("olio"));
        const QJsonObject object = windows.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (const QString error = checkWindow(it.key(), it.value()); !error.isEmpty())
                return error;
        }
    }
    if (root.contains(openKey)) {
        const QJsonValue open = root.value(openKey);
        if (!open.isArray())
            return wrongType(openKey, QStringLiteral("luettelo"));
        for (const QJsonValue &name : open.toArray()) {
            if (!name.isString())
                return wrongType(openKey, QStringLiteral("luettelo ikkunoiden nimiä"));
        }
    }
    return QString();
}

// Every text of a value, in objects and lists at any depth.
void collectTexts(const QJsonValue &value, QStringList *texts)
{
    // Strings are collected depth-first; numbers, truth values and null add nothing.
    if (value.isString()) {
        *texts << value.toString();
    } else if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            collectTexts(it.value(), texts);
    } else if (value.isArray()) {
        for (const QJsonValue &item : value.toArray())
            collectTexts(item, texts);
    }
}

// The value with each of its texts in the C notation, read in `locale`'s.
QJsonValue portable(const QJsonValue &value, const QLocale &locale)
{
    // Texts are rewritten with NumberText::toPortable(); objects and lists are rebuilt on local
    // copies with each member converted, and other values come back unchanged.
    if (value.isString())
        return NumberText::toPortable(value.toString(), locale);
    if (value.isObject()) {
        QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            it.value() = portable(it.value(), locale);
        return object;
    }
    if (value.isArray()) {
        QJsonArray array = value.toArray();
        for (auto it = array.begin(); it != array.end(); ++it)
            *it = portable(*it, locale);
        return array;
    }
    return value;
}

} // namespace

std::optional<NumberText::Notation> writtenNotation(const QStringList &texts)
{
    using NumberText::Notation;
    const QLocale point = NumberText::notationLocale(Notation::Point);
    const QLocale comma = NumberText::notationLocale(Notation::Comma);
    int points = 0;
    int commas = 0;
    for (const QString &text : texts) {
        // A text is counted only when it is a number in exactly one notation. With "2500,5", "1,2"
        // and "3.5", commas is 2 and points 1, so the comma wins; "2500" counts for neither.
        const bool inPoint = NumberText::isNumeric(text, point);
        const bool inComma = NumberText::isNumeric(text, comma);
        if (inPoint && !inComma)
            ++points;
        else if (inComma && !inPoint)
            ++commas;
    }
    // Equal counts, including none at all, give no notation.
    if (points == commas)
        return std::nullopt;
    return commas > points ? Notation::Comma : Notation::Point;
}

QJsonObject withPortableNumbers(const QJsonObject &root)
{
    QJsonObject result = root;
    // The result always says "C", whether or not the texts needed converting.
    result.insert(numbersKey, portableNumbers);
    if (root.value(numbersKey).toString() == portableNumbers)
        return result;
    // Only the "windows" subtree is scanned and rewritten; "design" and unknown top-level keys
    // stay as they were.
    const QJsonValue windows = root.value(windowsKey);
    QStringList texts;
    collectTexts(windows, &texts);
    const std::optional<NumberText::Notation> notation = writtenNotation(texts);
    // Numbers that read the same in both notations ("2500") need nothing.
    if (notation)
        result.insert(windowsKey, portable(windows, NumberText::notationLocale(*notation)));
    return result;
}

QString formatName()
{
    return QStringLiteral("kovra-project");
}

QString extension()
{
    return QStringLiteral("kovra");
}

QString dialogFilter()
{
    return QStringLiteral("Kovran projektit (*.kovra);;Kaikki tiedostot (*)");
}

QMap<QString, QJsonObject> Project::windows() const
{
    QMap<QString, QJsonObject> result;
    // A missing "windows" gives an empty map, and a window whose value is not an object becomes an
    // empty object.
    const QJsonObject object = root.value(windowsKey).toObject();
    for (auto it = object.begin(); it != object.end(); ++it)
        result.insert(it.key(), it.value().toObject());
    return result;
}

QStringList Project::openWindows() const
{
    QStringList names;
    // Non-string entries would come back as empty strings; parse() refuses them before a Project
    // exists.
    for (const QJsonValue &name : root.value(openKey).toArray())
        names << name.toString();
    return names;
}

QJsonObject Project::design() const
{
    return root.value(designKey).toObject();
}

void Project::setDesign(const QJsonObject &design)
{
    root.insert(designKey, design);
}

Project empty()
{
    // The same keys serialize() stamps, plus an empty window object and an empty open list, so
    // merged() and windows() find the shapes they expect.
    Project project;
    project.root.insert(formatKey, formatName());
    project.root.insert(versionKey, version);
    project.root.insert(numbersKey, portableNumbers);
    project.root.insert(windowsKey, QJsonObject());
    project.root.insert(openKey, QJsonArray());
    return project;
}

Project merged(const Project &base, const QMap<QString, QJsonObject> &windows,
               const QStringList &open)
{
    Project result = base;
    QJsonObject all = result.root.value(windowsKey).toObject();
    for (auto it = windows.begin(); it != windows.end(); ++it) {
        // Each window's object is merged one level deep, with a second level for "controls". With
        // base controls {a:"1", b:"2"} and fresh controls {b:"3"}, the result is {a:"1", b:"3"}. A
        // fresh "controls" that is not an object takes the else branch and replaces the old one
        // whole.
        QJsonObject window = all.value(it.key()).toObject();
        QJsonObject controls = window.value(controlsKey).toObject();
        const QJsonObject fresh = it.value();
        for (auto key = fresh.begin(); key != fresh.end(); ++key) {
            if (key.key() == controlsKey && key.value().isObject()) {
                const QJsonObject newControls = key.value().toObject();
                for (auto c = newControls.begin(); c != newControls.end(); ++c)
                    controls.insert(c.key(), c.value());
                window.insert(controlsKey, controls);
            } else {
                window.insert(key.key(), key.value());
            }
        }
        all.insert(it.key(), window);
    }
    // Format, version and "numbers" are reset to this program's, since the merged windows hold
    // C-notation texts of this version; "design" and unknown top-level keys come from `base`.
    result.root.insert(formatKey, formatName());
    result.root.insert(versionKey, version);
    result.root.insert(numbersKey, portableNumbers);
    result.root.insert(windowsKey, all);
    // The open list is replaced as a whole, not merged.
    result.root.insert(openKey, QJsonArray::fromStringList(open));
    return result;
}

ReadResult parse(const QByteArray &file)
{
    ReadResult result;
    // A byte order mark, as some editors write UTF-8, is no part of the text.
    const QByteArray bytes = file.startsWith("\xef\xbb\xbf") ? file.mid(3) : file;
    // A file of only a byte order mark and whitespace counts as empty, and this is tested before
    // the size limit.
    if (bytes.trimmed().isEmpty()) {
        result.error = QStringLiteral("Tiedosto on tyhjä: siinä ei ole projektia.");
        return result;
    }
    // Oversized text is refused before QJsonDocument parses it.
    if (bytes.size() > maximumBytes) {
        result.error = QStringLiteral("Tiedosto on liian suuri projektitiedostoksi.");
        return result;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError) {
        result.error = notJson(bytes, error);
        return result;
    }
    if (!document.isObject()) {
        result.error = QStringLiteral("Tiedosto ei ole Kovran projektitiedosto.");
        return result;
    }
    const QJsonObject root = document.object();
    result.error = checkRoot(root);
    // `project` stays empty whenever `error` is set, so callers may test either one.
    if (result.error.isEmpty())
        result.project = Project{withPortableNumbers(root)};
    return result;
}

ReadResult read(const QString &path)
{
    ReadResult result;
    QFile file(path);
    const QFileInfo info(path);
    // A folder is named as such, before opening, instead of falling through to a generic read
    // error.
    if (info.isDir()) {
        result.error = QStringLiteral("%1 on kansio eikä tiedosto.").arg(path);
        return result;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = QStringLiteral("Tiedostoa ei voitu lukea: %1").arg(file.errorString());
        return result;
    }
    // The size is checked before reading, so a huge file is never loaded; whole megabytes are
    // shown, so a 70 MiB file reads "70 Mt" against the limit of 64.
    if (file.size() > maximumBytes) {
        result.error = QStringLiteral("Tiedosto on liian suuri projektitiedostoksi (%1 Mt; "
                                      "projekti on enintään %2 Mt).")
                           .arg(file.size() / (1024 * 1024))
                           .arg(maximumBytes / (1024 * 1024));
        return result;
    }
    // One byte past the limit is read, so a file that grew after the size check still exceeds
    // maximumBytes and parse() refuses it.
    const QByteArray bytes = file.read(maximumBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        result.error = QStringLiteral("Tiedostoa ei voitu lukea: %1").arg(file.errorString());
        return result;
    }
    return parse(bytes);
}

QByteArray serialize(const Project &project)
{
    QJsonObject root = project.root;
    root.insert(formatKey, formatName());
    root.insert(versionKey, version);
    root.insert(numbersKey, portableNumbers);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

QString write(const QString &path, const Project &project)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit(); after a short
    // write commit() is not reached and the old file stays.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("Tiedostoa ei voitu kirjoittaa: %1").arg(file.errorString());
    const QByteArray bytes = serialize(project);
    if (file.write(bytes) != bytes.size() || !file.commit())
        return QStringLiteral("Tiedostoa ei voitu kirjoittaa: %1").arg(file.errorString());
    return QString();
}

QString displayName(const QString &path)
{
    const QFileInfo info(path);
    // The extension is matched without regard to case, and completeBaseName() keeps inner dots:
    // "a.b.KOVRA" gives "a.b", while "a.json" keeps its whole name.
    return info.suffix().compare(extension(), Qt::CaseInsensitive) == 0 ? info.completeBaseName()
                                                                        : info.fileName();
}

} // namespace ProjectFile
