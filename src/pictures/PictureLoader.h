#pragma once

#include "PictureDecode.h"
#include "ThumbnailMaker.h"

#include <QElapsedTimer>
#include <QFutureWatcher>
#include <QHash>
#include <QObject>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>
#include <atomic>
#include <functional>
#include <memory>

class QThreadPool;

// The program's one way to read pictures in the background: sends picture decodes, thumbnail
// making and the viewer's box decodes to the program's picture pool and hands the results
// back on the UI thread. Every request is made for a key (a cell, the preview, a window); a newer
// request for the same key supersedes an older one, whose result is dropped when it arrives.
// A request not answered within the time limit (a file on a hung network mount) is given up: it
// is answered at once as a picture that could not be read, and its late result is dropped. The
// limit counts from when the request's work starts: one waiting for a thread behind the other
// pictures of a slow disk is not slow itself, and is given up unread only when nothing this
// loader sent has come back for a whole time limit (every thread stuck).
class PictureLoader : public QObject
{
    Q_OBJECT
public:
    static constexpr int DefaultTimeLimitMs = 10000;

    explicit PictureLoader(QObject* parent = nullptr, QThreadPool* pool = nullptr);
    // Requests still waiting for a thread are dropped, never read; those being read finish on
    // their own and their results go nowhere.
    ~PictureLoader() override;

    void decode(int key, const PictureDecode::Request& request);
    void makeThumbnail(int key, const ThumbnailMaker::Request& request);
    // Any other picture work: work runs on the pool, answer on the UI thread with its result,
    // or with givenUp when the time limit passes first.
    template <typename Result>
    void run(int key, std::function<Result()> work, const Result& givenUp,
             std::function<void(int, const Result&)> answer);
    // Drops whatever is pending for the key.
    void cancel(int key);
    bool isPending(int key) const;
    // Requests sent and not yet answered (or given up), superseded ones included.
    int pending() const { return running_; }
    void setTimeLimit(int milliseconds) { timeLimitMs_ = milliseconds; }

    // What a request given up reports as its reason.
    static QString tooSlowText();

signals:
    void decoded(int key, const PictureDecode::Result& result);
    void thumbnailMade(int key, const ThumbnailMaker::Result& result);

private:
    quint64 nextTicket(int key);
    // True once for the ticket: the first of its result and its time limit answers.
    bool takeAnswer(int key, quint64 ticket);
    void finishOne();
    // Whether the request started at `startedMs` (0: not started) has had its full time.
    bool outOfTime(qint64 startedMs, int* remainingMs) const;
    bool lendThread();
    void takeThreadBack();

    QThreadPool* pool_;
    QHash<int, quint64> tickets_;
    QHash<int, quint64> pendingTickets_;
    quint64 lastTicket_ = 0;
    int running_ = 0;
    int timeLimitMs_ = DefaultTimeLimitMs;
    int lentThreads_ = 0;
    // Since the last request of this loader came back: the pool is moving while it is short.
    QElapsedTimer sinceLastAnswer_;
    // When each request's work started, on one clock shared with the workers.
    QElapsedTimer clock_;
};

template <typename Result>
void PictureLoader::run(int key, std::function<Result()> work, const Result& givenUp,
                        std::function<void(int, const Result&)> answer)
{
    const quint64 ticket = nextTicket(key);
    ++running_;
    // Shared with the worker, which must not reach the loader: it may outlive it. When the
    // work started, in milliseconds on the loader's clock plus one; 0 while it waits.
    auto started = std::make_shared<std::atomic<qint64>>(0);
    auto* watcher = new QFutureWatcher<Result>(this);
    auto* limit = new QTimer(watcher);
    limit->setSingleShot(true);
    // Set once the request has been answered, by its result or by its time limit.
    auto done = std::make_shared<bool>(false);
    auto lent = std::make_shared<bool>(false);
    connect(limit, &QTimer::timeout, this, [=, this] {
        int remainingMs = 0;
        if (!outOfTime(started->load(), &remainingMs)) {
            limit->start(remainingMs);
            return;
        }
        *done = true;
        watcher->future().cancel(); // a request still queued is not started at all
        // A request that did start holds its thread, maybe for good: the pool gets one more so
        // the pictures after it are still read.
        *lent = started->load() != 0 && lendThread();
        if (takeAnswer(key, ticket))
            answer(key, givenUp);
        finishOne();
    });
    connect(watcher, &QFutureWatcherBase::finished, this, [=, this] {
        limit->stop();
        watcher->deleteLater();
        sinceLastAnswer_.start();
        if (*lent)
            takeThreadBack();
        if (*done)
            return;
        if (watcher->future().resultCount() > 0 && takeAnswer(key, ticket))
            answer(key, watcher->result());
        finishOne();
    });
    watcher->setFuture(QtConcurrent::run(pool_, [work = std::move(work), started, clock = clock_] {
        started->store(clock.elapsed() + 1);
        return work();
    }));
    limit->start(timeLimitMs_);
}
