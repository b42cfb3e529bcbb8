#include "StripAutoScroll.h"

StripAutoScroll::Step StripAutoScroll::dragOver(bool topRow, double y, double height, int value,
                                                int max)
{
    if (!StripScrollArmed)
        return {0, Timer::Start};
    const double edge = 0.2 * height;
    if (topRow && y < edge && value > 0) {
        StripScrollArmed = false;
        ++DragRowShift;
        return {-1, Timer::Stop};
    }
    if (!topRow && y > height - edge && value < max) {
        StripScrollArmed = false;
        --DragRowShift;
        return {+1, Timer::Stop};
    }
    return {};
}

bool StripAutoScroll::tick()
{
    StripScrollArmed = !StripScrollArmed;
    return !StripScrollArmed;
}
