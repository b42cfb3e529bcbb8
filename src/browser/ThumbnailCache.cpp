#include "ThumbnailCache.h"

#include "common/AppPaths.h"
#include "common/AtomicFile.h"
#include "common/FileNames.h"
#include "common/SafeRemove.h"
#include "common/TextFile.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace
{

// A picture folder as its thumbnail folder's name and record know it.
QString cleanFolder(const QString& folder)
{
    return QDir::cleanPath(folder);
}

bool recordNames(const QString& thumbFolder, const QString& folder)
{
    QFile record(thumbFolder + ThumbnailCache::FolderRecordName);
    if (!record.open(QIODevice::ReadOnly))
        return false;
    const QByteArray expected = FileNames::encode(cleanFolder(folder));
    // One byte more than expected tells a longer record from the right one.
    return record.read(expected.size() + 1) == expected;
}

bool writeRecord(const QString& thumbFolder, const QString& folder)
{
    return AtomicFile::write(
        thumbFolder + ThumbnailCache::FolderRecordName,
        [&folder](QIODevice& file) {
            const QByteArray path = FileNames::encode(cleanFolder(folder));
            return file.write(path) == path.size() ? QString() : file.errorString();
        },
        nullptr, AtomicFile::Durability::Cache);
}

} // namespace

QString ThumbnailCache::createThumbnailEquivalent(const QString& folder)
{
    const QString path = cleanFolder(folder);
    QString readable = path;
    readable.remove(QLatin1Char(':'));
    readable.remove(QLatin1Char('/'));
    // Bytes that are no text have no place in a name the system is given as text; the hash
    // still tells such folders apart.
    if (FileNames::holdsRawBytes(readable))
        readable = QString::fromUtf8(FileNames::encode(readable));
    if (readable.isEmpty())
        readable = RootFolderName;
    // The end of a long path tells most; 60 characters keep the name within the system's limit
    // of 255 bytes whatever the letters.
    constexpr qsizetype readableLength = 60;
    if (readable.size() > readableLength)
        readable = readable.right(readableLength);
    const QByteArray hash =
        QCryptographicHash::hash(FileNames::encode(path), QCryptographicHash::Sha256).toHex();
    return AppPaths::joinPath(AppPaths::thumbsRoot(),
                              readable + QLatin1Char('-') + QString::fromLatin1(hash.left(20))) +
           QLatin1Char('/');
}

QString ThumbnailCache::folderOf(const QString& picture)
{
    const qsizetype slash = picture.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : picture.left(slash + 1);
}

QString ThumbnailCache::thumbnailPathOf(const QString& picture)
{
    const qsizetype slash = picture.lastIndexOf(QLatin1Char('/'));
    return createThumbnailEquivalent(folderOf(picture)) + thumbnailNameOf(picture.mid(slash + 1));
}

QString ThumbnailCache::thumbnailNameOf(const QString& fileName)
{
    if (!FileNames::holdsRawBytes(fileName))
        return fileName;
    return QLatin1Char('%') + QString::fromLatin1(FileNames::encode(fileName).toHex());
}

bool ThumbnailCache::isFresh(const QString& thumbnail, const QString& picture)
{
    const QFileInfo thumb(thumbnail);
    if (!thumb.isFile() || !recordNames(folderOf(thumbnail), folderOf(picture)))
        return false;
    const QDateTime source = FileNames::lastModified(picture);
    return !source.isValid() || thumb.lastModified() >= source;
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
    if (QFileInfo(thumbFolder).isDir()) {
        if (recordNames(thumbFolder, folder))
            return true;
        // Thumbnails nobody can vouch for are made again rather than shown for a picture.
        SafeRemove::emptyFolder(thumbFolder);
        return writeRecord(thumbFolder, folder);
    }
    if (!QDir().mkpath(thumbFolder) || !writeRecord(thumbFolder, folder))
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

bool ThumbnailCache::recordFolder(const QString& folder)
{
    return writeRecord(createThumbnailEquivalent(folder), folder);
}

void ThumbnailCache::removeEmptyFolders()
{
    const QString root = AppPaths::thumbsRoot();
    const QFileInfoList folders = QDir(root).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot |
                                                           QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo& folder : folders) {
        QStringList files =
            QDir(folder.absoluteFilePath()).entryList(QDir::Files | QDir::Hidden | QDir::System);
        files.removeOne(FolderRecordName);
        if (files.isEmpty())
            SafeRemove::removeFolderInside(root, folder.absoluteFilePath());
    }
}
