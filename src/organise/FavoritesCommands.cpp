#include "FavoritesCommands.h"

#include "browser/BrowserCommands.h"
#include "browser/BrowserMenus.h"
#include "browser/BrowsingState.h"
#include "common/UserMessage.h"
#include "organise/FavoritesListBox.h"
#include "organise/FavoritesView.h"
#include "organise/NameRules.h"
#include "widgets/BubbleHelp.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>

FavoritesCommands::FavoritesCommands(QWidget& window, FavoritesView& view, BrowserCommands& browser,
                                     const BrowsingState& browsing, BrowserMenus& browserMenus,
                                     BubbleHelp& bubbleHelp)
    : QObject(&window), window_(window), view_(view), browser_(browser), browsing_(browsing)
{
    connect(&menus_, &FavoriteMenus::chosen, this, &FavoritesCommands::menuChosen);
    connect(&view_, &FavoritesView::favoriteChosen, this, &FavoritesCommands::ShowFavorite);
    connect(view_.mnuCreateFavorite3(), &QAction::triggered, this,
            &FavoritesCommands::createFavorite);
    menus_.setMenu(FavoriteMenus::mnuDelFav3, view_.mnuDelFav3());

    FavoritesListBox* list = view_.FavoritesList();
    connect(list, &FavoritesListBox::pressed, this, &FavoritesCommands::listPressed);
    connect(list, &FavoritesListBox::doubleClickedItem, this,
            &FavoritesCommands::listDoubleClicked);
    connect(list, &FavoritesListBox::spacePressed, this, &FavoritesCommands::listSpacePressed);
    bubbleHelp.attach(view_.FavoritesLabel(),
                      BubbleText{tr("Right Click to make or edit new favorites"),
                                 tr("Move below to open favorites"), QString()});

    BrowserMenus& m = browserMenus;
    menus_.setMenu(FavoriteMenus::mnuFavorites, m.mnuFav);
    menus_.setMenu(FavoriteMenus::mnuFavorites2, m.mnuFav2);
    menus_.setMenu(FavoriteMenus::mnuDelFav, m.delfav);
    menus_.setMenu(FavoriteMenus::mnuDelFav2, m.delfav2);
    for (QMenu* sub : {m.mnuFav, m.mnuFav2, m.delfav, m.delfav2})
        sub->menuAction()->setEnabled(true);
    for (QAction* create : {m.mnuCreateFavorite, m.mnuCreateFavorite2}) {
        create->setEnabled(true);
        connect(create, &QAction::triggered, this, &FavoritesCommands::createFavorite);
    }
    connect(m.mnuRemoveFavorite, &QAction::triggered, this,
            &FavoritesCommands::removeClickedFromFavorite);
    connect(m.mnuRemoveFavorite2, &QAction::triggered, this,
            &FavoritesCommands::removeSelectedFromFavorite);
    // The file list's menu keys work in the list that stands in its place.
    view_.FavoritesList()->addActions({m.AddPlaylist, m.DeleteHD});
    m.mnu_FolderFavs->setEnabled(true);
    connect(m.mnu_FolderFavs, &QAction::triggered, this, &FavoritesCommands::addFolderToFavorites);
}

void FavoritesCommands::folderShown()
{
    shown_.clear();
    // The favourites controls come on screen with the browser, at the first folder shown.
    view_.FavoritesLabel()->show();
    view_.FavoritesCombo1()->show();
}

bool FavoritesCommands::report(bool ok, const QString& error)
{
    if (!ok)
        UserMessage::error(&window_, error, tr("Favorites"));
    return ok;
}

QString FavoritesCommands::shownFavorite() const
{
    return browsing_.favouritesShown() ? shown_ : QString();
}

void FavoritesCommands::RebuildFavoriteMenus()
{
    const QStringList names = store_.ReadFavoritesList();
    QList<int> counts;
    counts.reserve(names.size());
    for (const QString& name : names)
        counts << store_.CountFavoritePictures(name);
    view_.setFavorites(names, counts, shown_);
    menus_.rebuild(names);
}

void FavoritesCommands::ShowFavorite()
{
    const QString name = view_.chosenFavorite();
    if (name.isEmpty())
        return;
    FavoritesListBox* list = view_.FavoritesList();
    shown_ = name;
    list->clear();
    const QStringList pictures = store_.LoadFavorite(name);
    list->addItems(pictures);
    browser_.showListedPictures(pictures);
}

