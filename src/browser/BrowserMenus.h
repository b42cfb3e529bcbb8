#pragma once

#include <QObject>

class QAction;
class QMenu;
class QWidget;

// The pop-up menus of the browser: fileListMenu (file list, favourites list), pictureMenu (grid
// cells and the preview) and folderMenu (folder list). Items carry their names as object names.
// Items whose commands belong to another subsystem are created disabled; that subsystem enables and
// connects them. addToFavoriteMenu, delfav, pictureAddToFavoriteMenu and pictureDeleteFavoriteMenu
// are sub-menus the favourites fill.
class BrowserMenus : public QObject
{
    Q_OBJECT
public:
    explicit BrowserMenus(QWidget* parent);

    QMenu* fileListMenu = nullptr;
    QAction* addToPlaylistAction = nullptr;
    QAction* viewFullScreenAction = nullptr;
    QAction* selectAllAction = nullptr;
    QMenu* addToFavoriteMenu = nullptr;
    QAction* removeFromFavoriteAction = nullptr;
    QAction* createFavoriteAction = nullptr;
    QMenu* deleteFavoriteMenu = nullptr;
    QAction* renameFileAction = nullptr;
    QAction* moveFilesAction = nullptr;
    QAction* deleteFromDiskAction = nullptr;
    QAction* setWallpaperAction = nullptr;

    QMenu* pictureMenu = nullptr;
    QAction* pictureAddToPlaylistAction = nullptr;
    QAction* pictureViewFullScreenAction = nullptr;
    QMenu* pictureAddToFavoriteMenu = nullptr;
    QAction* pictureRemoveFromFavoriteAction = nullptr;
    QAction* pictureCreateFavoriteAction = nullptr;
    QMenu* pictureDeleteFavoriteMenu = nullptr;
    QAction* pictureRenameAction = nullptr;
    QAction* pictureMoveAction = nullptr;
    QAction* pictureDeleteAction = nullptr;
    QAction* recreateThumbnailAction = nullptr;

    QMenu* folderMenu = nullptr;
    QAction* renameFolderAction = nullptr;
    QAction* createFolderAction = nullptr;
    QAction* removeFolderAction = nullptr;
    QAction* moveFolderAction = nullptr;
    QAction* addFolderToFavoriteAction = nullptr;
};
