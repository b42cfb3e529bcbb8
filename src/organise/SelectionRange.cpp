/*
 * Scans a list from the top for its first selected row, then counts up from it to the focused row.
 */
#include "SelectionRange.h"

#include <QListWidget>

namespace SelectionRange
{

QList<int> rows(int firstSelected, int focused)
{
    QList<int> range;
    if (firstSelected < 0)
        return range;
    // A first row of 2 and a focused row of 5 give 2, 3, 4, 5; a focused row above the first gives
    // none.
    for (int row = firstSelected; row <= focused; ++row)
        range.append(row);
    return range;
}

QList<int> rows(const QListWidget* list)
{
    int first = -1;
    for (int row = 0; row < list->count() && first < 0; ++row) {
        if (list->item(row)->isSelected())
            first = row;
    }
    return rows(first, list->currentRow());
}

} // namespace SelectionRange
