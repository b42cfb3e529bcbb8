#include "PictureLoader.h"

#include "PicturePool.h"

#include <QThreadPool>
#include <algorithm>

namespace
{

// Threads lent to the pool in place of ones stuck on requests given up; beyond this the pool
// stays as it is, so a folder of hung files cannot start threads without end.
constexpr int MaxLentThreads = 8;

} // namespace

PictureLoader::PictureLoader(QObject* parent, QThreadPool* pool)
    : QObject(parent), pool_(pool ? pool : PicturePool::instance())
{
    clock_.start();
}

PictureLoader::~PictureLoader()
{
    // A cancelled request that has not started is skipped by the pool.
    for (QFutureWatcherBase* watcher :
         findChildren<QFutureWatcherBase*>(Qt::FindDirectChildrenOnly))
        watcher->cancel();
}

bool PictureLoader::outOfTime(qint64 startedMs, int* remainingMs) const
{
    if (startedMs == 0) {
        // Still waiting for a thread: wait on while the threads ahead of it come back.
        const bool poolMoves =
            sinceLastAnswer_.isValid() && sinceLastAnswer_.elapsed() < timeLimitMs_;
        *remainingMs = timeLimitMs_;
        return !poolMoves;
    }
    const qint64 ranMs = clock_.elapsed() - (startedMs - 1);
    *remainingMs = int(std::max<qint64>(1, timeLimitMs_ - ranMs));
    return ranMs >= timeLimitMs_;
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
    --running_;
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

void PictureLoader::decode(int key, const PictureDecode::Request& request)
{
    run<PictureDecode::Result>(
        key, [request] { return PictureDecode::decode(request); },
        {request.path, {}, tooSlowText()},
        [this](int answered, const PictureDecode::Result& result) {
            emit decoded(answered, result);
        });
}

void PictureLoader::makeThumbnail(int key, const ThumbnailMaker::Request& request)
{
    run<ThumbnailMaker::Result>(
        key, [request] { return ThumbnailMaker::make(request); },
        {request.picture, request.thumbPath, {}, false, tooSlowText()},
        [this](int answered, const ThumbnailMaker::Result& result) {
            emit thumbnailMade(answered, result);
        });
}
