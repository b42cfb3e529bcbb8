#include "PicturePrefetcher.h"

#include "browser/PicturePool.h"

#include <QFutureWatcher>
#include <QThreadPool>
#include <QtConcurrent>

PicturePrefetcher::PicturePrefetcher(QObject* parent) : QObject(parent) {}

void PicturePrefetcher::setLayout(int sizeOption, const QSizeF& slotTwips, double twipsPerPixel)
{
    if (layout_.sizeOption == sizeOption && layout_.slotTwips == slotTwips &&
        layout_.twipsPerPixel == twipsPerPixel && generation_ != 0)
        return;
    layout_.sizeOption = sizeOption;
    layout_.slotTwips = slotTwips;
    layout_.twipsPerPixel = twipsPerPixel;
    ++generation_;
    ready_.clear();
    inFlight_.clear();
}

void PicturePrefetcher::want(const QStringList& paths)
{
    wanted_ = paths;
    const QSet<QString> keep(paths.begin(), paths.end());
    for (auto it = ready_.begin(); it != ready_.end();)
        it = keep.contains(it.key()) ? std::next(it) : ready_.erase(it);
    startMore();
}

const DecodedPicture* PicturePrefetcher::find(const QString& path) const
{
    const auto it = ready_.constFind(path);
    return it == ready_.cend() ? nullptr : &it.value();
}

bool PicturePrefetcher::hasAll(const QStringList& paths) const
{
    return std::all_of(paths.begin(), paths.end(), [this](const QString& path) {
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
        inFlight_.insert(path);
        DecodeRequest request = layout_;
        request.path = path;
        auto* watcher = new QFutureWatcher<DecodedPicture>(this);
        const quint64 generation = generation_;
        connect(watcher, &QFutureWatcher<DecodedPicture>::finished, this,
                [this, watcher, generation] {
                    accept(generation, watcher->result());
                    watcher->deleteLater();
                });
        watcher->setFuture(QtConcurrent::run(PicturePool::instance(), decodePicture, request));
    }
}

void PicturePrefetcher::accept(quint64 generation, const DecodedPicture& picture)
{
    if (generation != generation_)
        return;
    inFlight_.remove(picture.path);
    if (wanted_.contains(picture.path))
        ready_.insert(picture.path, picture);
    startMore();
    emit decoded(picture.path);
}
