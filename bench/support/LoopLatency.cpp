/*
 * A 10 ms precise timer measures each turn's gap since the previous one; start() resets the clock
 * and counters before the probe runs.
 */
#include "LoopLatency.h"

#include <algorithm>

LoopLatency::LoopLatency()
{
    probe_.setTimerType(Qt::PreciseTimer);
    probe_.setInterval(10);
    QObject::connect(&probe_, &QTimer::timeout, [this] {
        const qint64 now = clock_.nsecsElapsed();
        // A turn arriving 35 ms after the last is 25 ms late, which also counts as a late turn.
        const double late = (now - last_) / 1e6 - 10;
        if (late > worst_) {
            worst_ = late;
            worstAt_ = now / 1e6;
        }
        if (late > 1000.0 / 60)
            ++lateTurns_;
        last_ = now;
    });
}

void LoopLatency::start()
{
    clock_.start();
    last_ = 0;
    worst_ = 0;
    worstAt_ = 0;
    lateTurns_ = 0;
    probe_.start();
}

void LoopLatency::stop()
{
    probe_.stop();
}
