#pragma once

#include "common/SongRecord.h"

#include <QList>
#include <functional>

class PictureTiming;

// Puts the pictures' times on the songs' beats: the times others computed moved to the nearest
// beat, one picture every so many beats, or a clicked time taken to the beat it was meant for.
// Every time stays inside its song's start and end time, out of the cross-fade's last seconds,
// and no two pictures share a beat; the times are ordinary picture times.
class BeatPlacement
{
public:
    // How far a clicked time is taken to a beat.
    static constexpr double ClickReach = 0.15;

    // The beats of song songIndex, seconds into its file in order; null while they are not known.
    using BeatsOf = std::function<const QList<double>*(int songIndex)>;

    BeatPlacement(const QList<SongRecord>& songs, bool fade, BeatsOf beatsOf);

    // True when the beats of every song are known.
    bool allKnown() const;
    // Moves every timed picture to the nearest beat of its song not taken by an earlier picture.
    // A picture whose song's beats are not known, or that finds no free beat in its song, keeps
    // its time.
    void snap(PictureTiming& timing) const;
    // How many of count pictures one every n beats places, from the first beat on, song after
    // song.
    int fitting(int count, int n) const;
    // Places the pictures one every n beats; nothing changes unless the beats of every song are
    // known and every picture fits. False when nothing was changed.
    bool placeEvery(PictureTiming& timing, int n) const;
    // The largest n that still places all count pictures, spreading them over the music; 0 when
    // even one on every beat does not place them all.
    int proposedEvery(int count) const;
    // The beat within ClickReach of a clicked time, or the time itself.
    static double snapClick(double time, const QList<double>* beats);

private:
    // The beats of a song where pictures may be shown.
    QList<double> usableBeats(int songIndex) const;
    int usableCount() const;

    QList<SongRecord> songs_;
    bool fade_;
    BeatsOf beatsOf_;
};
