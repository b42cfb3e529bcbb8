#include "LoopLatency.h"

#include <algorithm>

LoopLatency::LoopLatency()
{
    probe_.setTimerType(Qt::PreciseTimer);
    probe_.setInterval(10);
    QObject::connect(&probe_, &QTimer::timeout, [this] {
        const qint64 now = clock_.nsecsElapsed();
        const double late = (now - last_) / 1e6 - 10;
        worst_ = std::max(worst_, late);
        if (late > 1000.0 / 60)
            ++lateTurns_;
        last_ = now;
    });
}

void LoopLatency::start()
{
    clock_.start();
    last_ = 0;
    probe_.start();
}

void LoopLatency::stop()
{
    probe_.stop();
}
