// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The project file: every window's inputs in one UTF-8 JSON text, readable
// by a person.
//
//     {
//         "format": "kovra-project",
//         "version": 1,
//         "windows": {
//             "Kovra2": {"controls": {"jakotaajuus": "2500", ...}, ...},
//             "kaiutinbox": {...}
//         },
//         "open": ["Kovra2", "kaiutinbox"],
//         "numbers": "C"
//     }
//
// One object per window under "windows", by the window's form name; "open"
// lists the windows that were on the screen. Keys this program does not
// know, at the top, in a window's object and in its "controls", are kept
// when the project is saved again.
//
// Numbers typed into the windows are texts in the C locale's notation ("."
// as the decimal separator, no grouping), whatever the locale they were typed
// in, so that a project opens the same under any locale; "numbers": "C" says
// so. Each window turns its numbers into that notation and back (see
// FormWindow::projectData()). Files of Kovra 2.0.5 have no "numbers": their
// numbers are as the locale they were saved in wrote them, and parse() turns
// them into the C notation.

#include "common/numbertext.h"

#include <QByteArray>
#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace ProjectFile {

// The format's name and the newest version this program reads and writes.
QString formatName();
constexpr int version = 1;

// The file name extension, without the dot, and the file dialogs' filter.
QString extension();
QString dialogFilter();

// A file larger than this is refused before it is read.
constexpr qint64 maximumBytes = 64 * 1024 * 1024;

// A project as read or as about to be written. `root` is the whole JSON
// object, unknown keys included.
struct Project {
    QJsonObject root;

    // The windows' objects by form name.
    QMap<QString, QJsonObject> windows() const;
    // The form names of the windows that were shown, in the file's order.
    QStringList openWindows() const;
    // The speaker the windows showed when the file was written, as
    // Design::toJson wrote it; empty in files of 2.0.5. The windows' own
    // objects are what a project is opened from: this is the record of the
    // design they gave, for a reader of the file and for checking that it
    // opens the same.
    QJsonObject design() const;
    void setDesign(const QJsonObject &design);
};

// The notation the numbers of a file without "numbers" were written in,
// told from its texts: the one more of them are numbers in and not in the
// other ("2500,5" is the comma's, "2500.5" the point's, "2500" neither's);
// std::nullopt when there is no telling, and none is needed.
std::optional<NumberText::Notation> writtenNotation(const QStringList &texts);

// The project object with "numbers": "C", its windows' texts in the C
// notation: unchanged when it says so already, otherwise each text that is a
// number in the notation writtenNotation() finds across all the windows'
// texts is rewritten (NumberText::toPortable()); other texts stay.
QJsonObject withPortableNumbers(const QJsonObject &root);

// An empty project of this version.
Project empty();

// `base` (the project as opened, or empty()) with each of `windows` put in
// place of that window's object, and `open` as the shown windows. A window's
// keys missing from its new object, and of its "controls" those missing
// there, stay as they were in `base`; windows not in `windows` stay whole.
Project merged(const Project &base, const QMap<QString, QJsonObject> &windows,
               const QStringList &open);

// A project read from bytes, or why it could not be read (Finnish, one or two
// sentences, for a message to the user). The whole text is checked before
// anything is returned: the format's name, the version (a newer one is
// refused naming both versions), the type of every part this program reads
// and that every number is finite and not huge. The project's numbers are in
// the C notation (withPortableNumbers()).
struct ReadResult {
    std::optional<Project> project;
    QString error;
};
ReadResult parse(const QByteArray &bytes);

// parse() on the file's content; a missing, unreadable or too large file
// gets its own message.
ReadResult read(const QString &path);

// The project as the file holds it: indented UTF-8 JSON with "format",
// "version" and "numbers" set to this program's.
QByteArray serialize(const Project &project);

// Writes the file atomically: the old file stays whole until the new one
// has been written completely. Returns an empty text, or why not (Finnish).
QString write(const QString &path, const Project &project);

// The name a project goes by in the window title and the questions: the
// file's name without its folder and extension.
QString displayName(const QString &path);

} // namespace ProjectFile
