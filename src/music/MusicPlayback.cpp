#include "MusicPlayback.h"

#include "common/Numbers.h"
#include "music/PictureTiming.h"
#include "music/SongList.h"
#include "platform/MediaPlayer.h"

#include <algorithm>
#include <climits>

namespace
{

// NextSong jumps this far before a song's end time, so the switch comes soon after.
constexpr int NextSongLead = 12;

// A player with nothing to fade from: idle, paused, or never loaded. A closed player counts
// too, or the first song ever started on player 2 would start at the silent end of the balance.
bool idle(const MediaPlayer& player)
{
    const int state = player.PlayState();
    return state == MediaPlayer::Stopped || state == MediaPlayer::Paused ||
           state == MediaPlayer::Closed;
}

} // namespace

MusicPlayback::MusicPlayback(MediaPlayer& player1, MediaPlayer& player2, const SongList& songs,
                             PictureTiming& pictures)
    : crossFade_(player1, player2), songs_(songs), pictures_(pictures)
{
    for (MediaPlayer* player : {&player1, &player2}) {
        player->setEnabled(false);
        player->setVolume(SongCrossFade::FullLevel);
    }
}

bool MusicPlayback::isActive(int which) const
{
    return player(which).Enabled();
}

bool MusicPlayback::anyPlaying() const
{
    return player(0).PlayState() == MediaPlayer::Playing ||
           player(1).PlayState() == MediaPlayer::Playing;
}

void MusicPlayback::startSong(int which)
{
    MediaPlayer& p = player(which);
    const SongRecord& song = songs_.at(selection[which]);
    p.setFileName(song.Path);
    label[which] = song.Path;
    if (song.StartTime != 0)
        p.setCurrentPosition(song.StartTime);
    awaitingLength_[which] = true;
    if (!p.isLoading())
        songLoaded(which);
}

void MusicPlayback::songLoaded(int which)
{
    const MediaPlayer& p = player(which);
    if (!awaitingLength_[which] || p.isLoading())
        return;
    awaitingLength_[which] = false;
    if (p.Duration() > 0)
        sliderMaximum[which] =
            int(std::clamp<qint64>(Numbers::RoundHalfEven(p.Duration()), 0, INT_MAX));
}

void MusicPlayback::Play(int which)
{
    MediaPlayer& p = player(which);
    MediaPlayer& other = player(1 - which);
    if (which == 0) {
        if (p.PlayState() != MediaPlayer::Stopped && p.PlayState() != MediaPlayer::Closed) {
            p.Play(); // resumes a paused song
            listsEnabled = false;
            return;
        }
        p.setEnabled(true);
        other.setEnabled(false);
        nextSongTimer = true;
        if (songs_.isEmpty())
            return;
        if (!songs_.contains(selection[0]))
            selection[0] = 0;
    } else {
        if (!songs_.contains(selection[1]))
            return;
        listsEnabled = false;
        if (p.PlayState() != MediaPlayer::Stopped && p.PlayState() != MediaPlayer::Closed) {
            p.Play();
            return;
        }
        other.setEnabled(false);
        p.setEnabled(true);
    }
    startSong(which);
    if (which == 1)
        crossFade_.applyVolumes();
    if (idle(other)) {
        crossFade_.stopFading();
        p.setVolume(SongCrossFade::FullLevel);
        // Only the mark moves: the player just started is at full level already, and a paused
        // one keeps its level for when it is resumed.
        crossFade_.markBalance(which == 0 ? 0 : SongCrossFade::BalanceMaximum);
    }
    p.Play();
    listsEnabled = false;
    positionTimer = true;
}

void MusicPlayback::StopPressed(int which)
{
    MediaPlayer& p = player(which);
    listsEnabled = true;
    if (p.PlayState() == MediaPlayer::Playing) {
        p.Pause();
    } else {
        p.Stop();
        p.setCurrentPosition(0);
    }
}

void MusicPlayback::NextSong(int which)
{
    if (songs_.isEmpty())
        return;
    const int list = isActive(0) ? 0 : 1;
    const int song = songs_.count() < 2 ? 0 : selection[list];
    if (!songs_.contains(song))
        return;
    player(which).setCurrentPosition(std::max(0, songs_.at(song).EndTime - NextSongLead));
}

void MusicPlayback::Restart(int which)
{
    if (songs_.contains(selection[which]))
        player(which).setCurrentPosition(songs_.at(selection[which]).StartTime);
}

