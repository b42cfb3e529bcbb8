#pragma once

#include <optional>

class MediaPlayer;

// The two players a play list's music alternates on, as the music editor and the viewer's show
// both use them: the balance between the players and its volume law, the cross-fade from one
// player to the other in steps, and when a song is near enough its end for the other player to
// take over. Its ticks are called by the owner's timers (or by a test); nothing here waits.
class SongCrossFade
{
public:
    // The full level of a player, in hundredths of a decibel; 0 would be louder than the
    // program ever plays.
    static constexpr int FullLevel = -40;
    static constexpr int SilentLevel = -5000;
    // The balance: 0 player 1 alone, BalanceMaximum player 2 alone.
    static constexpr int BalanceMaximum = 4000;
    // The balance moves this much a fade tick: a full cross-fade is 200 ticks.
    static constexpr int BalanceStep = 20;
    // How many seconds before a song's end time the other player starts.
    static constexpr int FadeOverlapSeconds = 12;
    static constexpr int PlainOverlapSeconds = 2;
    // Without fading, the show starts the next song a second before the end time.
    static constexpr int ShowPlainOverlapSeconds = 1;
    static constexpr int overlapSeconds(bool fade)
    {
        return fade ? FadeOverlapSeconds : PlainOverlapSeconds;
    }
    // The fade tick's pace. The editor's fade is six seconds, slow enough to judge the join
    // while placing pictures; the show's is three, so that the next song's first pictures are
    // not shown under the old song's tail.
    static constexpr int EditorFadeTickMs = 30;
    static constexpr int ShowFadeTickMs = 15;

    // The volumes the balance gives players 1 and 2; std::nullopt leaves a player's volume as
    // it is (the two dead points of the balance at 1250 and 2750).
    struct Volumes {
        std::optional<int> first;
        std::optional<int> second;
    };
    static Volumes volumesFor(int balance);

    SongCrossFade(MediaPlayer& first, MediaPlayer& second);

    MediaPlayer& player(int which) const { return *players_[which]; }
    int balance() const { return balance_; }
    // Sets the balance (clamped) and both players' volumes from it.
    void setBalance(int balance);
    // Sets both players' volumes from the balance again, as a song started on one needs.
    void applyVolumes() { setBalance(balance_); }
    // Moves the balance without touching the volumes.
    void markBalance(int balance);

    // Starts moving the balance towards player which (0 or 1), one step a tick.
    void fadeTowards(int which) { towards_ = which; }
    void stopFading() { towards_ = -1; }
    bool fading() const { return towards_ >= 0; }
    bool fadingTowards(int which) const { return towards_ == which; }
    // One fade tick: the balance moves a step (all the way at once when wholeStep), and when it
    // reaches its end the player faded out is stopped, rewound and no longer active: left
    // playing at the silent end it would still be heard, and a later switch back to it would
    // resume its old song instead of starting the next one.
    void tick(bool wholeStep = false);

    // Seconds of a song left on a player before endTime. A player that cannot play its file
    // has none left, and a file that ends before the end time ends the song there: either would
    // otherwise keep the hand-over waiting for a moment that never comes.
    static double remaining(const MediaPlayer& player, double endTime);

private:
    MediaPlayer* players_[2];
    int balance_ = 0;
    int towards_ = -1;
};
