// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Speaker files (*.spf): one driver's seven parameter texts, Vas, fs, Qts,
// Qes, Qms, Re and Le, one per line, in single-byte Latin-1 text with CR LF
// line ends; then, when any of them is given, Sd, Xmax and Pe as lines 8 to
// 10. A program that reads seven lines reads the same driver from either
// kind of file. The driver's name is the file's name and is not stored. A
// file beginning with the UTF-8 byte-order mark (as an editor may save it)
// is read as UTF-8 text.

#include <QLocale>
#include <QString>
#include <QStringList>
#include <optional>

namespace SpeakerFile {

// Number of the parameter lines every file has: Vas, fs, Qts, Qes, Qms, Re
// and Le.
constexpr int lineCount = 7;

// Number of parameters a file can hold: the seven and Sd, Xmax and Pe.
constexpr int valueCount = 10;

// A line longer than this (without its line end) is not a parameter text:
// a file holding one is not a speaker file and is not read.
constexpr qsizetype maxLineLength = 64 * 1024;

// Why a file could not be read or written.
enum class Problem {
    None,
    NotFound,     // no such file, or no such folder on the way to it
    IsFolder,     // the name is a folder's
    NotPlainFile, // a named pipe, a device, a socket
    NoPermission,
    NoSpace,
    ReadOnlyDisk,
    NameTooLong,
    TooManyFiles,
    LineTooLong,  // a line longer than maxLineLength
    CannotCreate, // the folder takes no new file
    ReadFailed,
    WriteFailed,
};

// The reason in plain words, in Finnish, for the user: Qt's own Finnish
// text where its translation has one, otherwise the program's.
QString reason(Problem problem);

// The filter of the file dialogs, "description|pattern" pairs as the
// program states it, and the same filter as the Qt file dialog takes it.
// The open dialog offers every file as well, so that a file saved without
// the extension can still be found.
QString dialogFilter();
QString openDialogFilter();
QString qtNameFilter(const QString &dialogFilter);

// The extension the save dialog gives a name typed without one.
QString extension();

// Whether the start of a file (through its seventh line at least; it may end
// inside a character) looks like a speaker file: after any UTF-8 byte-order
// mark, UTF-8 text without a NUL
// byte, each of its first seven lines empty or a number in the decimal point
// or the decimal comma notation. Lines end as decode() ends them; missing
// lines count as empty, so an empty file is one. Anything else (a PDF, a
// program, another tool's text) is opened only when the user says so.
bool looksLikeSpeakerFile(const QByteArray &start);

// The bytes of a file holding `values` in the order of the lines (missing
// values are empty lines, values past the tenth are left out): seven lines,
// and lines 8 to 10 only when one of them holds a text; each text in
// Latin-1, a character outside Latin-1 written as "?", a CR or LF inside a
// text as a blank, each line ended with CR LF.
QByteArray encode(const QStringList &values);

// Writes the file atomically: the previous file at `path` stays whole unless
// the new one was written completely. The path is used as given (no
// extension is added). In a folder that takes no new file, an existing file
// that may be written is written in place instead. Nothing is written over
// what is not a plain file. False when the file could not be written, with
// the reason in `problem` where given.
bool save(const QString &path, const QStringList &values, Problem *problem = nullptr);

// The ten values held in file bytes (valueCount). CR LF, a bare LF and a
// bare CR each end a line; a last line without a line end counts; lines
// after the tenth are dropped; parameters without a line get an empty text,
// so a file of seven lines gives Sd, Xmax and Pe empty; lines 8 to 10 that
// are not all empty or numbers (in either notation) are an older file's
// notes and give empty texts too. A line holding a
// number in the other decimal notation, but not one in `locale`'s, gets the
// locale's decimal separator; every other line is kept exactly as read. The
// bytes are Latin-1, or UTF-8 after a leading UTF-8 byte-order mark (which
// is not part of the first line).
QStringList decode(const QByteArray &bytes, const QLocale &locale);

// Reads a file up to the end of its tenth line, as decode() reads bytes;
// little more than that is read, so the file may be of any length.
// std::nullopt, with the reason in `problem` where given, when it is not a
// plain file (it is never waited on), cannot be read, or one of the lines
// read is longer than maxLineLength. `looksLikeOne`, where given, tells
// whether what was read looks like a speaker file (looksLikeSpeakerFile()).
std::optional<QStringList> read(const QString &path, const QLocale &locale,
                                Problem *problem = nullptr, bool *looksLikeOne = nullptr);

} // namespace SpeakerFile