void FavoritesCommands::createFavorite()
{
    bool ok = false;
    const QString name =
        QInputDialog::getText(&window_, tr("Favorites"), tr("Enter Name of Favorite: "),
                              QLineEdit::Normal, QString(), &ok);
    if (!ok || name.isEmpty())
        return;
    QString error;
    report(store_.CreateFavorite(name, &error), error);
    RebuildFavoriteMenus();
}

void FavoritesCommands::addSelectedToFavorite(const QString& name)
{
    const QStringList pictures = browser_.selectedFiles();
    if (pictures.isEmpty())
        return;
    QString error;
    report(store_.AddPicturesToFavorite(pictures, name, &error), error);
    RebuildFavoriteMenus();
}

void FavoritesCommands::addClickedToFavorite(const QString& name)
{
    addPictureToFavorite(browsing_.clickedPicture(), name);
}

void FavoritesCommands::addPictureToFavorite(const QString& picture, const QString& name)
{
    // An empty cell or a caption that names no favourite adds nothing.
    if (picture.isEmpty() || !store_.ReadFavoritesList().contains(name))
        return;
    QString error;
    report(store_.AddPictureToFavorite(picture, name, &error), error);
    RebuildFavoriteMenus();
}

void FavoritesCommands::addFolderToFavorites()
{
    const QString folder = browser_.highlightedFolder();
    const QString name = NameRules::folderFavoriteName(folder);
    QString error;
    if (report(store_.CreateFavorite(name, &error), error)) {
        browser_.goToFolder(folder);
        report(store_.AddFolderToFavorite(browser_.openFolder(), browser_.folderPictureNames(),
                                          name, &error),
               error);
    }
    RebuildFavoriteMenus();
}

void FavoritesCommands::removeFromShown(const QStringList& pictures)
{
    const QString name = shownFavorite();
    if (name.isEmpty())
        return;
    QString error;
    for (const QString& picture : pictures) {
        if (!report(store_.RemovePictureFromFavorite(picture, name, &error), error))
            break;
    }
    RebuildFavoriteMenus();
    ShowFavorite();
}

void FavoritesCommands::removeClickedFromFavorite()
{
    removeFromShown({browsing_.clickedPicture()});
}

void FavoritesCommands::removeSelectedFromFavorite()
{
    removeFromShown(browser_.selectedFiles());
}

void FavoritesCommands::returnToFolderView()
{
    const int remembered = browser_.gridPosition();
    browser_.reloadFolder();
    browser_.refreshFolderList();
    browser_.restoreGridPosition(remembered);
}

void FavoritesCommands::deleteFavorite(FavoriteMenus::Array array, const QString& name)
{
    const bool wasShown = name == shownFavorite();
    if (UserMessage::askYesNo(&window_, tr("Remove %1 from the favorites list.").arg(name),
                              tr("Favorites"))) {
        QString error;
        report(store_.DeleteFavorite(name, &error), error);
        RebuildFavoriteMenus();
    }
    // A deleted favourite cannot stay on show: its list would act on a favourite that is gone.
    if (array == FavoriteMenus::mnuDelFav ||
        (wasShown && !store_.ReadFavoritesList().contains(name)))
        returnToFolderView();
}

void FavoritesCommands::menuChosen(FavoriteMenus::Array array, int, const QString& name)
{
    switch (array) {
    case FavoriteMenus::mnuFavorites:
        addSelectedToFavorite(name);
        break;
    case FavoriteMenus::mnuFavorites2:
        addClickedToFavorite(name);
        break;
    default:
        deleteFavorite(array, name);
        break;
    }
}

void FavoritesCommands::listPressed(Qt::MouseButton button, QPoint globalPos)
{
    const QListWidgetItem* focused = view_.FavoritesList()->currentItem();
    if (!focused)
        return;
    const QString picture = focused->text();
    if (!QFileInfo::exists(picture)) {
        // A picture deleted behind the program's back leaves the favourite; the other selected
        // pictures are still there and stay.
        removeFromShown({picture});
        return;
    }
    browser_.previewListedPicture(picture, button, globalPos);
}

void FavoritesCommands::listDoubleClicked()
{
    const QListWidgetItem* focused = view_.FavoritesList()->currentItem();
    browser_.viewPicture(focused && focused->isSelected() ? focused->text() : QString());
}

void FavoritesCommands::listSpacePressed()
{
    browser_.viewPicture(browsing_.previewPicture());
}
