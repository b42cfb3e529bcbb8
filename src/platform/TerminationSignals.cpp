/*
 * The handler records the first signal, sets the flag and writes a byte to a non-blocking pipe; a
 * socket notifier on the pipe's read end runs drain() in the event loop.
 */
#include "TerminationSignals.h"

#include <QSocketNotifier>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace
{

std::atomic<bool> stopWasRequested{false};
volatile std::sig_atomic_t caughtSignal = 0;
// The handler's only way to the event loop: one byte into a pipe the loop watches.
int wakePipe[2] = {-1, -1};

extern "C" void onTerminationSignal(int signal)
{
    // Later signals keep the first one's number.
    if (caughtSignal == 0)
        caughtSignal = signal;
    stopWasRequested.store(true);
    if (wakePipe[1] >= 0) {
        const char byte = 1;
        // If the pipe is full, the byte is dropped, but unread bytes are still waiting to wake the
        // loop.
        [[maybe_unused]] const ssize_t written = ::write(wakePipe[1], &byte, 1);
    }
}

} // namespace

TerminationSignals& TerminationSignals::install()
{
    // Never deleted, so the pipe and the notifier stay for the program's life.
    static TerminationSignals* instance = new TerminationSignals;
    return *instance;
}

TerminationSignals::TerminationSignals()
{
    // If the pipe cannot be made, a signal still sets the flag but wakes nothing.
    if (::pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) == 0) {
        auto* notifier = new QSocketNotifier(wakePipe[0], QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, &TerminationSignals::drain);
    }
    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaction(signal, &action, nullptr);
}

void TerminationSignals::drain()
{
    char bytes[16];
    // Empties the pipe, so several signals before one wakeup give one stopRequested.
    while (::read(wakePipe[0], bytes, sizeof bytes) > 0) {
    }
    emit stopRequested();
}

const std::atomic<bool>& TerminationSignals::requested()
{
    return stopWasRequested;
}

int TerminationSignals::signalNumber()
{
    return caughtSignal;
}

int TerminationSignals::exitStatus()
{
    return 128 + signalNumber();
}
