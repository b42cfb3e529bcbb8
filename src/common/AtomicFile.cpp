#include "AtomicFile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSaveFile>

namespace AtomicFile
{

bool write(const QString& path, const std::function<QString(QIODevice&)>& fill, QString* error)
{
    auto fail = [error](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    // QSaveFile follows links and renames its temporary file over what it finds: over a device
    // such as /dev/zero, or a pipe, that would replace something that was never the program's.
    const QFileInfo existing(path);
    if (existing.exists() && !existing.isFile())
        return fail(QCoreApplication::translate(
            "AtomicFile", "It is not a regular file, so it was not replaced."));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    const QString reason = fill(file);
    if (!reason.isEmpty()) {
        file.cancelWriting();
        return fail(reason);
    }
    // A small content sits wholly in QSaveFile's own buffer, and commit() does not report a
    // failed flush of it (Qt 6.4): on a full disk it would rename an empty file over the old
    // one. So the buffer is flushed here and the file must hold every byte before it replaces
    // the old one.
    const qint64 written = file.pos();
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        const QString flushError = file.errorString();
        file.cancelWriting();
        return fail(flushError);
    }
    if (file.size() != written) {
        file.cancelWriting();
        return fail(
            QCoreApplication::translate("AtomicFile", "Only %1 of %2 bytes reached the disk.")
                .arg(file.size())
                .arg(written));
    }
    if (!file.commit())
        return fail(file.errorString());
    return true;
}

} // namespace AtomicFile
