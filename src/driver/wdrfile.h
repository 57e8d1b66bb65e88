// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// WinISD driver files (*.wdr), read leniently: a "[Driver]" section of
// "Key=Value" lines in SI units with "." decimals. The keys fs, Qes, Qms,
// Qts, Vas, Re, Le, Sd, Xmax, Pe and the driver's name (Name) are taken,
// whatever their case; other keys and other sections are passed over, as
// are blank lines and comments (";" or "#"). A value may also be written
// with a decimal comma. Key=Value lines before the first section count as
// the driver's.

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <optional>

namespace WdrFile {

// A file larger than this is not a driver file and is not read.
constexpr qsizetype maxFileSize = 1024 * 1024;

struct Driver {
    QString name; // empty when the file names no driver
    // The parameters in the speaker file's order (Vas, fs, Qts, Qes, Qms, Re,
    // Le, Sd, Xmax, Pe) as texts in the parameters window's units (litres,
    // Hz, Ω, mH, cm², mm, W) and the locale's notation; empty where the file
    // has none.
    QStringList values;
    // The captions of the parameters the file does not give, or gives as
    // something other than a number, in the same order.
    QStringList missing;
};

// The captions of the ten parameters, in the order of Driver::values.
QStringList captions();

// The driver in a file's bytes, or std::nullopt with the reason (Finnish,
// for the user) in `reason` where given: not text, no parameter that is a
// number, or larger than maxFileSize.
std::optional<Driver> parse(const QByteArray &bytes, const QLocale &locale,
                            QString *reason = nullptr);

// Reads a plain file of at most maxFileSize bytes and parses it.
std::optional<Driver> read(const QString &path, const QLocale &locale, QString *reason = nullptr);

// The filter of the import dialog, as the Qt file dialog takes it.
QString qtNameFilter();

} // namespace WdrFile
