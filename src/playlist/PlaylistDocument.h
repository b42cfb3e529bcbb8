#pragma once

#include "common/PictureTimeRecord.h"
#include "common/SongRecord.h"

#include <QList>
#include <QStringList>

// A play-list file as its readers see it: the plain variant holds only pictures; the music
// variant adds songs, the timing of every picture (or none: the even form), the fade flag and
// the delay.
struct PlaylistDocument {
    bool hasMusic = false;
    QList<SongRecord> songs;
    // The pictures in play-list order (both variants, both picture forms).
    QStringList picturePaths;
    // Music variant only: true when the pictures carry no song and no time.
    bool evenForm = false;
    // Music variant, timed form: one record a picture, in play-list order. songPath is the path
    // of song songIndex, empty when the index names no song of the file.
    QList<PictureTimeRecord> pictureTimes;
    bool fade = false;
    // The delay as stored (the music editor's slider value); the viewer divides it by 1000.
    int delay = 0;

    bool operator==(const PlaylistDocument&) const = default;
};
