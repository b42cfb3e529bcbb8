#pragma once

#include <QObject>
#include <atomic>

// Ctrl+C, kill and the end of a desktop session (SIGINT, SIGTERM, SIGHUP) as a request to stop,
// so that work under way ends cleanly instead of being cut off: an export removes its partial
// file and says so. Once installed, a signal only sets a flag and wakes the event loop; the
// program decides what stopping means.
class TerminationSignals : public QObject
{
    Q_OBJECT
public:
    // Installs the handlers for the whole program; the one instance lives for the rest of it.
    static TerminationSignals& install();

    // Set by the first signal; readable from any thread and from the handler itself.
    static const std::atomic<bool>& requested();
    // The signal that came, 0 while none has.
    static int signalNumber();
    // The exit status of a program ended by that signal: 128 plus its number, as shells say.
    static int exitStatus();

signals:
    // Queued to the thread that installed the handlers, once a signal has come.
    void stopRequested();

private:
    TerminationSignals();
    void drain();
};
