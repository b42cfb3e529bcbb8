/*
 * Keeps one QMenu per Family, all filled from the same list of favourite names. rebuild replaces
 * the names and refills every attached menu, while setMenu attaches one menu and fills it at once.
 * Each item's trigger emits chosen with the family, the index and the name captured when the item
 * was filled.
 */
#include "FavoriteMenus.h"

#include <QAction>
#include <QMenu>

FavoriteMenus::FavoriteMenus(QObject* parent) : QObject(parent) {}

QString FavoriteMenus::caption(const QString& name)
{
    // Doubles each ampersand, so the name "Rock & Roll" becomes the caption "Rock && Roll" and
    // shows one literal ampersand. nameOf undoes this.
    return QString(name).replace(QLatin1Char('&'), QLatin1String("&&"));
}

QString FavoriteMenus::nameOf(const QString& caption)
{
    return QString(caption).replace(QLatin1String("&&"), QLatin1String("&"));
}

void FavoriteMenus::setMenu(Family array, QMenu* menu)
{
    // menus_ holds QPointers, so a menu destroyed elsewhere reads as null and fill skips it.
    menus_[array] = menu;
    fill(array);
}

void FavoriteMenus::rebuild(const QStringList& names)
{
    names_ = names;
    for (int array = 0; array < FamilyCount; ++array)
        fill(Family(array));
}

void FavoriteMenus::fill(Family array)
{
    QMenu* menu = menus_[array];
    if (!menu)
        return;
    // QMenu::clear deletes the actions the menu owns, and with them the connections made below.
    menu->clear();
    if (names_.isEmpty()) {
        menu->addAction(tr("Empty"))->setEnabled(false);
        return;
    }
    for (int i = 0; i < names_.size(); ++i) {
        QAction* item = menu->addAction(caption(names_.at(i)));
        connect(item, &QAction::triggered, this,
                [this, array, i, name = names_.at(i)] { emit chosen(array, i, name); });
    }
}
