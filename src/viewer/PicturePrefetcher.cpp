/*
 * Keeps a window of decoded pictures ahead of the show. want() records the order the show needs
 * pictures, drops ready pictures outside that list and calls startMore(), which queues decodes
 * through the loader. Each result comes back to accept(), which clears its in-flight entry, keeps
 * it if it is still wanted, starts the next decode and emits decoded(). setLayout() sets the
 * request every decode copies, and a change empties ready_, so a picture decoded for another slot
 * is never found.
 */
#include "PicturePrefetcher.h"

#include "pictures/PictureLoader.h"
#include "pictures/PicturePool.h"
#include "viewer/BoxPictureCache.h"

#include <QThreadPool>

PicturePrefetcher::PicturePrefetcher(QObject* parent)
    : QObject(parent), loader_(new PictureLoader(this))
{
}

void PicturePrefetcher::setLayout(StageGeometry::Size size, const QSizeF& slotTwips,
                                  double twipsPerPixel)
{
    // laidOut_ makes the first call apply even when its arguments equal the default request.
    if (layout_.size == size && layout_.slotTwips == slotTwips &&
        layout_.twipsPerPixel == twipsPerPixel && laidOut_)
        return;
    laidOut_ = true;
    layout_.size = size;
    layout_.slotTwips = slotTwips;
    layout_.twipsPerPixel = twipsPerPixel;
    // What is decoding is for the old layout: its answers are dropped.
    for (const int key : std::as_const(inFlight_))
        loader_->cancel(key);
    inFlight_.clear();
    ready_.clear();
}

void PicturePrefetcher::want(const QStringList& paths)
{
    wanted_ = paths;
    // A set makes each lookup cheap. The ready pictures not in the new list are erased while
    // iterating, through the iterator erase() returns.
    const QSet<QString> keep(paths.begin(), paths.end());
    for (auto it = ready_.begin(); it != ready_.end();)
        it = keep.contains(it.key()) ? std::next(it) : ready_.erase(it);
    startMore();
}

const BoxPicture* PicturePrefetcher::find(const QString& path) const
{
    const auto it = ready_.constFind(path);
    return it == ready_.cend() ? nullptr : &it.value();
}

bool PicturePrefetcher::hasAll(const QStringList& paths) const
{
    return std::all_of(paths.begin(), paths.end(), [this](const QString& path) {
        // An empty path stands for an empty box and counts as present, just as startMore() never
        // queues one.
        return path.isEmpty() || ready_.contains(path);
    });
}

void PicturePrefetcher::startMore()
{
    // Enough work queued to keep every worker busy, in the order the show needs it.
    const int limit = PicturePool::instance()->maxThreadCount() + 1;
    for (const QString& path : std::as_const(wanted_)) {
        if (inFlight_.size() >= limit)
            return;
        if (path.isEmpty() || ready_.contains(path) || inFlight_.contains(path))
            continue;
        // Keys only grow, so a cancelled key is never reused for a later request.
        const int key = nextKey_++;
        inFlight_.insert(path, key);
        BoxPictureRequest request = layout_;
        request.path = path;
        // A picture on a hung disk is given up as one that cannot be shown.
        BoxPicture givenUp{path, {PictureCheck::Unreadable, {}, {}}, {}};
        givenUp.check.problem = path + QStringLiteral(": ") + PictureLoader::tooSlowText();
        loader_->run<BoxPicture>(
            key, [request] { return BoxPictureCache::shared().obtain(request); }, givenUp,
            [this](int, const BoxPicture& picture) { accept(picture); });
    }
}

void PicturePrefetcher::accept(const BoxPicture& picture)
{
    inFlight_.remove(picture.path);
    // A picture that want() dropped while it decoded is not kept, but decoded() is still emitted
    // for it.
    if (wanted_.contains(picture.path))
        ready_.insert(picture.path, picture);
    startMore();
    emit decoded(picture.path);
}
