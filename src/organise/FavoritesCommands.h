#pragma once

#include "organise/FavoriteMenus.h"
#include "organise/FavoritesStore.h"

#include <QObject>

class BrowserCommands;
class BrowserMenus;
class BrowsingState;
class HoverHelp;
class FavoritesView;
class QWidget;

// The favourites commands of the main window: showing a favourite in the grid in place of the
// folder, creating, filling, emptying and deleting favourites from the pop-up menus, and the
// favourites list's mouse and keyboard handling.
class FavoritesCommands : public QObject
{
    Q_OBJECT
public:
    FavoritesCommands(QWidget& window, FavoritesView& view, BrowserCommands& browser,
                      const BrowsingState& browsing, BrowserMenus& browserMenus,
                      HoverHelp& bubbleHelp);

    // A folder is shown again in the browser: no favourite is on show any more.
    void folderShown();

    void rebuildFavoriteMenus();
    void showFavorite();
    // The favourite whose pictures the favourites list shows, or empty in folder view.
    QString shownFavorite() const;

    void createFavorite();
    void addSelectedToFavorite(const QString& name);
    void addClickedToFavorite(const QString& name);
    void addFolderToFavorites();
    void addPictureToFavorite(const QString& picture, const QString& name);
    void removeClickedFromFavorite();
    void removeSelectedFromFavorite();
    void deleteFavorite(FavoriteMenus::Family array, const QString& name);

    FavoriteMenus& menus() { return menus_; }
    const FavoritesStore& store() const { return store_; }

private:
    void menuChosen(FavoriteMenus::Family array, int index, const QString& name);
    void listPressed(Qt::MouseButton button, QPoint globalPos);
    void listDoubleClicked();
    void listSpacePressed();
    void removeFromShown(const QStringList& pictures);
    void returnToFolderView();
    bool report(bool ok, const QString& error);

    QWidget& window_;
    FavoritesView& view_;
    BrowserCommands& browser_;
    const BrowsingState& browsing_;
    FavoritesStore store_;
    FavoriteMenus menus_;
    QString shown_;
};
