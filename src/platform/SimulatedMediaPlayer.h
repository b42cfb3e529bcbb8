#pragma once

#include "platform/MediaPlayer.h"

#include <QHash>

// A media player on a virtual clock, for tests and the video export: files have the durations
// registered for them, and the position moves only when its user moves it (advance() while
// playing, or setCurrentPosition()).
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
    double currentPosition() const override { return position_; }
    void setCurrentPosition(double seconds) override;
    int playState() const override { return state_; }
    void setVolume(int hundredthsOfDecibel) override { volume_ = hundredthsOfDecibel; }
    int volume() const override { return volume_; }
    void play() override;
    void pause() override;
    void stop() override;

private:
    QHash<QString, double> files_;
    QString fileName_;
    double duration_ = 0.0;
    double position_ = 0.0;
    int state_ = Closed;
    int volume_ = -40;
    bool loadsLater_ = false;
    bool loading_ = false;
    double pendingPosition_ = 0.0;
};
