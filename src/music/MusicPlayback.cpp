/*
 * Drives two media players for the music editor: each player holds a selected row of the song
 * list, and near a song's end the other player is started on the next row while the cross-fade
 * moves the balance towards it. Song lengths reach the position sliders through songLoaded, which
 * startSong calls at once when the file has already loaded and the window calls again when loading
 * finishes. The picture preview keeps pending_ as the next picture, has the stage load it ahead,
 * and hands each tick to MusicTransition::advancePicture. The public flags are only set here; the
 * window reads them to start or stop its timers.
 */
#include "MusicPlayback.h"

#include "common/AppPaths.h"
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
    const int state = player.playState();
    return state == MediaPlayer::Stopped || state == MediaPlayer::Paused ||
           state == MediaPlayer::Closed;
}

} // namespace

// Both players start disabled and at full level, so neither counts as active until play enables
// one.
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
    return player(which).isEnabled();
}

bool MusicPlayback::anyPlaying() const
{
    return player(0).playState() == MediaPlayer::Playing ||
           player(1).playState() == MediaPlayer::Playing;
}

void MusicPlayback::startSong(int which)
{
    MediaPlayer& p = player(which);
    const SongRecord& song = songs_.at(selection[which]);
    p.setFileName(song.path);
    label[which] = song.path;
    if (song.startTime != 0)
        p.setCurrentPosition(song.startTime);
    // awaitingLength_ lets songLoaded take the length exactly once: right here when the file is
    // not loading, otherwise later from the load-finished signal.
    awaitingLength_[which] = true;
    if (!p.isLoading())
        songLoaded(which);
}

void MusicPlayback::songLoaded(int which)
{
    const MediaPlayer& p = player(which);
    // A call while still loading, or a second call after the length was taken, does nothing.
    if (!awaitingLength_[which] || p.isLoading())
        return;
    awaitingLength_[which] = false;
    // The length is rounded half to even and clamped into int range; a zero or negative duration
    // leaves the slider's maximum as it was.
    if (p.duration() > 0)
        sliderMaximum[which] =
            int(std::clamp<qint64>(Numbers::roundHalfEven(p.duration()), 0, INT_MAX));
}

void MusicPlayback::play(int which)
{
    MediaPlayer& p = player(which);
    MediaPlayer& other = player(1 - which);
    if (which == 0) {
        // A paused or playing player 1 is only resumed; only a stopped or closed one starts its
        // song afresh.
        if (p.playState() != MediaPlayer::Stopped && p.playState() != MediaPlayer::Closed) {
            p.play(); // resumes a paused song
            listsEnabled = false;
            return;
        }
        // Starting player 1 makes it the only active player and asks for the next-song timer; with
        // an empty list nothing starts, and a selection outside the list falls back to the first
        // row.
        p.setEnabled(true);
        other.setEnabled(false);
        nextSongTimer = true;
        if (songs_.isEmpty())
            return;
        if (!songs_.contains(selection[0]))
            selection[0] = 0;
    } else {
        // Player 2 needs a valid selection of its own; unlike player 1 it never falls back to the
        // first row.
        if (!songs_.contains(selection[1]))
            return;
        listsEnabled = false;
        if (p.playState() != MediaPlayer::Stopped && p.playState() != MediaPlayer::Closed) {
            p.play();
            return;
        }
        other.setEnabled(false);
        p.setEnabled(true);
    }
    startSong(which);
    if (which == 1)
        crossFade_.applyVolumes();
    // When the other player has nothing sounding there is nothing to cross-fade, so any fade stops
    // and the new player plays at full level.
    if (idle(other)) {
        crossFade_.stopFading();
        p.setVolume(SongCrossFade::FullLevel);
        // Only the mark moves: the player just started is at full level already, and a paused
        // one keeps its level for when it is resumed.
        crossFade_.markBalance(which == 0 ? 0 : SongCrossFade::BalanceMaximum);
    }
    p.play();
    listsEnabled = false;
    positionTimer = true;
}

void MusicPlayback::stopPressed(int which)
{
    MediaPlayer& p = player(which);
    // Either press hands the lists back to the user.
    listsEnabled = true;
    if (p.playState() == MediaPlayer::Playing) {
        p.pause();
    } else {
        p.stop();
        p.setCurrentPosition(0);
    }
}

void MusicPlayback::nextSong(int which)
{
    if (songs_.isEmpty())
        return;
    // The song whose end is jumped to is the active list's selection (player 1's when it is
    // active, else player 2's), or row 0 when the list holds fewer than two songs.
    const int list = isActive(0) ? 0 : 1;
    const int song = songs_.count() < 2 ? 0 : selection[list];
    if (!songs_.contains(song))
        return;
    // The seek lands NextSongLead before that end but never below 0: an end of 200 seeks to 188,
    // an end of 5 seeks to 0.
    player(which).setCurrentPosition(std::max(0, songs_.at(song).endTime - NextSongLead));
}

void MusicPlayback::restart(int which)
{
    if (songs_.contains(selection[which]))
        player(which).setCurrentPosition(songs_.at(selection[which]).startTime);
}

void MusicPlayback::selectSong(int which, int row)
{
    // The selection is kept even for a row outside the list, but only a valid row loads a file.
    selection[which] = row;
    if (!songs_.contains(row))
        return;
    const QString& path = songs_.at(row).path;
    // Clearing awaitingLength_ means this load never moves the slider's maximum; the label shows
    // the file name, where startSong shows the full path.
    awaitingLength_[which] = false;
    player(which).setFileName(path);
    label[which] = AppPaths::splitPath(path).fileName;
}

