#include "PictureTiming.h"

#include "music/SongList.h"

#include <algorithm>

namespace
{

// The seconds at the end of each song that the cross-fade takes.
constexpr int FadeTail = 12;
constexpr int FadeOverlap = 15;

qint64 totalEndTime(const QList<SongRecord>& songs)
{
    qint64 total = 0;
    for (const SongRecord& song : songs)
        total += song.EndTime;
    return total;
}

} // namespace

void PictureTiming::setPictures(const QStringList& paths)
{
    paths_ = paths;
    times_.resize(paths_.size());
}

void PictureTiming::resetPictures(const QStringList& paths)
{
    times_.clear();
    setPictures(paths);
}

void PictureTiming::setRecord(int index, const PictureTimeRecord& record)
{
    if (contains(index))
        times_[index] = record;
}

bool PictureTiming::allTimed() const
{
    for (int i = 0; i < PictureCount(); ++i) {
        if (times_.at(i).PicturePath.isEmpty())
            return false;
    }
    return true;
}

bool PictureTiming::nudge(int index, bool later)
{
    if (!contains(index) || times_.at(index).Time == 0.0)
        return false;
    double& time = times_[index].Time;
    time = later ? time + 0.1 : std::max(0.0, time - 0.1);
    return true;
}

void PictureTiming::place(int index, int songIndex, double time)
{
    times_[index].PicturePath = paths_.at(index);
    times_[index].SongIndex = qint16(songIndex);
    times_[index].Time = time;
}

PictureTiming::SpreadResult PictureTiming::ComputeEvenTimes(const QList<SongRecord>& songs,
                                                            bool fade)
{
    const qint64 total = totalEndTime(songs);
    if (total > SongList::MaximumSeconds)
        return SpreadResult::TotalTooLong;
    const int count = PictureCount();
    if (count == 0 || songs.isEmpty())
        return SpreadResult::Done;

    const qint64 songCount = songs.size();
    double usable = double(total) * 0.97;
    if (fade)
        usable = double(total - FadeOverlap * std::max<qint64>(songCount - 1, 1));
    const float step = float(usable / count);

    float d = 0.0f;
    int k = 0;
    for (int i = 0; i < songCount; ++i) {
        const int end = songs.at(i).EndTime - (fade ? FadeTail : 0);
        while (songs.at(i).StartTime + d < end && k < count) {
            place(k, i, double(d));
            d += step;
            ++k;
        }
        d -= float(end);
    }
    return SpreadResult::Done;
}

PictureTiming::SpreadResult PictureTiming::ComputeIntervalTimes(const QList<SongRecord>& songs,
                                                                bool fade, int interval)
{
    const qint64 total = totalEndTime(songs);
    if (total > SongList::MaximumSeconds)
        return SpreadResult::TotalTooLong;
    interval = std::max(interval, 1);
    const int count = PictureCount();
    if (qint64(count) * interval > total)
        return ComputeEvenTimes(songs, fade);

    double t = interval;
    int m = 0;
    for (int l = 0; m < count && l < songs.size(); ++l) {
        const int end = songs.at(l).EndTime - (fade ? FadeTail : 0);
        while (songs.at(l).StartTime + t < end && m < count) {
            place(m, l, t);
            t += interval;
            ++m;
        }
        t -= end;
    }
    return SpreadResult::Done;
}
