#pragma once

#include "common/PictureTimeRecord.h"
#include "common/SongRecord.h"
#include "music/MusicTransition.h"
#include "music/SongCrossFade.h"
#include "viewer/MusicShowBoxes.h"
#include "viewer/StageGeometry.h"
#include "viewer/StepRules.h"

#include <QList>
#include <QSet>
#include <QString>
#include <functional>

class MediaPlayer;

// The slide show with music: the songs play one after another on two players that alternate and
// cross-fade, and each picture enters the newest box when the music reaches its time; the older
// pictures slide one box on. The music is the show's clock. Three ticks drive it, each called by
// the viewer's timers: the picture tick, the song sequencer and the balance (cross-fade) tick.
class MusicShowEngine
{
public:
    // The pace of the song sequencer and the picture tick that goes with it; the live show's
    // timer and the video export's virtual clock both tick at it.
    static constexpr int SequencerTickMs = 25;

    MusicShowEngine(MediaPlayer& player1, MediaPlayer& player2, MusicShowBoxes& boxes);

    // Where the show's messages go (a file-not-found text, "This Sucks!"); they must not
    // block the show. Each picture's message is told once per run of the show.
    void setMessageSink(std::function<void(const QString&)> sink) { tell_ = std::move(sink); }

    // The play list's music section. Pictures that carry no song at all (the even form of the
    // file) are spread evenly over the music, as the music editor spreads them.
    void load(const QList<SongRecord>& songs, const QList<PictureTimeRecord>& pictures, bool fade,
              double pictureDelay);
    void setOrientation(int style, StageGeometry::Size size);

    // The buttons with music.
    void play();
    void pause();
    void stop();
    // Another play list, or a show without music: the sequencer stops too.
    // A step button. While the music runs it moves the music to the picture (or, without
    // pictures, within the songs); otherwise, as in the show without music, it only moves the
    // picture index, and false tells that the music did not move.
    bool step(StepButton button);
    // The balance slider: 0 player 1 alone, 4000 player 2 alone.
    void setBalance(int balance);

    void tickPictures();
    void tickSongs();
    void tickBalance();

    bool pictureTickEnabled() const { return pictureTick_; }
    bool songTickEnabled() const { return songTick_; }
    bool balanceTickEnabled() const { return crossFade_.fading(); }
    // Milliseconds until the next picture is due at the players' present pace: 0 when the
    // picture tick has work now, -1 when nothing can fall due without a seek or a new song.
    int msUntilNextPicture() const;

    int pictureIndex() const { return pending_.index; }
    const PictureTimeRecord& nextPicture() const { return pending_.record; }
    int pictureCount() const { return int(pictures_.size()); }
    const QList<PictureTimeRecord>& showPictures() const { return pictures_; }
    int currentSong() const { return currentSong_; }
    int balance() const { return crossFade_.balance(); }
    bool restartPending() const { return restartPending_; }

    // Even-form pictures timed by the music editor's even spread; a picture left without a
    // time keeps an empty song path.
    static QList<PictureTimeRecord> spreadEvenly(const QList<PictureTimeRecord>& pictures,
                                                 const QList<SongRecord>& songs, bool fade);

private:
    class Stage;

    void restart();
    struct PlayerRound {
        QString file;
        double position = 0;
        QSet<int> shown;
    };
    static void noteRound(const MediaPlayer& player, PlayerRound& round);
    bool advanceOn(MediaPlayer& player, PlayerRound& round, Stage& stage);
    int delaySeconds() const;
    void preloadNext();
    void tellLoadFailure(MusicShowBoxes::LoadResult result, const QString& path);
    void stepIndexOnly(StepButton button);
    void stepPictures(StepButton button);
    void stepSongs(StepButton button);
    void startSongOn(MediaPlayer& player);
    void nextSong();

    MediaPlayer& player1_;
    MediaPlayer& player2_;
    MusicShowBoxes& boxes_;
    std::function<void(const QString&)> tell_;

    QList<SongRecord> songs_;
    QList<PictureTimeRecord> pictures_;
    int songOverlap_ = SongCrossFade::FadeOverlapSeconds;
    double pictureDelay_ = 0.45;
    int style_ = 1;
    StageGeometry::Size size_ = StageGeometry::Size::FitToOrientationStyle;

    MusicTransition::PendingPicture pending_;
    // The file whose picture the hidden box holds: what box B shows at the next moment.
    QString preloadedPath_;
    QSet<QString> toldPaths_;
    // The pictures each player showed since the music last started or moved back on it.
    PlayerRound round1_;
    PlayerRound round2_;
    SongCrossFade crossFade_;
    int currentSong_ = 0;
    bool restartPending_ = true;
    bool musicPaused_ = false;
    bool pausedOnPlayer1_ = false;
    bool pictureTick_ = false;
    bool songTick_ = false;
};
