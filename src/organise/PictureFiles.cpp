#include "PictureFiles.h"

#include "browser/ThumbnailCache.h"
#include "common/AppPaths.h"
#include "common/FileNames.h"
#include "common/UserMessage.h"
#include "organise/NameRules.h"
#include "organise/SafeMove.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStorageInfo>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace
{

QString trPictureFiles(const char* text)
{
    return QCoreApplication::translate("PictureFiles", text);
}

// Anything at path, a dangling link included: a move would refuse to replace it.
bool taken(const QString& path)
{
    return FileNames::exists(path);
}

// Deletes a file by its very name (Qt's own functions would spell a name that is no text as
// another file's); false with the system's reason.
bool removeFile(const QString& path, QString* reason)
{
    if (::unlink(FileNames::encode(path).constData()) == 0)
        return true;
    *reason = QString::fromLocal8Bit(std::strerror(errno));
    return false;
}

PictureFiles::Outcome failed(PictureFiles::Outcome outcome, PictureFiles::Problem problem,
                             const QString& detail)
{
    outcome.problem = problem;
    outcome.detail = detail;
    return outcome;
}

// Moves a picture's thumbnail along with it. A thumbnail already standing under the new name
// belongs to no picture in that folder any more (the picture's new name was free), so it is
// replaced rather than left to be shown for the wrong picture.
void followThumbnail(const QString& fromFolder, const QString& fromName, const QString& toFolder,
                     const QString& toName)
{
    if (fromFolder.isEmpty() || toFolder.isEmpty())
        return;
    const QString from = AppPaths::joinPath(fromFolder, ThumbnailCache::thumbnailNameOf(fromName));
    if (!QFileInfo(from).isFile())
        return;
    if (!QDir().mkpath(toFolder))
        return;
    const QString to = AppPaths::joinPath(toFolder, ThumbnailCache::thumbnailNameOf(toName));
    if (QFileInfo(to).isFile())
        QFile::remove(to);
    if (!SafeMove::move(from, to))
        QFile::remove(from);
}

// A deleted picture's thumbnail is only a cache: it goes for good.
void forgetThumbnail(const QString& thumbFolder, const QString& picture)
{
    if (thumbFolder.isEmpty())
        return;
    const QString thumb = AppPaths::joinPath(
        thumbFolder, ThumbnailCache::thumbnailNameOf(QFileInfo(picture).fileName()));
    if (QFileInfo(thumb).isFile())
        QFile::remove(thumb);
}

QString fileSystemFailure(const QString& what, const QString& path, const QString& reason)
{
    return UserMessage::failureText(what, path, reason);
}

// Why no Trash took a picture, in words: the system only says "Invalid cross-device link" when
// the picture's disk has no Trash and the home Trash is on another disk.
QString whyNoTrash(const QString& picture, const QFile& file)
{
    const QString homeTrash = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (QStorageInfo(picture).rootPath() != QStorageInfo(homeTrash).rootPath())
        return trPictureFiles(
            "the disk that holds them has no Trash of its own, and the Trash in your home "
            "folder is on another disk.");
    return file.errorString();
}

} // namespace

