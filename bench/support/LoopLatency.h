#pragma once

#include <QElapsedTimer>
#include <QTimer>

// How late the event loop comes back: a 10 ms precise timer notes the worst delay between two of
// its turns beyond its interval, which is how long the window could not answer the user.
class LoopLatency
{
public:
    LoopLatency();
    void start();
    void stop();
    double worstMs() const { return worst_; }
    // When the worst delay ended, in ms from start(): it tells which step of the work held the
    // loop.
    double worstAtMs() const { return worstAt_; }
    // Turns later than one frame at 60 Hz (16.7 ms).
    int lateTurns() const { return lateTurns_; }

private:
    QElapsedTimer clock_;
    qint64 last_ = 0;
    double worst_ = 0;
    double worstAt_ = 0;
    int lateTurns_ = 0;
    QTimer probe_;
};
