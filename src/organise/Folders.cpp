/*
 * Creates, renames, removes and moves folders and decides which folders must not be touched. Each
 * command returns an empty string on success or a message for the user. Rename, remove and move
 * first ask protectionOf, which compares paths with all links resolved, so that a link does not
 * lead around a guard. Existence checks count a link that leads nowhere as present, so nothing is
 * made or moved over it.
 */
#include "Folders.h"

#include "common/AppPaths.h"
#include "common/SafeRemove.h"
#include "common/UserMessage.h"
#include "organise/NameRules.h"
#include "organise/SafeMove.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace
{

QString trFolders(const char* text)
{
    return QCoreApplication::translate("Folders", text);
}

QString clean(const QString& path)
{
    // Absolute and cleaned, with links left as they are: "a/../b" becomes the absolute path of b
    // in the current folder.
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// Where path really is, every link on the way resolved; its cleaned path when it does not exist.
// Protections compare these, so that no link leads around them.
QString real(const QString& path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    // canonicalFilePath is empty for a path that does not exist.
    return canonical.isEmpty() ? clean(path) : canonical;
}

// True when folder is guarded or lies above it.
bool holds(const QString& folder, const QString& guarded)
{
    const QString a = real(folder);
    const QString b = real(guarded);
    return a == b || SafeRemove::isInside(a, b);
}

bool exists(const QString& path)
{
    const QFileInfo info(path);
    // exists() is false for a link whose target is gone; isSymLink still counts it.
    return info.exists() || info.isSymLink();
}

} // namespace

namespace Folders
{

QString parentOf(const QString& folder)
{
    const QString path = clean(folder);
    // The root is its own parent, so going up never leaves it.
    if (path == QLatin1String("/"))
        return path;
    return QFileInfo(path).path();
}

QString shownPath(const QString& folder)
{
    const QString path = clean(folder);
    const QString target = real(path);
    // For example a link /mnt/pics leading to /data/pics is shown as "/mnt/pics (/data/pics)"; a
    // plain folder is shown as its cleaned path.
    return target == path ? path : trFolders("%1 (%2)").arg(path, target);
}

QString protectionOf(const QString& folder)
{
    const QString target = real(folder);
    const QString shown = shownPath(folder);
    // The checks run in order, and the first that matches gives the message.
    if (target == QLatin1String("/"))
        return trFolders("%1 is the root folder.").arg(shown);
    const QStorageInfo volume(target);
    // A folder that is the root path of its volume, such as a mount point, is refused.
    if (volume.isValid() && clean(volume.rootPath()) == target)
        return trFolders("%1 is the root folder of a drive.").arg(shown);
    if (holds(target, QDir::homePath()))
        return trFolders("%1 holds your home folder.").arg(shown);
    // Each of the program's folders may be a link to somewhere else, so each is guarded where
    // it really is, not only as a part of AppDir.
    const QString ownFolders[] = {AppPaths::appDir(), AppPaths::settingsDir(),
                                  AppPaths::thumbsRoot(), AppPaths::playlistsDir()};
    for (const QString& own : ownFolders)
        if (holds(target, own))
            return trFolders("%1 holds this program's own files.").arg(shown);
    // The favourites live in folders inside the settings.
    if (SafeRemove::isInside(real(AppPaths::settingsDir()), target))
        return trFolders("%1 holds this program's settings.").arg(shown);
    return {};
}

QString create(const QString& parent, const QString& name, QString* created)
{
    // The name is checked before anything on disk is touched.
    const QString refusal = NameRules::refusalOf(name);
    if (!refusal.isEmpty())
        return refusal;
    const QString path = AppPaths::joinPath(parent, name);
    // An existing file, folder or link of that name refuses the creation instead of reaching
    // mkdir.
    if (exists(path))
        return UserMessage::failureText(trFolders("The folder could not be created."), path,
                                        trFolders("A file or folder of that name already exists."));
    // The reason depends on whether the parent is still a folder.
    if (!QDir(parent).mkdir(name))
        return UserMessage::failureText(trFolders("The folder could not be created."), path,
                                        QFileInfo(parent).isDir()
                                            ? trFolders("The folder cannot be written.")
                                            : trFolders("The folder does not exist any more."));
    if (created)
        *created = path;
    return {};
}

QString rename(const QString& folder, const QString& newName, QString* renamed)
{
    const QString refusal = NameRules::refusalOf(newName);
    if (!refusal.isEmpty())
        return refusal;
    const QString protection = protectionOf(folder);
    if (!protection.isEmpty())
        return protection;
    // The new name stays in the folder's own parent.
    const QString target = AppPaths::joinPath(parentOf(folder), newName);
    QString reason;
    if (exists(target))
        reason = trFolders("A file or folder of that name already exists.");
    else if (SafeMove::move(clean(folder), target, &reason)) {
        if (renamed)
            *renamed = target;
        return {};
    }
    return UserMessage::failureText(trFolders("The folder could not be renamed."), folder, reason);
}

QString remove(const QString& folder)
{
    const QString protection = protectionOf(folder);
    if (!protection.isEmpty())
        return protection;
    const QString path = clean(folder);
    if (!exists(path))
        return UserMessage::failureText(trFolders("The folder could not be removed."), path,
                                        trFolders("The folder does not exist any more."));
    // A link is removed as a link; only a real folder can hold another file system.
    const QStringList mounts =
        QFileInfo(path).isSymLink() ? QStringList() : SafeRemove::mountPointsInside(path);
    if (!mounts.isEmpty())
        return UserMessage::failureText(
            trFolders("The folder was not removed; nothing in it was deleted."), path,
            trFolders("Another file system is mounted inside it at %1.")
                .arg(mounts.join(QLatin1String(", "))));
    QString failedPath;
    // The removal stays inside the folder's parent, and failedPath names the entry that could not
    // be removed.
    if (SafeRemove::removeFolderInside(parentOf(path), path, &failedPath))
        return {};
    return UserMessage::failureText(trFolders("The folder could not be removed completely."),
                                    failedPath,
                                    trFolders("It is in use or you may not delete it."));
}

QString move(const QString& folder, const QString& destination, QString* moved)
{
    const QString protection = protectionOf(folder);
    if (!protection.isEmpty())
        return protection;
    const QString path = clean(folder);
    // The folder keeps its name in its new place: /a/pics moved to /b becomes /b/pics.
    const QString target = AppPaths::joinPath(clean(destination), QFileInfo(path).fileName());
    QString reason;
    if (!QFileInfo(destination).isDir())
        reason = trFolders("The destination folder does not exist any more.");
    else if (target == path)
        reason = trFolders("The folder is already there.");
    else if (exists(target))
        reason = trFolders("A file or folder of that name already exists there.");
    else if (SafeMove::move(path, target, &reason)) {
        if (moved)
            *moved = target;
        return {};
    }
    return UserMessage::failureText(trFolders("The folder could not be moved."), path, reason);
}

bool moveThumbnailFolder(const QString& from, const QString& to)
{
    // Refuses an empty path, a source that is not a folder, and a target that already exists.
    if (from.isEmpty() || to.isEmpty() || !QFileInfo(from).isDir() || exists(to))
        return false;
    return SafeMove::move(from, to);
}

} // namespace Folders
