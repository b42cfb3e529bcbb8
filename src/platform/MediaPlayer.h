#pragma once

#include <QObject>
#include <QString>

// The media player as the music editor and the viewer use it: one song at a time, positions in
// seconds from the start of the file, volume in hundredths of a decibel (0 full, -5000 silent).
// Implementations: MpvMediaPlayer (libmpv) for the program, SimulatedMediaPlayer for tests.
class MediaPlayer : public QObject {
    Q_OBJECT
public:
    enum State { Stopped = 0, Paused = 1, Playing = 2, Closed = 6 };

    using QObject::QObject;
    ~MediaPlayer() override = default;

    // Setting the file name loads the file without starting it; reading returns exactly the
    // text that was set.
    virtual void setFileName(const QString& path) = 0;
    virtual QString FileName() const = 0;
    // Valid as soon as the file name is set; 0 when the file cannot be read.
    virtual double Duration() const = 0;
    virtual double CurrentPosition() const = 0;
    // May be set while stopped, paused or playing; playback then starts there.
    virtual void setCurrentPosition(double seconds) = 0;
    virtual int PlayState() const = 0;
    virtual void setVolume(int hundredthsOfDecibel) = 0;
    virtual int Volume() const = 0;
    virtual void Play() = 0;
    virtual void Pause() = 0;
    virtual void Stop() = 0;

    // Only the mark of the active player; it does not affect playback.
    bool Enabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }

signals:
    // Playback reached the end of the file.
    void finished();

private:
    bool enabled_ = true;
};
