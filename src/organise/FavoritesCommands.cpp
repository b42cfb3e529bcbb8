/*
 * Connects the favourites view, the browser's pop-up menus, a FavoritesStore and FavoriteMenus
 * into the main window's favourites commands. Every change to the store is followed by
 * rebuildFavoriteMenus, which re-reads the names and picture counts and refreshes both the view
 * and all five menus. shown_ names the favourite loaded into the favourites list, but
 * shownFavorite reports it only while BrowsingState says favourites are on show. Store failures go
 * through report, which shows one message box per failure.
 */
#include "FavoritesCommands.h"

#include "browser/BrowserCommands.h"
#include "browser/BrowserMenus.h"
#include "browser/BrowsingState.h"
#include "common/UserMessage.h"
#include "organise/FavoritesListBox.h"
#include "organise/FavoritesView.h"
#include "organise/NameRules.h"
#include "widgets/HoverHelp.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>

// The window becomes this object's parent, so the referenced view, browser, state and menus must
// stay alive as long as the window does.
FavoritesCommands::FavoritesCommands(QWidget& window, FavoritesView& view, BrowserCommands& browser,
                                     const BrowsingState& browsing, BrowserMenus& browserMenus,
                                     HoverHelp& bubbleHelp)
    : QObject(&window), window_(window), view_(view), browser_(browser), browsing_(browsing)
{
    // All five menus feed menuChosen, which dispatches by family.
    connect(&menus_, &FavoriteMenus::chosen, this, &FavoritesCommands::menuChosen);
    connect(&view_, &FavoritesView::favoriteChosen, this, &FavoritesCommands::showFavorite);
    connect(view_.labelCreateFavoriteAction(), &QAction::triggered, this,
            &FavoritesCommands::createFavorite);
    // names_ is still empty here, so the label menu first shows the disabled "Empty" item until
    // rebuildFavoriteMenus runs.
    menus_.setMenu(FavoriteMenus::DeleteFromLabelMenu, view_.labelDeleteFavoriteMenu());

    FavoritesListBox* list = view_.favoritesList();
    connect(list, &FavoritesListBox::pressed, this, &FavoritesCommands::listPressed);
    connect(list, &FavoritesListBox::doubleClickedItem, this,
            &FavoritesCommands::listDoubleClicked);
    connect(list, &FavoritesListBox::spacePressed, this, &FavoritesCommands::listSpacePressed);
    bubbleHelp.attach(view_.favoritesLabel(),
                      HoverHelp::Lines{tr("Right Click to make or edit new favorites"),
                                       tr("Move below to open favorites"), QString()});

    BrowserMenus& m = browserMenus;
    menus_.setMenu(FavoriteMenus::AddFromFileList, m.fileListCommands.addToFavoriteMenu);
    menus_.setMenu(FavoriteMenus::AddFromPictureMenu, m.pictureCommands.addToFavoriteMenu);
    menus_.setMenu(FavoriteMenus::DeleteFromFileList, m.fileListCommands.deleteFavoriteMenu);
    menus_.setMenu(FavoriteMenus::DeleteFromPictureMenu, m.pictureCommands.deleteFavoriteMenu);
    for (QMenu* sub : {m.fileListCommands.addToFavoriteMenu, m.pictureCommands.addToFavoriteMenu,
                       m.fileListCommands.deleteFavoriteMenu, m.pictureCommands.deleteFavoriteMenu})
        sub->menuAction()->setEnabled(true);
    for (QAction* create :
         {m.fileListCommands.createFavoriteAction, m.pictureCommands.createFavoriteAction}) {
        create->setEnabled(true);
        connect(create, &QAction::triggered, this, &FavoritesCommands::createFavorite);
    }
    connect(m.pictureCommands.removeFromFavoriteAction, &QAction::triggered, this,
            &FavoritesCommands::removeClickedFromFavorite);
    connect(m.fileListCommands.removeFromFavoriteAction, &QAction::triggered, this,
            &FavoritesCommands::removeSelectedFromFavorite);
    // The file list's menu keys work in the list that stands in its place.
    view_.favoritesList()->addActions(
        {m.addToPlaylistAction, m.fileListCommands.deleteFromDiskAction});
    m.addFolderToFavoriteAction->setEnabled(true);
    connect(m.addFolderToFavoriteAction, &QAction::triggered, this,
            &FavoritesCommands::addFolderToFavorites);
}

