/*
 * A thread made in the constructor waits until start sets running_, then sleeps to each frame
 * deadline and queues frameDue to the pacer's own thread; stop clears running_, and the destructor
 * sets quit_, wakes the thread and joins it.
 */
#include "FramePacer.h"

#include <chrono>

FramePacer::FramePacer(QObject* parent) : QObject(parent)
{
    // Connected first, so pending_ clears as each queued frameDue is delivered, before the owner's
    // slots run.
    connect(
        this, &FramePacer::frameDue, this, [this] { pending_ = false; }, Qt::DirectConnection);
    thread_ = std::thread([this] { run(); });
}

FramePacer::~FramePacer()
{
    {
        const std::lock_guard lock(mutex_);
        quit_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void FramePacer::start()
{
    if (active_)
        return;
    active_ = true;
    {
        const std::lock_guard lock(mutex_);
        running_ = true;
    }
    wake_.notify_one();
}

void FramePacer::stop()
{
    if (!active_)
        return;
    active_ = false;
    const std::lock_guard lock(mutex_);
    running_ = false;
}

void FramePacer::run()
{
    using Clock = std::chrono::steady_clock;
    const auto frame =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(FrameSeconds));
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return running_ || quit_; });
        if (quit_)
            return;
        auto deadline = Clock::now() + frame;
        while (running_ && !quit_) {
            // Sleeping without the lock, to the deadline itself.
            lock.unlock();
            std::this_thread::sleep_until(deadline);
            // A frame is queued only when no earlier one waits, so a busy UI thread skips frames
            // instead of stacking them up.
            if (!pending_.exchange(true))
                QMetaObject::invokeMethod(this, &FramePacer::frameDue, Qt::QueuedConnection);
            lock.lock();
            deadline += frame;
            // A pacer far behind (the machine was asleep) starts afresh rather than catching up.
            if (Clock::now() > deadline + 4 * frame)
                deadline = Clock::now() + frame;
        }
    }
}
