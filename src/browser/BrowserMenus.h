#pragma once

#include <QObject>

class QAction;
class QMenu;
class QWidget;

// The pop-up menus of the browser: mnuFile1 (file list, favourites list), mnuFile3 (grid cells
// and the preview) and mnuFile4 (folder list). Items carry their names as object names. Items
// whose commands belong to another subsystem are created disabled; that subsystem enables and
// connects them. mnuFav, delfav, mnuFav2 and delfav2 are sub-menus the favourites fill.
class BrowserMenus : public QObject
{
    Q_OBJECT
public:
    explicit BrowserMenus(QWidget* parent);

    QMenu* mnuFile1 = nullptr;
    QAction* AddPlaylist = nullptr;
    QAction* Dir1ViewFullScreen = nullptr;
    QAction* mnuSelectAll = nullptr;
    QMenu* mnuFav = nullptr;
    QAction* mnuRemoveFavorite2 = nullptr;
    QAction* mnuCreateFavorite = nullptr;
    QMenu* delfav = nullptr;
    QAction* mnuRename = nullptr;
    QAction* mnuMove = nullptr;
    QAction* DeleteHD = nullptr;
    QAction* SetWallPaper = nullptr;

    QMenu* mnuFile3 = nullptr;
    QAction* AddPlaylist2 = nullptr;
    QAction* ViewFS2 = nullptr;
    QMenu* mnuFav2 = nullptr;
    QAction* mnuRemoveFavorite = nullptr;
    QAction* mnuCreateFavorite2 = nullptr;
    QMenu* delfav2 = nullptr;
    QAction* mnuRename2 = nullptr;
    QAction* MnuMove2 = nullptr;
    QAction* mnuDeleteHD2 = nullptr;
    QAction* mnuReCreateThumb = nullptr;

    QMenu* mnuFile4 = nullptr;
    QAction* mnuRenameDir = nullptr;
    QAction* mnuCreateNewDir = nullptr;
    QAction* mnuRemoveDir = nullptr;
    QAction* mnuMoveFolder = nullptr;
    QAction* mnu_FolderFavs = nullptr;
};
