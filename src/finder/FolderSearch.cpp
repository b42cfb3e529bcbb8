#include "FolderSearch.h"

#include "common/AppPaths.h"

#include <QFile>
#include <QStringList>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{

enum class EntryKind { Folder, File, Other };

// The kind of a folder entry, following symbolic links; the listing's own type is used when it
// gives one, so that most entries need no further look-up.
EntryKind kindOf(int folderFd, const dirent& entry)
{
    switch (entry.d_type) {
    case DT_DIR:
        return EntryKind::Folder;
    case DT_REG:
        return EntryKind::File;
    case DT_LNK:
    case DT_UNKNOWN:
        break;
    default:
        return EntryKind::Other;
    }
    struct stat info;
    if (fstatat(folderFd, entry.d_name, &info, 0) != 0)
        return EntryKind::Other; // a dangling link
    if (S_ISDIR(info.st_mode))
        return EntryKind::Folder;
    return S_ISREG(info.st_mode) ? EntryKind::File : EntryKind::Other;
}

QByteArray joinBytes(const QByteArray& folder, const char* name)
{
    QByteArray path = folder;
    if (!path.endsWith('/'))
        path.append('/');
    return path.append(name);
}

} // namespace

FolderSearch::FolderSearch(SearchWords words, Report report, const std::atomic<bool>* cancel)
    : words_(std::move(words)), report_(std::move(report)), cancel_(cancel)
{
}

bool FolderSearch::searchFolder(const QString& folder, bool deep)
{
    // Each folder of the list is searched whole, even when another entry covered it already.
    visited_.clear();
    if (!words_.isEmpty() && !folder.isEmpty())
        walk(QFile::encodeName(folder), folder, deep);
    return !cancelled();
}

QString FolderSearch::resultPath(const QString& folder, const QString& name)
{
    return AppPaths::joinPath(folder, name);
}

bool FolderSearch::cancelled() const
{
    return cancel_ && cancel_->load(std::memory_order_relaxed);
}

void FolderSearch::walk(const QByteArray& folder, const QString& shownFolder, bool deep)
{
    if (cancelled())
        return;
    const int fd = open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return; // unreadable or gone: skipped
    struct stat info;
    if (fstat(fd, &info) != 0 ||
        !visited_.insert({quint64(info.st_dev), quint64(info.st_ino)}).second) {
        close(fd);
        return;
    }
    DIR* listing = fdopendir(fd);
    if (!listing) {
        close(fd);
        return;
    }

    // The listing is read whole and closed before descending, so that a deep tree never holds
    // more than one folder open.
    std::vector<QByteArray> subFolders;
    QStringList matches;
    while (const dirent* entry = readdir(listing)) {
        if (entry->d_name[0] == '.')
            continue; // ".", ".." and hidden entries
        const bool music = isMusicFile(QByteArrayView(entry->d_name));
        if (!deep && !music)
            continue;
        const EntryKind kind = kindOf(fd, *entry);
        if (kind == EntryKind::Folder) {
            if (deep)
                subFolders.push_back(joinBytes(folder, entry->d_name));
        } else if (kind == EntryKind::File && music) {
            // Only music files have their names decoded.
            const QString name = QFile::decodeName(entry->d_name);
            if (words_.matches(name.toLower()))
                matches.append(name);
        }
    }
    closedir(listing);

    for (const QByteArray& sub : subFolders) {
        if (cancelled())
            return;
        walk(sub, QFile::decodeName(sub), true);
    }
    for (const QString& name : std::as_const(matches))
        report_(resultPath(shownFolder, name));
}
