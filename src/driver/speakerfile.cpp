// SPDX-License-Identifier: GPL-3.0-or-later
#include "driver/speakerfile.h"

#include "common/numbertext.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#include <cerrno>
#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace SpeakerFile {

namespace {

// The problem a failed system call's error number stands for; `otherwise`
// where the number tells nothing the user could act on.
Problem fromErrno(int error, Problem otherwise)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR: return Problem::NotFound;
    case EISDIR: return Problem::IsFolder;
    case EACCES:
    case EPERM: return Problem::NoPermission;
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return Problem::NoSpace;
    case EROFS: return Problem::ReadOnlyDisk;
    case ENAMETOOLONG: return Problem::NameTooLong;
    case EMFILE:
    case ENFILE: return Problem::TooManyFiles;
    default: return otherwise;
    }
}

// Qt's message for a system error, in the translation installed.
QString qtText(const char *text)
{
    QString translated = QCoreApplication::translate("QIODevice", text);
    if (!translated.endsWith(QLatin1Char('.')))
        translated += QLatin1Char('.');
    return translated;
}

bool failed(Problem *problem, Problem what)
{
    if (problem)
        *problem = what;
    return false;
}

} // namespace

QString reason(Problem problem)
{
    switch (problem) {
    case Problem::None: return QString();
    case Problem::NotFound: return qtText("No such file or directory");
    case Problem::IsFolder: return QStringLiteral("Nimi on kansion, ei tiedoston.");
    case Problem::NotPlainFile:
        return QStringLiteral("Se ei ole tavallinen tiedosto vaan esimerkiksi putki tai laite.");
    case Problem::NoPermission: return qtText("Permission denied");
    case Problem::NoSpace: return qtText("No space left on device");
    case Problem::ReadOnlyDisk:
        return QStringLiteral("Levylle ei voi kirjoittaa, se on vain luettavissa.");
    case Problem::NameTooLong: return QStringLiteral("Tiedoston nimi tai polku on liian pitkä.");
    case Problem::TooManyFiles: return qtText("Too many open files");
    case Problem::LineTooLong:
        return QStringLiteral("Tiedostossa on yli %1 merkin rivi, joten se ei ole kaiutintiedosto.")
            .arg(maxLineLength);
    case Problem::CannotCreate: return QStringLiteral("Tähän kansioon ei voi luoda tiedostoa.");
    case Problem::ReadFailed: return QStringLiteral("Tiedoston lukeminen epäonnistui.");
    case Problem::WriteFailed: return QStringLiteral("Tiedostoon kirjoittaminen epäonnistui.");
    }
    return QString();
}

QString dialogFilter()
{
    return QStringLiteral("Speaker file (*.spf)|*.spf");
}

QString openDialogFilter()
{
    return dialogFilter() + QStringLiteral("|Kaikki tiedostot (*)|*");
}

QString extension()
{
    return QStringLiteral("spf");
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
        const QString patterns = QString(parts.at(i + 1))
                                     .replace(QLatin1Char(';'), QLatin1Char(' '));
        if (description.endsWith(QLatin1Char('(') + patterns + QLatin1Char(')')))
            types << description;
        else
            types << description + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return types.join(QStringLiteral(";;"));
}

QByteArray encode(const QStringList &values)
{
    // Lines 8 to 10 are written only for a driver that has one of them, so
    // that a driver without them is saved as it always was.
    int lines = lineCount;
    for (int i = lineCount; i < valueCount && i < values.size(); ++i) {
        if (!values.at(i).isEmpty())
            lines = valueCount;
    }
    QByteArray bytes;
    for (int i = 0; i < lines; ++i) {
        const QString text = i < values.size() ? values.at(i) : QString();
        for (const char32_t c : text.toUcs4()) {
            // A line break pasted into a box would split its line in two.
            if (c == '\r' || c == '\n')
                bytes += ' ';
            else
                bytes += c <= 0xff ? char(c) : '?';
        }
        bytes += "\r\n";
    }
    return bytes;
}

