#pragma once

#include <QObject>
#include <QString>

// The media player as the music editor and the viewer use it: one song at a time, positions in
// seconds from the start of the file, volume in hundredths of a decibel (0 full, -5000 silent).
// Implementations: MpvMediaPlayer (libmpv) for the program, SimulatedMediaPlayer for tests.
class MediaPlayer : public QObject
{
    Q_OBJECT
public:
    enum State { Stopped = 0, Paused = 1, Playing = 2, Closed = 6 };

    using QObject::QObject;
    ~MediaPlayer() override = default;

    // Setting the file name starts loading the file without starting it, and returns at once:
    // loadFinished() tells when the file is ready or could not be read. Nothing ever waits for
    // a load. Only a regular file is opened: a named pipe or a device counts as unreadable. Until
    // then the player takes every call as if it were loaded: a position set or Play() asked for is
    // applied when the file is. Reading the name returns exactly the text that was set.
    virtual void setFileName(const QString& path) = 0;
    virtual QString fileName() const = 0;
    // Whether the file set last is still loading.
    virtual bool isLoading() const = 0;
    // Known once the file has loaded; 0 before, and when the file cannot be read.
    virtual double duration() const = 0;
    virtual double currentPosition() const = 0;
    // May be set while loading, stopped, paused or playing; playback then starts there.
    virtual void setCurrentPosition(double seconds) = 0;
    virtual int playState() const = 0;
    virtual void setVolume(int hundredthsOfDecibel) = 0;
    virtual int volume() const = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;

    // Only the mark of the active player; it does not affect playback.
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }

signals:
    // Playback reached the end of the file.
    void finished();
    // The file set last has loaded (its duration is known) or could not be read.
    void loadFinished(bool loaded);

private:
    bool enabled_ = true;
};
