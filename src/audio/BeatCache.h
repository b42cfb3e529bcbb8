#pragma once

#include "audio/SongBeats.h"

#include <QString>
#include <optional>

// The beats found in each song, kept so that a song is analysed once: one small file a song in a
// folder of the program's own, named after the song's path and holding the path, size and
// modification time the beats were found for. A song changed since, or a cache file damaged or
// from elsewhere, reads as no beats found yet.
class BeatCache
{
public:
    // Which file, as it was when its beats were found.
    struct Key {
        QString path;
        qint64 size = 0;
        qint64 modified = 0; // milliseconds since 1970, UTC
        bool operator==(const Key&) const = default;
    };

    explicit BeatCache(QString folder);

    // The song as it is now; none when it is no regular file.
    static std::optional<Key> keyOf(const QString& songPath);
    std::optional<SongBeats> find(const Key& key) const;
    // Written whole or not at all; false with the reason when it could not be written.
    bool store(const Key& key, const SongBeats& beats, QString* error = nullptr) const;
    // The cache file of a song.
    QString fileFor(const QString& songPath) const;

private:
    QString folder_;
};
