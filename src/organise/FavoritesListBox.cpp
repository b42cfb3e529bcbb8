/*
 * A QListWidget with extended selection and fixed colours that re-emits mouse presses, double
 * clicks and an unmodified space bar as signals for the favourites commands to handle.
 */
#include "FavoritesListBox.h"

#include <QKeyEvent>
#include <QMouseEvent>

FavoritesListBox::FavoritesListBox(QWidget* parent) : QListWidget(parent)
{
    setObjectName(QStringLiteral("FavoritesList"));
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setStyleSheet(QStringLiteral("#FavoritesList { color: #FFFF00; background: #C00000; }"));
}

void FavoritesListBox::mousePressEvent(QMouseEvent* event)
{
    // The base handler runs first, so currentItem and the selection are already updated when
    // listeners read them.
    QListWidget::mousePressEvent(event);
    emit pressed(event->button(), event->globalPosition().toPoint());
}

void FavoritesListBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    QListWidget::mouseDoubleClickEvent(event);
    emit doubleClickedItem();
}

void FavoritesListBox::keyPressEvent(QKeyEvent* event)
{
    // Only space with no modifier is taken and kept from the base class. Shift or Ctrl with space
    // still reaches QListWidget.
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
        emit spacePressed();
        return;
    }
    QListWidget::keyPressEvent(event);
}
