#include "PictureLoader.h"

#include <QFutureWatcher>
#include <QThreadPool>
#include <QtConcurrent>

PictureLoader::PictureLoader(QObject* parent, QThreadPool* pool)
    : QObject(parent), pool_(pool ? pool : QThreadPool::globalInstance())
{
}

quint64 PictureLoader::nextTicket(int key)
{
    const quint64 ticket = ++lastTicket_;
    tickets_[key] = ticket;
    pendingTickets_[key] = ticket;
    ++running_;
    return ticket;
}

bool PictureLoader::isCurrent(int key, quint64 ticket) const
{
    return tickets_.value(key) == ticket;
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

void PictureLoader::finishOne()
{
    if (--running_ == 0)
        emit idle();
}

void PictureLoader::decode(int key, const PictureDecode::Request& request)
{
    const quint64 ticket = nextTicket(key);
    auto* watcher = new QFutureWatcher<PictureDecode::Result>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, key, ticket] {
        const PictureDecode::Result result = watcher->result();
        watcher->deleteLater();
        if (isCurrent(key, ticket)) {
            pendingTickets_.remove(key);
            emit decoded(key, result);
        }
        finishOne();
    });
    watcher->setFuture(QtConcurrent::run(pool_, &PictureDecode::decode, request));
}

void PictureLoader::makeThumbnail(int key, const ThumbnailMaker::Request& request)
{
    const quint64 ticket = nextTicket(key);
    auto* watcher = new QFutureWatcher<ThumbnailMaker::Result>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, key, ticket] {
        const ThumbnailMaker::Result result = watcher->result();
        watcher->deleteLater();
        if (isCurrent(key, ticket)) {
            pendingTickets_.remove(key);
            emit thumbnailMade(key, result);
        }
        finishOne();
    });
    watcher->setFuture(QtConcurrent::run(pool_, &ThumbnailMaker::make, request));
}
