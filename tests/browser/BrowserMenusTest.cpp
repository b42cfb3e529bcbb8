/*
 * Checks the pop-up menus that BrowserMenus builds on a parent window. items lists each menu's
 * actions as "objectName caption" lines, with "-" for a separator, and compares the list as a
 * whole. A renamed, recaptioned, moved or dropped item therefore fails. commandsNameTheirItems
 * takes the PictureCommands fields handed out for the file list and for the picture menu. It
 * checks that each field's action is in that menu and carries the expected object name, in field
 * order.
 */
#include "browser/BrowserMenus.h"
#include "TestRegistry.h"

#include <QAction>
#include <QMenu>
#include <QTest>
#include <QWidget>

// The pop-up menus keep their designed items: the names other subsystems and the layout
// tables find them by, their captions and their order, separators included.
class BrowserMenusTest : public QObject
{
    Q_OBJECT

    // "name caption" an item, "-" a separator, one line each.
    static QStringList itemsOf(const QMenu& menu)
    {
        // The mnemonic ampersand stays in the text, so "&Rename" and "Rename" are different lines.
        QStringList items;
        for (const QAction* action : menu.actions())
            items << (action->isSeparator() ? QStringLiteral("-")
                                            : action->objectName() + ' ' + action->text());
        return items;
    }

private slots:
    // Each row names a menu by its object name. The menus differ in names as well as captions: the
    // file list's rename item is "mnuRename", captioned "&Rename File", while the picture menu's
    // is "mnuRename2", captioned "&Rename".
    void items_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("file list") << "mnuFile1"
                                   << QStringList{"AddPlaylist &Add To PlayList",
                                                  "Dir1ViewFullScreen View Full Screen (SpaceBar)",
                                                  "mnuSelectAll Select All",
                                                  "-",
                                                  "mnuFav Add To &Favorites",
                                                  "mnuRemoveFavorite2 Remove from Favorite",
                                                  "mnuCreateFavorite Create New Favorite",
                                                  "delfav Delete Favorite",
                                                  "-",
                                                  "mnuRename &Rename File",
                                                  "mnuMove &Move File(s)",
                                                  "DeleteHD &Delete From HardDrive",
                                                  "SetWallPaper &Set As WallPaper"};
        QTest::newRow("picture") << "mnuFile3"
                                 << QStringList{"AddPlaylist2 &AddToPlayList",
                                                "ViewFS2 View Full Screen",
                                                "-",
                                                "mnuFav2 Add to Favorites",
                                                "mnuRemoveFavorite &Remove From Favorite",
                                                "mnuCreateFavorite2 Create New Favorite",
                                                "delfav2 Delete Favorite",
                                                "-",
                                                "mnuRename2 &Rename",
                                                "MnuMove2 &Move",
                                                "mnuDeleteHD2 &Delete From Hardrive",
                                                "-",
                                                "mnuReCreateThumb &Recreate Thumbnail"};
        QTest::newRow("folder") << "mnuFile4"
                                << QStringList{"mnuRenameDir Re&name Folder",
                                               "mnuCreateNewDir &Create New Folder",
                                               "mnuRemoveDir &Remove Folder",
                                               "mnuMoveFolder &Move Folder",
                                               "mnu_FolderFavs &Add Folder To Favorites"};
    }
    void items()
    {
        QFETCH(QString, menu);
        QFETCH(QStringList, items);
        QWidget window;
        BrowserMenus menus(&window);
        // Only a direct child of the window with that object name is found. A menu nested under
        // another widget, or renamed, leaves found null.
        const QMenu* found = window.findChild<QMenu*>(menu, Qt::FindDirectChildrenOnly);
        QVERIFY(found);
        QCOMPARE(itemsOf(*found), items);
    }

    // The commands that other subsystems connect reach the items the user sees: a rename
    // connected to the picture menu's member must not run from its Move item.
    void commandsNameTheirItems_data()
    {
        QTest::addColumn<bool>("pictureMenu");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("file list")
            << false << QStringList{"mnuFav",  "mnuRemoveFavorite2", "mnuCreateFavorite",
                                    "delfav",  "mnuRename",          "mnuMove",
                                    "DeleteHD"};
        QTest::newRow("picture") << true
                                 << QStringList{
                                        "mnuFav2",     "mnuRemoveFavorite", "mnuCreateFavorite2",
                                        "delfav2",     "mnuRename2",        "MnuMove2",
                                        "mnuDeleteHD2"};
    }
    // Both menus use the same PictureCommands type, so a field pointing at the other menu's item
    // would still compile. Checking menu membership and names catches it.
    void commandsNameTheirItems()
    {
        QFETCH(bool, pictureMenu);
        QFETCH(QStringList, names);
        QWidget window;
        BrowserMenus menus(&window);
        const BrowserMenus::PictureCommands& c =
            pictureMenu ? menus.pictureCommands : menus.fileListCommands;
        const QMenu* menu = pictureMenu ? menus.pictureMenu : menus.fileListMenu;
        // The add-to-favourite and delete-favourite entries are submenus, so the action compared
        // for each is the one its submenu hangs from.
        const QList<const QAction*> members{c.addToFavoriteMenu->menuAction(),
                                            c.removeFromFavoriteAction,
                                            c.createFavoriteAction,
                                            c.deleteFavoriteMenu->menuAction(),
                                            c.renameAction,
                                            c.moveAction,
                                            c.deleteFromDiskAction};
        QStringList found;
        for (const QAction* member : members) {
            // Membership is tested by pointer, so an action elsewhere with the same name and
            // caption does not count.
            QVERIFY(menu->actions().contains(member));
            found << member->objectName();
        }
        // Names are compared in field order. In the picture row, renameAction must be "mnuRename2"
        // and moveAction "MnuMove2", with its capital M.
        QCOMPARE(found, names);
    }
};

VISTAMARE_TEST(BrowserMenusTest)
#include "BrowserMenusTest.moc"
