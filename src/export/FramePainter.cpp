#include "FramePainter.h"

#include "pictures/PicturePool.h"
#include "viewer/PictureDecoder.h"
#include "viewer/StagePainter.h"

#include <QPainter>
#include <QSet>
#include <QtConcurrent/QtConcurrentRun>

namespace
{

constexpr double TwipsPerPixel = 15;

QSize pixelSizeOf(const StageBox& box)
{
    return StagePainter::pixelRect(box.rect, TwipsPerPixel).size();
}

DecodeRequest requestFor(const StageBox& box)
{
    // A Full Size Centered picture comes drawn on a box-sized canvas; every other box is
    // decoded at its own size and fills it, as the viewer's stretched boxes do.
    using StageGeometry::Size;
    return {box.path, box.fullSize ? Size::FullSizeCentered : Size::FitToOrientationStyle,
            box.rect.size(), TwipsPerPixel};
}

} // namespace

FramePainter::FramePainter(const QSize& frameSize) : frame_(frameSize, QImage::Format_RGB32)
{
    frame_.fill(Qt::black);
}

FramePainter::~FramePainter()
{
    if (prefetched_.isValid())
        prefetched_.waitForFinished();
}

QString FramePainter::keyOf(const StageBox& box)
{
    const QSize pixels = pixelSizeOf(box);
    return QStringLiteral("%1|%2x%3|%4")
        .arg(box.path)
        .arg(pixels.width())
        .arg(pixels.height())
        .arg(box.fullSize ? 1 : 3);
}

const QImage& FramePainter::pictureOf(const StageBox& box)
{
    const QString key = keyOf(box);
    auto found = pictures_.find(key);
    if (found == pictures_.end()) {
        takePrefetched();
        found = pictures_.find(key);
    }
    if (found == pictures_.end())
        found = pictures_.insert(key, decodePicture(requestFor(box)).image);
    return *found;
}

void FramePainter::takePrefetched()
{
    if (!prefetched_.isValid())
        return;
    for (const auto& [key, image] : prefetched_.result())
        pictures_.insert(key, image);
    prefetched_ = {};
}

void FramePainter::prefetch(const QList<StageBox>& boxes)
{
    takePrefetched();
    QList<std::pair<QString, DecodeRequest>> wanted;
    for (const StageBox& box : boxes)
        if (!box.path.isEmpty() && !pictures_.contains(keyOf(box)))
            wanted.append({keyOf(box), requestFor(box)});
    if (wanted.isEmpty())
        return;
    prefetched_ = QtConcurrent::run(PicturePool::instance(), [wanted] {
        Decoded decoded;
        for (const auto& [key, request] : wanted)
            decoded.append({key, decodePicture(request).image});
        return decoded;
    });
}

void FramePainter::keepOnly(const QList<StageBox>& now, const QList<StageBox>& next)
{
    QSet<QString> wanted;
    for (const auto* list : {&now, &next})
        for (const StageBox& box : *list)
            wanted.insert(keyOf(box));
    takePrefetched();
    for (auto it = pictures_.begin(); it != pictures_.end();)
        it = wanted.contains(it.key()) ? std::next(it) : pictures_.erase(it);
}

const QImage& FramePainter::paint(const QList<StageBox>& boxes)
{
    QPainter painter(&frame_);
    StagePainter::paint(painter, frame_.rect(), boxes, TwipsPerPixel,
                        [this](const StageBox& box) { return pictureOf(box); });
    return frame_;
}
