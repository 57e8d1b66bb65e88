#include "driver/speakerfile.h"

#include "common/numbertext.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace SpeakerFile {

QString dialogFilter()
{
    return QStringLiteral("Speaker file (*.spf)|*.spf");
}

QString qtNameFilter(const QString &dialogFilter)
{
    // Pairs of description and pattern. Qt reads the patterns from the
    // parentheses of the description, so a description that already ends
    // with its own pattern in parentheses is taken as it is.
    const QStringList parts = dialogFilter.split(QLatin1Char('|'));
    QStringList types;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString &description = parts.at(i);
        const QString patterns = QString(parts.at(i + 1)).replace(QLatin1Char(';'), QLatin1Char(' '));
        if (description.endsWith(QLatin1Char('(') + patterns + QLatin1Char(')')))
            types << description;
        else
            types << description + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return types.join(QStringLiteral(";;"));
}

QByteArray encode(const QStringList &values)
{
    QByteArray bytes;
    for (int i = 0; i < lineCount; ++i) {
        const QString text = i < values.size() ? values.at(i) : QString();
        for (const char32_t c : text.toUcs4())
            bytes += c <= 0xff ? char(c) : '?';
        bytes += "\r\n";
    }
    return bytes;
}

bool save(const QString &path, const QStringList &values)
{
    QSaveFile file(path);
    // Where the folder takes no new file but the file itself may be written,
    // write it in place rather than not at all.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = encode(values);
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

QString toLocaleNotation(const QString &line, const QLocale &locale)
{
    if (NumberText::isNumeric(line, locale))
        return line;
    const QString own = locale.decimalPoint();
    const QChar other = own == QStringLiteral(".") ? QLatin1Char(',') : QLatin1Char('.');
    if (line.count(other) != 1)
        return line;
    QString swapped = line;
    swapped.replace(other, own);
    return NumberText::isNumeric(swapped, locale) ? swapped : line;
}

QStringList decode(const QByteArray &bytes, const QLocale &locale)
{
    QStringList lines;
    qsizetype start = 0;
    qsizetype i = 0;
    const qsizetype n = bytes.size();
    while (i < n && lines.size() < lineCount) {
        const char c = bytes.at(i);
        if (c == '\r' || c == '\n') {
            lines << QString::fromLatin1(bytes.constData() + start, i - start);
            if (c == '\r' && i + 1 < n && bytes.at(i + 1) == '\n')
                ++i;
            start = ++i;
        } else {
            ++i;
        }
    }
    if (lines.size() < lineCount && start < n)
        lines << QString::fromLatin1(bytes.constData() + start, n - start);

    for (QString &line : lines)
        line = toLocaleNotation(line, locale);
    while (lines.size() < lineCount)
        lines << QString();
    return lines;
}

std::optional<QStringList> read(const QString &path, const QLocale &locale)
{
    // Only plain files: opening a pipe or a device could wait for ever.
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Read one byte past the limit: a file of any length is then told from
    // one that fits, without trusting the size the file system reports.
    const QByteArray bytes = file.read(maxSize + 1);
    if (bytes.size() > maxSize || file.error() != QFileDevice::NoError)
        return std::nullopt;
    return decode(bytes, locale);
}

} // namespace SpeakerFile
