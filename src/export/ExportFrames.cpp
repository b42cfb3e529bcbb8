#include "ExportFrames.h"

#include "export/ShowTimeline.h"

#include <algorithm>

ExportFrames::ExportFrames(const ShowTimeline& timeline, const ExportSettings& settings)
    : timeline_(timeline), rate_(settings.fps),
      count_(std::max<qint64>(1, settings.fps.framesIn(timeline.length()))),
      animation_(settings.look),
      painter_(QSize(settings.width, settings.height), settings.look.motion)
{
}

std::optional<QList<StageLayer>> ExportFrames::plan(qint64 frame)
{
    const QList<StageChange>& stages = timeline_.stages();
    const double time = rate_.timeOf(frame);
    const int stage = timeline_.stageAt(time);
    bool changed = false;
    // Every change is told, even two between frames, so each box knows its pictures' times.
    while (shownStage_ < stage) {
        ++shownStage_;
        const bool last = shownStage_ + 1 >= stages.size();
        animation_.change(stages.at(shownStage_).time, stages.at(shownStage_).boxes,
                          last ? timeline_.length() : stages.at(shownStage_ + 1).time);
        // The next pictures decode while this stage's frames are encoded.
        painter_.prefetch(last ? QList<StageBox>() : stages.at(shownStage_ + 1).boxes);
        changed = true;
    }
    if (!changed && paintedAt_ >= 0 && !animation_.movingAt(paintedAt_))
        return std::nullopt;
    paintedAt_ = time;
    return animation_.layersAt(time);
}
