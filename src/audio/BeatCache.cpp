/*
 * Keeps each song's beats in a file of its own under the folder, named by the SHA-1 of the song
 * path's encoded bytes. Each file holds the song's key next to its beats. store() writes the
 * fields in the same order find() reads them back, through AtomicFile. find() returns none on a
 * wrong header, a key mismatch, an out-of-range value or a short read.
 */
#include "BeatCache.h"

#include "common/AppPaths.h"
#include "common/AtomicFile.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>

namespace
{

// A file whose first two fields differ from these reads as not cached, so a change of layout also
// needs a change of Version.
constexpr quint32 Magic = 0x564d4254; // "VMBT"
constexpr quint16 Version = 1;
// Far more beats than an hour's song at 300 a minute has: a larger count is a damaged file.
constexpr quint32 MostBeats = 2'000'000;

} // namespace

BeatCache::BeatCache(QString folder) : folder_(std::move(folder)) {}

std::optional<BeatCache::Key> BeatCache::keyOf(const QString& songPath)
{
    const QFileInfo info(songPath);
    if (!info.isFile())
        return std::nullopt;
    // A song rewritten with the same size but a new modification time gets a new key, so its old
    // cache file no longer matches.
    return Key{songPath, info.size(), info.lastModified().toMSecsSinceEpoch()};
}

QString BeatCache::fileFor(const QString& songPath) const
{
    const QByteArray digest =
        QCryptographicHash::hash(QFile::encodeName(songPath), QCryptographicHash::Sha1);
    return AppPaths::joinPath(folder_, QString::fromLatin1(digest.toHex()) + ".beats");
}

std::optional<SongBeats> BeatCache::find(const Key& key) const
{
    QFile file(fileFor(key.path));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QDataStream in(&file);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 magic = 0;
    quint16 version = 0;
    Key stored;
    SongBeats beats;
    qint32 downbeat = -1;
    quint32 count = 0;
    in >> magic >> version;
    if (magic != Magic || version != Version)
        return std::nullopt;
    in >> stored.path >> stored.size >> stored.modified >> beats.bpm >> downbeat >> count;
    // The downbeat must be between -1 and 3 and the bpm must be finite and not negative. As an
    // example of the size check, 1000 beats need 8000 bytes left after the header.
    if (in.status() != QDataStream::Ok || stored != key || count > MostBeats ||
        !std::isfinite(beats.bpm) || beats.bpm < 0 || downbeat < -1 || downbeat > 3 ||
        // Eight bytes a beat must still be there before any is read.
        qint64(count) * 8 > file.size() - file.pos())
        return std::nullopt;
    beats.downbeat = downbeat;
    // The count has already been checked against the bytes left, so this reservation is bounded by
    // the file's size.
    beats.times.reserve(count);
    double previous = 0;
    for (quint32 i = 0; i < count; ++i) {
        double t = 0;
        in >> t;
        // Because previous starts at 0, a negative first time is refused, and so is any time that
        // goes back.
        if (!std::isfinite(t) || t < previous)
            return std::nullopt;
        beats.times.append(t);
        previous = t;
    }
    // A stream that ran short sets a failing status, which is caught here after the loop.
    if (in.status() != QDataStream::Ok)
        return std::nullopt;
    return beats;
}

bool BeatCache::store(const Key& key, const SongBeats& beats, QString* error) const
{
    if (!QDir().mkpath(folder_)) {
        if (error)
            *error = QStringLiteral("the folder %1 could not be made").arg(folder_);
        return false;
    }
    return AtomicFile::write(
        fileFor(key.path),
        [&](QIODevice& device) {
            QDataStream out(&device);
            out.setVersion(QDataStream::Qt_6_0);
            // The downbeat and the count are cast to the exact widths that find() reads, qint32
            // and quint32.
            out << Magic << Version << key.path << key.size << key.modified << beats.bpm
                << qint32(beats.downbeat) << quint32(beats.times.size());
            for (const double t : beats.times)
                out << t;
            return out.status() == QDataStream::Ok
                       ? QString()
                       : QStringLiteral("the file could not be written");
        },
        error, AtomicFile::Durability::Cache);
}
