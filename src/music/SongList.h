#pragma once

#include "common/SongRecord.h"
#include "music/SongTime.h"

#include <QList>
#include <QString>

// The songs of the music editor in list order. Every time is whole seconds in 0..32767: a value
// outside that range is refused, never stored clipped or wrapped.
class SongList
{
public:
    enum class AddResult { Added, NotReadable, TooLong };
    enum class TimeResult { Changed, NoSong, OutOfRange };
    enum class WhichTime { Start, End };

    static constexpr qint64 MaximumSeconds = 32767;

    const QList<SongRecord>& songs() const { return songs_; }
    int count() const { return int(songs_.size()); }
    bool isEmpty() const { return songs_.isEmpty(); }
    const SongRecord& at(int index) const { return songs_.at(index); }
    bool contains(int index) const { return index >= 0 && index < songs_.size(); }
    void clear() { songs_.clear(); }

    // A file's length in whole seconds (half to even), or -1 when it does not fit a song time.
    static qint64 wholeSeconds(double seconds);

    // Appends a song of the given length (0 when the file cannot be read): start 0, end its
    // length in whole seconds.
    AddResult add(const QString& path, double duration);
    // Sets a song's start and end as a file stores them; out-of-range values keep the defaults.
    void setTimes(int index, qint64 start, qint64 end);
    bool remove(int index);
    // Moves song from to index to; the songs between shift by one towards from.
    void move(int from, int to);

    // The time's hundredths / 100 + seconds + minutes * 60 + hours * 3600, in single precision,
    // rounded to whole seconds (half to even); refused when outside 0..32767.
    TimeResult changeTime(int index, WhichTime which, const SongTime::TimeParts& time);

    // The sum of the end times, which may exceed a song time.
    qint64 totalEndTime() const;

private:
    QList<SongRecord> songs_;
};
