#include "SavedWindowPlace.h"

#include <algorithm>

namespace SavedWindowPlace
{

QRect usable(const QRect& frame, const QList<QRect>& screens, const QRect& primary,
             const QRect& designed)
{
    // A window saved with no size at all stands at its smallest: still one that can be grabbed.
    const QRect grip(frame.left(), frame.top(), std::max(frame.width(), GripWidth), GripHeight);
    for (const QRect& screen : screens) {
        const QRect shown = screen.intersected(grip);
        if (shown.width() >= GripWidth && shown.height() >= GripHeight &&
            frame.width() <= screen.width() && frame.height() <= screen.height())
            return frame;
    }
    return designed.translated(primary.topLeft());
}

} // namespace SavedWindowPlace
