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
//         "open": ["Kovra2", "kaiutinbox"]
//     }
//
// One object per window under "windows", by the window's form name; "open"
// lists the windows that were on the screen. Keys this program does not
// know, at the top, in a window's object and in its "controls", are kept
// when the project is saved again.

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
};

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
// and that every number is finite and not huge.
struct ReadResult {
    std::optional<Project> project;
    QString error;
};
ReadResult parse(const QByteArray &bytes);

// parse() on the file's content; a missing, unreadable or too large file
// gets its own message.
ReadResult read(const QString &path);

// The project as the file holds it: indented UTF-8 JSON with "format" and
// "version" set to this program's.
QByteArray serialize(const Project &project);

// Writes the file atomically: the old file stays whole until the new one
// has been written completely. Returns an empty text, or why not (Finnish).
QString write(const QString &path, const Project &project);

// The name a project goes by in the window title and the questions: the
// file's name without its folder and extension.
QString displayName(const QString &path);

} // namespace ProjectFile
