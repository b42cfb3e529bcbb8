#include "PicturePool.h"

#include <QCoreApplication>
#include <QThread>
#include <QThreadPool>
#include <algorithm>

namespace
{

// How long the program, as it quits, waits for the pictures being read.
constexpr int QuitWaitMs = 3000;

// Run as the application object goes, before the program's statics: a picture still being read
// then would reach into Qt's image readers as they are taken down, and crash the program on its
// way out. Only a read stuck on a hung network mount is left behind.
void waitForPicturesBeingRead()
{
    PicturePool::instance()->waitForDone(QuitWaitMs);
}

} // namespace

QThreadPool* PicturePool::instance()
{
    // Never destroyed: destroying a pool waits for its threads without end, and a thread stuck on
    // a hung network mount would then keep the program from ever exiting.
    static QThreadPool* const pool = [] {
        auto* created = new QThreadPool;
        created->setMaxThreadCount(std::max(2, QThread::idealThreadCount()));
        qAddPostRoutine(waitForPicturesBeingRead);
        return created;
    }();
    return pool;
}