void MusicPlayback::setBalance(int value)
{
    crossFade_.setBalance(value);
}

void MusicPlayback::setVolume(int value)
{
    // The slider's 0..5000 maps to -5000..0 for both players: 5000 gives 0, 2500 gives -2500.
    for (int which = 0; which < PlayerCount; ++which)
        player(which).setVolume(value - 5000);
}

MusicPlayback::TimeTexts MusicPlayback::showPlayerTime(int which, float t)
{
    const MediaPlayer& p = player(which);
    // lastShownTime is kept so that takePictureTime can put the same figures in its label.
    lastShownTime = SongTime::positionParts(t, float(p.currentPosition()));
    return {SongTime::partsText(lastShownTime), SongTime::lengthText(float(p.duration()))};
}

void MusicPlayback::handOver(int from)
{
    // The other player is started once the current song has less than the fade's overlap left
    // before its end time, unless that player is already active or the selection is invalid.
    const int to = 1 - from;
    const int current = selection[from];
    if (!songs_.contains(current) || isActive(to))
        return;
    if (SongCrossFade::remaining(player(from), songs_.at(current).endTime) >=
        SongCrossFade::overlapSeconds(fade))
        return;
    player(to).setEnabled(true);
    // The next row wraps to the first after the last: with 4 songs, row 3 hands over to row 0.
    selection[to] = current + 1 < songs_.count() ? current + 1 : 0;
    play(to);
    crossFade_.fadeTowards(to);
}

void MusicPlayback::checkNextSong()
{
    // Both directions are checked on every tick; handOver returns early where there is nothing to
    // hand over.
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
    // Each active player with a valid song writes the record, so when both are active player 2
    // writes last and songIndex ends as its row.
    for (int which = 0; which < PlayerCount; ++which) {
        const MediaPlayer& p = player(which);
        // A player that has no song yet has no time to give.
        if (!isActive(which) || p.playState() == MediaPlayer::Closed ||
            !songs_.contains(selection[which]))
            continue;
        songIndex = selection[which];
        pictures_.setRecord(index, PictureTimeRecord{shownPath, qint16(songIndex), p.fileName(),
                                                     p.currentPosition()});
        taken = true;
    }
    if (!taken)
        return {};
    // Songs are numbered from 1 in the label, so row 0 reads as song 1.
    return QStringLiteral("Song ") + SongTime::labelNumber(songIndex + 1) + QStringLiteral(": ") +
           SongTime::partsText(lastShownTime);
}

void MusicPlayback::seekToPicture(int index)
{
    if (!pictures_.contains(index))
        return;
    // The loop stops at the first active player, so player 1 seeks when both are active.
    for (int which = 0; which < PlayerCount; ++which) {
        if (isActive(which)) {
            player(which).setCurrentPosition(pictures_.at(index).time);
            break;
        }
    }
    if (transitionTimer) {
        // The preview waits for the picture after the one moved to, and its index agrees.
        pending_.index = index + 1 < pictures_.pictureCount() ? index + 1 : 0;
        loadPendingPicture();
    }
}

void MusicPlayback::loadPendingPicture()
{
    // An index outside the pictures gives an empty record; the stage, when set, loads its picture
    // path ahead of showing it.
    pending_.record =
        pictures_.contains(pending_.index) ? pictures_.at(pending_.index) : PictureTimeRecord{};
    if (stage_)
        stage_->loadNextPicture(pending_.record.picturePath);
}

// Works as a toggle: a running preview is stopped and player 1 paused or stopped; otherwise player
// 1 is started from the first song's start time if it is not playing, and the preview begins at
// picture 0.
void MusicPlayback::viewTransition()
{
    if (songs_.isEmpty())
        return;
    if (transitionTimer) {
        transitionTimer = false;
        stopPressed(0);
        return;
    }
    if (player(0).playState() != MediaPlayer::Playing) {
        player(0).setCurrentPosition(songs_.at(0).startTime);
        play(0);
    }
    // An invalid first-list selection leaves the preview off, though player 1 may have been
    // started above.
    if (!songs_.contains(selection[0]))
        return;
    selection[0] = 0;
    label[0] = AppPaths::splitPath(songs_.at(0).path).fileName;
    pending_.index = 0;
    loadPendingPicture();
    transitionTimer = true;
    // The balance goes fully to player 1 and player 2 is paused or stopped, so only the first
    // list's songs are heard.
    setBalance(0);
    stopPressed(1);
    // stopPressed(1) handed the lists back; this play(0) resumes or keeps player 1 and takes them
    // away again while the preview runs.
    play(0);
}

bool MusicPlayback::transitionTick(int delaySlider)
{
    // Without a stage there is nothing to show, so no tick runs.
    if (!stage_)
        return false;
    // The delay slider's thousandths become whole seconds by half-even rounding: 2500 gives 2,
    // 3500 gives 4, 1400 gives 1.
    const int delay = int(Numbers::roundHalfEven(delaySlider / 1000.0));
    return MusicTransition::advancePicture(&player(0), &player(1), pending_,
                                           pictures_.pictureTimes(), *stage_,
                                           pictures_.pictureCount(), delay);
}
