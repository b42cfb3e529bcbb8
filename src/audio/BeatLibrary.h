#pragma once

#include "audio/BeatCache.h"
#include "audio/SongBeats.h"

#include <QHash>
#include <QObject>
#include <QThreadPool>
#include <atomic>

// The beats of the songs a window holds, found in the background: one song at a time on a
// thread of its own at the lowest priority, so that neither the window nor the players wait for
// it. A song found before is read from the cache, on that thread too. Answers on the thread the
// library lives on, by beatsChanged.
class BeatLibrary : public QObject
{
    Q_OBJECT
public:
    enum class State { Unknown, Analysing, Found, Failed };

    // cacheFolder: where the beats found are kept (AppPaths::beatsDir() in the program).
    explicit BeatLibrary(const QString& cacheFolder, QObject* parent = nullptr);
    // Stops the analysis under way between two stretches of its song and waits for it.
    ~BeatLibrary() override;

    // Finds the song's beats unless they are found, being found, or could not be found.
    void request(const QString& songPath);
    State state(const QString& songPath) const;
    // The song's beats; none until found.
    const SongBeats* beats(const QString& songPath) const;
    // Why a song's beats could not be found.
    QString failure(const QString& songPath) const;
    // Waits until every song asked for is answered (tests and benchmarks).
    bool waitForAll(int timeoutMs);

signals:
    void beatsChanged(const QString& songPath);

private:
    struct Entry {
        State state = State::Unknown;
        SongBeats beats;
        QString failure;
    };
    void answer(const QString& songPath, bool found, const SongBeats& beats, const QString& why);

    BeatCache cache_;
    QHash<QString, Entry> entries_;
    QThreadPool pool_;
    std::atomic_bool stopping_{false};
};