bool save(const QString &path, const QStringList &values, Problem *problem)
{
    const QFileInfo info(path);
    if (info.isDir())
        return failed(problem, Problem::IsFolder);
    // Writing into a pipe could wait for ever, and a device is not replaced
    // by a file.
    if (info.exists() && !info.isFile())
        return failed(problem, Problem::NotPlainFile);
    if (!QFileInfo(info.absolutePath()).isDir())
        return failed(problem, Problem::NotFound);

    QSaveFile file(path);
    // Where the folder takes no new file but the file itself may be written,
    // write it in place rather than not at all.
    file.setDirectWriteFallback(true);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) {
        // The folder exists, so a missing entry means it takes no files.
        const Problem p = fromErrno(errno, Problem::WriteFailed);
        return failed(problem, p == Problem::NotFound ? Problem::CannotCreate : p);
    }
    const QByteArray bytes = encode(values);
    errno = 0;
    if (file.write(bytes) != bytes.size()) {
        const int error = errno;
        file.cancelWriting();
        return failed(problem, fromErrno(error, Problem::WriteFailed));
    }
    errno = 0;
    if (!file.commit())
        return failed(problem, fromErrno(errno, Problem::WriteFailed));
    if (problem)
        *problem = Problem::None;
    return true;
}

namespace {

// The first `count` lines of file bytes, without their line ends: CR LF, a
// bare LF and a bare CR each end a line, and a last line without a line end
// counts.
QList<QByteArrayView> firstLines(const QByteArray &bytes, int count)
{
    QList<QByteArrayView> lines;
    qsizetype start = 0;
    qsizetype i = 0;
    const qsizetype n = bytes.size();
    while (i < n && lines.size() < count) {
        const char c = bytes.at(i);
        if (c == '\r' || c == '\n') {
            lines << QByteArrayView(bytes.constData() + start, i - start);
            if (c == '\r' && i + 1 < n && bytes.at(i + 1) == '\n')
                ++i;
            start = ++i;
        } else {
            ++i;
        }
    }
    if (lines.size() < count && start < n)
        lines << QByteArrayView(bytes.constData() + start, n - start);
    return lines;
}

// The UTF-8 byte-order mark, which editors on Windows put at the start of
// a text they save as UTF-8.
const QByteArray utf8Mark("\xef\xbb\xbf");

// The bytes after a leading UTF-8 byte-order mark, or all of them.
QByteArray withoutMark(const QByteArray &bytes)
{
    return bytes.startsWith(utf8Mark) ? bytes.mid(utf8Mark.size()) : bytes;
}

} // namespace

QStringList decode(const QByteArray &bytes, const QLocale &locale)
{
    const bool utf8 = bytes.startsWith(utf8Mark);
    const QByteArray text = withoutMark(bytes);
    QStringList lines;
    for (const QByteArrayView line : firstLines(text, valueCount)) {
        lines << NumberText::toLocaleNotation(utf8 ? QString::fromUtf8(line)
                                                   : QString::fromLatin1(line),
                                              locale);
    }
    while (lines.size() < valueCount)
        lines << QString();
    // Files of seven lines were free to carry notes after the seventh; such
    // words are no Sd, Xmax or Pe, so lines 8 to 10 count only when each is
    // empty or a number.
    for (int i = lineCount; i < valueCount; ++i) {
        if (!lines.at(i).isEmpty() && !NumberText::isNumberInEitherNotation(lines.at(i))) {
            for (int j = lineCount; j < valueCount; ++j)
                lines[j].clear();
            break;
        }
    }
    return lines;
}

bool looksLikeSpeakerFile(const QByteArray &bytes)
{
    const QByteArray start = withoutMark(bytes);
    // A mark anywhere else is a character in a line, never part of a number.
    if (start.contains('\0') || start.contains(utf8Mark))
        return false;
    // A character cut off at the end is not an error: the file goes on.
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(start);
    if (utf8.hasError())
        return false;
    for (const QByteArrayView bytes : firstLines(start, lineCount)) {
        const QString line = QString::fromUtf8(bytes);
        if (!line.isEmpty() && !NumberText::isNumberInEitherNotation(line))
            return false;
    }
    return true;
}

