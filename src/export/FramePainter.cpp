#include "FramePainter.h"

#include "export/ExportSettings.h"

#include "pictures/PicturePool.h"
#include "viewer/BoxPictureCache.h"
#include "viewer/PictureMotion.h"
#include "viewer/StagePainter.h"

#include <QPainter>
#include <QtConcurrent/QtConcurrentRun>

FramePainter::FramePainter(const QSize& frameSize, bool motion) : motion_(motion)
{
    for (QImage& frame : frames_) {
        frame = QImage(frameSize, QImage::Format_RGB32);
        frame.fill(Qt::black);
    }
}

FramePainter::~FramePainter()
{
    if (prefetched_.isValid())
        prefetched_.waitForFinished();
}

BoxPictureRequest FramePainter::requestFor(const StageBox& box) const
{
    // A Full Size Centered picture comes drawn on a box-sized canvas; every other box is
    // decoded at its own size (and the motion's margin) and fills it, as the viewer's boxes are.
    using StageGeometry::Size;
    if (box.fullSize)
        return {box.path, Size::FullSizeCentered, box.rect.size(),
                ExportSettings::FrameTwipsPerPixel};
    return {box.path, Size::FitToOrientationStyle,
            motion_ ? PictureMotion::decodeSize(box.rect.size()) : box.rect.size(),
            ExportSettings::FrameTwipsPerPixel};
}

QImage FramePainter::pictureOf(const StageBox& box)
{
    const BoxPictureRequest request = requestFor(box);
    const QString key = box.path + QLatin1Char('|') + QString::number(request.slotTwips.width()) +
                        QLatin1Char('x') + QString::number(request.slotTwips.height()) +
                        (box.fullSize ? QLatin1String("|natural") : QLatin1String());
    if (const auto drawn = drawing_.constFind(key); drawn != drawing_.cend())
        return *drawn;
    // A picture being decoded ahead is waited for rather than decoded a second time.
    if (prefetched_.isValid() && !BoxPictureCache::shared().holds(request))
        prefetched_.waitForFinished();
    const QImage image = BoxPictureCache::shared().obtain(request).image;
    drawing_.insert(key, image);
    return image;
}

void FramePainter::prefetch(const QList<StageBox>& boxes)
{
    if (prefetched_.isValid())
        prefetched_.waitForFinished();
    QList<BoxPictureRequest> wanted;
    for (const StageBox& box : boxes)
        if (!box.path.isEmpty() && !BoxPictureCache::shared().holds(requestFor(box)))
            wanted.append(requestFor(box));
    if (wanted.isEmpty())
        return;
    prefetched_ = QtConcurrent::run(PicturePool::instance(), [wanted] {
        for (const BoxPictureRequest& request : wanted)
            BoxPictureCache::shared().obtain(request);
    });
}

const QImage& FramePainter::paint(const QList<StageLayer>& layers)
{
    // Only the pictures of this frame are kept for the next.
    if (drawing_.size() > 2 * layers.size())
        drawing_.clear();
    QImage& frame = frames_[nextFrame_];
    nextFrame_ = 1 - nextFrame_;
    QPainter painter(&frame);
    StagePainter::paint(painter, frame.rect(), layers, ExportSettings::FrameTwipsPerPixel,
                        [this](const StageBox& box) { return pictureOf(box); });
    return frame;
}
