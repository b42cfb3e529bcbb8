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

    mnuFile1 = newMenu(parent, "mnuFile1");
    AddPlaylist = addItem(mnuFile1, "AddPlaylist", tr("&Add To PlayList"), other);
    // The two keys this menu shows work in the lists it is opened from (which take the
    // actions), ahead of the list's own Ctrl+A, and nowhere else.
    AddPlaylist->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    AddPlaylist->setShortcutContext(Qt::WidgetShortcut);
    Dir1ViewFullScreen =
        addItem(mnuFile1, "Dir1ViewFullScreen", tr("View Full Screen (SpaceBar)"), own);
    mnuSelectAll = addItem(mnuFile1, "mnuSelectAll", tr("Select All"), own);
    mnuFile1->addSeparator();
    mnuFav = addSubMenu(mnuFile1, "mnuFav", tr("Add To &Favorites"));
    mnuRemoveFavorite2 = addItem(mnuFile1, "mnuRemoveFavorite2", tr("Remove from Favorite"), other);
    mnuCreateFavorite = addItem(mnuFile1, "mnuCreateFavorite", tr("Create New Favorite"), other);
    delfav = addSubMenu(mnuFile1, "delfav", tr("Delete Favorite"));
    mnuFile1->addSeparator();
    mnuRename = addItem(mnuFile1, "mnuRename", tr("&Rename File"), other);
    mnuMove = addItem(mnuFile1, "mnuMove", tr("&Move File(s)"), other);
    DeleteHD = addItem(mnuFile1, "DeleteHD", tr("&Delete From HardDrive"), other);
    DeleteHD->setShortcut(QKeySequence(Qt::Key_Delete));
    DeleteHD->setShortcutContext(Qt::WidgetShortcut);
    SetWallPaper = addItem(mnuFile1, "SetWallPaper", tr("&Set As WallPaper"), false);
    SetWallPaper->setVisible(false);

    mnuFile3 = newMenu(parent, "mnuFile3");
    AddPlaylist2 = addItem(mnuFile3, "AddPlaylist2", tr("&AddToPlayList"), other);
    ViewFS2 = addItem(mnuFile3, "ViewFS2", tr("View Full Screen"), own);
    mnuFile3->addSeparator();
    mnuFav2 = addSubMenu(mnuFile3, "mnuFav2", tr("Add to Favorites"));
    mnuRemoveFavorite = addItem(mnuFile3, "mnuRemoveFavorite", tr("&Remove From Favorite"), false);
    mnuCreateFavorite2 = addItem(mnuFile3, "mnuCreateFavorite2", tr("Create New Favorite"), other);
    delfav2 = addSubMenu(mnuFile3, "delfav2", tr("Delete Favorite"));
    mnuFile3->addSeparator();
    mnuRename2 = addItem(mnuFile3, "mnuRename2", tr("&Rename"), other);
    MnuMove2 = addItem(mnuFile3, "MnuMove2", tr("&Move"), other);
    mnuDeleteHD2 = addItem(mnuFile3, "mnuDeleteHD2", tr("&Delete From Hardrive"), other);
    mnuFile3->addSeparator();
    mnuReCreateThumb = addItem(mnuFile3, "mnuReCreateThumb", tr("&Recreate Thumbnail"), own);

    mnuFile4 = newMenu(parent, "mnuFile4");
    mnuRenameDir = addItem(mnuFile4, "mnuRenameDir", tr("Re&name Folder"), other);
    mnuCreateNewDir = addItem(mnuFile4, "mnuCreateNewDir", tr("&Create New Folder"), other);
    mnuRemoveDir = addItem(mnuFile4, "mnuRemoveDir", tr("&Remove Folder"), other);
    mnuMoveFolder = addItem(mnuFile4, "mnuMoveFolder", tr("&Move Folder"), other);
    mnu_FolderFavs = addItem(mnuFile4, "mnu_FolderFavs", tr("&Add Folder To Favorites"), other);
}
