/*
 * Computes the main window's geometry. usable keeps a saved frame only when a grip strip at its
 * top-left shows fully on some screen that the frame fits inside. firstStart sizes a first-run
 * window from the screen's available area and the designed proportions.
 */
#include "SavedWindowPlace.h"

#include <algorithm>
#include <cmath>

namespace SavedWindowPlace
{

QRect usable(const QRect& frame, const QList<QRect>& screens, const QRect& primary,
             const QRect& designed)
{
    // A window saved with no size at all stands at its smallest: still one that can be grabbed.
    const QRect grip(frame.left(), frame.top(), std::max(frame.width(), GripWidth), GripHeight);
    for (const QRect& screen : screens) {
        const QRect shown = screen.intersected(grip);
        // For example, a frame at x=1900 on a 1920-wide screen shows only 20 pixels of the strip,
        // short of 50, so the designed place is used.
        if (shown.width() >= GripWidth && shown.height() >= GripHeight &&
            frame.width() <= screen.width() && frame.height() <= screen.height())
            return frame;
    }
    return designed.translated(primary.topLeft());
}

QRect firstStart(const QRect& available, const QSize& designed)
{
    const double proportion = double(designed.width()) / designed.height();
    double height = available.height() * FirstStartShare;
    double width = height * proportion;
    // For example, available 1920×1080 with designed 800×600 gives height 720 and width 960. That
    // is under 1728, so the window is 960×720, centred at (480,180).
    if (width > available.width() * FirstStartWidestShare) {
        width = available.width() * FirstStartWidestShare;
        height = width / proportion;
    }
    QSize size(int(std::lround(width)), int(std::lround(height)));
    // On a small screen the scaled size can fall below designed; designed wins then.
    if (size.width() < designed.width() || size.height() < designed.height())
        size = designed;
    const QPoint centred(available.left() + (available.width() - size.width()) / 2,
                         available.top() + (available.height() - size.height()) / 2);
    return QRect(centred, size);
}

} // namespace SavedWindowPlace
