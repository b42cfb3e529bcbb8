/*
 * Makes a named pipe and runs a writer thread that polls for a reader, counts each open, holds it
 * for holdMs, then writes a few bytes and closes. The destructor sets stop_ and joins the thread.
 */
#include "SlowPipe.h"

#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

SlowPipe::SlowPipe(const QString& path, int holdMs) : path_(path)
{
    // mkfifo fails if the path already exists; then no thread starts and made() is false.
    made_ = ::mkfifo(path.toLocal8Bit().constData(), 0644) == 0;
    if (!made_)
        return;
    writer_ = std::thread([this, holdMs] {
        const QByteArray name = path_.toLocal8Bit();
        while (!stop_) {
            // Opening without waiting succeeds only while a reader has the pipe open.
            const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK);
            if (fd < 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                continue;
            }
            ++opened_;
            std::this_thread::sleep_for(std::chrono::milliseconds(holdMs));
            [[maybe_unused]] const auto written = ::write(fd, "not a picture", 13);
            ::close(fd);
        }
    });
}

SlowPipe::~SlowPipe()
{
    // The thread checks stop_ once per round, so joining can wait up to holdMs while a reader is
    // held.
    stop_ = true;
    if (writer_.joinable())
        writer_.join();
}
