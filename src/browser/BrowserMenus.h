#pragma once

#include <QObject>

class QAction;
class QMenu;
class QWidget;

// The pop-up menus of the browser: fileListMenu (file list, favourites list), pictureMenu (grid
// cells and the preview) and folderMenu (folder list). Items carry their names as object names.
// Items whose commands belong to another subsystem are created disabled; that subsystem enables and
// connects them. The sub-menus addToFavoriteMenu and deleteFavoriteMenu of both menus are filled by
// the favourites.
class BrowserMenus : public QObject
{
    Q_OBJECT
public:
    explicit BrowserMenus(QWidget* parent);

    // The favourite and file commands that the file-list menu and the picture menu both carry.
    struct PictureCommands {
        QMenu* addToFavoriteMenu = nullptr;
        QAction* removeFromFavoriteAction = nullptr;
        QAction* createFavoriteAction = nullptr;
        QMenu* deleteFavoriteMenu = nullptr;
        QAction* renameAction = nullptr;
        QAction* moveAction = nullptr;
        QAction* deleteFromDiskAction = nullptr;
    };

    QMenu* fileListMenu = nullptr;
    QAction* addToPlaylistAction = nullptr;
    QAction* viewFullScreenAction = nullptr;
    QAction* selectAllAction = nullptr;
    // On the pictures selected in the file list (or the favourites list in its place).
    PictureCommands fileListCommands;
    QAction* setWallpaperAction = nullptr;

    QMenu* pictureMenu = nullptr;
    QAction* pictureAddToPlaylistAction = nullptr;
    QAction* pictureViewFullScreenAction = nullptr;
    // On the picture of the clicked grid cell or the preview.
    PictureCommands pictureCommands;
    QAction* recreateThumbnailAction = nullptr;

    QMenu* folderMenu = nullptr;
    QAction* renameFolderAction = nullptr;
    QAction* createFolderAction = nullptr;
    QAction* removeFolderAction = nullptr;
    QAction* moveFolderAction = nullptr;
    QAction* addFolderToFavoriteAction = nullptr;
};
