// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where the file dialogs of a run start: in the user's documents folder (the
// home folder where there is none) until a file has been chosen, then in the
// folder of the file chosen last. The working folder plays no part.
// Measurement files, which a builder keeps apart from projects and speaker
// files, have a folder of their own: the dialogs for them start where the
// last measurement file was chosen, typed in and read, or written.

#include <QString>

namespace DialogFolder {

// The kinds of file with a folder of their own.
enum class Kind {
    Any,          // every file: the folder of the file chosen last
    Measurements, // frequency response and impedance files
};

// The folder the next file dialog starts in: for measurement files the
// folder of the last one chosen, where there is one, else as for any file.
QString start(Kind kind = Kind::Any);

// The user's documents folder, or the home folder where there is none.
QString documents();

// Notes a file the user chose in a dialog (full path), whether or not it
// could then be read or written: its folder is where the next dialog for any
// file starts, and for a file of its own kind.
void remember(const QString &chosenFile, Kind kind = Kind::Any);

// Notes a file of a kind with a folder of its own that was used without a
// dialog (a measurement file typed into its box and read): its folder is
// where the next dialog for that kind starts; other dialogs are left as
// they were.
void noteUsed(const QString &file, Kind kind);

// Back to the state at the start of a run: no file chosen yet.
void forget();

// What a dialog proposes for a name it holds: a name without a folder (or
// none) inside the start folder, a full path as it is.
QString proposal(const QString &name);

} // namespace DialogFolder