void FavoritesCommands::folderShown()
{
    shown_.clear();
    // The favourites controls come on screen with the browser, at the first folder shown.
    view_.favoritesLabel()->show();
    view_.favoritesCombo()->show();
}

// Returns ok unchanged so callers can branch on it. The message is shown only on failure, parented
// to the window.
bool FavoritesCommands::report(bool ok, const QString& error)
{
    if (!ok)
        UserMessage::error(&window_, error, tr("Favorites"));
    return ok;
}

QString FavoritesCommands::shownFavorite() const
{
    // shown_ may still hold a name after the browser leaves the favourites view, so BrowsingState
    // decides whether it counts.
    return browsing_.favouritesShown() ? shown_ : QString();
}

void FavoritesCommands::rebuildFavoriteMenus()
{
    // Each rebuild loads every favourite's file to count its pictures, so the cost grows with the
    // total number of pictures.
    const QStringList names = store_.readFavoritesList();
    QList<int> counts;
    counts.reserve(names.size());
    for (const QString& name : names)
        counts << store_.countFavoritePictures(name);
    view_.setFavorites(names, counts, shown_);
    menus_.rebuild(names);
}

void FavoritesCommands::showFavorite()
{
    const QString name = view_.chosenFavorite();
    // With no favourite chosen, both the list and shown_ keep their current contents.
    if (name.isEmpty())
        return;
    FavoritesListBox* list = view_.favoritesList();
    shown_ = name;
    list->clear();
    // A favourite whose file is missing loads as empty, since the store reads absent files as
    // empty.
    const QStringList pictures = store_.loadFavorite(name);
    list->addItems(pictures);
    browser_.showListedPictures(pictures);
}

void FavoritesCommands::createFavorite()
{
    bool ok = false;
    const QString name =
        QInputDialog::getText(&window_, tr("Favorites"), tr("Enter Name of Favorite: "),
                              QLineEdit::Normal, QString(), &ok);
    // A cancelled dialog or an empty name creates nothing.
    if (!ok || name.isEmpty())
        return;
    QString error;
    report(store_.createFavorite(name, &error), error);
    // Menus are rebuilt even when creation failed, so they always reflect the files.
    rebuildFavoriteMenus();
}

void FavoritesCommands::addSelectedToFavorite(const QString& name)
{
    const QStringList pictures = browsing_.selectedPictures();
    // With nothing selected, no file is touched and no rebuild happens.
    if (pictures.isEmpty())
        return;
    QString error;
    report(store_.addPicturesToFavorite(pictures, name, &error), error);
    rebuildFavoriteMenus();
}

void FavoritesCommands::addClickedToFavorite(const QString& name)
{
    addPictureToFavorite(browsing_.clickedPicture(), name);
}

void FavoritesCommands::addPictureToFavorite(const QString& picture, const QString& name)
{
    // An empty cell or a caption that names no favourite adds nothing.
    if (picture.isEmpty() || !store_.readFavoritesList().contains(name))
        return;
    QString error;
    report(store_.addPictureToFavorite(picture, name, &error), error);
    rebuildFavoriteMenus();
}

