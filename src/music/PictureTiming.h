#pragma once

#include "common/PictureTimeRecord.h"
#include "common/SongRecord.h"

#include <QList>
#include <QStringList>

// The play list's pictures as the music editor sees them and when each one is shown.
// A record with an empty picturePath has no time yet.
class PictureTiming
{
public:
    // How the times are spread when the play list is saved.
    enum class SpreadResult {
        Done,
        // The interval could not place every picture, so they were spread evenly instead.
        SpacedEvenly,
        TotalTooLong,
        // The songs leave no time to show pictures in (all of it taken by the cross-fade).
        NoRoom
    };

    // The seconds at the end of each song that the cross-fade takes: no picture is timed there.
    static constexpr int FadeTail = 12;
    // Where pictures can be shown in a song: from its start time up to, not including, this.
    static double usableEnd(const SongRecord& song, bool fade);

    const QStringList& picturePaths() const { return paths_; }
    const QList<PictureTimeRecord>& pictureTimes() const { return times_; }
    int pictureCount() const { return int(paths_.size()); }
    bool contains(int index) const { return index >= 0 && index < paths_.size(); }
    const PictureTimeRecord& at(int index) const { return times_.at(index); }

    // The play list changed: each time stays with the picture it was taken for, wherever that
    // picture now stands; a picture new to the play list has no time.
    void setPictures(const QStringList& paths);
    // A play list opened afresh: every time is forgotten.
    void resetPictures(const QStringList& paths);
    void setRecord(int index, const PictureTimeRecord& record);
    // Times the picture at index: time seconds into song songIndex's file.
    void place(int index, int songIndex, double time);
    // True when the picture at index has a time of its own.
    bool hasTime(int index) const;
    // True when every picture has a time, so the timed form can be saved.
    bool allTimed() const;

    // Moves a picture's time by a tenth of a second, never below 0; a picture without a time
    // (0) stays as it is.
    bool nudge(int index, bool later);

    // Spreads every picture evenly over the songs, between each song's start and end time,
    // leaving the last seconds of each song to the cross-fade when fade is on.
    SpreadResult computeEvenTimes(const QList<SongRecord>& songs, bool fade);
    // One picture every interval seconds, song after song; evenly when they do not all fit.
    SpreadResult computeIntervalTimes(const QList<SongRecord>& songs, bool fade, int interval);
    // How many pictures one every interval seconds places before the music ends.
    int intervalPlaces(const QList<SongRecord>& songs, bool fade, int interval) const;

private:
    QStringList paths_;
    QList<PictureTimeRecord> times_;
};
