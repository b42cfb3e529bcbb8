#include "FavoritesCommands.h"

#include "browser/BrowserController.h"
#include "browser/BrowserMenus.h"
#include "browser/FileList.h"
#include "browser/FolderList.h"
#include "browser/PictureControl.h"
#include "browser/PictureLoader.h"
#include "browser/ThumbnailGrid.h"
#include "common/Twips.h"
#include "common/UserMessage.h"
#include "organise/FavoritesListBox.h"
#include "organise/FavoritesView.h"
#include "organise/NameRules.h"
#include "shell/BubbleHelp.h"
#include "shell/Form1.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>

namespace
{
constexpr int PreviewKey = 35;
} // namespace

FavoritesCommands::FavoritesCommands(Form1& form, FavoritesView& view)
    : QObject(&form), form_(form), view_(view)
{
    previewLoader_ = new PictureLoader(this);
    connect(previewLoader_, &PictureLoader::decoded, this,
            [this](int, const PictureDecode::Result& result) {
                if (result.image.isNull())
                    return; // unreadable pictures leave the preview as it was
                form_.browser().showPreview(result.image, result.path);
            });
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
    form_.bubbleHelp().attach(view_.FavoritesLabel(),
                              BubbleText{tr("Right Click to make or edit new favorites"),
                                         tr("Move below to open favorites"), QString()});
}

void FavoritesCommands::connectBrowser()
{
    BrowserController& browser = form_.browser();
    BrowserMenus& m = browser.menus();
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

    connect(&browser, &BrowserController::startupTick, this,
            &FavoritesCommands::RebuildFavoriteMenus);
    connect(&browser, &BrowserController::folderLoaded, this, [this] {
        shown_.clear();
        // The favourites controls come on screen with the browser, at the first folder shown.
        view_.FavoritesLabel()->show();
        view_.FavoritesCombo1()->show();
    });
    connect(&browser, &BrowserController::addToFavoriteRequested, this,
            [this](const QString& favorite, const QString& picture) {
                addPictureToFavorite(picture, FavoriteMenus::nameOf(favorite));
            });
}

bool FavoritesCommands::report(bool ok, const QString& error)
{
    if (!ok)
        UserMessage::error(&form_, error, tr("Favorites"));
    return ok;
}

QString FavoritesCommands::shownFavorite() const
{
    return view_.FavoritesList()->isHidden() ? QString() : shown_;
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
    BrowserController& browser = form_.browser();
    for (int k = 0; k < 20; ++k)
        browser.grid().cell(k)->clear();
    const QString name = view_.chosenFavorite();
    if (name.isEmpty())
        return;
    FavoritesListBox* list = view_.FavoritesList();
    Twips::place(list, Twips::rectOf(browser.File1()));
    list->show();
    browser.File1()->hide();
    shown_ = name;
    list->clear();
    const QStringList pictures = store_.LoadFavorite(name);
    list->addItems(pictures);
    for (int k = 0; k < 20; ++k) {
        PictureRef record;
        if (k < pictures.size()) {
            record.Path = pictures.at(k);
            record.ThumbPath = browser.CreateThumbnailDirectory(record);
        }
        browser.GridPictures[k] = record;
    }
    QScrollBar* scroll = browser.grid().Scroll();
    {
        // The records above are already those of position 0.
        const QSignalBlocker blocker(scroll);
        scroll->setValue(0);
        browser.grid().PreviousScrollValue = 0;
        scroll->setMaximum(pictures.size() > 19 ? int(pictures.size()) - 20 : 0);
    }
    browser.ReloadCheckedRows();
    browser.grid().updateCellStates();
    browser.menus().mnuRemoveFavorite->setEnabled(true);
    browser.menus().mnuRemoveFavorite2->setEnabled(true);
}

void FavoritesCommands::createFavorite()
{
    bool ok = false;
    const QString name = QInputDialog::getText(
        &form_, tr("Favorites"), tr("Enter Name of Favorite: "), QLineEdit::Normal, QString(), &ok);
    if (!ok || name.isEmpty())
        return;
    QString error;
    report(store_.CreateFavorite(name, &error), error);
    RebuildFavoriteMenus();
}

void FavoritesCommands::addSelectedToFavorite(const QString& name)
{
    const QStringList pictures = form_.browser().selectedFiles();
    if (pictures.isEmpty())
        return;
    QString error;
    report(store_.AddPicturesToFavorite(pictures, name, &error), error);
    RebuildFavoriteMenus();
}

void FavoritesCommands::addClickedToFavorite(const QString& name)
{
    addPictureToFavorite(form_.browser().ClickedPicture.Path, name);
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
    BrowserController& browser = form_.browser();
    const QListWidgetItem* highlighted = browser.Dir1()->currentItem();
    const QString folder =
        highlighted ? highlighted->data(Qt::UserRole).toString() : browser.Dir1()->path();
    const QString name = NameRules::folderFavoriteName(folder);
    QString error;
    if (report(store_.CreateFavorite(name, &error), error)) {
        browser.Dir1()->setPath(folder);
        const FileList* files = browser.File1();
        report(store_.AddFolderToFavorite(files->path(), files->names(), name, &error), error);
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
    removeFromShown({form_.browser().ClickedPicture.Path});
}

void FavoritesCommands::removeSelectedFromFavorite()
{
    removeFromShown(form_.browser().selectedFiles());
}

void FavoritesCommands::returnToFolderView()
{
    BrowserController& browser = form_.browser();
    QScrollBar* scroll = browser.grid().Scroll();
    const int remembered = scroll->value();
    browser.LoadFolder();
    browser.Dir1()->refresh();
    scroll->setValue(std::min(remembered, scroll->maximum()));
    browser.FillGrid();
}

void FavoritesCommands::deleteFavorite(FavoriteMenus::Array array, const QString& name)
{
    const bool wasShown = name == shownFavorite();
    if (UserMessage::askYesNo(&form_, tr("Remove %1 from the favorites list.").arg(name),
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
    BrowserController& browser = form_.browser();
    if (!QFileInfo::exists(picture)) {
        // A picture deleted behind the program's back leaves the favourite; the other selected
        // pictures are still there and stay.
        removeFromShown({picture});
        return;
    }
    previewLoader_->decode(PreviewKey, {picture, browser.Image35()->size()});
    browser.GridPictures[20].Path = picture;
    if (button == Qt::RightButton) {
        browser.ClickedPicture.Path = picture;
        browser.menus().mnuFile1->popup(globalPos);
    }
}

void FavoritesCommands::listDoubleClicked()
{
    const QListWidgetItem* focused = view_.FavoritesList()->currentItem();
    BrowserController& browser = form_.browser();
    browser.ClickedPicture.Path = focused && focused->isSelected() ? focused->text() : QString();
    browser.ShowPictureWindow(browser.ClickedPicture);
}

void FavoritesCommands::listSpacePressed()
{
    BrowserController& browser = form_.browser();
    browser.ClickedPicture.Path = browser.GridPictures[20].Path;
    browser.ShowPictureWindow(browser.ClickedPicture);
}
