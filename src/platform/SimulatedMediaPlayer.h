#pragma once

#include "platform/MediaPlayer.h"

#include <QHash>

// A media player on a virtual clock, for tests and the video export: files have the durations
// registered for them, and the position moves only when its user moves it (advance() while
// playing, or setCurrentPosition()). The position is kept in whole microseconds, so that a
// hundred and twenty steps of 25 ms reach 3 s exactly rather than a hair before it.
class SimulatedMediaPlayer : public MediaPlayer
{
    Q_OBJECT
public:
    using MediaPlayer::MediaPlayer;

    // Declares a file readable with the given length; unknown files have Duration 0.
    void registerFile(const QString& path, double seconds);
    // Moves the position forward by seconds when playing; stops at the end with finished().
    void advance(double seconds);
    // When set, a file set stays loading until finishLoading(), as a real player's does.
    void setLoadsLater(bool later) { loadsLater_ = later; }
    void finishLoading();

    void setFileName(const QString& path) override;
    QString fileName() const override { return fileName_; }
    bool isLoading() const override { return loading_; }
    double duration() const override { return duration_; }
    double currentPosition() const override { return double(position_) / MicrosPerSecond; }
    void setCurrentPosition(double seconds) override;
    int playState() const override { return state_; }
    void setVolume(int hundredthsOfDecibel) override { volume_ = hundredthsOfDecibel; }
    int volume() const override { return volume_; }
    void play() override;
    void pause() override;
    void stop() override;

private:
    static constexpr double MicrosPerSecond = 1e6;
    static qint64 microsOf(double seconds);

    QHash<QString, double> files_;
    QString fileName_;
    double duration_ = 0.0;
    qint64 position_ = 0; // microseconds
    int state_ = Closed;
    int volume_ = -40;
    bool loadsLater_ = false;
    bool loading_ = false;
    qint64 pendingPosition_ = 0; // microseconds
};
