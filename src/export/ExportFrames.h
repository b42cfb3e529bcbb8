#pragma once

#include "export/ExportSettings.h"
#include "export/FramePainter.h"
#include "viewer/StageAnimation.h"
#include "viewer/StageLayer.h"

#include <QImage>
#include <QList>
#include <optional>

class ShowTimeline;

// The pictures of an exported show, frame by frame: the stages of its timeline animated as the
// viewer's stage animates them on screen, on the video's clock, and painted by the viewer's own
// painter. A still stage is painted once; a moving one every frame, and once more as it comes to
// rest.
class ExportFrames
{
public:
    // The timeline is used, not copied: it must outlive the frames.
    ExportFrames(const ShowTimeline& timeline, const ExportSettings& settings);

    qint64 count() const { return count_; }
    // What frame k shows: the layers to paint, or nothing when it shows the frame before it
    // again. Frames are planned in order, each once.
    std::optional<QList<StageLayer>> plan(qint64 frame);
    // Paints a frame's layers; the frame stays as painted until the next frame but one is.
    const QImage& paint(const QList<StageLayer>& layers) { return painter_.paint(layers); }

private:
    const ShowTimeline& timeline_;
    ExportSettings::FrameRate rate_;
    qint64 count_ = 1;
    StageAnimation animation_;
    FramePainter painter_;
    int shownStage_ = -1;
    double paintedAt_ = -1;
};
