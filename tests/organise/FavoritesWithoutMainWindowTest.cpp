/*
 * Drives FavoritesCommands through a real FavoritesView, BrowserMenus, HoverHelp and
 * BrowsingState, with the browser replaced by a recorder that implements BrowserCommands. The test
 * class shares one temporary app directory holding three picture files. Before each test, the Trip
 * favourite is rebuilt with those three pictures. Tests act through the drop-down, the list box or
 * a menu action, then check what reached the browser, the store and the shared state.
 */
#include "OrganiseFixture.h"
#include "TestRegistry.h"
#include "browser/BrowserCommands.h"
#include "browser/BrowserMenus.h"
#include "browser/BrowsingState.h"
#include "common/AppPaths.h"
#include "organise/FavoritesCommands.h"
#include "organise/FavoritesListBox.h"
#include "organise/FavoritesStore.h"
#include "organise/FavoritesView.h"
#include "widgets/HoverHelp.h"

#include <QAction>
#include <QComboBox>
#include <QTemporaryDir>
#include <QTest>

namespace
{

// A browser that only notes what it is asked and, as the real one, records in its state that a
// favourite is on show: the favourites need nothing else of it.
class NotingBrowser : public BrowserCommands
{
public:
    // Keeps a reference to the rig's state, which therefore has to outlive this object.
    explicit NotingBrowser(BrowsingState& shown) : shown_(shown) {}
    // Each showListedPictures call appends one whole list, so a relisting can be told apart from
    // the first showing.
    QList<QStringList> listed;
    QStringList previewed;
    QList<Qt::MouseButton> previewButtons;
    QStringList viewed;

    // Hands back the picture's own path as its thumbnail file; no thumbnail is ever made.
    QString thumbnailFileFor(const PictureRef& picture) const override { return picture.path; }
    bool thumbnailLoading() const override { return false; }
    void startThumbnails() override {}
    PictureRef pictureAtCell(int) override { return {}; }
    void showPictureWindow(const PictureRef& picture, const QString&) override
    {
        viewed << picture.path;
    }
    void viewPicture(const QString& path) override { viewed << path; }
    // Records the path and button of each preview request; the point is ignored.
    void previewListedPicture(const QString& path, Qt::MouseButton button, QPoint) override
    {
        previewed << path;
        previewButtons << button;
    }
    void hidePreview() override {}
    void showBrowser(const QRectF&) override {}
    QString highlightedFolder() const override { return {}; }
    void goToFolder(const QString&) override {}
    QStringList folderPictureNames() const override { return {}; }
    void refreshFolderList() override {}
    void refreshFileList() override {}
    void reloadFolder() override {}
    // The flag is set on every listing, including a relisting after a removal.
    void showListedPictures(const QStringList& pictures) override
    {
        listed << pictures;
        shown_.setFavouritesShown(true);
    }
    int gridPosition() const override { return 0; }
    void restoreGridPosition(int) override {}

private:
    BrowsingState& shown_;
};

} // namespace

// The favourites work against the browser's command interface and its state alone, without a
// main window: what they ask of the browser is exactly what the user did.
class FavoritesWithoutMainWindowTest : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir app_;
    QString pictures_;

    // Members are built in declaration order and destroyed in reverse. So everything
    // FavoritesCommands receives exists before it and outlives it, and shown must come before
    // browser, which holds a reference to it.
    struct Rig {
        QWidget window;
        HoverHelp bubble{&window, {}};
        FavoritesView view{&window};
        BrowserMenus menus{&window};
        BrowsingState shown;
        NotingBrowser browser{shown};
        FavoritesCommands favorites{window, view, browser, shown, menus, bubble};

        // Chooses the favourite in the drop-down, as the user does.
        void choose(const QString& name)
        {
            // Rebuilding first fills the drop-down from the store that init has just rewritten. Qt
            // sends activated only for a user's choice, not from setCurrentIndex, so it is emitted
            // here by hand.
            favorites.rebuildFavoriteMenus();
            QComboBox* combo = view.favoritesCombo();
            for (int i = 0; i < combo->count(); ++i) {
                // Matches by prefix, so every item whose text starts with the name is chosen in
                // turn.
                if (combo->itemText(i).startsWith(name)) {
                    combo->setCurrentIndex(i);
                    emit combo->activated(i);
                }
            }
        }
    };

    // Builds full paths under the shared pictures folder, in the order the names are given.
    QStringList picturesNamed(const QStringList& names) const
    {
        QStringList paths;
        for (const QString& name : names)
            paths << pictures_ + '/' + name;
        return paths;
    }