std::optional<QStringList> read(const QString &path, const QLocale &locale, Problem *problem,
                                bool *looksLikeOne)
{
    const auto fail = [problem](Problem what) -> std::optional<QStringList> {
        failed(problem, what);
        return std::nullopt;
    };
    // Only plain files are read. What is not one is not even opened (opening
    // some devices does something); and the file is opened without waiting,
    // so that one swapped for a named pipe meanwhile is still found out rather
    // than waited on.
#ifdef Q_OS_UNIX
    const QByteArray name = QFile::encodeName(path);
    struct stat status;
    if (::stat(name.constData(), &status) != 0)
        return fail(fromErrno(errno, Problem::ReadFailed));
    if (S_ISDIR(status.st_mode))
        return fail(Problem::IsFolder);
    if (!S_ISREG(status.st_mode))
        return fail(Problem::NotPlainFile);
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return fail(fromErrno(errno, Problem::ReadFailed));
    struct FdCloser {
        int fd;
        ~FdCloser() { ::close(fd); }
    } closer{fd};
    if (::fstat(fd, &status) != 0)
        return fail(fromErrno(errno, Problem::ReadFailed));
    if (S_ISDIR(status.st_mode))
        return fail(Problem::IsFolder);
    if (!S_ISREG(status.st_mode))
        return fail(Problem::NotPlainFile);

    const auto readChunk = [fd](char *into, size_t room) -> ssize_t {
        ssize_t got;
        do
            got = ::read(fd, into, room);
        while (got < 0 && errno == EINTR);
        return got;
    };
#else
    // Windows keeps no pipes or devices among the files of a folder; what
    // is not a plain file is still not opened.
    const QFileInfo info(path);
    if (!info.exists())
        return fail(Problem::NotFound);
    if (info.isDir())
        return fail(Problem::IsFolder);
    if (!info.isFile())
        return fail(Problem::NotPlainFile);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return fail(file.error() == QFileDevice::PermissionsError ? Problem::NoPermission
                                                                  : Problem::ReadFailed);
    }
    const auto readChunk = [&file](char *into, qint64 room) -> qint64 {
        return file.read(into, room);
    };
#endif

    // Every byte read, and how many of them go up to the end of the tenth
    // line; the rest of the last piece read still tells whether the file is
    // text. A CR LF pair may be split between two reads.
    // An overlong line after the seventh is an older file's notes: the file
    // is read up to the seventh line end.
    QByteArray seen;
    qsizetype lineBytes = -1;
    qsizetype seventhEnd = -1;
    int lineEnds = 0;
    qsizetype lineLength = 0;
    bool afterCr = false;
    char chunk[16 * 1024];
    while (lineEnds < valueCount && lineBytes < 0) {
        const auto got = readChunk(chunk, sizeof chunk);
        if (got < 0)
            return fail(fromErrno(errno, Problem::ReadFailed));
        if (got == 0)
            break;
        const qsizetype before = seen.size();
        seen.append(chunk, qsizetype(got));
        for (qint64 i = 0; i < got && lineBytes < 0; ++i) {
            const char c = chunk[i];
            const bool lfOfCrLf = afterCr && c == '\n';
            afterCr = false;
            if (lfOfCrLf)
                continue;
            if (c == '\r' || c == '\n') {
                lineLength = 0;
                afterCr = c == '\r';
                ++lineEnds;
                if (lineEnds == lineCount)
                    seventhEnd = before + qsizetype(i) + 1;
                if (lineEnds == valueCount)
                    lineBytes = before + qsizetype(i) + 1;
            } else if (++lineLength > maxLineLength) {
                if (lineEnds < lineCount)
                    return fail(Problem::LineTooLong);
                lineBytes = seventhEnd;
            }
        }
    }
    if (problem)
        *problem = Problem::None;
    if (looksLikeOne)
        *looksLikeOne = looksLikeSpeakerFile(seen);
    return decode(lineBytes < 0 ? seen : seen.left(lineBytes), locale);
}

} // namespace SpeakerFile
