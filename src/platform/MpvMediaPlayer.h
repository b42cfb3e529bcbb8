#pragma once

#include "platform/MediaPlayer.h"

#include <QTimer>
#include <atomic>
#include <memory>

struct mpv_handle;
struct mpv_event;

// The media player on libmpv: audio only, one mpv core per player. mpv reports through a
// wakeup callback on its own thread; that callback only posts a queued call to this object's
// thread, which drains the events, so every member changes on one thread. Loading a file is
// answered by mpv's events, never waited for: a song change during a show's cross-fade must not
// hold the window while a slow disk spins up.
class MpvMediaPlayer : public MediaPlayer
{
    Q_OBJECT
public:
    enum class AudioOutput {
        Device, // the sound device, falling back to no output when none works
        Null,   // no sound, real-time playback (tests and CI)
    };

    explicit MpvMediaPlayer(QObject* parent = nullptr, AudioOutput output = defaultAudioOutput());
    ~MpvMediaPlayer() override;

    // What new players use when no output is named; tests switch this to Null.
    static AudioOutput defaultAudioOutput();
    static void setDefaultAudioOutput(AudioOutput output);

    // The volume law: a level in hundredths of a decibel is an amplitude of 10^(level / 2000);
    // mpv's volume percent p scales amplitude by (p / 100)^3, so p = 100 * 10^(level / 6000).
    static double mpvVolumeFor(int hundredthsOfDecibel);
    // The volume mpv is set to now, in its percent.
    double outputVolume() const;

    void setFileName(const QString& path) override;
    QString fileName() const override { return fileName_; }
    bool isLoading() const override { return loading_; }
    double duration() const override { return duration_; }
    double currentPosition() const override;
    void setCurrentPosition(double seconds) override;
    int playState() const override;
    void setVolume(int hundredthsOfDecibel) override;
    int volume() const override { return volume_; }
    void play() override;
    void pause() override;
    void stop() override;

private:
    struct HandleDeleter {
        void operator()(mpv_handle* handle) const;
    };

    static void onWakeup(void* context);
    void drainEvents();
    void handleEvent(const mpv_event& event);
    void setPaused(bool paused);
    void seekTo(double seconds);
    void sendVolume();
    void fileLoaded();
    void loadFailed();

    std::unique_ptr<mpv_handle, HandleDeleter> mpv_;
    std::atomic<bool> drainQueued_{false};
    QString fileName_;
    // mpv's play-list entry of the file set last, and whether mpv has started on it: reports
    // about an entry that was replaced are stale.
    qint64 entryId_ = -1;
    bool entryStarted_ = false;
    bool loading_ = false;
    bool loaded_ = false;
    // mpv has started the loaded file's sound (or its first seek has finished).
    bool soundReady_ = false;
    int state_ = Closed;
    double duration_ = 0.0;
    double position_ = 0.0;
    // A position asked for whose seek mpv has not finished yet (or that waits for the file to
    // load); reads return it meanwhile.
    double pendingSeek_ = -1.0;
    QTimer loadTimer_;
    int volume_ = -40;
    // A volume change is on its way to mpv, and a newer level waits for its answer.
    bool volumeOnItsWay_ = false;
    bool volumeWaiting_ = false;
};
