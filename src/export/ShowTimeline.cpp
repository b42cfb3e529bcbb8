/*
 * Works out an exported show's timing by running the viewer's own show engines against simulated
 * players and a stage the size of the video frame. Each change of the stage's boxes is recorded as
 * a StageChange at its show time, and each player's playing stretches as PlayerSpans. With music,
 * an integer-millisecond loop jumps from event to event (sequencer tick, balance tick, due
 * picture, end of the last song), advancing both simulated players and then ticking the engine.
 * Without music, SlideShowEngine is ticked once per pace. build() makes sure the first stage
 * starts at 0, and engine messages are kept once each.
 */
#include "ShowTimeline.h"

#include "export/ExportMusicBoxes.h"
#include "export/PictureInspector.h"
#include "platform/SimulatedMediaPlayer.h"
#include "viewer/MusicShowEngine.h"
#include "viewer/SlideShowEngine.h"
#include "viewer/StageGeometry.h"
#include "viewer/ViewerState.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{

// The live show's timer periods: the song sequencer with the picture tick, and the balance.
constexpr qint64 ClockMs = MusicShowEngine::SequencerTickMs;
constexpr qint64 BalanceMs = SongCrossFade::ShowFadeTickMs;
// The largest qint64, so std::min picks any real event over a timer that is off.
constexpr qint64 Never = std::numeric_limits<qint64>::max();
// A show longer than a day is a play list gone wrong, not a video to make.
constexpr qint64 LongestShowMs = 24LL * 3600 * 1000;

// Follows one player's playing stretches: a new stretch begins whenever its song, its volume or
// the place it plays changes.
class SpanRecorder
{
public:
    // Holds a reference to the timeline's span list, which both recorders append to; the list must
    // outlive them.
    SpanRecorder(int player, QList<PlayerSpan>& spans) : player_(player), spans_(spans) {}

    void note(const MediaPlayer& player, double now)
    {
        if (player.playState() != MediaPlayer::Playing) {
            close(now);
            return;
        }
        if (open_ >= 0) {
            const PlayerSpan& span = spans_.at(open_);
            // A span from 10 s at position 5 expects 7 at 12 s. Same file, same volume and that
            // position mean the span goes on; a seek, a new song or a new volume closes it and
            // opens another.
            const double expected = span.position + (now - span.from);
            if (span.file == player.fileName() && span.volume == player.volume() &&
                std::abs(expected - player.currentPosition()) < 1e-6)
                return;
            close(now);
        }
        spans_.append(
            {player_, now, now, player.fileName(), player.currentPosition(), player.volume()});
        open_ = int(spans_.size()) - 1;
    }

    void close(double now)
    {
        if (open_ < 0)
            return;
        spans_[open_].to = now;
        // A span opened and closed at the same moment has no length and is dropped.
        if (spans_[open_].to <= spans_[open_].from)
            spans_.removeAt(open_);
        open_ = -1;
    }

private:
    int player_;
    QList<PlayerSpan>& spans_;
    int open_ = -1;
};

// In the video the stage is the whole frame: there is no toolbar to leave room for.
StageGeometry::Stage frameStage(const ExportSettings& settings)
{
    return {settings.width * ExportSettings::FrameTwipsPerPixel,
            settings.height * ExportSettings::FrameTwipsPerPixel, true};
}

double endOf(const SongRecord& song, const MediaPlayer& player)
{
    // The song's end is capped at the file's duration when that is known: an endTime of 300 with a
    // duration of 240.5 ends at 240.5.
    return player.duration() > 0 ? std::min<double>(song.endTime, player.duration())
                                 : double(song.endTime);
}

} // namespace

ShowTimeline ShowTimeline::build(const ViewerState& state, const ExportSettings& settings,
                                 const QHash<QString, double>& songLengths)
{
    ShowTimeline timeline;
    if (state.hasMusic())
        timeline.buildWithMusic(state, settings, songLengths);
    else
        timeline.buildWithoutMusic(state, settings);
    // An empty stage at 0 covers the time before the first recorded change.
    if (timeline.stages_.isEmpty() || timeline.stages_.first().time > 0)
        timeline.stages_.prepend({0, {}});
    return timeline;
}

int ShowTimeline::stageAt(double seconds) const
{
    // With stages at 0, 4 and 8, seconds = 4 finds the change at 8 (index 2), so stage 1 is in
    // force.
    const auto after = std::upper_bound(stages_.begin(), stages_.end(), seconds,
                                        [](double t, const StageChange& s) { return t < s.time; });
    return std::max(0, int(after - stages_.begin()) - 1);
}

void ShowTimeline::noteStage(double time, const QList<StageBox>& boxes)
{
    // An unchanged stage adds nothing, and a change at the same time replaces the last one, so the
    // times stay strictly increasing.
    if (!stages_.isEmpty() && stages_.last().boxes == boxes)
        return;
    if (!stages_.isEmpty() && stages_.last().time == time)
        stages_.last().boxes = boxes;
    else
        stages_.append({time, boxes});
}

void ShowTimeline::tell(const QString& message)
{
    if (!messages_.contains(message))
        messages_.append(message);
}

