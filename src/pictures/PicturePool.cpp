#include "PicturePool.h"

#include <QThread>
#include <QThreadPool>
#include <algorithm>

QThreadPool* PicturePool::instance()
{
    // Never destroyed: destroying a pool waits for its threads, and a thread stuck on a hung
    // network mount would then keep the program from ever exiting.
    static QThreadPool* const pool = [] {
        auto* created = new QThreadPool;
        created->setMaxThreadCount(std::max(2, QThread::idealThreadCount()));
        return created;
    }();
    return pool;
}
