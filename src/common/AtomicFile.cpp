#include "AtomicFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace AtomicFile
{

namespace
{

bool fail(QString* error, const QString& reason)
{
    if (error)
        *error = reason;
    return false;
}

// Flushes what fill wrote and checks that the file holds every byte. A small content sits wholly
// in the device's own buffer, and QSaveFile's commit() does not report a failed flush of it
// (Qt 6.4): on a full disk it would rename an empty file over the old one.
QString flushedWhole(QFileDevice& file)
{
    const qint64 written = file.pos();
    if (!file.flush() || file.error() != QFileDevice::NoError)
        return file.errorString();
    if (file.size() != written)
        return QCoreApplication::translate("AtomicFile", "Only %1 of %2 bytes reached the disk.")
            .arg(file.size())
            .arg(written);
    return {};
}

bool writeSynced(const QString& path, const std::function<QString(QIODevice&)>& fill,
                 QString* error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(error, file.errorString());
    QString reason = fill(file);
    if (reason.isEmpty())
        reason = flushedWhole(file);
    if (!reason.isEmpty()) {
        file.cancelWriting();
        return fail(error, reason);
    }
    if (!file.commit())
        return fail(error, file.errorString());
    return true;
}

bool writeCache(const QString& path, const std::function<QString(QIODevice&)>& fill, QString* error)
{
    // A hidden temporary file beside the target, renamed over it once whole.
    const QFileInfo target(path);
    QTemporaryFile file(
        target.dir().filePath(QStringLiteral(".") + target.fileName() + QStringLiteral(".XXXXXX")));
    if (!file.open())
        return fail(error, file.errorString());
    QString reason = fill(file);
    if (reason.isEmpty())
        reason = flushedWhole(file);
    if (!reason.isEmpty())
        return fail(error, reason);
    // Left as QTemporaryFile makes it, readable by the user alone: a thumbnail shows what the
    // picture shows.
    if (::rename(QFile::encodeName(file.fileName()).constData(),
                 QFile::encodeName(path).constData()) != 0)
        return fail(error, QString::fromLocal8Bit(std::strerror(errno)));
    file.setAutoRemove(false);
    return true;
}

} // namespace

bool write(const QString& path, const std::function<QString(QIODevice&)>& fill, QString* error,
           Durability durability)
{
    // QSaveFile follows links and renames its temporary file over what it finds: over a device
    // such as /dev/zero, or a pipe, that would replace something that was never the program's.
    const QFileInfo existing(path);
    if (existing.exists() && !existing.isFile())
        return fail(error, QCoreApplication::translate(
                               "AtomicFile", "It is not a regular file, so it was not replaced."));
    return durability == Durability::Synced ? writeSynced(path, fill, error)
                                            : writeCache(path, fill, error);
}

} // namespace AtomicFile