void MusicPlayback::selectSong(int which, int row)
{
    selection[which] = row;
    if (!songs_.contains(row))
        return;
    const QString& path = songs_.at(row).Path;
    awaitingLength_[which] = false;
    player(which).setFileName(path);
    label[which] = TimeStuff::SplitPath(path).fileName;
}

void MusicPlayback::setBalance(int value)
{
    crossFade_.setBalance(value);
}

void MusicPlayback::setVolume(int value)
{
    for (int which = 0; which < PlayerCount; ++which)
        player(which).setVolume(value - 5000);
}

MusicPlayback::TimeTexts MusicPlayback::ShowPlayerTime(int which, float t)
{
    const MediaPlayer& p = player(which);
    LastShownTime = TimeStuff::positionParts(t, float(p.CurrentPosition()));
    return {TimeStuff::partsText(LastShownTime), TimeStuff::lengthText(float(p.Duration()))};
}

void MusicPlayback::handOver(int from)
{
    const int to = 1 - from;
    const int current = selection[from];
    if (!songs_.contains(current) || isActive(to))
        return;
    if (SongCrossFade::remaining(player(from), songs_.at(current).EndTime) >=
        SongCrossFade::overlapSeconds(fade))
        return;
    player(to).setEnabled(true);
    selection[to] = current + 1 < songs_.count() ? current + 1 : 0;
    Play(to);
    crossFade_.fadeTowards(to);
}

void MusicPlayback::CheckNextSong()
{
    handOver(0);
    handOver(1);
}

// With fade off the balance jumps in one tick.
void MusicPlayback::fadeTick()
{
    crossFade_.tick(!fade);
}

QString MusicPlayback::takePictureTime(int index, const QString& shownPath)
{
    if (!pictures_.contains(index))
        return {};
    bool taken = false;
    int songIndex = 0;
    for (int which = 0; which < PlayerCount; ++which) {
        const MediaPlayer& p = player(which);
        // A player that has no song yet has no time to give.
        if (!isActive(which) || p.PlayState() == MediaPlayer::Closed ||
            !songs_.contains(selection[which]))
            continue;
        songIndex = selection[which];
        pictures_.setRecord(index, PictureTimeRecord{shownPath, qint16(songIndex), p.FileName(),
                                                     p.CurrentPosition()});
        taken = true;
    }
    if (!taken)
        return {};
    return QStringLiteral("Song ") + TimeStuff::N(songIndex + 1) + QStringLiteral(": ") +
           TimeStuff::partsText(LastShownTime);
}

void MusicPlayback::seekToPicture(int index)
{
    if (!pictures_.contains(index))
        return;
    for (int which = 0; which < PlayerCount; ++which) {
        if (isActive(which)) {
            player(which).setCurrentPosition(pictures_.at(index).Time);
            break;
        }
    }
    if (transitionTimer) {
        // The preview waits for the picture after the one moved to, and its index agrees.
        pending_.index = index + 1 < pictures_.PictureCount() ? index + 1 : 0;
        LoadPendingPicture();
    }
}

void MusicPlayback::LoadPendingPicture()
{
    pending_.record =
        pictures_.contains(pending_.index) ? pictures_.at(pending_.index) : PictureTimeRecord{};
    if (stage_)
        stage_->loadNextPicture(pending_.record.PicturePath);
}

void MusicPlayback::ViewTransition()
{
    if (songs_.isEmpty())
        return;
    if (transitionTimer) {
        transitionTimer = false;
        StopPressed(0);
        return;
    }
    if (player(0).PlayState() != MediaPlayer::Playing) {
        player(0).setCurrentPosition(songs_.at(0).StartTime);
        Play(0);
    }
    if (!songs_.contains(selection[0]))
        return;
    selection[0] = 0;
    label[0] = TimeStuff::SplitPath(songs_.at(0).Path).fileName;
    pending_.index = 0;
    LoadPendingPicture();
    transitionTimer = true;
    setBalance(0);
    StopPressed(1);
    Play(0);
}

bool MusicPlayback::transitionTick(int delaySlider)
{
    if (!stage_)
        return false;
    const int delay = int(Numbers::RoundHalfEven(delaySlider / 1000.0));
    return MusicTransition::AdvancePicture(&player(0), &player(1), pending_,
                                           pictures_.PictureTimes(), *stage_,
                                           pictures_.PictureCount(), delay);
}
