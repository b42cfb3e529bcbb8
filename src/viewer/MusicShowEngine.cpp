#include "MusicShowEngine.h"

#include "common/Numbers.h"
#include "music/PictureTiming.h"
#include "platform/MediaPlayer.h"
#include "viewer/MusicShowBoxes.h"
#include "viewer/StageGeometry.h"

#include <algorithm>
#include <cmath>

namespace
{

// Step buttons land this long before a picture's time, so that it is seen to arrive.
constexpr double StepLead = 0.5;
// Forward to a picture of the next song: the current song ends soon, the sequencer moves on.
constexpr double NextSongLead = 4.0;
constexpr double SeekSeconds = 10.0;
constexpr double LateWindow = 10.0;

} // namespace

// Box B as the shared picture step sees it. Box B's picture is saved for the box before it
// only when a picture actually changes, not on every tick.
class MusicShowEngine::Stage : public MusicTransition::PictureStage
{
public:
    Stage(MusicShowEngine& engine, int box, bool saveFirst)
        : engine_(engine), box_(box), saveFirst_(saveFirst)
    {
    }
    void showNextPicture() override
    {
        if (saveFirst_)
            engine_.boxes_.saveBoxCopy(box_);
        engine_.boxes_.showPreloaded(box_);
        shownPath = engine_.preloadedPath_;
    }
    void loadNextPicture(const QString& path) override
    {
        result = engine_.boxes_.preload(path);
        if (result == MusicShowBoxes::LoadResult::Loaded)
            engine_.preloadedPath_ = path;
    }

    QString shownPath;
    MusicShowBoxes::LoadResult result = MusicShowBoxes::LoadResult::Loaded;

private:
    MusicShowEngine& engine_;
    int box_;
    bool saveFirst_;
};

MusicShowEngine::MusicShowEngine(MediaPlayer& player1, MediaPlayer& player2, MusicShowBoxes& boxes)
    : player1_(player1), player2_(player2), boxes_(boxes), crossFade_(player1, player2)
{
    // Neither player is active until the show starts its first song.
    player1_.setEnabled(false);
    player2_.setEnabled(false);
}

void MusicShowEngine::load(const QList<SongRecord>& songs, const QList<PictureTimeRecord>& pictures,
                           bool fade, double pictureDelay)
{
    songs_ = songs;
    songOverlap_ =
        fade ? SongCrossFade::FadeOverlapSeconds : SongCrossFade::ShowPlainOverlapSeconds;
    pictureDelay_ = pictureDelay;
    const bool anyTimed = std::any_of(pictures.begin(), pictures.end(),
                                      [](const auto& p) { return !p.songPath.isEmpty(); });
    pictures_ = anyTimed || songs.isEmpty() ? pictures : spreadEvenly(pictures, songs, fade);
    pending_ = {};
    currentSong_ = 0;
    restartPending_ = true;
}

QList<PictureTimeRecord> MusicShowEngine::spreadEvenly(const QList<PictureTimeRecord>& pictures,
                                                       const QList<SongRecord>& songs, bool fade)
{
    QStringList paths;
    for (const PictureTimeRecord& picture : pictures)
        paths << picture.picturePath;
    PictureTiming timing;
    timing.resetPictures(paths);
    timing.computeEvenTimes(songs, fade);
    QList<PictureTimeRecord> spread;
    for (int i = 0; i < paths.size(); ++i) {
        PictureTimeRecord record = timing.at(i);
        const bool placed = !record.picturePath.isEmpty();
        record.picturePath = paths.at(i);
        record.songPath = placed && record.songIndex >= 0 && record.songIndex < songs.size()
                              ? songs.at(record.songIndex).path
                              : QString();
        spread << record;
    }
    return spread;
}

void MusicShowEngine::setOrientation(int style, StageGeometry::Size size)
{
    style_ = style;
    size_ = size;
}

void MusicShowEngine::play()
{
    pictureTick_ = true;
    songTick_ = true;
}

void MusicShowEngine::pause()
{
    pictureTick_ = false;
    // During a cross-fade both players play; the one found last is the one resumed.
    if (player1_.playState() == MediaPlayer::Playing) {
        player1_.pause();
        musicPaused_ = true;
        pausedOnPlayer1_ = true;
    }
    if (player2_.playState() == MediaPlayer::Playing) {
        player2_.pause();
        musicPaused_ = true;
        pausedOnPlayer1_ = false;
    }
}

void MusicShowEngine::stop()
{
    pictureTick_ = false;
    player1_.stop();
    player2_.stop();
    restartPending_ = true;
}

void MusicShowEngine::setBalance(int balance)
{
    crossFade_.setBalance(balance);
}

int MusicShowEngine::delaySeconds() const
{
    return int(Numbers::roundHalfEven(pictureDelay_));
}

