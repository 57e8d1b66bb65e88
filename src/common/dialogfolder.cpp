// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/dialogfolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace DialogFolder {

namespace {

// The folder of the file of that kind chosen last in this run, or empty.
QString &lastFolder(Kind kind = Kind::Any)
{
    static QString folders[2];
    return folders[kind == Kind::Any ? 0 : 1];
}

// A folder that has gone since is no place to start.
bool usable(const QString &folder)
{
    return !folder.isEmpty() && QFileInfo(folder).isDir();
}

} // namespace

QString start(Kind kind)
{
    if (kind != Kind::Any && usable(lastFolder(kind)))
        return lastFolder(kind);
    if (usable(lastFolder()))
        return lastFolder();
    return documents();
}

QString documents()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        return folder;
    return QDir::homePath();
}

void remember(const QString &chosenFile, Kind kind)
{
    const QString folder = QFileInfo(chosenFile).absolutePath();
    lastFolder() = folder;
    if (kind != Kind::Any)
        lastFolder(kind) = folder;
}

void noteUsed(const QString &file, Kind kind)
{
    if (kind != Kind::Any)
        lastFolder(kind) = QFileInfo(file).absolutePath();
}

void forget()
{
    lastFolder().clear();
    lastFolder(Kind::Measurements).clear();
}

QString proposal(const QString &name)
{
    const QString folder = start();
    return name.isEmpty() ? folder : QDir(folder).filePath(name);
}

} // namespace DialogFolder
