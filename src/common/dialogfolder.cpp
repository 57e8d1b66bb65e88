// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/dialogfolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace DialogFolder {

namespace {

// The folder of the file chosen last in this run, or empty.
QString &lastFolder()
{
    static QString folder;
    return folder;
}

} // namespace

QString start()
{
    // A folder that has gone since is no place to start.
    if (!lastFolder().isEmpty() && QFileInfo(lastFolder()).isDir())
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

void remember(const QString &chosenFile)
{
    lastFolder() = QFileInfo(chosenFile).absolutePath();
}

void forget()
{
    lastFolder().clear();
}

QString proposal(const QString &name)
{
    const QString folder = start();
    return name.isEmpty() ? folder : QDir(folder).filePath(name);
}

} // namespace DialogFolder
