#include "SafeRemove.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace SafeRemove {

bool isInside(const QString& root, const QString& path)
{
    const QString cleanRoot = QDir::cleanPath(QFileInfo(root).absoluteFilePath());
    const QString cleanPath = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QString prefix = cleanRoot.endsWith(QLatin1Char('/')) ? cleanRoot : cleanRoot + '/';
    return cleanPath.startsWith(prefix) && cleanPath.size() > prefix.size();
}

bool emptyFolder(const QString& folder, QString* failedPath)
{
    bool ok = true;
    const QDir dir(folder);
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        bool removed;
        if (entry.isSymLink() || !entry.isDir()) {
            removed = QFile::remove(entry.absoluteFilePath());
        } else {
            removed = emptyFolder(entry.absoluteFilePath(), failedPath) &&
                      dir.rmdir(entry.fileName());
        }
        if (!removed) {
            if (ok && failedPath && failedPath->isEmpty())
                *failedPath = entry.absoluteFilePath();
            ok = false;
        }
    }
    return ok;
}

bool removeFolderInside(const QString& root, const QString& folder, QString* failedPath)
{
    if (!isInside(root, folder)) {
        if (failedPath)
            *failedPath = folder;
        return false;
    }
    const QFileInfo info(folder);
    if (info.isSymLink())
        return QFile::remove(info.absoluteFilePath());
    if (!emptyFolder(folder, failedPath))
        return false;
    if (!QDir().rmdir(folder)) {
        if (failedPath)
            *failedPath = folder;
        return false;
    }
    return true;
}

} // namespace SafeRemove
