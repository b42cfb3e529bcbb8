#pragma once

#include <QObject>
#include <QStringList>

class FavoritesCommands;
class FavoritesView;
class FileCommands;
class Form1;
class QMenu;

// Favourites and the file and folder operations of the main window.
class OrganiseController : public QObject
{
    Q_OBJECT
public:
    explicit OrganiseController(Form1& form);

    void closeWindows();

    // Rebuilds FavoritesCombo1 and the favourites sub-menus from the store.
    void RebuildFavoriteMenus();
    // Shows the favourite chosen in FavoritesCombo1 in place of the folder.
    void ShowFavorite();
    // The favourites' names in order, as the sub-menus list them.
    QStringList favoriteNames() const;
    // Fills a menu (the picture window's) with one item per favourite; choosing one adds picture
    // (asked for when the item is chosen) to that favourite.
    void fillFavoritesMenu(QMenu* menu, std::function<QString()> picture);

    FavoritesView& favoritesView() const { return *view_; }
    FavoritesCommands& favorites() const { return *favorites_; }
    FileCommands& files() const { return *files_; }

private:
    Form1& form_;
    FavoritesView* view_ = nullptr;
    FavoritesCommands* favorites_ = nullptr;
    FileCommands* files_ = nullptr;
};
