// SPDX-License-Identifier: GPL-3.0-or-later
// Drives the whole program with random user actions and checks after each
// one that the program is still sound:
//
//   kovra_monkey --seed N --events M [--locale fi_FI]
//
// The actions come from a generator seeded with N, so the same seed replays
// the same run. Every dialog the program opens is answered by the monkey
// itself; files are written only into a temporary folder. On the first
// broken rule the run stops with the seed, the event number and the last
// actions; a clean run prints "M events, 0 failures" and exits with 0.
#include "monkey/monkey.h"

namespace {

// The offscreen platform's notes about what it cannot do are left out.
void messages(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    if (text.startsWith(QLatin1String("This plugin does not support")))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(text));
    if (type == QtFatalMsg)
        std::abort();
}

} // namespace

int main(int argc, char *argv[])
{
    std::uint64_t seed = 1;
    int events = 1000;
    QString localeName;
    bool keep = false;
    bool trace = false;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--seed" && hasValue)
            seed = QByteArray(argv[++i]).toULongLong();
        else if (arg == "--events" && hasValue)
            events = QByteArray(argv[++i]).toInt();
        else if (arg == "--locale" && hasValue)
            localeName = QString::fromLocal8Bit(argv[++i]);
        else if (arg == "--keep")
            keep = true;
        else if (arg == "--trace")
            trace = true;
        else {
            std::fprintf(stderr, "usage: kovra_monkey --seed N --events M [--locale fi_FI] "
                                 "[--keep] [--trace]\n");
            return 2;
        }
    }

    // Everything the program and its dialogs write goes into the temporary
    // folder: the dialogs' remembered state, and no printer is found.
    QTemporaryDir folder;
    if (!folder.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 2;
    }
    folder.setAutoRemove(!keep);
    const QByteArray root = folder.path().toLocal8Bit();
    qputenv("HOME", root);
    qputenv("XDG_CONFIG_HOME", root + "/config");
    qputenv("XDG_CACHE_HOME", root + "/cache");
    qputenv("XDG_DATA_HOME", root + "/data");
    qputenv("CUPS_SERVER", root + "/no-printer.sock");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    qInstallMessageHandler(messages);

    QApplication app(argc, argv);
    installQtFinnish();
    applyAppearance(app);
    if (!localeName.isEmpty())
        QLocale::setDefault(QLocale(localeName));
    const QString files = folder.filePath(QStringLiteral("tiedostot"));
    QDir().mkpath(files);

    int status = 0;
    {
        WindowSet windows;
        Kovra2Window *main = windows.start();
        // Ending the program is kept for the end of the run.
        if (auto *lopeta = FormTest::child<QAction>(main, QStringLiteral("lopeta")))
            lopeta->setEnabled(false);
        QApplication::processEvents();

        Monkey monkey(windows, seed, events, files);
        monkey.setTrace(trace);
#ifdef Q_OS_WIN
        // Windows' printer dialog is the system's own, out of the monkey's
        // reach: the same choices are made without it.
        WindowPrint::setDialog([&monkey](QPrinter &printer, QWidget *) {
            QString pdf;
            return monkey.choosePrinting(&printer, &pdf);
        });
#endif
        monkey.begin();
        status = QApplication::exec();
        WindowPrint::setDialog({});
        if (!monkey.failed() && !monkey.finished())
            monkey.fail(QStringLiteral("the program ended before the end of the run"));
        if (monkey.failed()) {
            monkey.printFailure();
            status = 1;
        } else if (status == 0) {
            std::printf("%d events, 0 failures\n", events);
            monkey.printCounts();
        }
    }
    if (keep)
        std::printf("files kept in %s\n", root.constData());
    return status;
}
