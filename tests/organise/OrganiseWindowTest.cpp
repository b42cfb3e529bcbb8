#include "DialogAnswers.h"
#include "OrganiseFixture.h"
#include "TestRegistry.h"
#include "browser/BrowserController.h"
#include "browser/BrowserMenus.h"
#include "browser/FileList.h"
#include "widgets/FolderList.h"
#include "browser/ThumbnailCache.h"
#include "browser/ThumbnailGrid.h"
#include "common/AppPaths.h"
#include "common/TextFile.h"
#include "organise/FavoriteMenus.h"
#include "organise/FavoritesCommands.h"
#include "organise/FavoritesListBox.h"
#include "organise/FavoritesView.h"
#include "organise/FileCommands.h"
#include "organise/MovingFiles.h"
#include "organise/OrganiseController.h"
#include "playlist/PlaylistController.h"
#include "playlist/PlaylistPanel.h"
#include "shell/Form1.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QStorageInfo>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace OrganiseFixture;

// The favourites and the file commands on the real main window, driven through its menus.
class OrganiseWindowTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<Form1> form_;
    QString pics_;
    QByteArray home_;

    BrowserController& browser() { return form_->browser(); }
    OrganiseController& organise() { return form_->organise(); }
    QComboBox* combo() { return organise().favoritesView().FavoritesCombo1(); }
    FavoritesListBox* favoritesList() { return organise().favoritesView().FavoritesList(); }

    QList<QMenu*> favoriteMenus()
    {
        BrowserMenus& m = browser().menus();
        return {m.mnuFav, m.mnuFav2, m.delfav, m.delfav2, organise().favoritesView().mnuDelFav3()};
    }
    static QAction* item(QMenu* menu, const QString& caption)
    {
        for (QAction* action : menu->actions())
            if (action->text() == caption)
                return action;
        return nullptr;
    }
    void openFolder(const QString& folder)
    {
        browser().Dir1()->setPath(folder);
        browser().LoadFolder();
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
        list->setCurrentRow(rows.last(), QItemSelectionModel::NoUpdate);
        for (int row : rows)
            list->item(row)->setSelected(true);
    }
    void showFavorite(const QString& name, const QStringList& pictures)
    {
        run(browser().menus().mnuCreateFavorite, {name});
        for (const QString& picture : pictures)
            organise().favorites().addPictureToFavorite(picture, name);
        combo()->setCurrentIndex(0);
        emit combo()->activated(0);
        QVERIFY(browser().state().favouritesShown());
    }
    // The desktop's Trash of this test (its home folder is in the fixture).
    QString trashed(const QString& name) const
    {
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
        for (const char* name : {"a.jpg", "b.jpg", "c.jpg", "d.jpg"})
            QVERIFY(writePicture(pics_ + '/' + name));
        form_ = std::make_unique<Form1>();
        QDir::setCurrent(pics_);
        browser().showBrowser(form_->playlist().panel().makeThumbnailsPlace());
        form_->show();
        openFolder(pics_);
        organise().RebuildFavoriteMenus();
    }
    void cleanup()
    {
        form_.reset();
        qputenv("HOME", home_);
        AppPaths::setAppDirForTesting({});
    }

    // The drop-down's items can be read: their text stands out from the ground it is drawn on.
    void dropDownItemsAreReadable()
    {
        organise().favoritesView().setFavorites({"Holiday", "Garden", "Family"}, {12, 3, 0},
                                                QString());
        combo()->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
        combo()->showPopup();
        QAbstractItemView* list = combo()->view();
        QVERIFY(QTest::qWaitForWindowExposed(list->window()));

        const QImage items =
            list->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        for (int row = 0; row < combo()->count(); ++row) {
            const QRect item = list->visualRect(combo()->model()->index(row, 0)) & items.rect();
            // The ground is the item's commonest colour; the text is what differs most from it.
            QHash<QRgb, int> counts;
            for (int y = item.top(); y <= item.bottom(); ++y)
                for (int x = item.left(); x <= item.right(); ++x)
                    ++counts[items.pixel(x, y)];
            const QRgb ground = std::max_element(counts.keyValueBegin(), counts.keyValueEnd(),
                                                 [](const auto& a, const auto& b) {
                                                     return a.second < b.second;
                                                 })->first;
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

        run(browser().menus().mnuCreateFavorite, {"Holiday"});
        run(organise().favoritesView().mnuCreateFavorite3(), {"Tom & Jerry"});
        QVERIFY(combo()->isEnabled());
        QCOMPARE(combo()->itemText(0), QStringLiteral("Holiday   -  0"));
        for (QMenu* menu : favoriteMenus())
            QVERIFY(item(menu, "Holiday") && item(menu, "Tom && Jerry"));

        // Three files of the list, first selected through focused, then one grid picture.
        selectRange(browser().File1(), 0, 2);
        item(browser().menus().mnuFav, "Holiday")->trigger();
        browser().editableState().setClickedPicture(pics_ + "/d.jpg");
        item(browser().menus().mnuFav2, "Holiday")->trigger();
        QCOMPARE(combo()->itemText(0), QStringLiteral("Holiday   -  4"));

        // Showing it puts the list in the file list's place and its pictures in the grid.
        combo()->setCurrentIndex(0);
        emit combo()->activated(0);
        QVERIFY(browser().File1()->isHidden());
        QVERIFY(!favoritesList()->isHidden());
        QCOMPARE(texts(favoritesList()), (QStringList{pics_ + "/a.jpg", pics_ + "/b.jpg",
                                                      pics_ + "/c.jpg", pics_ + "/d.jpg"}));
        QCOMPARE(browser().state().cellPicture(3).Path, pics_ + "/d.jpg");
        QVERIFY(browser().state().cellPicture(4).Path.isEmpty());
        QVERIFY(browser().menus().mnuRemoveFavorite->isEnabled());

        // Removing from the list's menu; a picture deleted behind our back leaves on a click.
        selectRange(favoritesList(), 0, 0);
        browser().menus().mnuRemoveFavorite2->trigger();
        QCOMPARE(texts(favoritesList()).size(), 3);
        QVERIFY(QFile::remove(pics_ + "/c.jpg"));
        selectRange(favoritesList(), 1, 1);
        emit favoritesList()->pressed(Qt::LeftButton, QPoint());
        QCOMPARE(texts(favoritesList()), (QStringList{pics_ + "/b.jpg", pics_ + "/d.jpg"}));
        QCOMPARE(combo()->itemText(0), QStringLiteral("Holiday   -  2"));

        // Deleting the favourite on show returns to the folder.
        run(item(browser().menus().delfav2, "Holiday"), {"Yes"});
        QVERIFY(!browser().File1()->isHidden());
        QVERIFY(favoritesList()->isHidden());
        run(item(organise().favoritesView().mnuDelFav3(), "Tom && Jerry"), {"Yes"});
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
        QTest::addColumn<bool>("favourite");
        QTest::addColumn<bool>("remove");
        QTest::addColumn<int>("rightClicked"); // -1: no click, the selection as it stands
        QTest::addColumn<QStringList>("expected"); // what "Pick" holds afterwards
        QTest::newRow("add from the folder") << false << false << -1 << QStringList{"a", "c"};
        QTest::newRow("add from a favourite") << true << false << -1 << QStringList{"a", "c"};
        QTest::newRow("add the right-clicked") << true << false << 1 << QStringList{"b"};
        QTest::newRow("remove") << true << true << -1 << QStringList{"b", "d"};
        QTest::newRow("remove the right-clicked") << true << true << 1
                                                  << QStringList{"a", "c", "d"};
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
        QListWidget* list = browser().File1();
        if (remove) {
            showFavorite("Pick", all);
        } else {
            if (favourite)
                showFavorite("Shown", all);
            run(browser().menus().mnuCreateFavorite, {"Pick"});
        }
        if (favourite)
            list = favoritesList();
        QCOMPARE(texts(list).size(), 4);
        selectRows(list, {0, 2});
        if (rightClicked >= 0) {
            QTest::mouseClick(list->viewport(), Qt::RightButton, {},
                              list->visualItemRect(list->item(rightClicked)).center());
            browser().menus().mnuFile1->hide();
        }
        if (remove)
            browser().menus().mnuRemoveFavorite2->trigger();
        else
            item(browser().menus().mnuFav, "Pick")->trigger();
        QStringList paths;
        for (const QString& name : expected)
            paths << pics_ + '/' + name + ".jpg";
        QCOMPARE(organise().favorites().store().LoadFavorite("Pick"), paths);
    }

    void folderFavorite()
    {
        QVERIFY(QDir().mkpath(pics_ + "/Summer"));
        for (const char* name : {"z.jpg", "m.gif", "a.bmp"})
            QVERIFY(writePicture(pics_ + "/Summer/" + name));
        QVERIFY(writeText(pics_ + "/Summer/notes.txt", "not a picture"));
        browser().Dir1()->refresh();
        QListWidget* dirs = browser().Dir1();
        for (int row = 0; row < dirs->count(); ++row)
            if (dirs->item(row)->data(Qt::UserRole).toString().endsWith("/Summer"))
                dirs->setCurrentRow(row);
        browser().menus().mnu_FolderFavs->trigger();
        const QStringList expected = organise().favorites().store().LoadFavorite("DIR_Summer");
        QCOMPARE(organise().favorites().menus().names(), QStringList{"DIR_Summer"});
        QCOMPARE(expected.size(), 3);
        QStringList listed;
        for (const QString& name : browser().File1()->names())
            listed << pics_ + "/Summer/" + name;
        QCOMPARE(expected, listed);
    }

    void badNamesAreRefused()
    {
        DialogAnswers script({"../escape", "OK"});
        browser().menus().mnuCreateFavorite->trigger();
        QTRY_VERIFY(script.finished());
        QVERIFY(organise().favorites().menus().names().isEmpty());
        QVERIFY(script.seen.last().contains("\"/\""));
    }

    void numberedRenameWithThumbnails()
    {
        const QString thumbs = ThumbnailCache::CreateThumbnailEquivalent(pics_);
        QVERIFY(QDir().mkpath(thumbs));
        for (const char* name : {"a.jpg", "b.jpg", "c.jpg"})
            QVERIFY(writeText(thumbs + name, "thumb"));
        selectRange(browser().File1(), 0, 2);
        run(browser().menus().mnuRename, {"Trip"});
        QCOMPARE(browser().File1()->names(),
                 (QStringList{"d.jpg", "Trip0001.jpg", "Trip0002.jpg", "Trip0003.jpg"}));
        QCOMPARE(entries(thumbs), (QStringList{"Trip0001.jpg", "Trip0002.jpg", "Trip0003.jpg"}));
        QCOMPARE(browser().state().cellPicture(1).Path, pics_ + "/Trip0001.jpg");

        // A taken name offers Retry; the retry renames.
        selectRange(browser().File1(), 3, 3);
        run(browser().menus().mnuRename, {"Trip0001", "Retry", "Sea"});
        QVERIFY(QFileInfo::exists(pics_ + "/Sea.jpg"));
    }

    void deleteAsksWithTheCountAndTheNames()
    {
        selectRange(browser().File1(), 1, 2);
        DialogAnswers script({"Yes"});
        emit browser().deleteKeyPressed();
        QTRY_VERIFY(script.finished());
        QCOMPARE(script.seen, QStringList{"Deletion: Move selected files (2) to the Trash.\n\n" +
                                          pics_ + "/b.jpg\n" + pics_ + "/c.jpg"});
        QCOMPARE(browser().File1()->names(), (QStringList{"a.jpg", "d.jpg"}));
        QVERIFY(QFileInfo::exists(trashed("b.jpg")) && QFileInfo::exists(trashed("c.jpg")));
    }

    // Rename, delete and move act on exactly the pictures selected in the list on show: never
    // on an unselected one between them, and while a favourite is shown, on the favourite's
    // pictures, not on what stays selected in the hidden file list.
    void fileCommandsActOnExactlyTheSelection_data()
    {
        QTest::addColumn<bool>("favourite");
        QTest::addColumn<QString>("command");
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
        selectRows(browser().File1(), {0, 2});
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
            browser().menus().DeleteHD->trigger();
            QTRY_VERIFY(script.finished());
            QVERIFY(script.seen.first().contains("(2)"));
            for (const QString& picture : chosen) {
                QVERIFY2(script.seen.first().contains(picture), qPrintable(script.seen.first()));
                QVERIFY(QFileInfo::exists(trashed(QFileInfo(picture).fileName())));
            }
        } else if (command == "rename") {
            run(browser().menus().mnuRename, {"Trip"});
            // Each folder numbers its own pictures.
            QVERIFY(QFileInfo::exists(QFileInfo(chosen.first()).path() + "/Trip0001.jpg"));
            QVERIFY(QFileInfo::exists(QFileInfo(chosen.last()).path() +
                                      (favourite ? "/Trip0001.jpg" : "/Trip0002.jpg")));
        } else {
            browser().menus().mnuMove->trigger();
            MovingFiles* dialog = organise().files().movingFiles();
            dialog->Dir1()->setPath(dest);
            QTest::mouseClick(dialog->DoneAccept(), Qt::LeftButton);
            QStringList names;
            for (const QString& picture : chosen)
                names << QFileInfo(picture).fileName();
            names.sort();
            QCOMPARE(entries(dest), names);
        }
        for (const QString& picture : chosen)
            QVERIFY2(!QFileInfo::exists(picture), qPrintable(picture));
        for (const QString& picture : kept)
            QVERIFY2(QFileInfo::exists(picture), qPrintable(picture));
    }

    // Where no Trash can take a picture (here a file system whose Trash folder cannot be made),
    // the program says it would go for good and asks again.
    void deleteWhereNoTrashCanTakeIt_data()
    {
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
        SmallFileSystem mount(card, "1m");
        if (!mount.mounted())
            QSKIP("mounting a small file system needs root");
        QVERIFY(writeText(card + QStringLiteral("/.Trash-%1").arg(::getuid()), "not a folder"));
        QVERIFY(writePicture(card + "/e.jpg"));
        openFolder(card);
        selectRows(browser().File1(), {0});
        DialogAnswers script({"Yes", answer});
        browser().menus().DeleteHD->trigger();
        QTRY_VERIFY(script.finished());
        QCOMPARE(script.seen.size(), 2);
        QVERIFY(script.seen.first().contains("to the Trash"));
        QVERIFY2(script.seen.last().contains("cannot be moved to the Trash") &&
                     script.seen.last().contains("permanently") &&
                     script.seen.last().contains(card + "/e.jpg"),
                 qPrintable(script.seen.last()));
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
        form_->playlist().MakePlaylist();
        openFolder(pics_);
        QListWidget* list = browser().File1();
        if (favourite) {
            showFavorite("Pick", {pics_ + "/a.jpg", pics_ + "/b.jpg", pics_ + "/c.jpg"});
            list = favoritesList();
        }
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        list->setFocus();
        selectRows(list, {1});
        const int before = form_->playlist().PlaylistCount();
        QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(form_->playlist().PlaylistCount(), before + 1);
        QCOMPARE(form_->playlist().playlist().entry(before).Path, pics_ + "/b.jpg");
        QCOMPARE(list->selectedItems().size(), 1); // the key does not select every file

        DialogAnswers script({"Yes"});
        QTest::keyClick(list, Qt::Key_Delete);
        QTRY_VERIFY(script.finished());
        QVERIFY(script.seen.first().contains(pics_ + "/b.jpg"));
        QVERIFY(!QFileInfo::exists(pics_ + "/b.jpg"));
    }

    void multipleRenameBoxFitsASmallScreen()
    {
        selectRows(browser().File1(), {0, 1, 2, 3});
        DialogAnswers script({"<cancel>"});
        browser().menus().mnuRename->trigger();
        QTRY_VERIFY(script.finished());
        QVERIFY(script.seen.first().startsWith("Multiple Rename: "));
        QVERIFY2(script.widths.first() <= 1024, qPrintable(QString::number(script.widths.first())));
    }

    void moveIntoAFolderWithTheSameName()
    {
        const QString dest = dir_->path() + "/dest";
        QVERIFY(QDir().mkpath(dest));
        QVERIFY(writePicture(dest + "/a.jpg"));
        selectRange(browser().File1(), 0, 0);
        browser().menus().mnuMove->trigger();
        MovingFiles* dialog = organise().files().movingFiles();
        QVERIFY(dialog && dialog->isVisible());
        QCOMPARE(dialog->folder(), pics_);
        dialog->Check1()->setChecked(true);
        dialog->Dir1()->setPath(dest);
        QTest::mouseClick(dialog->DoneAccept(), Qt::LeftButton);
        QCOMPARE(entries(dest), (QStringList{"a.jpg", "a0.jpg"}));
        QCOMPARE(browser().File1()->names(), (QStringList{"b.jpg", "c.jpg", "d.jpg"}));
        QVERIFY(!dialog->isVisible());

        // Keep Final Location: the dialog opens where it was left.
        browser().menus().mnuMove->trigger();
        QCOMPARE(organise().files().movingFiles()->folder(), dest);
        QTest::mouseClick(organise().files().movingFiles()->CancelExit(), Qt::LeftButton);
    }

    void cancellingTheGridMoveEnablesTheWindow()
    {
        browser().editableState().setClickedPicture(pics_ + "/b.jpg");
        browser().menus().MnuMove2->trigger();
        QVERIFY(!browser().File1()->isEnabled());
        QTest::mouseClick(organise().files().movingFiles()->CancelExit(), Qt::LeftButton);
        QVERIFY(browser().File1()->isEnabled());
        QVERIFY(QFileInfo::exists(pics_ + "/b.jpg"));
    }

    void tenThousandFavourites()
    {
        QStringList names;
        for (int i = 0; i < 10000; ++i)
            names << QStringLiteral("Fav %1").arg(i);
        QVERIFY(QDir().mkpath(AppPaths::favoritesDir() + "/FavoritesCategories"));
        QVERIFY(TextFile::writeLines(AppPaths::favoritesDir() + "/FavoritesList.fvs", names));
        organise().RebuildFavoriteMenus();
        QCOMPARE(combo()->count(), 10000);
        QCOMPARE(combo()->itemText(9999), QStringLiteral("Fav 9999   -  0"));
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
        openFolder(folder);
        run(browser().menus().mnuRemoveDir, {answer});
        QCOMPARE(QFileInfo::exists(folder), !removed);
        QCOMPARE(browser().Dir1()->path(), pics_);
    }
};

VISTAMARE_TEST(OrganiseWindowTest)
#include "OrganiseWindowTest.moc"
