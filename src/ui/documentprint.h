// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Printing a document of its own (drawn page by page) rather than the image
// of a window, through the same printer dialog as the windows' printing.

#include <QString>

#include <functional>

class QPrinter;
class QWidget;

namespace WindowPrint {

// Shows the printer dialog over `window` as printAfterDialog() does (the
// stand-in of setDialog() where one is set), proposing a PDF file named
// fileName(title); when the user confirmed, `print` draws the document on
// the printer. Nothing happens on a cancel. False when nothing was printed.
bool printDocumentAfterDialog(QWidget *window, const QString &title,
                              const std::function<bool(QPrinter &printer)> &print);

} // namespace WindowPrint
