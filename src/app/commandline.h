// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's command line: `kovra [TIEDOSTO]`, with --help (-h) and
// --version (-v).

#include <QString>
#include <QStringList>

namespace CommandLine {

struct Request {
    // Start the program (and open `file` when there is one), or answer and
    // end with `exitCode`.
    bool start = true;
    QString file;
    int exitCode = 0;
    QString output; // for the standard output: help or version
    QString error;  // for the standard error: what was wrong, and the usage
};

// What the arguments ask for; `arguments` begins with the program's name.
// Help and version end with 0, an unknown option or more than one file
// with 2. The texts of Qt's parser are in the installed translation. Qt's
// own options (see withoutQtOptions()) are not the program's: they are
// taken out first, so that the whole command line is read before the
// program connects to a window system.
Request parse(const QStringList &arguments);

// The arguments without the options the Qt application takes for itself
// (-platform NAME, -style NAME, -reverse, X11's -display NAME, ...: those of
// QGuiApplication and QApplication), each also with two dashes and those
// taking a value also as -option=VALUE. After "--" everything is kept.
QStringList withoutQtOptions(const QStringList &arguments);

// The licence the program is under, as --version names it.
QString licence();

// Writes the request's texts to the standard output and error and returns
// its exit code.
int answer(const Request &request);

} // namespace CommandLine
