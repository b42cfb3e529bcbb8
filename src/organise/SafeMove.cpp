#include "SafeMove.h"

#include "common/SafeRemove.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>

namespace
{

QString tr(const char* text)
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

bool copyFile(const QString& source, const QString& target, QString* reason)
{
    QFile in(source);
    if (!in.copy(target)) {
        setReason(reason, in.errorString());
        return false;
    }
    if (QFileInfo(target).size() != QFileInfo(source).size()) {
        QFile::remove(target);
        setReason(reason, tr("The copy of %1 is not complete.").arg(source));
        return false;
    }
    // The picture keeps its date, so that its cached thumbnail is not taken for a stale one.
    QFile out(target);
    if (out.open(QIODevice::ReadWrite))
        out.setFileTime(QFileInfo(source).lastModified(), QFileDevice::FileModificationTime);
    return true;
}

bool copyTree(const QString& source, const QString& target, QString* reason)
{
    if (!QDir().mkdir(target)) {
        setReason(reason, tr("The folder %1 could not be created.").arg(target));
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
                setReason(reason, tr("The link %1 could not be copied.").arg(to));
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
    if (!info.exists() && !info.isSymLink()) {
        setReason(reason, tr("%1 does not exist.").arg(source));
        return false;
    }
    const bool folder = info.isDir() && !info.isSymLink();
    if (!folder) {
        if (!copyFile(source, target, reason))
            return false;
        QFile original(source);
        if (original.remove())
            return true;
        setReason(reason, original.errorString());
        QFile::remove(target);
        return false;
    }
    if (QFileInfo::exists(target)) {
        setReason(reason, tr("%1 already exists.").arg(target));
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
    setReason(reason, tr("The copy is complete, but %1 could not be deleted.").arg(failed));
    return false;
}

bool move(const QString& source, const QString& target, QString* reason)
{
    const QByteArray from = QFile::encodeName(source);
    const QByteArray to = QFile::encodeName(target);
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    const int error = errno;
    if (error == EXDEV)
        return copyThenRemove(source, target, reason);
    if (error == EINVAL && QFileInfo(source).isDir() &&
        QDir::cleanPath(target).startsWith(QDir::cleanPath(source) + '/')) {
        setReason(reason, tr("A folder cannot be moved into itself."));
        return false;
    }
    if (error == EINVAL || error == ENOSYS) {
        // A file system without the no-replace rename: check, then rename.
        if (QFileInfo::exists(target)) {
            setReason(reason, tr("%1 already exists.").arg(target));
            return false;
        }
        if (::rename(from.constData(), to.constData()) == 0)
            return true;
        setReason(reason, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    setReason(reason, QString::fromLocal8Bit(std::strerror(error)));
    return false;
}

} // namespace SafeMove
