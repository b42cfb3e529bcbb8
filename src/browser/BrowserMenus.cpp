#include "BrowserMenus.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

namespace
{

QAction* addItem(QMenu* menu, const char* name, const QString& caption, bool enabled)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    action->setEnabled(enabled);
    return action;
}

QMenu* addSubMenu(QMenu* menu, const char* name, const QString& caption)
{
    QMenu* sub = menu->addMenu(caption);
    sub->setObjectName(QString::fromLatin1(name));
    sub->menuAction()->setObjectName(QString::fromLatin1(name));
    return sub;
}

QMenu* newMenu(QWidget* parent, const char* name)
{
    auto* menu = new QMenu(parent);
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

} // namespace

BrowserMenus::BrowserMenus(QWidget* parent) : QObject(parent)
{
    // Commands of the play list, the favourites and the file operations start disabled until
    // their subsystem connects them; the browser's own are enabled.
    constexpr bool other = false;
    constexpr bool own = true;

    fileListMenu = newMenu(parent, "mnuFile1");
    addToPlaylistAction = addItem(fileListMenu, "AddPlaylist", tr("&Add To PlayList"), other);
    // The two keys this menu shows work in the lists it is opened from (which take the
    // actions), ahead of the list's own Ctrl+A, and nowhere else.
    addToPlaylistAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    addToPlaylistAction->setShortcutContext(Qt::WidgetShortcut);
    viewFullScreenAction =
        addItem(fileListMenu, "Dir1ViewFullScreen", tr("View Full Screen (SpaceBar)"), own);
    selectAllAction = addItem(fileListMenu, "mnuSelectAll", tr("Select All"), own);
    fileListMenu->addSeparator();
    addToFavoriteMenu = addSubMenu(fileListMenu, "mnuFav", tr("Add To &Favorites"));
    removeFromFavoriteAction =
        addItem(fileListMenu, "mnuRemoveFavorite2", tr("Remove from Favorite"), other);
    createFavoriteAction =
        addItem(fileListMenu, "mnuCreateFavorite", tr("Create New Favorite"), other);
    deleteFavoriteMenu = addSubMenu(fileListMenu, "delfav", tr("Delete Favorite"));
    fileListMenu->addSeparator();
    renameFileAction = addItem(fileListMenu, "mnuRename", tr("&Rename File"), other);
    moveFilesAction = addItem(fileListMenu, "mnuMove", tr("&Move File(s)"), other);
    deleteFromDiskAction = addItem(fileListMenu, "DeleteHD", tr("&Delete From HardDrive"), other);
    deleteFromDiskAction->setShortcut(QKeySequence(Qt::Key_Delete));
    deleteFromDiskAction->setShortcutContext(Qt::WidgetShortcut);
    setWallpaperAction = addItem(fileListMenu, "SetWallPaper", tr("&Set As WallPaper"), false);
    setWallpaperAction->setVisible(false);

    pictureMenu = newMenu(parent, "mnuFile3");
    pictureAddToPlaylistAction = addItem(pictureMenu, "AddPlaylist2", tr("&AddToPlayList"), other);
    pictureViewFullScreenAction = addItem(pictureMenu, "ViewFS2", tr("View Full Screen"), own);
    pictureMenu->addSeparator();
    pictureAddToFavoriteMenu = addSubMenu(pictureMenu, "mnuFav2", tr("Add to Favorites"));
    pictureRemoveFromFavoriteAction =
        addItem(pictureMenu, "mnuRemoveFavorite", tr("&Remove From Favorite"), false);
    pictureCreateFavoriteAction =
        addItem(pictureMenu, "mnuCreateFavorite2", tr("Create New Favorite"), other);
    pictureDeleteFavoriteMenu = addSubMenu(pictureMenu, "delfav2", tr("Delete Favorite"));
    pictureMenu->addSeparator();
    pictureRenameAction = addItem(pictureMenu, "mnuRename2", tr("&Rename"), other);
    pictureMoveAction = addItem(pictureMenu, "MnuMove2", tr("&Move"), other);
    pictureDeleteAction = addItem(pictureMenu, "mnuDeleteHD2", tr("&Delete From Hardrive"), other);
    pictureMenu->addSeparator();
    recreateThumbnailAction =
        addItem(pictureMenu, "mnuReCreateThumb", tr("&Recreate Thumbnail"), own);

    folderMenu = newMenu(parent, "mnuFile4");
    renameFolderAction = addItem(folderMenu, "mnuRenameDir", tr("Re&name Folder"), other);
    createFolderAction = addItem(folderMenu, "mnuCreateNewDir", tr("&Create New Folder"), other);
    removeFolderAction = addItem(folderMenu, "mnuRemoveDir", tr("&Remove Folder"), other);
    moveFolderAction = addItem(folderMenu, "mnuMoveFolder", tr("&Move Folder"), other);
    addFolderToFavoriteAction =
        addItem(folderMenu, "mnu_FolderFavs", tr("&Add Folder To Favorites"), other);
}
