/*
 * Builds the browser's three pop-up menus once, in the constructor, and keeps a pointer to each
 * item so other code can find, enable and connect them. Small helpers create an item or a sub-menu
 * and give it the given Latin-1 name as its object name. addPictureCommands lays out the seven
 * favourite and file commands shared by the file-list menu and the picture menu, taking them from
 * a table of names and captions. The order of the calls is the order the items appear in each
 * menu.
 */
#include "BrowserMenus.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

namespace
{

// Appends an item with the caption, names it so it can be looked up by object name, and sets
// whether it starts enabled.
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
    // The sub-menu's own action gets the same name, so a lookup by name among a menu's actions
    // finds the entry that opens the sub-menu, not only the QMenu object.
    sub->menuAction()->setObjectName(QString::fromLatin1(name));
    return sub;
}

QMenu* newMenu(QWidget* parent, const char* name)
{
    // The menu is parented to the widget, not to this object, so Qt deletes it with that widget.
    auto* menu = new QMenu(parent);
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

// One item's object name and caption; in each use here the name is a string literal, so the
// pointer outlives the struct.
struct ItemText {
    const char* name;
    QString caption;
};

// What one menu calls its favourite and file commands.
struct PictureCommandTexts {
    ItemText addToFavorite;
    ItemText removeFromFavorite;
    ItemText createFavorite;
    ItemText deleteFavorite;
    ItemText rename;
    ItemText move;
    ItemText deleteFromDisk;
};

// The favourite commands and then the file commands, each group after a separator; all belong
// to the organiser, which enables them.
BrowserMenus::PictureCommands addPictureCommands(QMenu* menu, const PictureCommandTexts& texts)
{
    // Every plain item made here starts disabled; the two sub-menus are left enabled and, at this
    // point, empty.
    const auto item = [menu](const ItemText& text) {
        return addItem(menu, text.name, text.caption, false);
    };
    BrowserMenus::PictureCommands commands;
    // The leading separator splits these commands from the items the caller added before the call.
    menu->addSeparator();
    commands.addToFavoriteMenu =
        addSubMenu(menu, texts.addToFavorite.name, texts.addToFavorite.caption);
    commands.removeFromFavoriteAction = item(texts.removeFromFavorite);
    commands.createFavoriteAction = item(texts.createFavorite);
    commands.deleteFavoriteMenu =
        addSubMenu(menu, texts.deleteFavorite.name, texts.deleteFavorite.caption);
    menu->addSeparator();
    commands.renameAction = item(texts.rename);
    commands.moveAction = item(texts.move);
    commands.deleteFromDiskAction = item(texts.deleteFromDisk);
    return commands;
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
    fileListCommands =
        addPictureCommands(fileListMenu, {{"mnuFav", tr("Add To &Favorites")},
                                          {"mnuRemoveFavorite2", tr("Remove from Favorite")},
                                          {"mnuCreateFavorite", tr("Create New Favorite")},
                                          {"delfav", tr("Delete Favorite")},
                                          {"mnuRename", tr("&Rename File")},
                                          {"mnuMove", tr("&Move File(s)")},
                                          {"DeleteHD", tr("&Delete From HardDrive")}});
    fileListCommands.deleteFromDiskAction->setShortcut(QKeySequence(Qt::Key_Delete));
    fileListCommands.deleteFromDiskAction->setShortcutContext(Qt::WidgetShortcut);
    // Created both disabled and hidden, so it neither shows nor can be triggered until other code
    // changes both.
    setWallpaperAction = addItem(fileListMenu, "SetWallPaper", tr("&Set As WallPaper"), false);
    setWallpaperAction->setVisible(false);

    pictureMenu = newMenu(parent, "mnuFile3");
    // Every object name in this menu differs from its counterpart in the file-list menu
    // (AddPlaylist2 and AddPlaylist, for example), so a lookup by name finds exactly one item.
    pictureAddToPlaylistAction = addItem(pictureMenu, "AddPlaylist2", tr("&AddToPlayList"), other);
    pictureViewFullScreenAction = addItem(pictureMenu, "ViewFS2", tr("View Full Screen"), own);
    pictureCommands =
        addPictureCommands(pictureMenu, {{"mnuFav2", tr("Add to Favorites")},
                                         {"mnuRemoveFavorite", tr("&Remove From Favorite")},
                                         {"mnuCreateFavorite2", tr("Create New Favorite")},
                                         {"delfav2", tr("Delete Favorite")},
                                         {"mnuRename2", tr("&Rename")},
                                         {"MnuMove2", tr("&Move")},
                                         {"mnuDeleteHD2", tr("&Delete From Hardrive")}});
    // Recreate Thumbnail forms its own group after the file commands.
    pictureMenu->addSeparator();
    recreateThumbnailAction =
        addItem(pictureMenu, "mnuReCreateThumb", tr("&Recreate Thumbnail"), own);

    // Every folder command starts disabled: none of them is the browser's own.
    folderMenu = newMenu(parent, "mnuFile4");
    renameFolderAction = addItem(folderMenu, "mnuRenameDir", tr("Re&name Folder"), other);
    createFolderAction = addItem(folderMenu, "mnuCreateNewDir", tr("&Create New Folder"), other);
    removeFolderAction = addItem(folderMenu, "mnuRemoveDir", tr("&Remove Folder"), other);
    moveFolderAction = addItem(folderMenu, "mnuMoveFolder", tr("&Move Folder"), other);
    addFolderToFavoriteAction =
        addItem(folderMenu, "mnu_FolderFavs", tr("&Add Folder To Favorites"), other);
}
