/*
 * Gives each picture time a beat by way of usableBeats, the beats that lie between a song's start
 * time and its usable end. snap and snapClick take the nearest beat, and placeEvery lays the
 * pictures one every n beats. fitting and proposedEvery count what placeEvery can place, so that a
 * caller can check before it changes anything.
 */
#include "BeatPlacement.h"

#include "music/PictureTiming.h"

#include <algorithm>
#include <cmath>

BeatPlacement::BeatPlacement(const QList<SongRecord>& songs, bool fade, BeatsOf beatsOf)
    : songs_(songs), fade_(fade), beatsOf_(std::move(beatsOf))
{
}

bool BeatPlacement::allKnown() const
{
    for (int s = 0; s < songs_.size(); ++s) {
        if (!beatsOf_(s))
            return false;
    }
    return true;
}

QList<double> BeatPlacement::usableBeats(int songIndex) const
{
    QList<double> usable;
    if (songIndex < 0 || songIndex >= songs_.size())
        return usable;
    const QList<double>* beats = beatsOf_(songIndex);
    if (!beats)
        return usable;
    const SongRecord& song = songs_.at(songIndex);
    // Beats from the start time on count, but a beat at or after until does not.
    const double until = PictureTiming::usableEnd(song, fade_);
    for (const double t : *beats) {
        if (t >= song.startTime && t < until)
            usable.append(t);
    }
    return usable;
}

int BeatPlacement::usableCount() const
{
    int total = 0;
    for (int s = 0; s < songs_.size(); ++s)
        total += int(usableBeats(s).size());
    return total;
}

void BeatPlacement::snap(PictureTiming& timing) const
{
    int song = -1;
    QList<double> beats;
    // The beats of the current song before this index are taken.
    qsizetype free = 0;
    for (int i = 0; i < timing.pictureCount(); ++i) {
        if (!timing.hasTime(i))
            continue;
        const PictureTimeRecord& record = timing.at(i);
        if (record.songIndex != song) {
            song = record.songIndex;
            beats = usableBeats(song);
            free = 0;
        }
        // When the song's beats are unknown, or all of them are taken, the picture keeps its time.
        if (free >= beats.size())
            continue;
        const double t = record.time;
        // The search starts at the first free beat, and a tie goes to the earlier beat. Example:
        // with free beats 1.0 and 1.5, t = 1.25 gives 1.0; a time past every beat gives the last
        // one.
        auto at = std::lower_bound(beats.cbegin() + free, beats.cend(), t);
        if (at == beats.cend() || (at != beats.cbegin() + free && t - *(at - 1) <= *at - t))
            --at;
        timing.place(i, song, *at);
        // Beats up to the one just chosen are now taken, so a later picture in the same song can
        // only go later.
        free = (at - beats.cbegin()) + 1;
    }
}

int BeatPlacement::fitting(int count, int n) const
{
    const int total = usableCount();
    if (total == 0 || count <= 0)
        return 0;
    n = std::max(n, 1);
    // The number of beats at 0, n, 2n and so on, that is total divided by n, rounded up. Example:
    // 10 beats with n = 3 gives 9 / 3 + 1 = 4, at indices 0, 3, 6 and 9.
    return std::min(count, (total - 1) / n + 1);
}

bool BeatPlacement::placeEvery(PictureTiming& timing, int n) const
{
    n = std::max(n, 1);
    const int count = timing.pictureCount();
    if (count == 0 || !allKnown() || fitting(count, n) < count)
        return false;
    // The count runs on from song to song, as the music does.
    qsizetype next = 0;
    int placed = 0;
    for (int s = 0; s < songs_.size() && placed < count; ++s) {
        const QList<double> beats = usableBeats(s);
        while (next < beats.size() && placed < count) {
            timing.place(placed++, s, beats.at(next));
            next += n;
        }
        // The overshoot carries into the next song. Example: with 10 beats and n = 3, next ends at
        // 12, so the next song begins at its index 2.
        next -= beats.size();
    }
    return true;
}

int BeatPlacement::proposedEvery(int count) const
{
    const int total = usableCount();
    if (count <= 0 || total < count)
        return 0;
    // Spreads count pictures from the first usable beat to as near the last as possible. Example:
    // 10 beats and 4 pictures gives 9 / 3 = 3, at indices 0, 3, 6 and 9.
    return count == 1 ? 1 : std::max(1, (total - 1) / (count - 1));
}

double BeatPlacement::snapClick(double time, const QList<double>* beats)
{
    if (!beats || beats->isEmpty())
        return time;
    auto at = std::lower_bound(beats->cbegin(), beats->cend(), time);
    if (at == beats->cend() || (at != beats->cbegin() && time - *(at - 1) <= *at - time))
        --at;
    // A click farther than ClickReach from the nearest beat keeps its own time.
    return std::abs(*at - time) <= ClickReach ? *at : time;
}
