/*
 * Widens from the focused item over selected neighbours on both sides. With selected F,T,T,T,F and
 * focus 2, it gives items 1 to 3.
 */
#include "SelectionRun.h"

SelectionRun SelectionRun::around(const QList<bool>& selected, int focus)
{
    const int n = int(selected.size());
    if (focus < 0 || focus >= n)
        return {};
    const auto isSelected = [&](int i) { return i >= 0 && i < n && selected.at(i); };
    if (!isSelected(focus) || (!isSelected(focus - 1) && !isSelected(focus + 1)))
        return {focus, focus};
    SelectionRun run{focus, focus};
    while (isSelected(run.first - 1))
        --run.first;
    while (isSelected(run.last + 1))
        ++run.last;
    return run;
}
