#include "BeatLibrary.h"

#include "audio/BeatTracker.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

BeatLibrary::BeatLibrary(const QString& cacheFolder, QObject* parent)
    : QObject(parent), cache_(cacheFolder)
{
    // One song at a time: the other core stays free for the players and the window.
    pool_.setMaxThreadCount(1);
    pool_.setThreadPriority(QThread::LowestPriority);
}

BeatLibrary::~BeatLibrary()
{
    stopping_ = true;
    pool_.clear();
    pool_.waitForDone();
}

void BeatLibrary::request(const QString& songPath)
{
    Entry& entry = entries_[songPath];
    // A song that could not be analysed is not tried again and again: every answer makes the
    // window ask for all its songs' beats once more.
    if (entry.state != State::Unknown)
        return;
    entry = Entry{State::Analysing, {}, {}};
    pool_.start([this, songPath] {
        SongBeats beats;
        QString why;
        const std::optional<BeatCache::Key> key = BeatCache::keyOf(songPath);
        bool found = false;
        if (!key) {
            why = QStringLiteral("the file does not exist or is not a regular file");
        } else if (std::optional<SongBeats> cached = cache_.find(*key)) {
            beats = *cached;
            found = true;
        } else {
            found =
                BeatTracker::analyse(songPath, beats, &why, [this] { return stopping_.load(); });
            // A cache that cannot be written costs the analysis again next time, nothing more.
            if (found)
                cache_.store(*key, beats);
        }
        if (stopping_)
            return;
        // The library outlives this task (its destructor waits for it), and a call queued to
        // it goes with it.
        QMetaObject::invokeMethod(
            this, [this, songPath, found, beats, why] { answer(songPath, found, beats, why); },
            Qt::QueuedConnection);
    });
}

void BeatLibrary::answer(const QString& songPath, bool found, const SongBeats& beats,
                         const QString& why)
{
    Entry& entry = entries_[songPath];
    entry.state = found ? State::Found : State::Failed;
    entry.beats = beats;
    entry.failure = why;
    emit beatsChanged(songPath);
}

BeatLibrary::State BeatLibrary::state(const QString& songPath) const
{
    const auto it = entries_.constFind(songPath);
    return it == entries_.constEnd() ? State::Unknown : it->state;
}

const SongBeats* BeatLibrary::beats(const QString& songPath) const
{
    const auto it = entries_.constFind(songPath);
    return it != entries_.constEnd() && it->state == State::Found ? &it->beats : nullptr;
}

QString BeatLibrary::failure(const QString& songPath) const
{
    return entries_.value(songPath).failure;
}

bool BeatLibrary::waitForAll(int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    const auto busy = [this] {
        for (const Entry& entry : std::as_const(entries_)) {
            if (entry.state == State::Analysing)
                return true;
        }
        return false;
    };
    while (busy()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}
