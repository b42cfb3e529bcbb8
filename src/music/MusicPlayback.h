#pragma once

#include "music/MusicTransition.h"
#include "music/SongCrossFade.h"
#include "music/SongTime.h"

#include <QString>

class MediaPlayer;
class PictureTiming;
class SongList;

// The music editor's two players: which song each plays, which one is active, the balance
// between them, the automatic switch to the other player near a song's end with its cross-fade,
// and the transition preview. The window shows this state and runs the timers whose flags are
// set here, calling the tick functions; tests call them directly.
class MusicPlayback
{
public:
    static constexpr int PlayerCount = 2;

    MusicPlayback(MediaPlayer& player1, MediaPlayer& player2, const SongList& songs,
                  PictureTiming& pictures);

    MediaPlayer& player(int which) const { return crossFade_.player(which); }
    bool isActive(int which) const;
    bool anyPlaying() const;

    // What the window shows, per player (0 for player 1 with the first song list, 1 for player 2
    // with the second).
    int selection[PlayerCount] = {-1, -1};
    QString label[PlayerCount];
    int sliderMaximum[PlayerCount] = {0, 0};
    bool listsEnabled = true;
    bool fade = true;
    int balance() const { return crossFade_.balance(); }

    // The timers the window runs while these are set.
    bool positionTimer = false; // positionTimer
    bool nextSongTimer = false; // nextSongTimer
    bool transitionTimer = false;
    // fadeToSecondTimer runs while the balance fades towards player 2, fadeToFirstTimer towards
    // player 1; either calls fadeTick().
    bool fadingTowards(int which) const { return crossFade_.fadingTowards(which); }

    void play(int which);
    // Pauses a playing player; stops and rewinds one that is not playing.
    void stopPressed(int which);
    void nextSong(int which);
    void restart(int which);
    // A line of a list was clicked: its song is loaded into that list's player.
    void selectSong(int which, int row);

    void setBalance(int value);
    // The volume slider (0..5000) overrides the balance until it is next applied.
    void setVolume(int value);

    // The position and length boxes of a player: t is a time under a slider's thumb, or 0
    // for the player's own position. The position's figures become lastShownTime.
    struct TimeTexts {
        QString position;
        QString length;
    };
    TimeTexts showPlayerTime(int which, float t);
    SongTime::TimeParts lastShownTime;

    void checkNextSong();
    void fadeTick();
    // The player's file has loaded: its slider now knows the song's length.
    void songLoaded(int which);

    // Left click on picture index with its shown path: takes the time from the active player
    // (player 2's when both are active) and returns the label text, or an empty text when no
    // player is active.
    QString takePictureTime(int index, const QString& shownPath);
    // Right click on picture index: the active player moves to the picture's time, and a
    // running preview waits for the picture after it.
    void seekToPicture(int index);

    // The preview of the pictures at their times.
    void setPictureStage(MusicTransition::PictureStage* stage) { stage_ = stage; }
    bool transitionRunning() const { return transitionTimer; }
    void viewTransition();
    // One preview tick; delaySlider is the delay slider's value in thousandths of a second.
    bool transitionTick(int delaySlider);
    const MusicTransition::PendingPicture& pending() const { return pending_; }
    void loadPendingPicture();

private:
    void startSong(int which);
    void handOver(int from);

    SongCrossFade crossFade_;
    // Set when a song was started on the player, until its length is known.
    bool awaitingLength_[PlayerCount] = {false, false};
    const SongList& songs_;
    PictureTiming& pictures_;
    MusicTransition::PictureStage* stage_ = nullptr;
    MusicTransition::PendingPicture pending_;
};