void MusicShowEngine::restart()
{
    musicPaused_ = false;
    pending_ = {};
    currentSong_ = 0;
    toldPaths_.clear();
    if (!pictures_.isEmpty()) {
        pending_.record = pictures_.first();
        preloadNext();
    }
    // A fade left running by a stop would otherwise silence the new first song when it ends.
    crossFade_.stopFading();
    crossFade_.setBalance(0);
    player2_.setEnabled(false);
    round1_ = {};
    round2_ = {};
    if (!songs_.isEmpty()) {
        player1_.setFileName(songs_.first().path);
        player1_.setCurrentPosition(songs_.first().startTime);
        player1_.setEnabled(true);
        player1_.setVolume(SongCrossFade::FullLevel);
        player1_.play();
    }
    restartPending_ = false;
}

void MusicShowEngine::preloadNext()
{
    const QString& path = pending_.record.picturePath;
    const MusicShowBoxes::LoadResult result = boxes_.preload(path);
    if (result == MusicShowBoxes::LoadResult::Loaded)
        preloadedPath_ = path;
    tellLoadFailure(result, path);
}

void MusicShowEngine::tellLoadFailure(MusicShowBoxes::LoadResult result, const QString& path)
{
    // A picture that cannot be loaded leaves the previous one in the hidden box, so its moment
    // shows that picture again and the show goes on; its message is told once, not each round.
    using LoadResult = MusicShowBoxes::LoadResult;
    if (result == LoadResult::Loaded || result == LoadResult::OtherError || !tell_ ||
        toldPaths_.contains(path))
        return;
    toldPaths_.insert(path);
    tell_(result == LoadResult::FileNotFound ? QStringLiteral("File not found: %1").arg(path)
                                             : QStringLiteral("This Sucks!"));
}

void MusicShowEngine::tickPictures()
{
    if (restartPending_) {
        restart();
        return;
    }
    if (musicPaused_) {
        (pausedOnPlayer1_ ? player1_ : player2_).play();
        musicPaused_ = false;
    }
    const int boxes = StageGeometry::boxCount(style_);
    const int shownBefore = pending_.index;
    const bool slide = boxes > 1 && shownBefore > 0;
    Stage stage(*this, boxes, slide);
    noteRound(player1_, round1_);
    noteRound(player2_, round2_);
    if (!advanceOn(player1_, round1_, stage) && !advanceOn(player2_, round2_, stage))
        return;
    tellLoadFailure(stage.result, pending_.record.picturePath);

    const bool bestFit = size_ == StageGeometry::Size::BestFit;
    const bool fullSize = size_ == StageGeometry::Size::FullSizeCentered && boxes == 1;
    if (bestFit)
        boxes_.fitBox(boxes, stage.shownPath);
    else if (fullSize)
        boxes_.drawFullSizeCentered(stage.shownPath);
    if (!fullSize)
        boxes_.showBox(boxes);
    if (!slide)
        return;
    // Right after a start or a wrap only the newest boxes take part, one more with each picture.
    for (int box = std::max(1, boxes - shownBefore); box < boxes; ++box)
        boxes_.takeFromNext(box, box == boxes - 1, bestFit);
}

void MusicShowEngine::noteRound(const MediaPlayer& player, PlayerRound& round)
{
    // A new song on the player, or its music moved back, is a new pass over the pictures.
    const double position = player.currentPosition();
    if (player.fileName() != round.file || position < round.position)
        round.shown.clear();
    round.file = player.fileName();
    round.position = position;
}

bool MusicShowEngine::advanceOn(MediaPlayer& player, PlayerRound& round, Stage& stage)
{
    // The late window is ten seconds, so a song shorter than that would show its pictures
    // again and again while it fades out after the list went round: a picture is shown once
    // each time the music passes its moment.
    const int index = pending_.index;
    if (round.shown.contains(index) ||
        !MusicTransition::advancePicture(&player, nullptr, pending_, pictures_, stage,
                                         pictureCount(), delaySeconds()))
        return false;
    round.shown.insert(index);
    return true;
}

int MusicShowEngine::msUntilNextPicture() const
{
    if (!pictureTick_)
        return -1;
    if (restartPending_ || musicPaused_)
        return 0;
    const PictureTimeRecord& next = pending_.record;
    if (pictures_.isEmpty() || next.songPath.isEmpty())
        return -1;
    const double from = next.time - delaySeconds();
    int soonest = -1;
    for (const MediaPlayer* player : {&player1_, &player2_}) {
        const PlayerRound& round = player == &player1_ ? round1_ : round2_;
        if (!player->isEnabled() || player->fileName() != next.songPath ||
            (round.file == next.songPath && round.shown.contains(pending_.index)))
            continue;
        const double position = player->currentPosition();
        if (position >= from + LateWindow)
            continue;
        if (position >= from)
            return 0;
        if (player->playState() != MediaPlayer::Playing)
            continue;
        // Never early: a tick that comes before the moment finds nothing to show.
        const int ms = int(std::ceil((from - position) * 1000.0 - 1e-6));
        soonest = soonest < 0 ? ms : std::min(soonest, ms);
    }
    return soonest;
}

