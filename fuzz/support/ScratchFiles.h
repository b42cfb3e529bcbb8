#pragma once

// Shared by the fuzz targets that hand their input to the program as files.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace ScratchFiles
{

// A folder for one target's files for the whole run, in memory where there is a tmpfs: every
// run rewrites files.
inline QString folder(const char* target)
{
    static QTemporaryDir root((QDir(QStringLiteral("/dev/shm")).exists()
                                   ? QStringLiteral("/dev/shm")
                                   : QDir::tempPath()) +
                              QStringLiteral("/fuzz-%1-XXXXXX").arg(QString::fromLatin1(target)));
    return root.path();
}

// The bytes as they are, as a hand edit or a cut-short write may leave a file.
inline void writeRaw(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

// The input up to the first zero byte, and what follows it (empty when there is none).
inline std::pair<QByteArray, QByteArray> splitAtZero(const uint8_t* data, size_t size)
{
    const QByteArray content(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype split = content.indexOf('\0');
    if (split < 0)
        return {content, {}};
    return {content.left(split), content.mid(split + 1)};
}

} // namespace ScratchFiles
