/*
 * Drives the favourites and the file commands on a real MainWindow through its menu actions,
 * simulated clicks and keys, and scripted dialog answers. The file commands are rename, move,
 * delete, and remove, rename or move folder. init() gives every slot its own temporary folder with
 * a private HOME, an app folder, and a pics folder of four pictures, a.jpg to d.jpg, open in the
 * browser; cleanup() destroys the window and restores HOME and the app folder. Helpers select list
 * rows the way clicks leave them and run an action under a DialogAnswers script, whose seen list
 * the slots read for the texts the dialogs showed. Each slot then checks the lists, the
 * favourites' stored files and the disk.
 */
#include "BrowserClicks.h"
#include "DialogAnswers.h"
#include "OrganiseFixture.h"
#include "TestRegistry.h"
#include "browser/BrowserController.h"
#include "browser/BrowserMenus.h"
#include "browser/FileList.h"
#include "browser/ThumbnailCache.h"
#include "browser/ThumbnailGrid.h"
#include "common/AppPaths.h"
#include "common/TextFile.h"
#include "organise/FavoriteMenus.h"
#include "organise/FavoritesCommands.h"
#include "organise/FavoritesListBox.h"
#include "organise/FavoritesView.h"
#include "organise/FileCommands.h"
#include "organise/MoveDialog.h"
#include "organise/OrganiseController.h"
#include "playlist/PlaylistController.h"
#include "playlist/PlaylistPanel.h"
#include "shell/MainWindow.h"
#include "widgets/FolderList.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace OrganiseFixture;

// The favourites and the file commands on the real main window, driven through its menus.
class OrganiseWindowTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;
    // Destroyed in cleanup() before HOME is restored, so each slot gets a window built on its own
    // fixture.
    std::unique_ptr<MainWindow> mainWindow_;
    QString pics_;
    // The HOME value found by init(), put back by cleanup().
    QByteArray home_;

    BrowserController& browser() { return mainWindow_->browser(); }
    OrganiseController& organise() { return mainWindow_->organise(); }
    QComboBox* combo() { return organise().favoritesView().favoritesCombo(); }
    FavoritesListBox* favoritesList() { return organise().favoritesView().favoritesList(); }

    // The five sub-menus that list the favourites, one for each place they appear; the slots
    // expect all of them to list the same favourites.
    QList<QMenu*> favoriteMenus()
    {
        BrowserMenus& m = browser().menus();
        return {m.fileListCommands.addToFavoriteMenu, m.pictureCommands.addToFavoriteMenu,
                m.fileListCommands.deleteFavoriteMenu, m.pictureCommands.deleteFavoriteMenu,
                organise().favoritesView().labelDeleteFavoriteMenu()};
    }
    // Returns the first action whose text is exactly caption, or nullptr. Menu text doubles a
    // literal "&", so the favourite "Tom & Jerry" is looked up as "Tom && Jerry".
    static QAction* item(QMenu* menu, const QString& caption)
    {
        for (QAction* action : menu->actions())
            if (action->text() == caption)
                return action;
        return nullptr;
    }
    void openFolder(const QString& folder)
    {
        browser().folderList()->setPath(folder);
        browser().loadFolder();
    }
    // Selects rows first..focused of a list the way a shift-click leaves it.
    static void selectRange(QListWidget* list, int first, int focused)
    {
        list->clearSelection();
        list->setCurrentRow(focused, QItemSelectionModel::NoUpdate);
        for (int row = first; row <= focused; ++row)
            list->item(row)->setSelected(true);
    }
    // Selects exactly rows of a list, the focus on the last of them, as ctrl-clicks leave it.
    static void selectRows(QListWidget* list, const QList<int>& rows)
    {
        list->clearSelection();
        // rows must not be empty, since rows.last() takes the focus. selectRows(list, {0, 2})
        // leaves row 1 unselected between them.
        list->setCurrentRow(rows.last(), QItemSelectionModel::NoUpdate);
        for (int row : rows)
            list->item(row)->setSelected(true);
    }
    void showFavorite(const QString& name, const QStringList& pictures)
    {
        // Makes the favourite through its menu action, answering the name prompt, adds the
        // pictures in order, and shows it. QComboBox emits activated only for a user's choice, not
        // for setCurrentIndex, so the signal is emitted by hand. Every caller makes this favourite
        // before any other exists in the slot, which is why index 0 is the one to show.
        run(browser().menus().fileListCommands.createFavoriteAction, {name});
        for (const QString& picture : pictures)
            organise().favorites().addPictureToFavorite(picture, name);
        combo()->setCurrentIndex(0);
        emit combo()->activated(0);
        QVERIFY(browser().state().favouritesShown());
    }
    // The desktop's Trash of this test (its home folder is in the fixture).
    QString trashed(const QString& name) const
    {
        // init() points HOME into the fixture and unsets XDG_DATA_HOME, so the Trash for the
        // pictures' disk lies in home/.local/share/Trash under the fixture.
        return dir_->path() + "/home/.local/share/Trash/files/" + name;
    }
    static QStringList texts(const QListWidget* list)
    {
        QStringList all;
        for (int row = 0; row < list->count(); ++row)
            all << list->item(row)->text();
        return all;
    }
    void run(QAction* action, const QStringList& answers)
    {
        // The answers are in place before the trigger, since the action's dialogs open during
        // trigger(). The slot then waits until every answer has been given, and the action must
        // exist and be enabled for the test to go on.
        DialogAnswers script(answers);
        QVERIFY(action);
        QVERIFY(action->isEnabled());
        action->trigger();
        QTRY_VERIFY(script.finished());
    }

