/*
 * Makes missing thumbnails in the background: first for the grid cells in ticked rows, then play
 * list pictures one at a time. A 500 ms timer calls tick, which sends work to PictureLoader. Each
 * result arriving in received records a failure, or shows and announces the thumbnail, and then
 * ticks again at once. When neither source has work, the timer stops and the progress picture
 * hides. failed_ keeps pictures that could not be made, so they are not asked for again.
 */
#include "BackgroundThumbnails.h"

#include "BrowserController.h"
#include "ThumbnailCache.h"
#include "ThumbnailGrid.h"
#include "common/Twips.h"
#include "pictures/PictureLoader.h"
#include "widgets/PictureControl.h"

#include <QTimer>

BackgroundThumbnails::BackgroundThumbnails(BrowserController& browser)
    : QObject(&browser), browser_(browser), timer_(new QTimer(this)),
      loader_(new PictureLoader(this))
{
    timer_->setObjectName(QStringLiteral("ThumbNailTimer"));
    timer_->setInterval(500);
    connect(timer_, &QTimer::timeout, this, &BackgroundThumbnails::tick);
    connect(loader_, &PictureLoader::thumbnailMade, this, &BackgroundThumbnails::received);
}

void BackgroundThumbnails::start()
{
    // The first tick comes at once; later ticks only look for work the results did not bring.
    if (!timer_->isActive()) {
        timer_->start();
        // Queued to the event loop rather than called directly, so start returns before any work
        // is sent.
        QTimer::singleShot(0, this, &BackgroundThumbnails::tick);
    }
}

void BackgroundThumbnails::stop()
{
    timer_->stop();
}

bool BackgroundThumbnails::isActive() const
{
    return timer_->isActive();
}

int BackgroundThumbnails::pending() const
{
    return loader_->pending();
}

ThumbnailMaker::Request BackgroundThumbnails::requestFor(const QString& picture) const
{
    // The request carries the cache path and a geometry taken from the size of the preview picture
    // in twips.
    ThumbnailCache::prepareThumbnailFolder(ThumbnailCache::folderOf(picture));
    const QRectF box = Twips::rectOf(browser_.thumbnailBeingMade());
    return {picture, ThumbnailCache::thumbnailPathOf(picture),
            ThumbnailMaker::geometryFor(box, int(Twips::perPixel()))};
}

bool BackgroundThumbnails::sendGridWork()
{
    bool busy = false;
    const ThumbnailGrid& grid = browser_.grid();
    for (int k = 0; k < GridPaging::Cells; ++k) {
        const PictureRef record = browser_.state().cellPicture(k);
        // Empty cells are passed over, so the play list still gets its turn.
        if (!grid.rowTicked(k / GridPaging::RowStep) || record.path.isEmpty() ||
            record.thumbPath != record.path || failed_.contains(record.path))
            continue;
        // A cell already in the loader still counts as work, so the timer keeps running until its
        // result comes.
        busy = true;
        // Each cell key is sent at most once while it is pending.
        if (!loader_->isPending(k))
            loader_->makeThumbnail(k, requestFor(record.path));
    }
    return busy;
}

bool BackgroundThumbnails::sendPlaylistWork()
{
    // Only one play list picture is in flight, under PlaylistKey.
    if (loader_->isPending(PlaylistKey))
        return true;
    const QString next = browser_.firstPlaylistPictureWithoutThumbnail(failed_);
    if (next.isEmpty())
        return false;
    loader_->makeThumbnail(PlaylistKey, requestFor(next));
    return true;
}

void BackgroundThumbnails::tick()
{
    // Once stop has been called, a late result or a queued first tick does not restart the work.
    if (!timer_->isActive())
        return;
    // Because of the short-circuit, the play list gets work only when the grid has none.
    if (sendGridWork() || sendPlaylistWork()) {
        browser_.thumbnailBeingMade()->show();
        return;
    }
    browser_.thumbnailBeingMade()->hide();
    timer_->stop();
}

void BackgroundThumbnails::received(int key, const ThumbnailMaker::Result& result)
{
    if (!result.saved) {
        failed_.insert(result.picture);
    } else {
        browser_.thumbnailBeingMade()->setPixmap(QPixmap::fromImage(result.image));
        if (key == PlaylistKey) {
            emit playlistThumbnailMade(result.picture, result.thumbPath);
        } else if (browser_.state().cellPicture(key).path == result.picture) {
            emit cellThumbnailMade(key, {result.picture, result.thumbPath});
            if (browser_.grid().rowTicked(key / 4))
                browser_.grid().showImage(key, result.image);
        }
    }
    // The next piece of work is sent without waiting for the timer, and the timer stops when
    // nothing is left.
    tick();
}