void FavoritesCommands::addFolderToFavorites()
{
    const QString folder = browser_.highlightedFolder();
    const QString name = NameRules::folderFavoriteName(folder);
    QString error;
    // Pictures are added only if the favourite was created. An existing favourite with the
    // folder's name stops the command after its error message.
    if (report(store_.createFavorite(name, &error), error)) {
        // The browser must open the folder first, because openFolder and folderPictureNames read
        // the folder now open.
        browser_.goToFolder(folder);
        report(store_.addFolderToFavorite(browsing_.openFolder(), browser_.folderPictureNames(),
                                          name, &error),
               error);
    }
    rebuildFavoriteMenus();
}

void FavoritesCommands::removeFromShown(const QStringList& pictures)
{
    // Acts only on the favourite on show, so in folder view nothing is removed.
    const QString name = shownFavorite();
    if (name.isEmpty())
        return;
    QString error;
    for (const QString& picture : pictures) {
        // Stops at the first failure. Pictures already removed stay removed.
        if (!report(store_.removePictureFromFavorite(picture, name, &error), error))
            break;
    }
    rebuildFavoriteMenus();
    // Reloads the list through showFavorite, which reads the favourite the view reports as chosen.
    showFavorite();
}

void FavoritesCommands::removeClickedFromFavorite()
{
    removeFromShown({browsing_.clickedPicture()});
}

void FavoritesCommands::removeSelectedFromFavorite()
{
    removeFromShown(browsing_.selectedPictures());
}

void FavoritesCommands::returnToFolderView()
{
    // The grid position is read before the reload so the same spot can be restored afterwards.
    const int remembered = browser_.gridPosition();
    browser_.reloadFolder();
    browser_.refreshFolderList();
    browser_.restoreGridPosition(remembered);
}

void FavoritesCommands::deleteFavorite(FavoriteMenus::Family array, const QString& name)
{
    // Taken before deletion, because afterwards the shown favourite may no longer compare equal.
    const bool wasShown = name == shownFavorite();
    // Answering No skips the deletion, but the check below still runs.
    if (UserMessage::askYesNo(&window_, tr("Remove %1 from the favorites list.").arg(name),
                              tr("Favorites"))) {
        QString error;
        report(store_.deleteFavorite(name, &error), error);
        rebuildFavoriteMenus();
    }
    // A deleted favourite cannot stay on show: its list would act on a favourite that is gone.
    if (array == FavoriteMenus::DeleteFromFileList ||
        (wasShown && !store_.readFavoritesList().contains(name)))
        returnToFolderView();
}

void FavoritesCommands::menuChosen(FavoriteMenus::Family array, int, const QString& name)
{
    // The two add families are handled by name, and the three delete families fall to the default.
    switch (array) {
    case FavoriteMenus::AddFromFileList:
        addSelectedToFavorite(name);
        break;
    case FavoriteMenus::AddFromPictureMenu:
        addClickedToFavorite(name);
        break;
    default:
        deleteFavorite(array, name);
        break;
    }
}

void FavoritesCommands::listPressed(Qt::MouseButton button, QPoint globalPos)
{
    // currentItem is the focused item, which need not be selected. With none, the press is
    // ignored.
    const QListWidgetItem* focused = view_.favoritesList()->currentItem();
    if (!focused)
        return;
    const QString picture = focused->text();
    if (!QFileInfo::exists(picture)) {
        // A picture deleted behind the program's back leaves the favourite; the other selected
        // pictures are still there and stay.
        removeFromShown({picture});
        return;
    }
    // The press's button and screen position go to the browser for its preview.
    browser_.previewListedPicture(picture, button, globalPos);
}

void FavoritesCommands::listDoubleClicked()
{
    const QListWidgetItem* focused = view_.favoritesList()->currentItem();
    // Only a focused item that is also selected is viewed. Otherwise viewPicture receives an empty
    // path.
    browser_.viewPicture(focused && focused->isSelected() ? focused->text() : QString());
}

void FavoritesCommands::listSpacePressed()
{
    // Space opens the picture BrowsingState holds as the preview, not necessarily the focused
    // item.
    browser_.viewPicture(browsing_.previewPicture());
}