void ShowTimeline::buildWithMusic(const ViewerState& state, const ExportSettings& settings,
                                  const QHash<QString, double>& songLengths)
{
    // Only the first songCount songs are used; a song with no known length is not registered with
    // the players.
    const QList<SongRecord> songs = state.showSongs.mid(0, state.songCount);
    SimulatedMediaPlayer player1;
    SimulatedMediaPlayer player2;
    for (const SongRecord& song : songs) {
        if (songLengths.contains(song.path)) {
            player1.registerFile(song.path, songLengths.value(song.path));
            player2.registerFile(song.path, songLengths.value(song.path));
        }
    }
    PictureInspector inspector;
    ExportMusicBoxes boxes(inspector, settings.look.style, settings.look.size,
                           frameStage(settings));
    MusicShowEngine engine(player1, player2, boxes);
    engine.setMessageSink([this](const QString& text) { tell(text); });
    engine.load(songs, state.showPictures.mid(0, state.pictureCount), state.fade,
                state.pictureDelay);
    engine.setOrientation(settings.look.style, settings.look.size);
    SpanRecorder record1(1, spans_);
    SpanRecorder record2(2, spans_);

    // Time is kept in whole milliseconds so the periodic timers land exactly on their marks.
    qint64 now = 0;
    const auto seconds = [&now] { return double(now) / 1000.0; };
    engine.play();
    engine.tickPictures();
    const int lastSong = int(songs.size()) - 1;
    // The player that plays the last song: the show ends with it.
    MediaPlayer* ending = lastSong == 0 ? &player1 : nullptr;
    qint64 nextClock = ClockMs;
    qint64 nextBalance = Never;
    qint64 lastPictureTick = -1;
    while (now < LongestShowMs) {
        record1.note(player1, seconds());
        record2.note(player2, seconds());
        noteStage(seconds(), boxes.stage());
        if (ending && (ending->playState() != MediaPlayer::Playing ||
                       ending->currentPosition() >= endOf(songs.at(lastSong), *ending) - 1e-9))
            break;
        qint64 nextEnd = Never;
        if (ending) {
            const double left = endOf(songs.at(lastSong), *ending) - ending->currentPosition();
            // The end is rounded up to a whole millisecond, and is at least 1 ms so the loop
            // always moves on. A remainder of 2.0003 s gives 2001 ms; the 1e-6 keeps an exact 2 s
            // at 2000.
            nextEnd = now + std::max<qint64>(1, qint64(std::ceil(left * 1000.0 - 1e-6)));
        }
        const int due = engine.msUntilNextPicture();
        // A picture due now that the tick did not take waits for the next millisecond.
        qint64 nextPicture = due < 0 ? Never : now + due;
        // This keeps a picture that is due now but was not taken from being ticked again in the
        // same millisecond, which would stall the loop.
        if (nextPicture <= lastPictureTick)
            nextPicture = lastPictureTick + 1;
        const qint64 next = std::min({nextClock, nextBalance, nextPicture, nextEnd});
        const double step = double(next - now) / 1000.0;
        player1.advance(step);
        player2.advance(step);
        now = next;
        if (now == nextClock) {
            nextClock += ClockMs;
            // Once the last song plays the show goes no further: it does not start over.
            if (engine.currentSong() < lastSong) {
                const bool enabled2 = player2.isEnabled();
                engine.tickSongs();
                if (!ending && engine.currentSong() == lastSong)
                    ending = player2.isEnabled() && !enabled2 ? &player2 : &player1;
            }
            engine.tickPictures();
        }
        if (now == nextBalance) {
            nextBalance += BalanceMs;
            engine.tickBalance();
        }
        if (now == nextPicture) {
            lastPictureTick = now;
            engine.tickPictures();
        }
        // The balance timer follows the engine: it is off while disabled, and restarts one period
        // after now once enabled.
        if (!engine.balanceTickEnabled())
            nextBalance = Never;
        else if (nextBalance == Never)
            nextBalance = now + BalanceMs;
    }
    length_ = seconds();
    record1.close(length_);
    record2.close(length_);
    // The two recorders append in turn, so the spans are sorted by start time.
    std::sort(spans_.begin(), spans_.end(),
              [](const PlayerSpan& a, const PlayerSpan& b) { return a.from < b.from; });
}

void ShowTimeline::buildWithoutMusic(const ViewerState& state, const ExportSettings& settings)
{
    ViewerState show = state;
    show.orientationStyle = qint16(settings.look.style);
    show.size = settings.look.size;
    show.transitionOption = settings.look.newPictures;
    show.pictureIndex = 0;
    // A copy with the export's look, restarted from the first picture.
    show.restartPending = true;
    PictureInspector inspector;
    SlideShowEngine engine(show,
                           [&inspector](const QString& path) { return inspector.check(path); });
    engine.prepareStage(frameStage(settings));

    // Once through the pictures: the first tick fills every box, each later one brings one
    // new picture, or with new pictures on every transition a box's worth (styles 2 and 3
    // pass one picture over each time).
    const int pictures = show.pictureCount;
    const int boxCount = StageGeometry::boxCount(settings.look.style);
    int perTick = 1;
    if (settings.look.style != StageGeometry::OneBox && settings.look.newPictures)
        perTick = boxCount + (StageGeometry::isPair(settings.look.style) ? 1 : 0);
    // For example, 10 pictures in a 4-box style without new pictures give 1 + 6 = 7 ticks. With
    // new pictures in a pair style of 2 boxes, perTick is 3, giving 1 + ceil(8/3) = 4 ticks.
    const int ticks = 1 + (std::max(0, pictures - boxCount) + perTick - 1) / perTick;
    for (int tick = 0; tick < ticks; ++tick) {
        engine.tick();
        const QList<StageBox> boxes = engine.stage();
        noteStage(double(tick) * settings.look.paceSeconds, boxes);
        for (const QString& message : engine.takeMessages())
            tell(message);
    }
    // The length covers every tick, so the last stage also lasts a full pace.
    length_ = double(ticks) * settings.look.paceSeconds;
}
