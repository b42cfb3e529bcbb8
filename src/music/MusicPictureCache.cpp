/*
 * Serves scaled pictures by path and size, decoding them in the background. pixmap returns a null
 * pixmap on a miss and starts one decode per path and size; loaded signals when to ask again. Each
 * decode's ticket maps back to its key, which stays pending until the result arrives.
 */
#include "MusicPictureCache.h"

#include "pictures/PictureLoader.h"

#include <QPainter>

namespace
{
// Enough for a few pages of the strip and the preview's pictures; a long play list is paged.
constexpr int CacheLimit = 64;
} // namespace

MusicPictureCache::MusicPictureCache(QObject* parent)
    : QObject(parent), loader_(new PictureLoader(this))
{
    connect(loader_, &PictureLoader::decoded, this,
            [this](int key, const PictureDecode::Result& result) {
                // The key stops being pending whatever the result.
                const Request request = requests_.take(key);
                pending_.remove(request.key);
                // At 64 entries the whole cache is emptied before the new one goes in.
                if (ready_.size() >= CacheLimit)
                    ready_.clear();
                // A failed decode stores the placeholder, so that picture is not decoded again.
                ready_.insert(request.key, result.image.isNull()
                                               ? emptyImage(request.size)
                                               : QPixmap::fromImage(result.image));
                emit loaded(result.path);
            });
}

QString MusicPictureCache::keyOf(const QString& path, QSize size)
{
    // Example: a.jpg at 120 by 90 gives a.jpg|120|90, so each size is cached apart.
    return path + QLatin1Char('|') + QString::number(size.width()) + QLatin1Char('|') +
           QString::number(size.height());
}

QPixmap MusicPictureCache::pixmap(const QString& path, QSize size)
{
    if (path.isEmpty())
        return emptyImage(size);
    const QString key = keyOf(path, size);
    const auto it = ready_.constFind(key);
    if (it != ready_.constEnd())
        return *it;
    if (!pending_.contains(key)) {
        pending_.insert(key);
        const int ticket = nextKey_++;
        requests_.insert(ticket, Request{key, size});
        loader_->decode(ticket, PictureDecode::Request{path, size});
    }
    return {};
}

QPixmap MusicPictureCache::emptyImage(QSize size)
{
    // An invalid or empty size falls back to 1 by 1.
    QPixmap empty(size.isValid() && !size.isEmpty() ? size : QSize(1, 1));
    empty.fill(QColor(0x40, 0x40, 0x40));
    QPainter painter(&empty);
    painter.setPen(QColor(0x80, 0x80, 0x80));
    // Shrunk by one pixel so the right and bottom edges fall inside the pixmap.
    painter.drawRect(empty.rect().adjusted(0, 0, -1, -1));
    return empty;
}
