/*
 * Steps a virtual player: setFileName starts a load that finishLoading ends with the registered
 * duration, while play, pause, stop, advance and setCurrentPosition change the play state and the
 * microsecond position.
 */
#include "SimulatedMediaPlayer.h"

#include <algorithm>
#include <cmath>

qint64 SimulatedMediaPlayer::microsOf(double seconds)
{
    // Rounds to the nearest microsecond, so 0.025 s is 25000 and 120 such steps make exactly
    // 3000000.
    return std::llround(seconds * MicrosPerSecond);
}

void SimulatedMediaPlayer::registerFile(const QString& path, double seconds)
{
    files_.insert(path, seconds);
}

void SimulatedMediaPlayer::advance(double seconds)
{
    // A paused, stopped, closed or still-loading player does not move.
    if (state_ != Playing || loading_)
        return;
    position_ += microsOf(seconds);
    if (position_ >= microsOf(duration_)) {
        position_ = microsOf(duration_);
        state_ = Stopped;
        emit finished();
    }
}

void SimulatedMediaPlayer::setFileName(const QString& path)
{
    fileName_ = path;
    duration_ = 0.0;
    position_ = 0;
    pendingPosition_ = 0;
    state_ = Stopped;
    loading_ = true;
    // Without loadsLater_ the load ends at once, with the loadFinished signal emitted inside this
    // call.
    if (!loadsLater_)
        finishLoading();
}

void SimulatedMediaPlayer::finishLoading()
{
    if (!loading_)
        return;
    loading_ = false;
    duration_ = files_.value(fileName_, 0.0);
    if (duration_ <= 0) {
        state_ = Closed;
        position_ = 0;
        emit loadFinished(false);
        return;
    }
    // A seek asked for while loading is clamped to the file's length only now that the length is
    // known.
    position_ = std::clamp<qint64>(pendingPosition_, 0, microsOf(duration_));
    emit loadFinished(true);
}

void SimulatedMediaPlayer::setCurrentPosition(double seconds)
{
    if (loading_) {
        pendingPosition_ = std::max<qint64>(microsOf(seconds), 0);
        position_ = pendingPosition_;
        return;
    }
    position_ = std::clamp<qint64>(microsOf(seconds), 0, microsOf(duration_));
}

void SimulatedMediaPlayer::play()
{
    // While loading, play is accepted before the duration is known; a failed load then sets the
    // state to Closed.
    if (duration_ > 0 || loading_)
        state_ = Playing;
}

void SimulatedMediaPlayer::pause()
{
    if (state_ == Playing)
        state_ = Paused;
}

void SimulatedMediaPlayer::stop()
{
    if (state_ != Closed)
        state_ = Stopped;
}
