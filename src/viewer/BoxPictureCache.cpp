#include "BoxPictureCache.h"

#include <QFileInfo>
#include <QMutexLocker>

BoxPictureCache::BoxPictureCache(qint64 budgetBytes) : budgetBytes_(budgetBytes) {}

BoxPictureCache& BoxPictureCache::shared()
{
    static BoxPictureCache cache;
    return cache;
}

QString BoxPictureCache::keyOf(const BoxPictureRequest& request)
{
    // The file's size and time stand for its content: a picture edited since is read again.
    const QFileInfo file(request.path);
    return QStringLiteral("%1|%2|%3x%4|%5|%6|%7")
        .arg(request.path)
        .arg(int(request.size))
        .arg(request.slotTwips.width())
        .arg(request.slotTwips.height())
        .arg(request.twipsPerPixel)
        .arg(file.size())
        .arg(file.lastModified().toMSecsSinceEpoch());
}

bool BoxPictureCache::holds(const BoxPictureRequest& request) const
{
    const QString key = keyOf(request);
    const QMutexLocker lock(&mutex_);
    return entries_.contains(key);
}

qint64 BoxPictureCache::heldBytes() const
{
    const QMutexLocker lock(&mutex_);
    return bytes_;
}

BoxPicture BoxPictureCache::obtain(const BoxPictureRequest& request)
{
    const QString key = keyOf(request);
    {
        const QMutexLocker lock(&mutex_);
        const auto found = entries_.find(key);
        if (found != entries_.end()) {
            found->lastUse = ++uses_;
            return found->picture;
        }
    }
    // Decoded outside the lock: two threads asking for the same picture at once both decode
    // it, which costs less than making every other picture wait.
    const BoxPicture picture = decodeForBox(request);
    keep(key, picture);
    return picture;
}

void BoxPictureCache::keep(const QString& key, const BoxPicture& picture)
{
    const qint64 bytes = picture.image.sizeInBytes();
    const QMutexLocker lock(&mutex_);
    if (const auto old = entries_.constFind(key); old != entries_.cend())
        bytes_ -= old->bytes;
    entries_.insert(key, {picture, ++uses_, bytes});
    bytes_ += bytes;
    while (bytes_ > budgetBytes_ && entries_.size() > 1) {
        auto oldest = entries_.begin();
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->lastUse < oldest->lastUse)
                oldest = it;
        bytes_ -= oldest->bytes;
        entries_.erase(oldest);
    }
}