private slots:
    // Runs once for the class: it points AppPaths at the temporary directory, makes its folders
    // and writes the three pictures.
    void initTestCase()
    {
        AppPaths::setAppDirForTesting(app_.path());
        QVERIFY(AppPaths::ensureFolders());
        pictures_ = app_.filePath("pictures");
        QVERIFY(QDir().mkpath(pictures_));
        for (const QString& picture : picturesNamed({"a.jpg", "b.jpg", "c.jpg"}))
            QVERIFY(OrganiseFixture::writePicture(picture));
    }
    void cleanupTestCase() { AppPaths::setAppDirForTesting(QString()); }
    // Deleting first, whatever the result, undoes any change an earlier test made to Trip, so
    // every test starts with a, b and c.
    void init()
    {
        const FavoritesStore store;
        store.deleteFavorite("Trip");
        QVERIFY(store.createFavorite("Trip"));
        QVERIFY(store.addPicturesToFavorite(picturesNamed({"a.jpg", "b.jpg", "c.jpg"}), "Trip"));
    }

    void choosingAFavouriteShowsItsPictures()
    {
        Rig rig;
        rig.choose("Trip");
        QCOMPARE(rig.browser.listed,
                 QList<QStringList>{picturesNamed({"a.jpg", "b.jpg", "c.jpg"})});
        QCOMPARE(rig.favorites.shownFavorite(), QStringLiteral("Trip"));
    }

    // Each way of choosing a picture in the favourites list reaches the browser as that picture.
    void listChoicesReachTheBrowser_data()
    {
        // Row 1 of the list is b.jpg. A press with either button previews it, and a double click
        // views it.
        QTest::addColumn<QString>("how");
        QTest::addColumn<QStringList>("previewed");
        QTest::addColumn<QStringList>("viewed");
        const QString b = pictures_ + "/b.jpg";
        QTest::newRow("left press") << "left" << QStringList{b} << QStringList{};
        QTest::newRow("right press") << "right" << QStringList{b} << QStringList{};
        QTest::newRow("double click") << "double" << QStringList{} << QStringList{b};
    }
    void listChoicesReachTheBrowser()
    {
        QFETCH(QString, how);
        QFETCH(QStringList, previewed);
        QFETCH(QStringList, viewed);
        Rig rig;
        rig.choose("Trip");
        FavoritesListBox* list = rig.view.favoritesList();
        list->setCurrentRow(1);
        if (how == "double")
            emit list->doubleClickedItem();
        else
            emit list->pressed(how == "right" ? Qt::RightButton : Qt::LeftButton, QPoint());
        QCOMPARE(rig.browser.previewed, previewed);
        QCOMPARE(rig.browser.viewed, viewed);
        if (how == "right")
            QCOMPARE(rig.browser.previewButtons, QList<Qt::MouseButton>{Qt::RightButton});
    }

    // Remove From Favorite acts on the picture the browser last had clicked, which the
    // favourites read and never write.
    void removeActsOnTheClickedPicture()
    {
        Rig rig;
        rig.choose("Trip");
        rig.shown.setClickedPicture(pictures_ + "/a.jpg");
        rig.menus.pictureCommands.removeFromFavoriteAction->setEnabled(
            true); // as the browser has it with a favourite
        // Triggering removes a.jpg from the stored favourite and relists the other two, while the
        // clicked picture in the state stays as it was.
        rig.menus.pictureCommands.removeFromFavoriteAction->trigger();
        QCOMPARE(FavoritesStore().loadFavorite("Trip"), picturesNamed({"b.jpg", "c.jpg"}));
        QCOMPARE(rig.browser.listed.last(), picturesNamed({"b.jpg", "c.jpg"}));
        QCOMPARE(rig.shown.clickedPicture(), pictures_ + "/a.jpg");
    }
};

VISTAMARE_TEST(FavoritesWithoutMainWindowTest)
#include "FavoritesWithoutMainWindowTest.moc"
