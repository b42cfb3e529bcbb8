#pragma once

#include <QList>

// The items Add To PlayList takes from a list: the contiguous block of selected items around the
// focused item when the focused item and one of its neighbours are selected, otherwise the
// focused item alone. Empty (first > last) when there is no focused item.
struct SelectionRun {
    int first = 0;
    int last = -1;

    bool isEmpty() const { return last < first; }
    int size() const { return isEmpty() ? 0 : last - first + 1; }

    static SelectionRun around(const QList<bool>& selected, int focus);
};
