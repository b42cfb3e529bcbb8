/*
 * Measures the longest gap between ticks of a 2 ms timer while an action and the wait for its
 * outcome both run in the event loop; the gap from the last tick to the end counts too.
 */
#include "StallWatch.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

bool StallWatch::run(const std::function<void()>& action, const std::function<bool()>& done,
                     int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    longest_ = 0;
    QTimer beat;
    beat.setInterval(2);
    QObject::connect(&beat, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        longest_ = std::max(longest_, now - last);
        last = now;
    });
    beat.start();
    bool acted = false;
    // The action itself runs inside this loop, so a stall it causes is measured too.
    QTimer::singleShot(0, [&] {
        action();
        acted = true;
    });
    // done() is only asked once the action has run; WaitForMoreEvents blocks until the timer or
    // another event arrives.
    while (clock.elapsed() < timeoutMs && !(acted && done()))
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    const bool held = done();
    const qint64 now = clock.elapsed();
    longest_ = std::max(longest_, now - last);
    return held;
}
