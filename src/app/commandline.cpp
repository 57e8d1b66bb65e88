// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/commandline.h"

#include "common/version.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace CommandLine {

namespace {

// The options QGuiApplication, QApplication and the X11 platform take out of
// the command line, and how each takes its value.
enum class Value { None, Next, NextOrEquals, Equals };
// One entry of the table below: the option's name with no leading dashes, and the way its value is
// taken.
struct QtOption {
    const char *name;
    Value value;
};
// Names are matched exactly against an argument once one or two leading dashes and any "=VALUE"
// are stripped. Next takes the following argument, Equals takes only "=VALUE", NextOrEquals takes
// either, and None takes no value.
constexpr QtOption qtOptions[] = {
    {"platform", Value::Next},
    {"platformpluginpath", Value::Next},
    {"platformtheme", Value::Next},
    {"plugin", Value::Next},
    {"qwindowgeometry", Value::Next},
    {"qwindowtitle", Value::Next},
    {"qwindowicon", Value::Next},
    {"session", Value::Next},
    {"display", Value::Next},
    {"geometry", Value::Next},
    {"title", Value::Next},
    {"icon", Value::Next},
    {"name", Value::Next},
    {"visual", Value::Next},
    {"style", Value::NextOrEquals},
    {"stylesheet", Value::NextOrEquals},
    {"qmljsdebugger", Value::Equals},
    {"reverse", Value::None},
    {"widgetcount", Value::None},
    {"testability", Value::None},
    {"nograb", Value::None},
    {"dograb", Value::None},
    {"sync", Value::None},
};

} // namespace

// Keeps argument 0 and every argument that does not start with a dash. A known Qt option is
// dropped together with its value, and anything else is kept as it is. For example, "kovra
// -style=fusion --platform offscreen a.kovra" gives "kovra a.kovra". "-platform=x" is kept,
// because a Next option takes no "=VALUE".
QStringList withoutQtOptions(const QStringList &arguments)
{
    QStringList kept;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (i == 0 || !argument.startsWith(QLatin1Char('-'))) {
            kept << argument;
            continue;
        }
        // Everything from "--" on, "--" included, is passed through unread so that the parser
        // still sees the end of its options.
        if (argument == QLatin1String("--")) {
            kept << arguments.mid(i);
            break;
        }
        const QString option = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
        const qsizetype equals = option.indexOf(QLatin1Char('='));
        const QString name = equals < 0 ? option : option.left(equals);
        bool qts = false;
        for (const QtOption &known : qtOptions) {
            if (name != QLatin1String(known.name))
                continue;
            const bool withEquals = known.value == Value::NextOrEquals
                                    || known.value == Value::Equals;
            const bool withNext = known.value == Value::Next || known.value == Value::NextOrEquals;
            // With "=VALUE", only Equals and NextOrEquals options match. Without it, every kind
            // except Equals matches, so a bare "-qmljsdebugger" or "-reverse=1" stays in the list.
            if (equals >= 0 ? withEquals : known.value != Value::Equals) {
                qts = true;
                // A Next option given last with nothing after it is dropped alone.
                if (equals < 0 && withNext && i + 1 < arguments.size())
                    ++i;
            }
            break;
        }
        if (!qts)
            kept << argument;
    }
    return kept;
}

// A fixed text that --version prints under the program's name and version.
QString licence()
{
    return QStringLiteral(
        "Lisenssi GPL-3.0-or-later: GNU General Public License, versio 3 tai myöhempi "
        "<https://www.gnu.org/licenses/gpl-3.0.html>.\n"
        "Tämä on vapaa ohjelma: sitä saa muuttaa ja levittää edelleen.\n"
        "Ohjelmalla ei ole takuuta lain sallimissa rajoissa.\n");
}