private slots:
    void init()
    {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        // Deleted pictures go to the Trash of a home folder of the test's own.
        QVERIFY(QDir().mkpath(dir_->path() + "/home"));
        home_ = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(dir_->path() + "/home"));
        qunsetenv("XDG_DATA_HOME");
        AppPaths::setAppDirForTesting(dir_->path() + "/app");
        QVERIFY(AppPaths::ensureFolders());
        pics_ = dir_->path() + "/pics";
        QVERIFY(QDir().mkpath(pics_));
        // The four pictures give the file list rows 0 to 3 in this order, a to d, which the slots'
        // row numbers rely on.
        for (const char* name : {"a.jpg", "b.jpg", "c.jpg", "d.jpg"})
            QVERIFY(writePicture(pics_ + '/' + name));
        mainWindow_ = std::make_unique<MainWindow>();
        QDir::setCurrent(pics_);
        browser().showBrowser(mainWindow_->playlist().panel().makeThumbnailsPlace());
        mainWindow_->show();
        openFolder(pics_);
        // The favourites box and menus start from the new app folder's favourites, so they show
        // "Empty".
        organise().rebuildFavoriteMenus();
    }
    void cleanup()
    {
        // The window goes first, while HOME and the app folder still point into the fixture.
        mainWindow_.reset();
        qputenv("HOME", home_);
        AppPaths::setAppDirForTesting({});
    }

    // The drop-down's items can be read: their text stands out from the ground it is drawn on.
    void dropDownItemsAreReadable()
    {
        // Three favourites with their counts fill the box; the popup must be shown and exposed
        // before its viewport can be grabbed.
        organise().favoritesView().setFavorites({"Holiday", "Garden", "Family"}, {12, 3, 0},
                                                QString());
        combo()->show();
        QVERIFY(QTest::qWaitForWindowExposed(mainWindow_.get()));
        combo()->showPopup();
        QAbstractItemView* list = combo()->view();
        QVERIFY(QTest::qWaitForWindowExposed(list->window()));

        // The grab is converted to 32-bit RGB so that each pixel() is a plain QRgb to count.
        const QImage items =
            list->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        for (int row = 0; row < combo()->count(); ++row) {
            // Each item's rectangle is clipped to the image, so a row only partly in view is
            // measured where it is drawn.
            const QRect item = list->visualRect(combo()->model()->index(row, 0)) & items.rect();
            // The ground is the item's commonest colour; the text is what differs most from it.
            QHash<QRgb, int> counts;
            for (int y = item.top(); y <= item.bottom(); ++y)
                for (int x = item.left(); x <= item.right(); ++x)
                    ++counts[items.pixel(x, y)];
            const QRgb ground =
                std::max_element(counts.keyValueBegin(), counts.keyValueEnd(),
                                 [](const auto& a, const auto& b) { return a.second < b.second; })
                    ->first;
            // contrast is the largest grey difference from the ground, from 0 to 255. Black text
            // on white gives 255, and anything up to 100 fails.
            int contrast = 0;
            for (auto it = counts.keyBegin(); it != counts.keyEnd(); ++it)
                contrast = std::max(contrast, qAbs(qGray(*it) - qGray(ground)));
            QVERIFY2(contrast > 100, qPrintable(combo()->itemText(row)));
        }
        combo()->hidePopup();
    }

    void favouritesRoundTrip()
    {
        // No favourites: the box and every sub-menu say "Empty".
        QVERIFY(!combo()->isEnabled());
        QCOMPARE(combo()->currentText(), QStringLiteral("Empty"));
        for (QMenu* menu : favoriteMenus()) {
            QCOMPARE(menu->actions().size(), 1);
            QCOMPARE(menu->actions().first()->text(), QStringLiteral("Empty"));
            QVERIFY(!menu->actions().first()->isEnabled());
        }

        run(browser().menus().fileListCommands.createFavoriteAction, {"Holiday"});
        run(organise().favoritesView().labelCreateFavoriteAction(), {"Tom & Jerry"});
        QVERIFY(combo()->isEnabled());
        // The box reads the name, three spaces, a dash, two spaces, then the number of pictures.
        QCOMPARE(combo()->itemText(0), QStringLiteral("Holiday   -  0"));
        for (QMenu* menu : favoriteMenus())
            QVERIFY(item(menu, "Holiday") && item(menu, "Tom && Jerry"));

        // Three files of the list, first selected through focused, then one grid picture.
        selectRange(browser().fileList(), 0, 2);
        // Rows 0 to 2 are a, b and c; d, right-clicked in the grid, makes four.
        item(browser().menus().fileListCommands.addToFavoriteMenu, "Holiday")->trigger();
        BrowserClicks::rightClickListed(browser(), pics_ + "/d.jpg");
        item(browser().menus().pictureCommands.addToFavoriteMenu, "Holiday")->trigger();
        QCOMPARE(combo()->itemText(0), QStringLiteral("Holiday   -  4"));

        // Showing it puts the list in the file list's place and its pictures in the grid.
        combo()->setCurrentIndex(0);
        emit combo()->activated(0);
        QVERIFY(browser().fileList()->isHidden());
        QVERIFY(!favoritesList()->isHidden());
        QCOMPARE(texts(favoritesList()), (QStringList{pics_ + "/a.jpg", pics_ + "/b.jpg",
                                                      pics_ + "/c.jpg", pics_ + "/d.jpg"}));
        // The grid shows the favourite's four pictures in cells 0 to 3 and nothing in cell 4.
        QCOMPARE(browser().state().cellPicture(3).path, pics_ + "/d.jpg");
        QVERIFY(browser().state().cellPicture(4).path.isEmpty());
        QVERIFY(browser().menus().pictureCommands.removeFromFavoriteAction->isEnabled());

        // Removing from the list's menu; a picture deleted behind our back leaves on a click.
        selectRange(favoritesList(), 0, 0);
        // Removing row 0 (a) leaves b, c and d. c is then deleted on disk, and pressing its row,
        // now row 1, drops it from the list and brings the count to 2.
        browser().menus().fileListCommands.removeFromFavoriteAction->trigger();
        QCOMPARE(texts(favoritesList()).size(), 3);
        QVERIFY(QFile::remove(pics_ + "/c.jpg"));
        selectRange(favoritesList(), 1, 1);
        emit favoritesList()->pressed(Qt::LeftButton, QPoint());
        QCOMPARE(texts(favoritesList()), (QStringList{pics_ + "/b.jpg", pics_ + "/d.jpg"}));
        QCOMPARE(combo()->itemText(0), QStringLiteral("Holiday   -  2"));

        // Deleting the favourite on show returns to the folder.
        run(item(browser().menus().pictureCommands.deleteFavoriteMenu, "Holiday"), {"Yes"});
        QVERIFY(!browser().fileList()->isHidden());
        QVERIFY(favoritesList()->isHidden());
        // Deleting the other favourite, listed in the label's menu as "Tom && Jerry", leaves none,
        // so the box is disabled and each menu is back to one disabled item.
        run(item(organise().favoritesView().labelDeleteFavoriteMenu(), "Tom && Jerry"), {"Yes"});
        QVERIFY(!combo()->isEnabled());
        for (QMenu* menu : favoriteMenus()) {
            QCOMPARE(menu->actions().size(), 1);
            QVERIFY(!menu->actions().first()->isEnabled());
        }
    }

    // Add To Favorites and Remove from Favorite in the list's menu act on exactly the pictures
    // selected in the list on show, never on an unselected one between them; a right click on an
    // unselected picture makes it the one they act on.
    void favouritesCommandsActOnExactlyTheSelection_data()
    {
        // Every row selects rows 0 and 2, a and c, leaving b unselected between them. "add from a
        // favourite" shows "Shown" holding all four and adds to the empty "Pick". The remove rows
        // show "Pick" itself holding all four: removing a and c leaves b and d, while a right
        // click on b removes only b.
        QTest::addColumn<bool>("favourite");
        QTest::addColumn<bool>("remove");
        QTest::addColumn<int>("rightClicked");     // -1: no click, the selection as it stands
        QTest::addColumn<QStringList>("expected"); // what "Pick" holds afterwards
        QTest::newRow("add from the folder") << false << false << -1 << QStringList{"a", "c"};
        QTest::newRow("add from a favourite") << true << false << -1 << QStringList{"a", "c"};
        QTest::newRow("add the right-clicked") << true << false << 1 << QStringList{"b"};
        QTest::newRow("remove") << true << true << -1 << QStringList{"b", "d"};
        QTest::newRow("remove the right-clicked")
            << true << true << 1 << QStringList{"a", "c", "d"};
    }
    void favouritesCommandsActOnExactlyTheSelection()
    {
        QFETCH(bool, favourite);
        QFETCH(bool, remove);
        QFETCH(int, rightClicked);
        QFETCH(QStringList, expected);
        QStringList all;
        for (const char* name : {"a", "b", "c", "d"})
            all << pics_ + '/' + name + ".jpg";
        QListWidget* list = browser().fileList();
        if (remove) {
            showFavorite("Pick", all);
        } else {
            if (favourite)
                showFavorite("Shown", all);
            run(browser().menus().fileListCommands.createFavoriteAction, {"Pick"});
        }
        // While a favourite is shown the favourites list takes the file list's place and is the
        // one the rows are selected in.
        if (favourite)
            list = favoritesList();
        QCOMPARE(texts(list).size(), 4);
        selectRows(list, {0, 2});
        if (rightClicked >= 0) {
            // A right click on the unselected row 1 (b) makes b the picture the command acts on;
            // the file list's menu is then hidden and the action triggered directly.
            QTest::mouseClick(list->viewport(), Qt::RightButton, {},
                              list->visualItemRect(list->item(rightClicked)).center());
            browser().menus().fileListMenu->hide();
        }
        if (remove)
            browser().menus().fileListCommands.removeFromFavoriteAction->trigger();
        else
            item(browser().menus().fileListCommands.addToFavoriteMenu, "Pick")->trigger();
        QStringList paths;
        for (const QString& name : expected)
            paths << pics_ + '/' + name + ".jpg";
        // loadFavorite reads what was stored for "Pick", so the check is on the saved favourite,
        // not on the list's rows.
        QCOMPARE(organise().favorites().store().loadFavorite("Pick"), paths);
    }

    void folderFavorite()
    {
        QVERIFY(QDir().mkpath(pics_ + "/Summer"));
        for (const char* name : {"z.jpg", "m.gif", "a.bmp"})
            QVERIFY(writePicture(pics_ + "/Summer/" + name));
        // notes.txt is not a picture, so only the three pictures may go into the favourite.
        QVERIFY(writeText(pics_ + "/Summer/notes.txt", "not a picture"));
        // The refresh makes the new Summer appear in the folder list; its row is found by the full
        // path kept under Qt::UserRole.
        browser().folderList()->refresh();
        QListWidget* dirs = browser().folderList();
        for (int row = 0; row < dirs->count(); ++row)
            if (dirs->item(row)->data(Qt::UserRole).toString().endsWith("/Summer"))
                dirs->setCurrentRow(row);
        browser().menus().addFolderToFavoriteAction->trigger();
        // Adding the highlighted folder makes a favourite named "DIR_" plus the folder's name,
        // holding the pictures as the file list names them, in its order, each under Summer.
        const QStringList expected = organise().favorites().store().loadFavorite("DIR_Summer");
        QCOMPARE(organise().favorites().menus().names(), QStringList{"DIR_Summer"});
        QCOMPARE(expected.size(), 3);
        QStringList listed;
        for (const QString& name : browser().fileList()->names())
            listed << pics_ + "/Summer/" + name;
        QCOMPARE(expected, listed);
    }

    void badNamesAreRefused()
    {
        // "../escape" is refused and "OK" closes the refusal. The last text shown must name the
        // forbidden "/" in quotes, and no favourite may exist afterwards.
        DialogAnswers script({"../escape", "OK"});
        browser().menus().fileListCommands.createFavoriteAction->trigger();
        QTRY_VERIFY(script.finished());
        QVERIFY(organise().favorites().menus().names().isEmpty());
        QVERIFY(script.seen.last().contains("\"/\""));
    }

    // A name refused as taken is asked for again while the user chooses Retry, and the picture
    // keeps its name when they give up: the list's picture and the grid's alike. Nothing is
    // asked after the last answer.
    void refusedRenameIsAskedAgain_data()
    {
        // Answers alternate a name and the reply to the refusal that follows, so every odd index
        // is a refusal: "a" is taken, Retry asks again, and "Sea" is free. In "retried twice"
        // another taken name, "c", comes between; Cancel gives up and b.jpg keeps its name.
        QTest::addColumn<bool>("fromGrid");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        const QStringList retried{"a", "Retry", "Sea"};
        const QStringList twice{"a", "Retry", "c", "Retry", "Sea"};
        const QStringList givenUp{"a", "Cancel"};
        const QStringList renamed{"a.jpg", "c.jpg", "Sea.jpg"};
        const QStringList kept{"a.jpg", "b.jpg", "c.jpg"};
        QTest::newRow("list, retried") << false << retried << renamed << QStringList{"b.jpg"};
        QTest::newRow("list, retried twice") << false << twice << renamed << QStringList{"b.jpg"};
        QTest::newRow("list, given up") << false << givenUp << kept << QStringList{"Sea.jpg"};
        QTest::newRow("grid, retried") << true << retried << renamed << QStringList{"b.jpg"};
        QTest::newRow("grid, retried twice") << true << twice << renamed << QStringList{"b.jpg"};
        QTest::newRow("grid, given up") << true << givenUp << kept << QStringList{"Sea.jpg"};
    }
    void refusedRenameIsAskedAgain()
    {
        QFETCH(bool, fromGrid);
        QFETCH(QStringList, answers);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        // The picture renamed differs from those whose names are refused, which stay as they were.
        QVERIFY(writePicture(pics_ + "/b.jpg", qRgb(10, 200, 30)));
        // b was redrawn in another colour, so its bytes differ from a and c, which share the
        // default. The last checks therefore show that b's content moved to Sea.jpg and that
        // neither refused name was overwritten.
        const QByteArray bytes = readAll(pics_ + "/b.jpg");
        const QByteArray others = readAll(pics_ + "/a.jpg");
        QVERIFY(bytes != others);
        BrowserMenus& m = browser().menus();
        QAction* rename = m.fileListCommands.renameAction;
        // From the grid a right click on b makes it the picture; from the list row 1 is b.
        if (fromGrid) {
            BrowserClicks::rightClickListed(browser(), pics_ + "/b.jpg");
            rename = m.pictureCommands.renameAction;
        } else {
            selectRows(browser().fileList(), {1});
        }
        DialogAnswers script(answers);
        rename->trigger();
        QTRY_VERIFY(script.finished());
        // Every answer must have been used, one for each dialog shown.
        QCOMPARE(script.seen.size(), answers.size());
        for (qsizetype i = 1; i < script.seen.size(); i += 2)
            QVERIFY2(script.seen.at(i).contains("already in use"), qPrintable(script.seen.at(i)));
        for (const QString& name : present)
            QVERIFY2(QFileInfo::exists(pics_ + "/" + name), qPrintable(name));
        for (const QString& name : absent)
            QVERIFY2(!QFileInfo::exists(pics_ + "/" + name), qPrintable(name));
        const QString named = present.contains("Sea.jpg") ? "/Sea.jpg" : "/b.jpg";
        QCOMPARE(readAll(pics_ + named), bytes);
        QCOMPARE(readAll(pics_ + "/a.jpg"), others);
        QCOMPARE(readAll(pics_ + "/c.jpg"), others);
    }

    void numberedRenameWithThumbnails()
    {
        // Names are appended to this path directly, so it ends in its separator.
        const QString thumbs = ThumbnailCache::createThumbnailEquivalent(pics_);
        QVERIFY(ThumbnailCache::prepareThumbnailFolder(pics_));
        for (const char* name : {"a.jpg", "b.jpg", "c.jpg"})
            QVERIFY(writeText(thumbs + name, "thumb"));
        selectRange(browser().fileList(), 0, 2);
        // One name for several pictures numbers them in four digits from 0001, in row order: a, b
        // and c become Trip0001 to Trip0003. Their thumbnails are renamed beside them, and the
        // folder's record file stays.
        run(browser().menus().fileListCommands.renameAction, {"Trip"});
        QCOMPARE(browser().fileList()->names(),
                 (QStringList{"d.jpg", "Trip0001.jpg", "Trip0002.jpg", "Trip0003.jpg"}));
        QCOMPARE(entries(thumbs), (QStringList{ThumbnailCache::FolderRecordName, "Trip0001.jpg",
                                               "Trip0002.jpg", "Trip0003.jpg"}));
        // The grid follows the new names: cell 1 now shows Trip0001.jpg.
        QCOMPARE(browser().state().cellPicture(1).path, pics_ + "/Trip0001.jpg");

        // A taken name offers Retry; the retry renames.
        selectRange(browser().fileList(), 3, 3);
        // Row 3 is now Trip0003.jpg. "Trip0001" is taken, so Retry asks again and "Sea" is given.
        run(browser().menus().fileListCommands.renameAction, {"Trip0001", "Retry", "Sea"});
        QVERIFY(QFileInfo::exists(pics_ + "/Sea.jpg"));
    }

    // A favourite keeps pictures renamed or moved while it is shown: its file names them anew,
    // and its list shows them.
    void favouritesFollowTheirPictures_data()
    {
        // The rows write "~" because pics_ is set in init(), which runs after this function; the
        // slot swaps pics_ in.
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("after"); // the favourite's pictures, "~" for the folder
        QTest::newRow("rename") << "rename" << QStringList{"~/a.jpg", "~/Sea.jpg", "~/d.jpg"};
        QTest::newRow("numbered rename")
            << "numbered rename" << QStringList{"~/Trip0001.jpg", "~/Trip0002.jpg", "~/d.jpg"};
        QTest::newRow("grid rename")
            << "grid rename" << QStringList{"~/a.jpg", "~/Sea.jpg", "~/d.jpg"};
        QTest::newRow("move") << "move" << QStringList{"~/dest/a.jpg", "~/dest/b.jpg", "~/d.jpg"};
    }
    void favouritesFollowTheirPictures()
    {
        QFETCH(QString, command);
        QFETCH(QStringList, after);
        after.replaceInStrings("~", pics_);
        const QString dest = pics_ + "/dest";
        QVERIFY(QDir().mkpath(dest));
        QVERIFY(writePicture(dest + "/e.jpg"));
        // A picture may stand twice in a favourite, and in other favourites too.
        showFavorite("Pick",
                     {pics_ + "/a.jpg", pics_ + "/b.jpg", pics_ + "/d.jpg", pics_ + "/b.jpg"});
        // Pick holds b twice, so b's new name, after.at(1), is expected a second time at the end.
        after << after.at(1);
        const FavoritesStore& store = organise().favorites().store();
        // "Other" is written through the store and never shown, yet it must follow b as well.
        QVERIFY(store.createFavorite("Other"));
        QVERIFY(store.addPicturesToFavorite({pics_ + "/c.jpg", pics_ + "/b.jpg"}, "Other"));

        BrowserMenus& m = browser().menus();
        // "numbered rename" renames a and b, rows 0 and 1, to Trip0001 and Trip0002. "move" takes
        // them into dest, which already holds e.jpg.
        if (command == "rename") {
            selectRows(favoritesList(), {1});
            run(m.fileListCommands.renameAction, {"Sea"});
        } else if (command == "numbered rename") {
            selectRows(favoritesList(), {0, 1});
            run(m.fileListCommands.renameAction, {"Trip"});
        } else if (command == "grid rename") {
            BrowserClicks::rightClickListed(browser(), pics_ + "/b.jpg");
            run(m.pictureCommands.renameAction, {"Sea"});
        } else {
            selectRows(favoritesList(), {0, 1});
            m.fileListCommands.moveAction->trigger();
            organise().files().movingFiles()->folderList()->setPath(dest);
            QTest::mouseClick(organise().files().movingFiles()->doneButton(), Qt::LeftButton);
        }
        for (const QString& picture : after)
            QVERIFY2(QFileInfo::exists(picture), qPrintable(picture));
        // The favourite's file holds one path per line, each ended by CR LF, in the local 8-bit
        // encoding and in the favourite's order, the duplicate included.
        QCOMPARE(readAll(store.categoryFile("Pick")), (after.join("\r\n") + "\r\n").toLocal8Bit());
        QCOMPARE(readAll(store.categoryFile("Other")),
                 (pics_ + "/c.jpg\r\n" + after.at(1) + "\r\n").toLocal8Bit());
        QCOMPARE(texts(favoritesList()), after);
    }

    void deleteAsksWithTheCountAndTheNames()
    {
        // Rows 1 to 2 are b and c; the delete key's signal is emitted directly.
        selectRange(browser().fileList(), 1, 2);
        DialogAnswers script({"Yes"});
        emit browser().deleteKeyPressed();
        QTRY_VERIFY(script.finished());
        // The question gives the count and, after a blank line, each path on its own line; both
        // pictures end up in the fixture's Trash.
        QCOMPARE(script.seen, QStringList{"Deletion: Move selected files (2) to the Trash.\n\n" +
                                          pics_ + "/b.jpg\n" + pics_ + "/c.jpg"});
        QCOMPARE(browser().fileList()->names(), (QStringList{"a.jpg", "d.jpg"}));
        QVERIFY(QFileInfo::exists(trashed("b.jpg")) && QFileInfo::exists(trashed("c.jpg")));
    }

    // Rename, delete and move act on exactly the pictures selected in the list on show: never
    // on an unselected one between them, and while a favourite is shown, on the favourite's
    // pictures, not on what stays selected in the hidden file list.
    void fileCommandsActOnExactlyTheSelection_data()
    {
        QTest::addColumn<bool>("favourite");
        QTest::addColumn<QString>("command");
        // Six rows, each command from the folder and from a favourite, named like "favourite,
        // move".
        for (const bool favourite : {false, true})
            for (const char* command : {"delete", "rename", "move"})
                QTest::addRow("%s, %s", favourite ? "favourite" : "folder", command)
                    << favourite << QString::fromLatin1(command);
    }
    void fileCommandsActOnExactlyTheSelection()
    {
        QFETCH(bool, favourite);
        QFETCH(QString, command);
        const QString other = dir_->path() + "/other";
        QVERIFY(QDir().mkpath(other));
        QVERIFY(writePicture(other + "/x.jpg"));
        QStringList chosen{pics_ + "/a.jpg", pics_ + "/c.jpg"};
        QStringList kept{pics_ + "/b.jpg", pics_ + "/d.jpg", other + "/x.jpg"};
        // a and c are selected in the file list before any favourite is shown. In the favourite
        // rows that selection stays in the hidden list, while rows 0 and 2 of the favourite, b and
        // other/x.jpg, lying in two folders, are the chosen ones.
        selectRows(browser().fileList(), {0, 2});
        if (favourite) {
            showFavorite("Pick", {pics_ + "/b.jpg", pics_ + "/d.jpg", other + "/x.jpg"});
            selectRows(favoritesList(), {0, 2});
            chosen = QStringList{pics_ + "/b.jpg", other + "/x.jpg"};
            kept = QStringList{pics_ + "/a.jpg", pics_ + "/c.jpg", pics_ + "/d.jpg"};
        }
        const QString dest = dir_->path() + "/dest";
        QVERIFY(QDir().mkpath(dest));

        if (command == "delete") {
            DialogAnswers script({"Yes"});
            browser().menus().fileListCommands.deleteFromDiskAction->trigger();
            QTRY_VERIFY(script.finished());
            QVERIFY(script.seen.first().contains("(2)"));
            for (const QString& picture : chosen) {
                QVERIFY2(script.seen.first().contains(picture), qPrintable(script.seen.first()));
                QVERIFY(QFileInfo::exists(trashed(QFileInfo(picture).fileName())));
            }
        } else if (command == "rename") {
            run(browser().menus().fileListCommands.renameAction, {"Trip"});
            // Each folder numbers its own pictures.
            QVERIFY(QFileInfo::exists(QFileInfo(chosen.first()).path() + "/Trip0001.jpg"));
            // From the folder, a and c share pics and take 0001 and 0002. From the favourite, b
            // and x lie in different folders and each takes 0001.
            QVERIFY(QFileInfo::exists(QFileInfo(chosen.last()).path() +
                                      (favourite ? "/Trip0001.jpg" : "/Trip0002.jpg")));
        } else {
            browser().menus().fileListCommands.moveAction->trigger();
            MoveDialog* dialog = organise().files().movingFiles();
            dialog->folderList()->setPath(dest);
            QTest::mouseClick(dialog->doneButton(), Qt::LeftButton);
            QStringList names;
            for (const QString& picture : chosen)
                names << QFileInfo(picture).fileName();
            names.sort();
            // dest ends up holding exactly the chosen pictures' names, sorted to match entries().
            QCOMPARE(entries(dest), names);
        }
        // Whatever the command, every chosen picture is gone from its place and every kept one is
        // still there.
        for (const QString& picture : chosen)
            QVERIFY2(!QFileInfo::exists(picture), qPrintable(picture));
        for (const QString& picture : kept)
            QVERIFY2(QFileInfo::exists(picture), qPrintable(picture));
    }

    // Where no Trash can take a picture (here a file system whose Trash folder cannot be made),
    // the program says it would go for good and asks again.
    void deleteWhereNoTrashCanTakeIt_data()
    {
        // The answer to the second question, whether to delete the picture for good.
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("removed");
        QTest::newRow("yes") << "Yes" << true;
        QTest::newRow("no") << "No" << false;
    }
    void deleteWhereNoTrashCanTakeIt()
    {
        QFETCH(QString, answer);
        QFETCH(bool, removed);
        const QString card = dir_->path() + "/card";
        // A 1 MB tmpfs stands for another disk.
        SmallFileSystem mount(card, "1m");
        if (!mount.mounted())
            QSKIP("mounting a small file system needs root");
        // A plain file named .Trash-<uid> occupies the place of that file system's per-user Trash
        // folder, so none can be made there.
        QVERIFY(writeText(card + QStringLiteral("/.Trash-%1").arg(::getuid()), "not a folder"));
        QVERIFY(writePicture(card + "/e.jpg"));
        // e.jpg is the only entry, so it is row 0.
        openFolder(card);
        selectRows(browser().fileList(), {0});
        DialogAnswers script({"Yes", answer});
        browser().menus().fileListCommands.deleteFromDiskAction->trigger();
        QTRY_VERIFY(script.finished());
        // Two questions are shown: the usual one about the Trash, then the one that explains and
        // asks again.
        QCOMPARE(script.seen.size(), 2);
        QVERIFY(script.seen.first().contains("to the Trash"));
        // Why, in words: the system's "Invalid cross-device link" tells a user nothing.
        QVERIFY2(script.seen.last().contains("cannot be moved to the Trash") &&
                     script.seen.last().contains("another disk") &&
                     !script.seen.last().contains("cross-device") &&
                     script.seen.last().contains("permanently") &&
                     script.seen.last().contains(card + "/e.jpg"),
                 qPrintable(script.seen.last()));
        // The picture is gone only when the second answer is Yes.
        QCOMPARE(QFileInfo::exists(card + "/e.jpg"), !removed);
    }

    // The keys the file list's menu shows do what it says, in the file list and in the
    // favourites list that takes its place.
    void listMenuKeys_data()
    {
        QTest::addColumn<bool>("favourite");
        QTest::newRow("file list") << false;
        QTest::newRow("favourites list") << true;
    }
    void listMenuKeys()
    {
        QFETCH(bool, favourite);
        mainWindow_->playlist().makePlaylist();
        openFolder(pics_);
        QListWidget* list = browser().fileList();
        if (favourite) {
            showFavorite("Pick", {pics_ + "/a.jpg", pics_ + "/b.jpg", pics_ + "/c.jpg"});
            list = favoritesList();
        }
        // Keyboard shortcuts of Qt actions in their default context match only in the active
        // window, so the window is activated and the list focused before the keys are sent.
        mainWindow_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(mainWindow_.get()));
        list->setFocus();
        selectRows(list, {1});
        const int before = mainWindow_->playlist().playlistCount();
        // Ctrl+A must add the selected b to the playlist as one entry after the existing ones. The
        // list's usual select-all must not happen, so one item stays selected.
        QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(mainWindow_->playlist().playlistCount(), before + 1);
        QCOMPARE(mainWindow_->playlist().playlist().entry(before).path, pics_ + "/b.jpg");
        QCOMPARE(list->selectedItems().size(), 1); // the key does not select every file

        DialogAnswers script({"Yes"});
        // Delete asks about b, and the Yes deletes it.
        QTest::keyClick(list, Qt::Key_Delete);
        QTRY_VERIFY(script.finished());
        QVERIFY(script.seen.first().contains(pics_ + "/b.jpg"));
        QVERIFY(!QFileInfo::exists(pics_ + "/b.jpg"));
    }

    void multipleRenameBoxFitsASmallScreen()
    {
        selectRows(browser().fileList(), {0, 1, 2, 3});
        // With four pictures selected the Multiple Rename box appears; "<cancel>" closes it, and
        // its recorded width must fit a screen 1024 pixels wide.
        DialogAnswers script({"<cancel>"});
        browser().menus().fileListCommands.renameAction->trigger();
        QTRY_VERIFY(script.finished());
        QVERIFY(script.seen.first().startsWith("Multiple Rename: "));
        QVERIFY2(script.widths.first() <= 1024, qPrintable(QString::number(script.widths.first())));
    }

    void moveIntoAFolderWithTheSameName()
    {
        const QString dest = dir_->path() + "/dest";
        QVERIFY(QDir().mkpath(dest));
        // dest already holds an a.jpg, so the moved a.jpg is stored beside it as a0.jpg.
        QVERIFY(writePicture(dest + "/a.jpg"));
        selectRange(browser().fileList(), 0, 0);
        browser().menus().fileListCommands.moveAction->trigger();
        MoveDialog* dialog = organise().files().movingFiles();
        QVERIFY(dialog && dialog->isVisible());
        // The dialog opens on the pictures' own folder.
        QCOMPARE(dialog->folder(), pics_);
        // With Keep Final Location checked, the second opening below starts at dest.
        dialog->keepFinalLocationCheck()->setChecked(true);
        dialog->folderList()->setPath(dest);
        QTest::mouseClick(dialog->doneButton(), Qt::LeftButton);
        QCOMPARE(entries(dest), (QStringList{"a.jpg", "a0.jpg"}));
        QCOMPARE(browser().fileList()->names(), (QStringList{"b.jpg", "c.jpg", "d.jpg"}));
        QVERIFY(!dialog->isVisible());

        // Keep Final Location: the dialog opens where it was left.
        browser().menus().fileListCommands.moveAction->trigger();
        QCOMPARE(organise().files().movingFiles()->folder(), dest);
        QTest::mouseClick(organise().files().movingFiles()->cancelButton(), Qt::LeftButton);
    }

    void cancellingTheGridMoveEnablesTheWindow()
    {
        BrowserClicks::rightClickListed(browser(), pics_ + "/b.jpg");
        browser().menus().pictureCommands.moveAction->trigger();
        // While the grid's move dialog is open the file list is disabled; cancelling enables it
        // again and moves nothing.
        QVERIFY(!browser().fileList()->isEnabled());
        QTest::mouseClick(organise().files().movingFiles()->cancelButton(), Qt::LeftButton);
        QVERIFY(browser().fileList()->isEnabled());
        QVERIFY(QFileInfo::exists(pics_ + "/b.jpg"));
    }

    void tenThousandFavourites()
    {
        QStringList names;
        for (int i = 0; i < 10000; ++i)
            names << QStringLiteral("Fav %1").arg(i);
        // The favourites' list file is written directly, one name per line, beside an empty
        // FavoritesCategories folder, so each favourite counts 0 pictures.
        QVERIFY(QDir().mkpath(AppPaths::favoritesDir() + "/FavoritesCategories"));
        QVERIFY(TextFile::writeLines(AppPaths::favoritesDir() + "/FavoritesList.fvs", names));
        organise().rebuildFavoriteMenus();
        QCOMPARE(combo()->count(), 10000);
        QCOMPARE(combo()->itemText(9999), QStringLiteral("Fav 9999   -  0"));
        // Each of the five menus must hold all 10000 favourites too.
        for (QMenu* menu : favoriteMenus())
            QCOMPARE(menu->actions().size(), 10000);
    }

    void removeFolder_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("removed");
        QTest::newRow("yes") << "Yes" << true;
        QTest::newRow("no") << "No" << false;
    }
    void removeFolder()
    {
        QFETCH(QString, answer);
        QFETCH(bool, removed);
        const QString folder = pics_ + "/Old";
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(writePicture(folder + "/x.jpg"));
        // The folder to remove is the one open. Either answer leaves the browser on pics_, its
        // parent, and only Yes removes Old with its picture.
        openFolder(folder);
        run(browser().menus().removeFolderAction, {answer});
        QCOMPARE(QFileInfo::exists(folder), !removed);
        QCOMPARE(browser().folderList()->path(), pics_);
    }

    // Renaming or moving a folder keeps the favourites' pictures inside it.
    void favouritesFollowTheirFolders_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("after"); // the folder's new place, "~" for the pictures' folder
        QTest::newRow("rename folder") << "rename"
                                       << "~/New";
        QTest::newRow("move folder") << "move"
                                     << "~/dest/Old";
    }
    void favouritesFollowTheirFolders()
    {
        QFETCH(QString, command);
        QFETCH(QString, after);
        after.replace("~", pics_);
        const QString folder = pics_ + "/Old";
        QVERIFY(QDir().mkpath(folder + "/inner") && QDir().mkpath(pics_ + "/dest"));
        QVERIFY(writePicture(folder + "/x.jpg") && writePicture(folder + "/inner/y.jpg"));
        const FavoritesStore& store = organise().favorites().store();
        // Pick holds x in Old, a outside it, and y in Old/inner. The nested picture must follow as
        // well, while a keeps its path and place.
        QVERIFY(store.createFavorite("Pick"));
        QVERIFY(store.addPicturesToFavorite(
            {folder + "/x.jpg", pics_ + "/a.jpg", folder + "/inner/y.jpg"}, "Pick"));
        // Rename acts on the folder highlighted in pics_'s folder list; move acts on the folder
        // open in the browser, taking it into pics_/dest.
        if (command == "rename") {
            openFolder(pics_);
            QListWidget* folders = browser().folderList();
            for (int row = 0; row < folders->count(); ++row)
                if (folders->item(row)->data(Qt::UserRole).toString() == folder)
                    folders->setCurrentRow(row);
            QCOMPARE(browser().highlightedFolder(), folder);
            run(browser().menus().renameFolderAction, {"New"});
        } else {
            openFolder(folder);
            browser().menus().moveFolderAction->trigger();
            organise().files().movingFiles()->folderList()->setPath(pics_ + "/dest");
            QTest::mouseClick(organise().files().movingFiles()->doneButton(), Qt::LeftButton);
        }
        QVERIFY(QFileInfo::exists(after + "/inner/y.jpg"));
        // Each path in Pick under Old is rewritten under the new place, in the same order, each
        // line ended by CR LF.
        QCOMPARE(readAll(store.categoryFile("Pick")),
                 (after + "/x.jpg\r\n" + pics_ + "/a.jpg\r\n" + after + "/inner/y.jpg\r\n")
                     .toLocal8Bit());
    }

    // Move Folder takes the folder's thumbnails along, and they are shown at its new place.
    void movedFolderKeepsItsThumbnails()
    {
        const QString folder = pics_ + "/Old";
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(writePicture(folder + "/x.jpg"));
        QVERIFY(ThumbnailCache::prepareThumbnailFolder(folder));
        QVERIFY(writePicture(ThumbnailCache::thumbnailPathOf(folder + "/x.jpg")));
        // thumbnailOrPicture gives the thumbnail's path when the picture has one, as it does here
        // before the move.
        QCOMPARE(ThumbnailCache::thumbnailOrPicture(folder + "/x.jpg"),
                 ThumbnailCache::thumbnailPathOf(folder + "/x.jpg"));
        const QString dest = dir_->path() + "/dest";
        QVERIFY(QDir().mkpath(dest));
        openFolder(folder);
        browser().menus().moveFolderAction->trigger();
        organise().files().movingFiles()->folderList()->setPath(dest);
        QTest::mouseClick(organise().files().movingFiles()->doneButton(), Qt::LeftButton);
        const QString moved = dest + "/Old/x.jpg";
        QVERIFY(QFileInfo::exists(moved));
        // After the move the thumbnail is found for the picture at its new place.
        QCOMPARE(ThumbnailCache::thumbnailOrPicture(moved), ThumbnailCache::thumbnailPathOf(moved));
    }

    // A folder reached through a link is asked about by where it really is, and the program's
    // settings are refused before any question, naming their real folder.
    void removeFolderNamesTheRealFolder()
    {
        const QString real = pics_ + "/Old";
        QVERIFY(QDir().mkpath(real));
        QVERIFY(QFile::link(real, pics_ + "/Shortcut"));
        openFolder(pics_ + "/Shortcut");
        DialogAnswers no({"No"});
        browser().menus().removeFolderAction->trigger();
        QTRY_VERIFY(no.finished());
        // The question names Old, where the link leads, not Shortcut.
        QVERIFY2(no.seen.first().contains(real), qPrintable(no.seen.first()));

        QVERIFY(writeText(AppPaths::settingsFile(), "settings"));
        // Mine is a link to the settings folder. The one dialog shown is the refusal, naming the
        // canonical settings folder, and the settings file stays unchanged.
        QVERIFY(QFile::link(AppPaths::settingsDir(), pics_ + "/Mine"));
        openFolder(pics_ + "/Mine");
        DialogAnswers yes({"Yes"});
        browser().menus().removeFolderAction->trigger();
        QTRY_VERIFY(yes.finished());
        QCOMPARE(yes.seen.size(), 1);
        const QString settings = QFileInfo(AppPaths::settingsDir()).canonicalFilePath();
        QVERIFY2(yes.seen.last().contains(settings), qPrintable(yes.seen.last()));
        QCOMPARE(readAll(AppPaths::settingsFile()), QByteArray("settings"));
    }
};

VISTAMARE_TEST(OrganiseWindowTest)
#include "OrganiseWindowTest.moc"
