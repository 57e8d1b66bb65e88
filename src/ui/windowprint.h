#pragma once

#include <functional>

class QPrinter;
class QWidget;

namespace WindowPrint {

// Prints the client area of a window as one page on `printer`, scaled to fit
// the page with its aspect ratio kept: texts stay texts and lines stay lines,
// so the page is sharp at the printer's resolution. False when the printer
// cannot be used.
bool printTo(QWidget *client, QPrinter &printer);

// Prints at once on the default printer; nothing happens without one.
void printAtOnce(QWidget *client);

// Shows the printer dialog over `window`, then prints `client` however the
// dialog was closed; nothing happens when no printer can be used.
void printAfterDialog(QWidget *window, QWidget *client);

// The printer dialog as printAfterDialog() shows it: it lets the user set up
// `printer` over `window`. By default Qt's QPrintDialog; on Windows that is
// the system's own dialog, which no Qt code can answer, so automated runs
// put a stand-in of theirs here. An empty function restores the default.
using Dialog = std::function<void(QPrinter &printer, QWidget *window)>;
void setDialog(Dialog dialog);

} // namespace WindowPrint