namespace PictureFiles
{

Outcome rename(const QString& picture, const QString& answer, const QString& thumbFolder)
{
    Outcome outcome;
    const QString refusal = NameRules::refusalOf(answer);
    if (!refusal.isEmpty())
        return failed(outcome, Problem::InvalidName, refusal);
    const QFileInfo info(picture);
    const QString newName = answer + NameRules::extensionOf(info.fileName());
    const QString target = AppPaths::joinPath(info.path(), newName);
    if (taken(target))
        return failed(outcome, Problem::NameInUse, target);
    QString reason;
    if (!SafeMove::move(picture, target, &reason)) {
        const Problem problem = taken(target) ? Problem::NameInUse : Problem::FileSystem;
        return failed(outcome, problem,
                      fileSystemFailure(trPictureFiles("The picture could not be renamed."),
                                        picture, reason));
    }
    followThumbnail(thumbFolder, info.fileName(), thumbFolder, newName);
    outcome.newPaths.append(target);
    return outcome;
}

Outcome renameNumbered(const QStringList& pictures, const QString& base, const QString& thumbFolder)
{
    Outcome outcome;
    const QString refusal = NameRules::refusalOf(base);
    if (!refusal.isEmpty())
        return failed(outcome, Problem::InvalidName, refusal);
    int number = 1;
    for (const QString& picture : pictures) {
        const QFileInfo info(picture);
        const QString extension = NameRules::extensionOf(info.fileName());
        QString newName = NameRules::numberedName(base, number, extension);
        while (taken(AppPaths::joinPath(info.path(), newName))) {
            if (++number > NameRules::MaxNumber)
                return failed(
                    outcome, Problem::InvalidName,
                    trPictureFiles("No number up to %1 is free.").arg(NameRules::MaxNumber));
            newName = NameRules::numberedName(base, number, extension);
        }
        const QString target = AppPaths::joinPath(info.path(), newName);
        QString reason;
        if (!SafeMove::move(picture, target, &reason))
            return failed(outcome, Problem::FileSystem,
                          fileSystemFailure(trPictureFiles("The picture could not be renamed."),
                                            picture, reason));
        followThumbnail(thumbFolder, info.fileName(), thumbFolder, newName);
        outcome.newPaths.append(target);
    }
    return outcome;
}

Outcome trash(const QStringList& pictures, const QString& thumbFolder, Untrashable* untrashable)
{
    Outcome outcome;
    // The home Trash lives in the user's data folder, which a fresh account may not have yet.
    QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    for (const QString& picture : pictures) {
        QFile file(picture);
        if (!taken(picture))
            return failed(outcome, Problem::FileSystem,
                          fileSystemFailure(trPictureFiles("The picture could not be deleted."),
                                            picture,
                                            trPictureFiles("It does not exist any more.")));
        // Qt's Trash would take the file whose name reads alike.
        if (FileNames::holdsRawBytes(picture)) {
            if (untrashable->pictures.isEmpty())
                untrashable->reason =
                    trPictureFiles("the Trash cannot keep a name that is not readable text.");
            untrashable->pictures << picture;
            continue;
        }
        if (!file.moveToTrash()) {
            if (untrashable->pictures.isEmpty())
                untrashable->reason = whyNoTrash(picture, file);
            untrashable->pictures << picture;
            continue;
        }
        forgetThumbnail(thumbFolder, picture);
    }
    return outcome;
}

Outcome remove(const QStringList& pictures, const QString& thumbFolder)
{
    Outcome outcome;
    for (const QString& picture : pictures) {
        QString reason;
        if (!removeFile(picture, &reason))
            return failed(outcome, Problem::FileSystem,
                          fileSystemFailure(trPictureFiles("The picture could not be deleted."),
                                            picture, reason));
        forgetThumbnail(thumbFolder, picture);
    }
    return outcome;
}

Outcome move(const QStringList& pictures, const QString& destination, const QString& thumbFolder,
             const QString& destThumbFolder)
{
    Outcome outcome;
    if (!QFileInfo(destination).isDir())
        return failed(outcome, Problem::FileSystem,
                      fileSystemFailure(trPictureFiles("The pictures could not be moved."),
                                        destination,
                                        trPictureFiles("The folder does not exist any more.")));
    for (const QString& picture : pictures) {
        const QString name = QFileInfo(picture).fileName();
        // A picture moved onto itself would only gain a 0 in its name.
        if (QFileInfo(picture).absolutePath() == QFileInfo(destination).absoluteFilePath()) {
            outcome.newPaths.append(picture);
            continue;
        }
        QString target;
        QString reason;
        bool moved = false;
        // Another program may take the free name between the look and the move: look again.
        for (int attempt = 0; attempt < 3 && !moved; ++attempt) {
            target = AppPaths::joinPath(destination, NameRules::freeNameIn(destination, name));
            moved = SafeMove::move(picture, target, &reason);
            if (!moved && !taken(target))
                break;
        }
        if (!moved)
            return failed(outcome, Problem::FileSystem,
                          fileSystemFailure(trPictureFiles("The picture could not be moved."),
                                            picture, reason));
        followThumbnail(thumbFolder, name, destThumbFolder, QFileInfo(target).fileName());
        outcome.newPaths.append(target);
    }
    return outcome;
}

} // namespace PictureFiles
