/*
 * Keeps one folder path in the settings; it is checked on each read, not on the write, so a folder
 * deleted since is skipped.
 */
#include "panel/file_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "panel/settings.h"

namespace tavelin {

namespace {

const QString folder_key = QStringLiteral("program_folder");

} // namespace

QString last_folder()
{
    const QString remembered = settings().value(folder_key).toString();
    if (!remembered.isEmpty() && QFileInfo(remembered).isDir()) return remembered;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
    return QDir::homePath();
}

void remember_folder_of(const QString& file_path)
{
    // absolutePath() drops the file name: /a/b/prog stores /a/b.
    settings().setValue(folder_key, QFileInfo(file_path).absolutePath());
}

} // namespace tavelin
