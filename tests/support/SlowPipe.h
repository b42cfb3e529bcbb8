#pragma once

#include <QString>
#include <atomic>
#include <thread>

// A named pipe standing for a picture file that never finishes reading (a hung network mount
// behaves alike). Nobody writes to it, so a reader that opens it waits; should the code under
// test open it anyway, a writer lets each such reader go after holdMs with a few bytes that are
// no picture, so the test fails on a frozen window instead of hanging for good.
class SlowPipe
{
public:
    SlowPipe(const QString& path, int holdMs = 1500);
    ~SlowPipe();
    SlowPipe(const SlowPipe&) = delete;
    SlowPipe& operator=(const SlowPipe&) = delete;

    bool made() const { return made_; }
    // How many times a reader opened the pipe.
    int opened() const { return opened_; }

private:
    QString path_;
    bool made_ = false;
    std::atomic_bool stop_{false};
    std::atomic_int opened_{0};
    std::thread writer_;
};
