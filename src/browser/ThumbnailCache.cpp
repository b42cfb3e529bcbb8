#include "ThumbnailCache.h"

#include "common/AppPaths.h"
#include "common/SafeRemove.h"
#include "common/TextFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

QString ThumbnailCache::createThumbnailEquivalent(const QString& folder)
{
    QString name = QDir::cleanPath(folder);
    name.remove(QLatin1Char(':'));
    name.remove(QLatin1Char('/'));
    if (name.isEmpty())
        name = RootFolderName;
    return AppPaths::joinPath(AppPaths::thumbsRoot(), name) + QLatin1Char('/');
}

QString ThumbnailCache::folderOf(const QString& picture)
{
    const qsizetype slash = picture.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : picture.left(slash + 1);
}

QString ThumbnailCache::thumbnailPathOf(const QString& picture)
{
    const qsizetype slash = picture.lastIndexOf(QLatin1Char('/'));
    return createThumbnailEquivalent(folderOf(picture)) + picture.mid(slash + 1);
}

bool ThumbnailCache::isFresh(const QString& thumbnail, const QString& picture)
{
    const QFileInfo thumb(thumbnail);
    if (!thumb.isFile())
        return false;
    const QFileInfo source(picture);
    return !source.exists() || thumb.lastModified() >= source.lastModified();
}

QString ThumbnailCache::createThumbnailDirectory(const PictureRef& picture, bool thumbnailLoading)
{
    if (!thumbnailLoading || picture.path.isEmpty())
        return picture.path;
    const QString thumb = thumbnailPathOf(picture.path);
    return isFresh(thumb, picture.path) ? thumb : picture.path;
}

QString ThumbnailCache::thumbnailOrPicture(const QString& picture)
{
    if (picture.isEmpty())
        return picture;
    const QString thumb = thumbnailPathOf(picture);
    return isFresh(thumb, picture) ? thumb : picture;
}

bool ThumbnailCache::prepareThumbnailFolder(const QString& folder)
{
    const QString thumbFolder = createThumbnailEquivalent(folder);
    if (QFileInfo(thumbFolder).isDir())
        return true;
    if (!QDir().mkpath(thumbFolder))
        return false;
    // One quoted line per folder: a folder removed at exit for being empty and made again at the
    // next start is recorded once, and lines repeated by earlier versions are dropped.
    QStringList lines;
    TextFile::readLines(AppPaths::thumbsDirectoriesFile(), lines);
    lines.removeDuplicates();
    const QString line = TextFile::quoted(QStringLiteral("@@@") + thumbFolder);
    if (!lines.contains(line))
        lines.append(line);
    TextFile::writeLines(AppPaths::thumbsDirectoriesFile(), lines);
    return true;
}

bool ThumbnailCache::deleteAllSaved(QString* failedPath)
{
    const QString root = AppPaths::thumbsRoot();
    const bool emptied = SafeRemove::emptyFolder(root, failedPath);
    return QDir().mkpath(root) && emptied;
}
