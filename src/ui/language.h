// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Qt's own texts (file and print dialogs, message box buttons, the text
// boxes' context menu, the command line's help) in Finnish, whatever the
// user's locale, like the rest of the program. Only the language is fixed:
// numbers still follow the user's locale.

// Installs Qt's Finnish translation, built into the program, in the running
// application; a second call does nothing. False when the translation
// could not be loaded.
bool installQtFinnish();