void MusicShowEngine::nextSong()
{
    currentSong_ = currentSong_ + 1 >= songs_.size() ? 0 : currentSong_ + 1;
}

void MusicShowEngine::startSongOn(MediaPlayer& player)
{
    const SongRecord& song = songs_.at(currentSong_);
    player.setFileName(song.path);
    player.setCurrentPosition(song.startTime);
    crossFade_.applyVolumes();
    player.play();
    player.setEnabled(true);
}

void MusicShowEngine::tickSongs()
{
    // While stopped nothing plays, and nothing may start playing either.
    if (!songTick_ || songs_.isEmpty() || restartPending_)
        return;
    const auto nearItsEnd = [this](const MediaPlayer& player) {
        return SongCrossFade::remaining(player, songs_.at(currentSong_).endTime) < songOverlap_;
    };
    if (!player2_.isEnabled() && nearItsEnd(player1_)) {
        player2_.setEnabled(true);
        nextSong();
        startSongOn(player2_);
        crossFade_.fadeTowards(1);
    }
    if (!player1_.isEnabled() && nearItsEnd(player2_)) {
        player1_.setEnabled(true);
        nextSong();
        crossFade_.fadeTowards(0);
        startSongOn(player1_);
    }
}

void MusicShowEngine::tickBalance()
{
    crossFade_.tick();
}

bool MusicShowEngine::step(StepButton button)
{
    if (songs_.isEmpty())
        return false;
    if (!pictureTick_) {
        stepIndexOnly(button);
        return false;
    }
    if (pictures_.isEmpty())
        stepSongs(button);
    else
        stepPictures(button);
    return true;
}

void MusicShowEngine::stepIndexOnly(StepButton button)
{
    if (pictures_.isEmpty())
        return;
    // The picture waiting for its moment stays; the ones after it follow from the new index.
    // Counted as the pictures' last index, so that a step past the last picture wraps to the
    // first rather than to an index with no picture.
    pending_.index =
        StepRules::steppedIndex(button, qint16(pending_.index), qint16(pictureCount() - 1), false);
    // The pictures shown so far in this pass are no guide for the new index.
    round1_.shown.clear();
    round2_.shown.clear();
}

void MusicShowEngine::stepPictures(StepButton button)
{
    const int index =
        StepRules::steppedIndex(button, qint16(pending_.index), qint16(pictureCount()), true);
    pending_.index = index;
    pending_.record = pictures_.at(index);
    preloadNext();
    const bool forward = button == StepButton::Forward || button == StepButton::ForwardFive;
    for (MediaPlayer* player : {&player1_, &player2_}) {
        if (!player->isEnabled())
            continue;
        if (!forward)
            player->setCurrentPosition(pending_.record.time - StepLead);
        else if (pending_.record.songPath != player->fileName())
            player->setCurrentPosition(songs_.at(currentSong_).endTime - NextSongLead);
        else if (pending_.record.time > StepLead)
            player->setCurrentPosition(pending_.record.time - StepLead);
    }
}

void MusicShowEngine::stepSongs(StepButton button)
{
    MediaPlayer& active = player1_.isEnabled() ? player1_ : player2_;
    switch (button) {
    case StepButton::Forward:
        for (MediaPlayer* player : {&player1_, &player2_}) {
            if (player->isEnabled())
                player->setCurrentPosition(player->currentPosition() + SeekSeconds);
        }
        break;
    case StepButton::ForwardFive:
        active.setCurrentPosition(songs_.at(currentSong_).endTime -
                                  SongCrossFade::FadeOverlapSeconds);
        break;
    case StepButton::Rewind: {
        const double start = songs_.at(currentSong_).startTime;
        const auto back = [start](MediaPlayer& player) {
            const double to = player.currentPosition() - SeekSeconds;
            player.setCurrentPosition(to > start ? to : start);
            player.play();
        };
        if (player1_.isEnabled()) {
            back(player1_);
            player2_.setEnabled(false);
        }
        if (player2_.isEnabled()) {
            back(player2_);
            player1_.setEnabled(false);
        }
        break;
    }
    case StepButton::RewindFive:
        currentSong_ = currentSong_ == 0 ? int(songs_.size()) - 1 : currentSong_ - 1;
        active.setFileName(songs_.at(currentSong_).path);
        active.setCurrentPosition(songs_.at(currentSong_).startTime);
        active.play();
        break;
    }
}
