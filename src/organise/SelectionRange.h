#pragma once

#include <QList>

class QListWidget;

// The items a list command acts on: from the first selected item to the focused item, in list
// order, whether or not the items between are selected. The focused item alone when it is the
// first selected; none when nothing is selected or the focused item comes before the first one.
namespace SelectionRange
{

QList<int> rows(int firstSelected, int focused);
QList<int> rows(const QListWidget* list);

} // namespace SelectionRange
