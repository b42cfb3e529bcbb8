#pragma once

// Scrolling the strip while a drag hovers at its edges: at most one row per arming, the arming
// renewed by the strip's scroll timer, so the strip moves about one row a tick while the drag keeps
// moving in an edge zone. Also counts the rows scrolled during the current drag, so that a
// dragged strip slot still names the entry it was pressed on.
class StripAutoScroll
{
public:
    enum class Timer { Leave, Start, Stop };

    struct Step {
        int rowDelta = 0; // -1 raises the strip one row (its scroll bar one less), +1 lowers it
        Timer timer = Timer::Leave;
    };

    bool stripScrollArmed = true;
    int dragRowShift = 0;

    // A drag moved over a slot: topRow tells the row, y is the pointer's distance below the
    // slot's top edge and height the slot's height (any one unit); value and max are the strip
    // scroll bar's.
    Step dragOver(bool topRow, double y, double height, int value, int max);
    // A tick of the strip's scroll timer; returns whether the timer must stop.
    bool tick();
};
