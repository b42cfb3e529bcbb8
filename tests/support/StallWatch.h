#pragma once

#include <QtGlobal>
#include <functional>

// Measures how long the UI thread's event loop goes without turning while a test runs an action
// and then waits for its outcome: the window's answer time as a user would feel it.
class StallWatch
{
public:
    // Runs action from the event loop, then turns the loop until done() holds or timeoutMs has
    // passed; true when done() held.
    bool run(const std::function<void()>& action, const std::function<bool()>& done, int timeoutMs);
    // The longest time, in milliseconds, between two turns of the event loop.
    qint64 longestStallMs() const { return longest_; }

private:
    qint64 longest_ = 0;
};
