#include "SimulatedMediaPlayer.h"

#include <algorithm>

void SimulatedMediaPlayer::registerFile(const QString& path, double seconds)
{
    files_.insert(path, seconds);
}

void SimulatedMediaPlayer::advance(double seconds)
{
    if (state_ != Playing)
        return;
    position_ += seconds;
    if (position_ >= duration_) {
        position_ = duration_;
        state_ = Stopped;
        emit finished();
    }
}

void SimulatedMediaPlayer::setFileName(const QString& path)
{
    fileName_ = path;
    duration_ = files_.value(path, 0.0);
    position_ = 0.0;
    state_ = duration_ > 0 ? Stopped : Closed;
}

void SimulatedMediaPlayer::setCurrentPosition(double seconds)
{
    position_ = std::clamp(seconds, 0.0, duration_);
}

void SimulatedMediaPlayer::Play()
{
    if (duration_ > 0)
        state_ = Playing;
}

void SimulatedMediaPlayer::Pause()
{
    if (state_ == Playing)
        state_ = Paused;
}

void SimulatedMediaPlayer::Stop()
{
    if (state_ != Closed)
        state_ = Stopped;
}
