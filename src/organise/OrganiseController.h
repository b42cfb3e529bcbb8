#pragma once

#include <QObject>

class FavoritesCommands;
class FavoritesView;
class FileCommands;
struct PanelSetup;

// Favourites and the file and folder operations of the main window.
class OrganiseController : public QObject
{
    Q_OBJECT
public:
    explicit OrganiseController(const PanelSetup& setup);

    void closeWindows();

    // Rebuilds the favourites drop-down and the favourites sub-menus from the store.
    void rebuildFavoriteMenus();
    // While busy (a long job runs) the favourites take no input.
    void setBusy(bool busy);

    FavoritesView& favoritesView() const { return *view_; }
    FavoritesCommands& favorites() const { return *favorites_; }
    FileCommands& files() const { return *files_; }

private:
    FavoritesView* view_ = nullptr;
    FavoritesCommands* favorites_ = nullptr;
    FileCommands* files_ = nullptr;
};
