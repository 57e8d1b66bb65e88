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

Request parse(const QStringList &arguments)
{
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
    parser.addPositionalArgument(QStringLiteral("TIEDOSTO"),
                                 QStringLiteral(
                                     "Avattava projekti (*.kovra) tai kaiutintiedosto (*.spf)."),
                                 QStringLiteral("[TIEDOSTO]"));

    // The program is named as people type it, without its folder (and, on
    // Windows, without ".exe").
    QString program = QStringLiteral("kovra");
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
            const qsizetype at = text.indexOf(running.first());
            if (at >= 0 && at < text.indexOf(QLatin1Char('\n')))
                text.replace(at, running.first().size(), program);
        }
        return text;
    };
    Request request;
    const auto wrong = [&](const QString &what) {
        request.start = false;
        request.exitCode = 2;
        request.error = program + QStringLiteral(": ") + what + QStringLiteral("\n\n") + helpText();
        return request;
    };
    if (!parser.parse(arguments))
        return wrong(parser.errorText());
    if (parser.isSet(help)) {
        request.start = false;
        request.output = helpText();
        return request;
    }
    if (parser.isSet(version)) {
        request.start = false;
        request.output = QStringLiteral("Kovra %1\n").arg(QLatin1String(KovraVersion::text));
        return request;
    }
    const QStringList files = parser.positionalArguments();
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
    QString lines = text;
    lines.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    HANDLE handle = GetStdHandle(which);
    bool attached = false;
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
    if (GetConsoleMode(handle, &mode)) {
        WriteConsoleW(handle, reinterpret_cast<const wchar_t *>(lines.utf16()), DWORD(lines.size()),
                      &written, nullptr);
    } else {
        const QByteArray bytes = lines.toUtf8();
        WriteFile(handle, bytes.constData(), DWORD(bytes.size()), &written, nullptr);
    }
    if (attached)
        CloseHandle(handle);
}

} // namespace
#endif

int answer(const Request &request)
{
#ifdef Q_OS_WIN
    if (!request.output.isEmpty())
        put(STD_OUTPUT_HANDLE, request.output);
    if (!request.error.isEmpty())
        put(STD_ERROR_HANDLE, request.error);
#else
    if (!request.output.isEmpty())
        std::fputs(request.output.toLocal8Bit().constData(), stdout);
    if (!request.error.isEmpty())
        std::fputs(request.error.toLocal8Bit().constData(), stderr);
    std::fflush(stdout);
    std::fflush(stderr);
#endif
    return request.exitCode;
}

} // namespace CommandLine
