/*
 * Decides at most one auto-scroll step for each drag move, and flips the arming on each tick of
 * the strip's timer.
 */
#include "StripAutoScroll.h"

StripAutoScroll::Step StripAutoScroll::dragOver(bool topRow, double y, double height, int value,
                                                int max)
{
    if (!stripScrollArmed)
        return {0, Timer::Start};
    // The edge zones are the outer fifth of a slot. With a height of 100, that is y under 20 on
    // the top row or over 80 on the bottom row.
    const double edge = 0.2 * height;
    if (topRow && y < edge && value > 0) {
        stripScrollArmed = false;
        ++dragRowShift;
        return {-1, Timer::Stop};
    }
    if (!topRow && y > height - edge && value < max) {
        stripScrollArmed = false;
        --dragRowShift;
        return {+1, Timer::Stop};
    }
    return {};
}

bool StripAutoScroll::tick()
{
    stripScrollArmed = !stripScrollArmed;
    return !stripScrollArmed;
}
