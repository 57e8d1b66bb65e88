// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>

class QPrinter;
class QWidget;

namespace WindowPrint {

// Prints the client area of a window as one page on `printer`, scaled to fit
// the page with its aspect ratio kept: texts stay texts and lines stay lines,
// so the page is sharp at the printer's resolution. False when the printer
// cannot be used.
bool printTo(QWidget *client, QPrinter &printer);

// Prints at once on the default printer. Where there is none, the printer
// dialog of printAfterDialog() comes instead, in which the user may still
// print into a PDF file.
void printAtOnce(QWidget *window, QWidget *client);

// Shows the printer dialog over `window`, then prints `client` when the user
// confirmed it; a cancelled dialog prints nothing, and nothing happens when
// no printer can be used or the window was destroyed while the dialog was
// open (the dialog then goes with it). Printing into a PDF file, the dialog proposes
// proposedFile() for the window.
void printAfterDialog(QWidget *window, QWidget *client);

// The printer dialog as printAfterDialog() shows it: it lets the user set up
// `printer` over `window` and tells whether the user confirmed. By default
// Qt's QPrintDialog; on Windows that is the system's own dialog, which no Qt
// code can answer, so automated runs put a stand-in of theirs here. An empty
// function restores the default.
using Dialog = std::function<bool(QPrinter &printer, QWidget *window)>;
void setDialog(Dialog dialog);

// The name of the PDF file a window is printed into: the program's name and
// the window's own part of its caption (what follows the first " - "), as
// "Kovra - Laske kaiutinkotelo.pdf" for "Kovra 2.0 - Laske kaiutinkotelo",
// without the "*" that marks unsaved changes at the caption's end.
// Characters no Windows file name takes become "_", trailing dots and blanks
// go, and a name Windows keeps for a device gets a "_" in front.
QString fileName(const QString &windowTitle, const QString &program);

// The file the printer dialog proposes for `window`: fileName() in the
// folder printed into last in this run, or else in the user's documents
// folder (the home folder where there is none).
QString proposedFile(const QWidget *window);

// Back to the state at the start of a run: nothing printed into a file yet.
void forgetFolder();

} // namespace WindowPrint
