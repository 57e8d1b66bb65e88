#include "app/commandline.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include <cstdio>

namespace CommandLine {

Request parse(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Kovra %1: kaiutinrakentajan jakosuodin- ja kotelolaskin.")
            .arg(QStringLiteral(KOVRA_VERSION)));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Näyttää tämän ohjeen."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Näyttää ohjelman version."));
    parser.addOption(help);
    parser.addOption(version);
    parser.addPositionalArgument(
        QStringLiteral("TIEDOSTO"),
        QStringLiteral("Avattava kaiutintiedosto (*.spf)."),
        QStringLiteral("[TIEDOSTO]"));

    const QString program = arguments.isEmpty() ? QStringLiteral("kovra")
                                                : QFileInfo(arguments.first()).fileName();
    Request request;
    const auto wrong = [&](const QString &what) {
        request.start = false;
        request.exitCode = 2;
        request.error = program + QStringLiteral(": ") + what + QStringLiteral("\n\n")
                        + parser.helpText();
        return request;
    };
    if (!parser.parse(arguments))
        return wrong(parser.errorText());
    if (parser.isSet(help)) {
        request.start = false;
        request.output = parser.helpText();
        return request;
    }
    if (parser.isSet(version)) {
        request.start = false;
        request.output = QStringLiteral("Kovra %1\n").arg(QStringLiteral(KOVRA_VERSION));
        return request;
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1)
        return wrong(QStringLiteral("Anna enintään yksi tiedosto."));
    if (!files.isEmpty())
        request.file = files.first();
    return request;
}

int answer(const Request &request)
{
    if (!request.output.isEmpty())
        std::fputs(request.output.toLocal8Bit().constData(), stdout);
    if (!request.error.isEmpty())
        std::fputs(request.error.toLocal8Bit().constData(), stderr);
    std::fflush(stdout);
    std::fflush(stderr);
    return request.exitCode;
}

} // namespace CommandLine
