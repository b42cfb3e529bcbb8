#include "DialogAnswers.h"
#include "OrganiseFixture.h"
#include "TestRegistry.h"
#include "browser/BrowserController.h"
#include "browser/BrowserMenus.h"
#include "browser/FileList.h"
#include "browser/FolderList.h"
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
#include "shell/Form1.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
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
        AppPaths::setAppDirForTesting(dir_->path() + "/app");
        QVERIFY(AppPaths::ensureFolders());
        pics_ = dir_->path() + "/pics";
        QVERIFY(QDir().mkpath(pics_));
        for (const char* name : {"a.jpg", "b.jpg", "c.jpg", "d.jpg"})
            QVERIFY(writePicture(pics_ + '/' + name));
        form_ = std::make_unique<Form1>();
        QDir::setCurrent(pics_);
        browser().showBrowser();
        form_->show();
        openFolder(pics_);
        organise().RebuildFavoriteMenus();
    }
    void cleanup()
    {
        form_.reset();
        AppPaths::setAppDirForTesting({});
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
        browser().ClickedPicture.Path = pics_ + "/d.jpg";
        item(browser().menus().mnuFav2, "Holiday")->trigger();
        QCOMPARE(combo()->itemText(0), QStringLiteral("Holiday   -  4"));

        // Showing it puts the list in the file list's place and its pictures in the grid.
        combo()->setCurrentIndex(0);
        emit combo()->activated(0);
        QVERIFY(browser().File1()->isHidden());
        QVERIFY(!favoritesList()->isHidden());
        QCOMPARE(texts(favoritesList()), (QStringList{pics_ + "/a.jpg", pics_ + "/b.jpg",
                                                      pics_ + "/c.jpg", pics_ + "/d.jpg"}));
        QCOMPARE(browser().GridPictures[3].Path, pics_ + "/d.jpg");
        QVERIFY(browser().GridPictures[4].Path.isEmpty());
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
        QCOMPARE(organise().favoriteNames(), QStringList{"DIR_Summer"});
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
        QVERIFY(organise().favoriteNames().isEmpty());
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
        QCOMPARE(browser().GridPictures[1].Path, pics_ + "/Trip0001.jpg");

        // A taken name offers Retry; the retry renames.
        selectRange(browser().File1(), 3, 3);
        run(browser().menus().mnuRename, {"Trip0001", "Retry", "Sea"});
        QVERIFY(QFileInfo::exists(pics_ + "/Sea.jpg"));
    }

    void deleteAsksWithTheCount()
    {
        selectRange(browser().File1(), 1, 2);
        DialogAnswers script({"Yes"});
        emit browser().deleteKeyPressed();
        QTRY_VERIFY(script.finished());
        QCOMPARE(script.seen,
                 QStringList{"Deletion: Remove selected files (2) permanently from hard drive."});
        QCOMPARE(browser().File1()->names(), (QStringList{"a.jpg", "d.jpg"}));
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
        browser().ClickedPicture.Path = pics_ + "/b.jpg";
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
