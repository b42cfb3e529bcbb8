#include "WideList.h"

#include <QFontMetrics>
#include <QListWidget>

namespace
{

int& widestItem()
{
    static int widest = 0;
    return widest;
}

} // namespace

namespace WideList
{

void addItem(const QString& text, QListWidget* list, const QWidget* window)
{
    const int width = window->fontMetrics().horizontalAdvance(QStringLiteral("  ") + text);
    widestItem() = std::max(widestItem(), width);
    auto* item = new QListWidgetItem(text);
    // With uniform row sizes the list takes its content width from one row: giving every new
    // row the widest width keeps that width right whichever row it is taken from.
    item->setSizeHint(QSize(widestItem(), list->fontMetrics().height() + 2));
    list->addItem(item);
}

} // namespace WideList
