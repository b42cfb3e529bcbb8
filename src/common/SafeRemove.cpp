/*
 * Deletes folder contents without leaving the folder's file system. Each removal first resolves
 * the folder's real path, notes its device and the mount points inside it, and holds these in a
 * Walk. emptyInside then goes down depth first, removing links and files as entries and descending
 * only into directories on that same device that are not mount points. isInside compares cleaned
 * absolute paths, and removeFolderInside runs this check before emptying and removing the folder.
 */
#include "SafeRemove.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace
{

// One removal's view of the file system it may touch.
struct Walk {
    // Device of the folder being emptied; a subdirectory on any other device is not entered.
    dev_t device = 0;
    QStringList mountPoints;
    QString* failedPath = nullptr;

    // Only the first failure is kept, so a caller sees where trouble began rather than where it
    // ended.
    void fail(const QString& path) const
    {
        if (failedPath && failedPath->isEmpty())
            *failedPath = path;
    }
};

bool deviceOf(const QString& path, dev_t* device)
{
    struct stat info {
    };
    // lstat, not stat, so a link reports its own device, not its target's.
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    *device = info.st_dev;
    return true;
}

// Undoes the octal escapes (\040 for a space ...) of a path in the system's mount table.
QString unescapeMountPath(const QByteArray& field)
{
    QByteArray path;
    for (qsizetype i = 0; i < field.size(); ++i) {
        // Needs three characters after the backslash; otherwise, or when they are not all octal
        // digits, the backslash is kept as it stands.
        if (field.at(i) == '\\' && i + 3 < field.size()) {
            bool ok = false;
            const int code = field.mid(i + 1, 3).toInt(&ok, 8);
            if (ok) {
                path.append(char(code));
                i += 3;
                continue;
            }
        }
        path.append(field.at(i));
    }
    return QFile::decodeName(path);
}

QStringList allMountPoints()
{
    QFile table(QStringLiteral("/proc/self/mountinfo"));
    if (!table.open(QIODevice::ReadOnly))
        return {};
    QStringList points;
    // In each mountinfo line the fifth space-separated field (index 4) is the mount point.
    for (const QByteArray& line : table.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() > 4)
            points << unescapeMountPath(fields.at(4));
    }
    return points;
}

// Where folder really is, or its cleaned path when it cannot be resolved.
QString resolved(const QString& folder)
{
    // canonicalFilePath is empty when the folder does not exist, hence the fallback.
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) : canonical;
}

bool emptyInside(const QString& folder, const Walk& walk)
{
    bool ok = true;
    const QDir dir(folder);
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        const QString path = dir.filePath(entry.fileName());
        bool removed;
        // A link to a directory also takes this branch, so only the link is removed.
        if (entry.isSymLink() || !entry.isDir()) {
            removed = QFile::remove(path);
        } else {
            dev_t device = 0;
            // A bind mount shares the device number, so the mount point list is what catches it.
            // Such a directory is left whole and counted as a failure.
            const bool sameFileSystem = deviceOf(path, &device) && device == walk.device &&
                                        !walk.mountPoints.contains(path);
            // rmdir runs only after the contents are gone; short-circuiting skips it otherwise.
            removed = sameFileSystem && emptyInside(path, walk) && dir.rmdir(entry.fileName());
        }
        if (!removed) {
            walk.fail(path);
            ok = false;
        }
    }
    return ok;
}

} // namespace

namespace SafeRemove
{

bool isInside(const QString& root, const QString& path)
{
    const QString cleanRoot = QDir::cleanPath(QFileInfo(root).absoluteFilePath());
    const QString cleanPath = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    // The trailing slash stops "/a/bc" from counting as inside "/a/b"; the size check excludes
    // root itself.
    const QString prefix = cleanRoot.endsWith(QLatin1Char('/')) ? cleanRoot : cleanRoot + '/';
    return cleanPath.startsWith(prefix) && cleanPath.size() > prefix.size();
}

QStringList mountPointsInside(const QString& folder)
{
    const QString real = resolved(folder);
    QStringList inside;
    for (const QString& point : allMountPoints())
        if (isInside(real, point))
            inside << point;
    return inside;
}

bool emptyFolder(const QString& folder, QString* failedPath)
{
    // The walk goes through real paths, so that they compare with the mount table.
    const QString real = resolved(folder);
    Walk walk;
    walk.failedPath = failedPath;
    // With no device to compare against, nothing is deleted, and the caller's own path is
    // reported.
    if (!deviceOf(real, &walk.device)) {
        walk.fail(folder);
        return false;
    }
    walk.mountPoints = mountPointsInside(real);
    return emptyInside(real, walk);
}

bool removeFolderInside(const QString& root, const QString& folder, QString* failedPath)
{
    // Here failedPath is overwritten even when it already held a path.
    if (!isInside(root, folder)) {
        if (failedPath)
            *failedPath = folder;
        return false;
    }
    const QFileInfo info(folder);
    // A folder that is itself a link loses only the link; the check runs before emptyFolder, which
    // would resolve it.
    if (info.isSymLink())
        return QFile::remove(info.absoluteFilePath());
    if (!emptyFolder(folder, failedPath))
        return false;
    if (!QDir().rmdir(folder)) {
        if (failedPath && failedPath->isEmpty())
            *failedPath = folder;
        return false;
    }
    return true;
}

} // namespace SafeRemove
