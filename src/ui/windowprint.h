#pragma once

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

} // namespace WindowPrint
