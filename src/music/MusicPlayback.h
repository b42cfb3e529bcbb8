#pragma once

#include "music/MusicTransition.h"
#include "music/TimeStuff.h"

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
    // The balance moves this much a fade tick: a full cross-fade is 200 ticks.
    static constexpr int FadeStep = 20;

    MusicPlayback(MediaPlayer& player1, MediaPlayer& player2, const SongList& songs,
                  PictureTiming& pictures);

    MediaPlayer& player(int which) const { return *players_[which]; }
    bool isActive(int which) const;
    bool anyPlaying() const;

    // What the window shows, per player (0 for player 1 with List1, 1 for player 2 with List2).
    int selection[PlayerCount] = {-1, -1};
    QString label[PlayerCount];
    int sliderMaximum[PlayerCount] = {0, 0};
    bool listsEnabled = true;
    int balance = 0;
    bool fade = true;

    // The timers the window runs while these are set.
    bool positionTimer = false;  // Timer1
    bool nextSongTimer = false;  // NextSongTimer
    bool fadeRightTimer = false; // SliderRightTimer: towards player 2
    bool fadeLeftTimer = false;  // SliderLeftTimer: towards player 1
    bool transitionTimer = false;

    // How many seconds before a song's end time the other player starts.
    double FadeLead() const { return fade ? 12.0 : 2.0; }

    void Play(int which);
    // Pauses a playing player; stops and rewinds one that is not playing.
    void StopPressed(int which);
    void NextSong(int which);
    void Restart(int which);
    // A line of a list was clicked: its song is loaded into that list's player.
    void selectSong(int which, int row);

    void setBalance(int value);
    // The volume slider (0..5000) overrides the balance until it is next applied.
    void setVolume(int value);

    // The position and length boxes of a player: t is a time under a slider's thumb, or 0
    // for the player's own position. The position's figures become LastShownTime.
    struct TimeTexts {
        QString position;
        QString length;
    };
    TimeTexts ShowPlayerTime(int which, float t);
    TimeStuff::TimeParts LastShownTime;

    void CheckNextSong();
    void fadeRightTick();
    void fadeLeftTick();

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
    void ViewTransition();
    // One preview tick; delaySlider is the delay slider's value in thousandths of a second.
    bool transitionTick(int delaySlider);
    const MusicTransition::PendingPicture& pending() const { return pending_; }
    void LoadPendingPicture();

private:
    void startSong(int which);
    void stopFadeTimers();
    void handOver(int from);
    void fadeTick(int towards);

    MediaPlayer* players_[PlayerCount];
    const SongList& songs_;
    PictureTiming& pictures_;
    MusicTransition::PictureStage* stage_ = nullptr;
    MusicTransition::PendingPicture pending_;
};
