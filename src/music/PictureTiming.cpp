#include "PictureTiming.h"

#include "music/SongList.h"

#include <QHash>
#include <algorithm>
#include <functional>

namespace
{

// With the cross-fade on, even spacing keeps these seconds free after the last picture, as it
// always did for a single song.
constexpr double FadeMargin = 3;
// Without it, even spacing uses this share of the music.
constexpr double PlainShare = 0.97;

qint64 totalEndTime(const QList<SongRecord>& songs)
{
    qint64 total = 0;
    for (const SongRecord& song : songs)
        total += song.endTime;
    return total;
}

// The part of a song in which pictures can be shown: from its start time to its end time, less
// the cross-fade's seconds.
struct Span {
    double from = 0;
    double length = 0;
};

QList<Span> usableSpans(const QList<SongRecord>& songs, bool fade)
{
    QList<Span> spans;
    for (const SongRecord& song : songs) {
        spans.append(Span{double(song.startTime),
                          std::max(0.0, PictureTiming::usableEnd(song, fade) - song.startTime)});
    }
    return spans;
}

// Walks the music from offset first in steps of step, song after song, calling
// take(picture, song, time) for at most count pictures; returns how many were placed. An offset is
// kept in double precision so that thousands of steps do not drift past a song's end.
int walk(const QList<Span>& spans, double first, double step, int count,
         const std::function<void(int picture, int song, double time)>& take)
{
    double d = first;
    int k = 0;
    for (int i = 0; i < spans.size() && k < count; ++i) {
        while (d < spans.at(i).length && k < count) {
            if (take)
                take(k, i, spans.at(i).from + d);
            d += step;
            ++k;
        }
        d -= spans.at(i).length;
    }
    return k;
}

} // namespace

double PictureTiming::usableEnd(const SongRecord& song, bool fade)
{
    return double(song.endTime) - (fade ? FadeTail : 0);
}

void PictureTiming::setPictures(const QStringList& paths)
{
    // The times each picture had, in play-list order, so that a picture listed twice takes its
    // times in the order it had them.
    QHash<QString, QList<PictureTimeRecord>> timesOf;
    for (int i = 0; i < times_.size() && i < paths_.size(); ++i) {
        if (hasTime(i))
            timesOf[paths_.at(i)].append(times_.at(i));
    }
    QList<PictureTimeRecord> kept(paths.size());
    for (int i = 0; i < paths.size(); ++i) {
        auto found = timesOf.find(paths.at(i));
        if (found != timesOf.end() && !found->isEmpty())
            kept[i] = found->takeFirst();
    }
    paths_ = paths;
    times_ = kept;
}

void PictureTiming::resetPictures(const QStringList& paths)
{
    times_.clear();
    paths_.clear();
    setPictures(paths);
}

void PictureTiming::setRecord(int index, const PictureTimeRecord& record)
{
    if (contains(index))
        times_[index] = record;
}

bool PictureTiming::hasTime(int index) const
{
    // A record taken for another picture is no time of this one.
    return contains(index) && !times_.at(index).picturePath.isEmpty() &&
           times_.at(index).picturePath == paths_.at(index);
}

bool PictureTiming::allTimed() const
{
    for (int i = 0; i < pictureCount(); ++i) {
        if (!hasTime(i))
            return false;
    }
    return true;
}

bool PictureTiming::nudge(int index, bool later)
{
    if (!contains(index) || times_.at(index).time == 0.0)
        return false;
    double& time = times_[index].time;
    time = later ? time + 0.1 : std::max(0.0, time - 0.1);
    return true;
}

void PictureTiming::place(int index, int songIndex, double time)
{
    if (!contains(index))
        return;
    times_[index].picturePath = paths_.at(index);
    times_[index].songIndex = qint16(songIndex);
    times_[index].time = time;
}

PictureTiming::SpreadResult PictureTiming::computeEvenTimes(const QList<SongRecord>& songs,
                                                            bool fade)
{
    if (totalEndTime(songs) > SongList::MaximumSeconds)
        return SpreadResult::TotalTooLong;
    const int count = pictureCount();
    if (count == 0 || songs.isEmpty())
        return SpreadResult::Done;

    const QList<Span> spans = usableSpans(songs, fade);
    double usable = 0;
    for (const Span& span : spans)
        usable += span.length;
    if (usable <= 0)
        return SpreadResult::NoRoom;
    // The last picture comes a little before the music's usable end, however many songs there
    // are, so that every picture is placed.
    double room = fade ? usable - FadeMargin : usable * PlainShare;
    if (room <= 0)
        room = usable * PlainShare;
    const float step = float(room / count);
    const int placed =
        walk(spans, 0, double(step), count,
             [this](int picture, int song, double time) { place(picture, song, time); });
    return placed == count ? SpreadResult::Done : SpreadResult::NoRoom;
}

int PictureTiming::intervalPlaces(const QList<SongRecord>& songs, bool fade, int interval) const
{
    interval = std::max(interval, 1);
    // The first picture comes one interval into the first song.
    return walk(usableSpans(songs, fade), interval, interval, pictureCount(), {});
}

PictureTiming::SpreadResult PictureTiming::computeIntervalTimes(const QList<SongRecord>& songs,
                                                                bool fade, int interval)
{
    if (totalEndTime(songs) > SongList::MaximumSeconds)
        return SpreadResult::TotalTooLong;
    interval = std::max(interval, 1);
    const int count = pictureCount();
    if (count == 0 || songs.isEmpty())
        return SpreadResult::Done;
    if (intervalPlaces(songs, fade, interval) < count) {
        const SpreadResult even = computeEvenTimes(songs, fade);
        return even == SpreadResult::Done ? SpreadResult::SpacedEvenly : even;
    }
    walk(usableSpans(songs, fade), interval, interval, count,
         [this](int picture, int song, double time) { place(picture, song, time); });
    return SpreadResult::Done;
}
