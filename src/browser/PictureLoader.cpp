#include "PictureLoader.h"

#include "PicturePool.h"

#include <QFutureWatcher>
#include <QThreadPool>
#include <QTimer>
#include <QtConcurrent>
#include <atomic>
#include <memory>

namespace
{

// Threads lent to the pool in place of ones stuck on requests given up; beyond this the pool
// stays as it is, so a folder of hung files cannot start threads without end.
constexpr int MaxLentThreads = 8;

} // namespace

PictureLoader::PictureLoader(QObject* parent, QThreadPool* pool)
    : QObject(parent), pool_(pool ? pool : PicturePool::instance())
{
}

QString PictureLoader::tooSlowText()
{
    return tr("It took too long to read.");
}

quint64 PictureLoader::nextTicket(int key)
{
    const quint64 ticket = ++lastTicket_;
    tickets_[key] = ticket;
    pendingTickets_[key] = ticket;
    return ticket;
}

bool PictureLoader::isPending(int key) const
{
    return pendingTickets_.contains(key);
}

void PictureLoader::cancel(int key)
{
    tickets_.remove(key);
    pendingTickets_.remove(key);
}

bool PictureLoader::takeAnswer(int key, quint64 ticket)
{
    if (tickets_.value(key) != ticket)
        return false;
    tickets_.remove(key);
    pendingTickets_.remove(key);
    return true;
}

void PictureLoader::finishOne()
{
    if (--running_ == 0)
        emit idle();
}

bool PictureLoader::lendThread()
{
    if (lentThreads_ >= MaxLentThreads)
        return false;
    ++lentThreads_;
    pool_->setMaxThreadCount(pool_->maxThreadCount() + 1);
    return true;
}

void PictureLoader::takeThreadBack()
{
    --lentThreads_;
    pool_->setMaxThreadCount(pool_->maxThreadCount() - 1);
}

template <typename Result>
void PictureLoader::send(int key, std::function<Result()> work, const Result& givenUp,
                         void (PictureLoader::*answered)(int, const Result&))
{
    const quint64 ticket = nextTicket(key);
    ++running_;
    // Shared with the worker, which must not reach the loader: it may outlive it.
    auto started = std::make_shared<std::atomic_bool>(false);
    auto* watcher = new QFutureWatcher<Result>(this);
    auto* limit = new QTimer(watcher);
    limit->setSingleShot(true);
    // Set once the request has been answered, by its result or by its time limit.
    auto done = std::make_shared<bool>(false);
    auto lent = std::make_shared<bool>(false);
    connect(limit, &QTimer::timeout, this, [=, this] {
        *done = true;
        watcher->future().cancel(); // a request still queued is not started at all
        // A request that did start holds its thread, maybe for good: the pool gets one more so
        // the pictures after it are still read.
        *lent = started->load() && lendThread();
        if (takeAnswer(key, ticket))
            emit(this->*answered)(key, givenUp);
        finishOne();
    });
    connect(watcher, &QFutureWatcherBase::finished, this, [=, this] {
        limit->stop();
        watcher->deleteLater();
        if (*lent)
            takeThreadBack();
        if (*done)
            return;
        if (watcher->future().resultCount() > 0 && takeAnswer(key, ticket))
            emit(this->*answered)(key, watcher->result());
        finishOne();
    });
    watcher->setFuture(QtConcurrent::run(pool_, [work = std::move(work), started] {
        started->store(true);
        return work();
    }));
    limit->start(timeLimitMs_);
}

void PictureLoader::decode(int key, const PictureDecode::Request& request)
{
    send<PictureDecode::Result>(
        key, [request] { return PictureDecode::decode(request); },
        {request.path, {}, tooSlowText()}, &PictureLoader::decoded);
}

void PictureLoader::makeThumbnail(int key, const ThumbnailMaker::Request& request)
{
    send<ThumbnailMaker::Result>(
        key, [request] { return ThumbnailMaker::make(request); },
        {request.picture, request.thumbPath, {}, false, tooSlowText()},
        &PictureLoader::thumbnailMade);
}
