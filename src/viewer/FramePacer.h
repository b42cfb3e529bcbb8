#pragma once

#include <QObject>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

// Tells its owner on the UI thread when each frame of a 60-Hz screen is due, on deadlines kept to
// the microsecond by a thread of its own. The event loop's own timers wake it to the millisecond
// only, and a frame that comes a millisecond late, every few frames, is a frame that stutters.
class FramePacer : public QObject
{
    Q_OBJECT
public:
    static constexpr double FrameSeconds = 1.0 / 60.0;

    explicit FramePacer(QObject* parent = nullptr);
    ~FramePacer() override;

    void start();
    void stop();
    bool isActive() const { return active_; }

signals:
    // A frame is due; queued to the thread the pacer lives in.
    void frameDue();

private:
    void run();

    bool active_ = false;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool running_ = false; // guarded by mutex_
    bool quit_ = false;    // guarded by mutex_
    // A frame told and not yet taken: the pacer never queues a second one behind it.
    std::atomic<bool> pending_{false};
    std::thread thread_;
};
