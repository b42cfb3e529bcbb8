#pragma once

#include <QString>

class QListWidget;
class QWidget;

// List helpers shared by the finder's windows.
namespace WideList
{

// Appends text to a list whose rows all share one size (so that tens of thousands of rows stay
// fast) and widens that shared size to the widest text added so far, measured as two spaces and
// the text in the window's font, so the horizontal scroll bar always reaches the widest line.
void addItem(const QString& text, QListWidget* list, const QWidget* window);

} // namespace WideList