// Reads the filtered arguments with QCommandLineParser. A failed parse comes first, then help,
// then version, and then the file count. Given both -h and -v, only the help is printed.
Request parse(const QStringList &allArguments)
{
    // Qt's own options are removed first, so the parser does not report them as unknown.
    const QStringList arguments = withoutQtOptions(allArguments);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Kovra %1: kaiutinrakentajan jakosuodin- ja kotelolaskin.")
            .arg(QLatin1String(KovraVersion::text)));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Näyttää tämän ohjeen."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Näyttää ohjelman version."));
    parser.addOption(help);
    parser.addOption(version);
    // The third argument is the syntax that appears on the usage line.
    parser.addPositionalArgument(QStringLiteral("TIEDOSTO"),
                                 QStringLiteral(
                                     "Avattava projekti (*.kovra) tai kaiutintiedosto (*.spf)."),
                                 QStringLiteral("[TIEDOSTO]"));

    // The program is named as people type it, without its folder (and, on
    // Windows, without ".exe").
    QString program = QStringLiteral("kovra");
    // Argument 0 still holds the program's path, because withoutQtOptions always keeps it. For
    // example, "/usr/bin/kovra" gives "kovra" and "C:\\Ohjelmat\\Kovra.EXE" gives "Kovra".
    if (!arguments.isEmpty()) {
        const QFileInfo info(arguments.first());
#ifdef Q_OS_WIN
        program = info.suffix().compare(QLatin1String("exe"), Qt::CaseInsensitive) == 0
                      ? info.completeBaseName()
                      : info.fileName();
#else
        program = info.fileName();
#endif
    }
    // Qt's usage line repeats the running program's path as it was started.
    const auto helpText = [&] {
        QString text = parser.helpText();
        const QStringList running = QCoreApplication::arguments();
        if (!running.isEmpty() && !running.first().isEmpty()) {
            // The path is replaced only where it appears before the first line break, that is, on
            // the usage line. "Usage: /usr/bin/kovra [options]" becomes "Usage: kovra [options]".
            const qsizetype at = text.indexOf(running.first());
            if (at >= 0 && at < text.indexOf(QLatin1Char('\n')))
                text.replace(at, running.first().size(), program);
        }
        return text;
    };
    Request request;
    // Turns a wrong use into exit code 2 and an error text: "program: what", a blank line, then
    // the full help.
    const auto wrong = [&](const QString &what) {
        request.start = false;
        request.exitCode = 2;
        request.error = program + QStringLiteral(": ") + what + QStringLiteral("\n\n") + helpText();
        return request;
    };
    // The parser fails on an unknown option, and its error text becomes the first line of the
    // error.
    if (!parser.parse(arguments))
        return wrong(parser.errorText());
    if (parser.isSet(help)) {
        request.start = false;
        request.output = helpText();
        return request;
    }
    if (parser.isSet(version)) {
        request.start = false;
        request.output = QStringLiteral("Kovra %1\n").arg(QLatin1String(KovraVersion::text))
                         + licence();
        return request;
    }
    const QStringList files = parser.positionalArguments();
    // Two or more file names are an error, even when they are the same name.
    if (files.size() > 1)
        return wrong(QStringLiteral("Anna enintään yksi tiedosto."));
    if (!files.isEmpty())
        request.file = files.first();
    return request;
}

#ifdef Q_OS_WIN
namespace {

// A windowed program on Windows has no console of its own. Text goes to the
// console it was started from, as UTF-16 so that the console shows every
// letter whatever its code page, or into the file or pipe it was given, as
// UTF-8; lines end in CR LF there.
void put(DWORD which, const QString &text)
{
    // Each LF becomes CR LF before writing, so "a\nb" goes out as "a\r\nb".
    QString lines = text;
    lines.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    HANDLE handle = GetStdHandle(which);
    bool attached = false;
    // With no standard handle, the text goes to the parent's console. ERROR_ACCESS_DENIED means
    // the process already has a console, so writing goes on.
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) {
        if (!AttachConsole(ATTACH_PARENT_PROCESS) && GetLastError() != ERROR_ACCESS_DENIED)
            return;
        attached = true;
        handle = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_WRITE, nullptr,
                             OPEN_EXISTING, 0, nullptr);
        if (handle == INVALID_HANDLE_VALUE)
            return;
    }
    DWORD mode = 0;
    DWORD written = 0;
    // GetConsoleMode succeeds only on a console handle. A file or pipe gets UTF-8 bytes instead.
    if (GetConsoleMode(handle, &mode)) {
        // lines.size() counts UTF-16 code units, which is the count WriteConsoleW expects.
        WriteConsoleW(handle, reinterpret_cast<const wchar_t *>(lines.utf16()), DWORD(lines.size()),
                      &written, nullptr);
    } else {
        const QByteArray bytes = lines.toUtf8();
        WriteFile(handle, bytes.constData(), DWORD(bytes.size()), &written, nullptr);
    }
    // Only the handle opened here is closed. The process's standard handle is left open.
    if (attached)
        CloseHandle(handle);
}

} // namespace
#endif

// Output is written before the error. Each part is written only when it is not empty.
int answer(const Request &request)
{
#ifdef Q_OS_WIN
    if (!request.output.isEmpty())
        put(STD_OUTPUT_HANDLE, request.output);
    if (!request.error.isEmpty())
        put(STD_ERROR_HANDLE, request.error);
#else
    // Outside Windows, the text is encoded in the locale's 8-bit encoding.
    if (!request.output.isEmpty())
        std::fputs(request.output.toLocal8Bit().constData(), stdout);
    if (!request.error.isEmpty())
        std::fputs(request.error.toLocal8Bit().constData(), stderr);
    // Both streams are flushed, so the text is out before the exit code is returned.
    std::fflush(stdout);
    std::fflush(stderr);
#endif
    return request.exitCode;
}

} // namespace CommandLine
