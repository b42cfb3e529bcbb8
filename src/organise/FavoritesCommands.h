#pragma once

#include "organise/FavoriteMenus.h"
#include "organise/FavoritesStore.h"

#include <QObject>

class Form1;
class FavoritesView;
class PictureLoader;

// The favourites commands of the main window: showing a favourite in the grid in place of the
// folder, creating, filling, emptying and deleting favourites from the pop-up menus, and the
// favourites list's mouse and keyboard handling.
class FavoritesCommands : public QObject
{
    Q_OBJECT
public:
    FavoritesCommands(Form1& form, FavoritesView& view);

    // Connects the browser's menus and signals; called once the browser exists.
    void connectBrowser();

    void RebuildFavoriteMenus();
    void ShowFavorite();
    // The favourite whose pictures FavoritesList shows, or empty in folder view.
    QString shownFavorite() const;

    void createFavorite();
    void addSelectedToFavorite(const QString& name);
    void addClickedToFavorite(const QString& name);
    void addFolderToFavorites();
    void addPictureToFavorite(const QString& picture, const QString& name);
    void removeClickedFromFavorite();
    void removeSelectedFromFavorite();
    void deleteFavorite(FavoriteMenus::Array array, const QString& name);

    FavoriteMenus& menus() { return menus_; }
    const FavoritesStore& store() const { return store_; }

private:
    void menuChosen(FavoriteMenus::Array array, int index, const QString& name);
    void listPressed(Qt::MouseButton button, QPoint globalPos);
    void listDoubleClicked();
    void listSpacePressed();
    void removeFromShown(const QStringList& pictures);
    void returnToFolderView();
    bool report(bool ok, const QString& error);

    Form1& form_;
    FavoritesView& view_;
    FavoritesStore store_;
    FavoriteMenus menus_;
    PictureLoader* previewLoader_ = nullptr;
    QString shown_;
};
