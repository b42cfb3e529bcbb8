#include "AtomicFile.h"

#include <QSaveFile>

namespace AtomicFile {

bool write(const QString& path, const std::function<QString(QIODevice&)>& fill, QString* error)
{
    auto fail = [error](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    const QString reason = fill(file);
    if (!reason.isEmpty()) {
        file.cancelWriting();
        return fail(reason);
    }
    if (!file.commit())
        return fail(file.errorString());
    return true;
}

} // namespace AtomicFile
