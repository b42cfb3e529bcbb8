/*
 * Keeps the editor's songs and refuses any time that would not fit qint16 seconds. Every store
 * checks the range first, so each cast to qint16 below keeps its value.
 */
#include "SongList.h"

#include "common/Numbers.h"

#include <cmath>

qint64 SongList::wholeSeconds(double seconds)
{
    // Non-finite and negative lengths are refused with -1, as is anything that rounds above
    // MaximumSeconds; 2.5 gives 2 and 3.5 gives 4.
    if (!std::isfinite(seconds) || seconds < 0)
        return -1;
    const qint64 whole = Numbers::roundHalfEven(seconds);
    return whole <= MaximumSeconds ? whole : -1;
}

SongList::AddResult SongList::add(const QString& path, double duration)
{
    // The negated comparison also refuses NaN.
    if (!(duration > 0))
        return AddResult::NotReadable;
    const qint64 length = wholeSeconds(duration);
    if (length < 0)
        return AddResult::TooLong;
    songs_.append(SongRecord{path, 0, qint16(length)});
    return AddResult::Added;
}

void SongList::setTimes(int index, qint64 start, qint64 end)
{
    if (!contains(index))
        return;
    // Each bound is checked on its own, so one bad value leaves only that time as it was.
    if (start >= 0 && start <= MaximumSeconds)
        songs_[index].startTime = qint16(start);
    if (end >= 0 && end <= MaximumSeconds)
        songs_[index].endTime = qint16(end);
}

bool SongList::remove(int index)
{
    if (!contains(index))
        return false;
    songs_.removeAt(index);
    return true;
}

void SongList::move(int from, int to)
{
    if (contains(from) && contains(to) && from != to)
        songs_.move(from, to);
}

SongList::TimeResult SongList::changeTime(int index, WhichTime which,
                                          const SongTime::TimeParts& time)
{
    if (!contains(index))
        return TimeResult::NoSong;
    // Summed in float: 1 minute, 30 seconds and 50 hundredths give 90.5, which rounds to 90.
    const float total = float(time.fraction) / 100.0f + float(time.seconds) +
                        float(time.minutes) * 60.0f + float(time.hours) * 3600.0f;
    const qint64 whole = Numbers::roundHalfEven(double(total));
    if (whole < 0 || whole > MaximumSeconds)
        return TimeResult::OutOfRange;
    (which == WhichTime::Start ? songs_[index].startTime : songs_[index].endTime) = qint16(whole);
    return TimeResult::Changed;
}

qint64 SongList::totalEndTime() const
{
    qint64 total = 0;
    for (const SongRecord& song : songs_)
        total += song.endTime;
    return total;
}
