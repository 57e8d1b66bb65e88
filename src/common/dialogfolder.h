// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where the file dialogs of a run start: in the user's documents folder (the
// home folder where there is none) until a file has been chosen, then in the
// folder of the file chosen last. The working folder plays no part.

#include <QString>

namespace DialogFolder {

// The folder the next file dialog starts in.
QString start();

// The user's documents folder, or the home folder where there is none.
QString documents();

// Notes a file the user chose (full path), whether or not it could then be
// read or written.
void remember(const QString &chosenFile);

// Back to the state at the start of a run: no file chosen yet.
void forget();

// What a dialog proposes for a name it holds: a name without a folder (or
// none) inside the start folder, a full path as it is.
QString proposal(const QString &name);

} // namespace DialogFolder
