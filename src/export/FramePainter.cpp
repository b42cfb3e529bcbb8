#include "FramePainter.h"

#include "export/ExportSettings.h"
#include "pictures/PicturePool.h"
#include "viewer/BoxPictureCache.h"
#include "viewer/StagePainter.h"

#include <QPainter>
#include <QtConcurrent/QtConcurrentRun>

namespace
{

BoxPictureRequest requestFor(const StageBox& box)
{
    // A Full Size Centered picture comes drawn on a box-sized canvas; every other box is
    // decoded at its own size and fills it, as the viewer's boxes are.
    using StageGeometry::Size;
    return {box.path, box.fullSize ? Size::FullSizeCentered : Size::FitToOrientationStyle,
            box.rect.size(), ExportSettings::TwipsPerPixel};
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

QImage FramePainter::pictureOf(const StageBox& box)
{
    // A picture being decoded ahead is waited for rather than decoded a second time.
    if (prefetched_.isValid())
        prefetched_.waitForFinished();
    return BoxPictureCache::shared().obtain(requestFor(box)).image;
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

const QImage& FramePainter::paint(const QList<StageBox>& boxes)
{
    QPainter painter(&frame_);
    StagePainter::paint(painter, frame_.rect(), boxes, ExportSettings::TwipsPerPixel,
                        [this](const StageBox& box) { return pictureOf(box); });
    return frame_;
}
