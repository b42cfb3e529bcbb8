#include "SafeMove.h"

#include "common/FileNames.h"
#include "common/SafeRemove.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

QString trSafeMove(const char* text)
{
    return QCoreApplication::translate("SafeMove", text);
}

void setReason(QString* reason, const QString& text)
{
    if (reason)
        *reason = text;
}

QString parentOf(const QString& path)
{
    return QFileInfo(path).absolutePath();
}

// Copies a file into a new target, never replacing one. Written unbuffered and synced before it
// counts as done, so that a full disk (or one that only says so at the sync) is reported with the
// system's own reason, and the original is never deleted for a copy that is not on the disk.
bool copyFile(const QString& source, const QString& target, QString* reason)
{
    // Opening a named pipe waits for a writer for good, and a device never ends.
    if (!FileNames::isRegularFile(source)) {
        setReason(reason,
                  trSafeMove("%1 is not an ordinary file (it may be a pipe or a device), so it "
                             "cannot be copied to another disk.")
                      .arg(source));
        return false;
    }
    QFile in;
    if (!FileNames::openForReading(in, source)) {
        setReason(reason, in.errorString());
        return false;
    }
    // Opened by its very name, which may be no text; never replacing a file already there.
    const QByteArray targetName = FileNames::encode(target);
    const int fd = ::open(targetName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        setReason(reason, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    QFile out;
    if (!out.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        ::unlink(targetName.constData());
        setReason(reason, out.errorString());
        return false;
    }
    const auto giveUp = [&](const QString& why) {
        setReason(reason, why);
        out.close();
        ::unlink(targetName.constData());
        return false;
    };
    QByteArray block(1 << 16, Qt::Uninitialized);
    for (;;) {
        const qint64 read = in.read(block.data(), block.size());
        if (read < 0)
            return giveUp(in.errorString());
        if (read == 0)
            break;
        // A disk that fills up takes part of a block without complaint; only writing the rest
        // makes the system name the reason.
        for (qint64 written = 0; written < read;) {
            const qint64 step = out.write(block.constData() + written, read - written);
            if (step <= 0)
                return giveUp(out.errorString());
            written += step;
        }
    }
    if (::fsync(out.handle()) != 0)
        return giveUp(QString::fromLocal8Bit(std::strerror(errno)));
    if (out.size() != in.size())
        return giveUp(trSafeMove("The copy of %1 is not complete.").arg(source));
    struct stat original {
    };
    if (::fstat(in.handle(), &original) == 0) {
        ::fchmod(out.handle(), original.st_mode & 07777);
        // The picture keeps its date, so that its cached thumbnail is not taken for a stale one.
        const struct timespec times[2] = {{0, UTIME_OMIT}, original.st_mtim};
        ::futimens(out.handle(), times);
    }
    return true;
}

bool copyTree(const QString& source, const QString& target, QString* reason)
{
    if (!QDir().mkdir(target)) {
        setReason(reason, trSafeMove("The folder %1 could not be created.").arg(target));
        return false;
    }
    const QFileInfoList entries = QDir(source).entryInfoList(QDir::AllEntries | QDir::Hidden |
                                                             QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        const QString to = QDir(target).filePath(entry.fileName());
        bool ok;
        if (entry.isSymLink()) {
            ok = QFile::link(entry.symLinkTarget(), to);
            if (!ok)
                setReason(reason, trSafeMove("The link %1 could not be copied.").arg(to));
        } else if (entry.isDir()) {
            ok = copyTree(entry.absoluteFilePath(), to, reason);
        } else {
            ok = copyFile(entry.absoluteFilePath(), to, reason);
        }
        if (!ok)
            return false;
    }
    return true;
}

} // namespace

namespace SafeMove
{

bool copyThenRemove(const QString& source, const QString& target, QString* reason)
{
    const QFileInfo info(source);
    if (!FileNames::exists(source)) {
        setReason(reason, trSafeMove("%1 does not exist.").arg(source));
        return false;
    }
    const bool folder = info.isDir() && !info.isSymLink();
    if (!folder) {
        if (!copyFile(source, target, reason))
            return false;
        if (::unlink(FileNames::encode(source).constData()) == 0)
            return true;
        setReason(reason, QString::fromLocal8Bit(std::strerror(errno)));
        ::unlink(FileNames::encode(target).constData());
        return false;
    }
    if (QFileInfo::exists(target)) {
        setReason(reason, trSafeMove("%1 already exists.").arg(target));
        return false;
    }
    if (!copyTree(source, target, reason)) {
        SafeRemove::removeFolderInside(parentOf(target), target);
        return false;
    }
    QString failed;
    if (SafeRemove::removeFolderInside(parentOf(source), source, &failed))
        return true;
    // Part of the original may be gone already; the complete copy is what is kept.
    setReason(reason, trSafeMove("The copy is complete, but %1 could not be deleted.").arg(failed));
    return false;
}

bool move(const QString& source, const QString& target, QString* reason)
{
    const QByteArray from = FileNames::encode(source);
    const QByteArray to = FileNames::encode(target);
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    const int error = errno;
    if (error == EXDEV)
        return copyThenRemove(source, target, reason);
    if (error == EINVAL && QFileInfo(source).isDir() &&
        QDir::cleanPath(target).startsWith(QDir::cleanPath(source) + '/')) {
        setReason(reason, trSafeMove("A folder cannot be moved into itself."));
        return false;
    }
    if (error == EINVAL || error == ENOSYS) {
        // A file system without the no-replace rename: check, then rename.
        if (FileNames::exists(target)) {
            setReason(reason, trSafeMove("%1 already exists.").arg(target));
            return false;
        }
        if (::rename(from.constData(), to.constData()) == 0)
            return true;
        if (errno == EXDEV)
            return copyThenRemove(source, target, reason);
        setReason(reason, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    setReason(reason, QString::fromLocal8Bit(std::strerror(error)));
    return false;
}

} // namespace SafeMove
