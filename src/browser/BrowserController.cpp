/*
 * Builds and wires the main window's picture browser: drive, folder and file lists, a preview, the
 * thumbnail grid and its helpers, all placed in twips on the setup's canvas. BrowsingState is
 * written only from here: copyShownList and copyShownSelection copy whichever list is on show (the
 * file list or the favourites list) into it, and the grid's and background maker's signals are
 * routed into it. A folder load runs loadFolder, then refillFileList, showSource, the first grid
 * records and reloadCheckedRows. Previews go through one PictureLoader, key 0 for file-list
 * pictures and ListedPreviewKey for listed ones, and all answers land in one handler. A
 * half-second timer does start-up work once and keeps the preview following the keyboard focus.
 */
#include "BrowserController.h"

#include "BackgroundThumbnails.h"
#include "BrowserMenus.h"
#include "FileList.h"
#include "FolderListing.h"
#include "MakeThumbnails.h"
#include "PictureWindow.h"
#include "ThumbnailCache.h"
#include "ThumbnailGrid.h"
#include "common/PictureDrag.h"
#include "common/Twips.h"
#include "common/UserMessage.h"
#include "pictures/PictureLoader.h"
#include "widgets/DriveList.h"
#include "widgets/FolderList.h"
#include "widgets/HoverHelp.h"
#include "widgets/PictureControl.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>

namespace
{
// The preview loader's key for a picture chosen in the list that stands in for the file list
// (the file list's own pictures use key 0), so that each answer goes back to its own road.
constexpr int ListedPreviewKey = 35;
} // namespace

BrowserController::BrowserController(const Setup& setup, QObject* parent)
    : QObject(parent), setup_(setup)
{
    // buildControls must run first: the connections below need the lists, menus, loader and grid
    // helpers to exist.
    buildControls();
    connectControls();
}

BrowserController::~BrowserController() = default;

void BrowserController::buildControls()
{
    QWidget* canvas = setup_.canvas;
    menus_ = new BrowserMenus(canvas);

    driveList_ = new DriveList(canvas);
    Twips::place(driveList_, QRectF(25, 900, 2750, 315));
    folderList_ = new FolderList(canvas);
    Twips::place(folderList_, QRectF(30, 1215, 2745, 2340));
    fileList_ = new FileList(canvas);
    Twips::place(fileList_, QRectF(2760, 875, 2350, 3400));
    // The three lists stay hidden until showBrowser shows them.
    for (QWidget* list : {static_cast<QWidget*>(driveList_), static_cast<QWidget*>(folderList_),
                          static_cast<QWidget*>(fileList_)})
        list->hide();

    preview_ = new PictureControl(canvas, QStringLiteral("Image35"));
    Twips::place(preview_, QRectF(85, 4400, 2835, 1900));
    preview_->setBorder(true);
    // The dragged value is read when the drag starts, so it is whatever picture the preview shows
    // then.
    preview_->setDragSource(PictureDrag::PreviewSource, [this] { return state_.previewPicture(); });
    preview_->hide();

    thumbnailBeingMade_ = new PictureControl(canvas, QStringLiteral("ThumbCreater"));
    thumbnailBeingMade_->setAccessibleName(tr("Thumbnail being made"));
    Twips::place(thumbnailBeingMade_, QRectF(3720, 0, 735, 735));
    thumbnailBeingMade_->hide();

    browserTimer_ = new QTimer(this);
    browserTimer_->setObjectName(QStringLiteral("Timer1"));
    // browserTick runs every 500 ms once connectControls starts the timer.
    browserTimer_->setInterval(500);

    previewLoader_ = new PictureLoader(this);
    grid_ = new ThumbnailGrid(*this);
    background_ = new BackgroundThumbnails(*this);
    makeThumbs_ = new MakeThumbnails(*this);

    HoverHelp& bubble = *setup_.bubbleHelp;
    bubble.attach(folderList_, HoverHelp::Lines{tr("Change directory"), QString(), QString()});
    bubble.attach(fileList_,
                  HoverHelp::Lines{tr("Click to view image"), tr("Right click for full options"),
                                   tr("Double click to view full Screen")});
    // Built at hover time, so the third line names the picture the preview shows at that moment.
    bubble.attach(preview_, [this]() -> HoverHelp::Lines {
        return {tr("Add to Playlist : Click and drag to empty location."),
                tr("Full Options : Right Click"), state_.previewPicture()};
    });
}

void BrowserController::connectControls()
{
    connect(driveList_, &DriveList::driveChosen, this, &BrowserController::driveChosen);
    connect(folderList_, &FolderList::pathChanged, this, &BrowserController::loadFolder);
    // While a favourite hides the file list, a left click on the folder list reloads the folder
    // (which shows the file list again) and then fills the grid.
    connect(folderList_, &FolderList::leftClicked, this, [this] {
        if (fileList_->isHidden()) {
            loadFolder();
            fillGrid();
        }
    });
    connect(folderList_, &FolderList::rightPressed, this,
            [this](QPoint pos) { menus_->folderMenu->popup(pos); });

    connect(fileList_, &FileList::pressed, this, &BrowserController::previewStep);
    connect(fileList_, &FileList::doubleClickedItem, this,
            [this] { viewPicture(focusedPicturePath()); });
    connect(fileList_, &FileList::spacePressed, this,
            [this] { viewPicture(state_.previewPicture()); });
    connect(fileList_, &FileList::deleteKeyPressed, this, &BrowserController::deleteKeyPressed);
    fileList_->addActions(
        {menus_->addToPlaylistAction, menus_->fileListCommands.deleteFromDiskAction});

    // Only a right press reacts: the preview's picture becomes the clicked one, then the picture
    // menu opens.
    connect(preview_, &PictureControl::pressed, this, [this](Qt::MouseButton button, QPoint pos) {
        if (button != Qt::RightButton)
            return;
        state_.setClickedPicture(state_.previewPicture());
        menus_->pictureMenu->popup(pos);
    });
    connect(previewLoader_, &PictureLoader::decoded, this,
            [this](int key, const PictureDecode::Result& result) {
                // Answers to previewListedPicture only draw the image; that method already set the
                // state and opened any menu, and no previewDone is emitted for them.
                if (key == ListedPreviewKey) {
                    // An unreadable picture leaves the preview as it was.
                    if (!result.image.isNull())
                        showPreview(result.image, result.path);
                    return;
                }
                // A key-0 failure leaves the preview and state untouched and reports false.
                if (result.image.isNull()) {
                    emit previewDone(false);
                    return;
                }
                showPreview(result.image, result.path);
                state_.setPreviewPicture(result.path);
                // previewButton_ and previewMenuPos_ are those stored by the latest previewStep,
                // so the menu follows the most recent press.
                if (previewButton_ == Qt::RightButton) {
                    state_.setClickedPicture(result.path);
                    menus_->fileListMenu->popup(previewMenuPos_);
                }
                emit previewDone(true);
            });

    connect(background_, &BackgroundThumbnails::playlistThumbnailMade, this,
            &BrowserController::playlistThumbnailMade);
    connect(makeThumbs_, &MakeThumbnails::started, this, [this] { emit busyChanged(true); });
    connect(makeThumbs_, &MakeThumbnails::finished, this, [this] { emit busyChanged(false); });

    connect(browserTimer_, &QTimer::timeout, this, &BrowserController::browserTick);
    // The timer runs until closeWindows stops it.
    browserTimer_->start();

    connect(menus_->selectAllAction, &QAction::triggered, this, &BrowserController::selectAll);
    // Both full-screen actions open the clicked picture with an empty thumbnail path and the
    // default caption.
    const auto viewClicked = [this] { showPictureWindow({state_.clickedPicture(), {}}); };
    connect(menus_->viewFullScreenAction, &QAction::triggered, this, viewClicked);
    connect(menus_->pictureViewFullScreenAction, &QAction::triggered, this, viewClicked);

    QAction* deleteAll = setup_.deleteSavedThumbnails;
    // setup_.deleteSavedThumbnails is used without a null check, so Setup must supply it.
    deleteAll->setEnabled(true);
    connect(deleteAll, &QAction::triggered, this, &BrowserController::deleteSavedThumbnails);

    // The favourites list is followed later, when setFavouritesList hands it over.
    followList(fileList_, fileSource_);
    // The browser's own parts tell what they changed of the grid; the state is written here.
    connect(grid_, &ThumbnailGrid::recordsChanged, &state_, &BrowsingState::setGridPictures);
    connect(grid_, &ThumbnailGrid::cellRecordChanged, &state_, &BrowsingState::setCellPicture);
    connect(grid_, &ThumbnailGrid::pictureClicked, &state_, &BrowsingState::setClickedPicture);
    connect(background_, &BackgroundThumbnails::cellThumbnailMade, &state_,
            &BrowsingState::setCellPicture);

    // The remove commands act on the favourite on show, so they work only while one is.
    connect(&state_, &BrowsingState::sourceChanged, this, [this](bool favourites) {
        menus_->pictureCommands.removeFromFavoriteAction->setEnabled(favourites);
        menus_->fileListCommands.removeFromFavoriteAction->setEnabled(favourites);
    });
}

void BrowserController::setFavouritesList(QListWidget* list)
{
    // From here the list's model and selection are followed; it only becomes the list on show
    // through showListedPictures.
    favouritesList_ = list;
    followList(list, favouritesSource_);
}

bool BrowserController::showsFavourites() const
{
    // Without a favourites list the file list counts as shown even when the state says favourites.
    return state_.favouritesShown() && favouritesList_;
}

bool BrowserController::follows(bool favourites) const
{
    // The file list's changes are ignored while refillFileList runs, so the separate emptying and
    // filling steps are not each copied; refillFileList copies once afterwards.
    return favourites ? showsFavourites() : !showsFavourites() && !fileListRefilling_;
}

const QListWidget* BrowserController::shownList() const
{
    if (showsFavourites())
        return favouritesList_;
    return fileList_;
}

const BrowserController::ListSource& BrowserController::shownSource() const
{
    return showsFavourites() ? favouritesSource_ : fileSource_;
}

void BrowserController::followList(const QListWidget* list, ListSource& source)
{
    // Guarded pointers become null once the model or selection model is destroyed; the copy
    // methods then see no rows.
    source = {list->model(), list->selectionModel()};
    const bool favourites = list != fileList_;
    // The lambdas ask follows at signal time, so changes to the hidden list are dropped;
    // showSource copies that list in full when it comes on show.
    const auto contents = [this, favourites] {
        if (follows(favourites))
            copyShownList();
    };
    const QAbstractItemModel* model = list->model();
    connect(model, &QAbstractItemModel::rowsInserted, this, contents);
    connect(model, &QAbstractItemModel::rowsRemoved, this, contents);
    connect(model, &QAbstractItemModel::rowsMoved, this, contents);
    connect(model, &QAbstractItemModel::modelReset, this, contents);
    connect(model, &QAbstractItemModel::layoutChanged, this, contents);
    connect(model, &QAbstractItemModel::dataChanged, this, contents);
    const auto selection = [this, favourites] {
        if (follows(favourites))
            copyShownSelection();
    };
    connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this, selection);
    connect(list->selectionModel(), &QItemSelectionModel::currentChanged, this, selection);
}

void BrowserController::copyShownList()
{
    // The favourites list holds full paths, the file list names in the open folder.
    const QString folder = showsFavourites() ? QString() : state_.currentFolder();
    const QAbstractItemModel* model = shownSource().model;
    QStringList pictures;
    // A null model gives an empty list rather than a crash.
    for (int row = 0; model && row < model->rowCount(); ++row)
        pictures << folder + model->index(row, 0).data().toString();
    state_.setShownPictures(pictures);
    // The row count may have changed, so the selection is copied again to match.
    copyShownSelection();
}

void BrowserController::copyShownSelection()
{
    const ListSource& source = shownSource();
    // One flag per row; focused stays -1 with no model or selection, and an invalid current index
    // also gives row -1.
    const int rows = source.model ? source.model->rowCount() : 0;
    QList<bool> selected(rows);
    int focused = -1;
    if (source.model && source.selection) {
        for (int row = 0; row < rows; ++row)
            selected[row] = source.selection->isSelected(source.model->index(row, 0));
        focused = source.selection->currentIndex().row();
    }
    state_.setShownSelection(selected, focused);
}

void BrowserController::showSource(bool favourites)
{
    // The flag is set before copying, since copyShownList reads showsFavourites to pick the list
    // and the folder prefix.
    state_.setFavouritesShown(favourites);
    copyShownList();
}

void BrowserController::refillFileList(const QString& folder)
{
    // The flag brackets setPath so follows(false) is false throughout; only when the file list is
    // on show is the result copied once.
    fileListRefilling_ = true;
    fileList_->setPath(folder);
    fileListRefilling_ = false;
    if (!showsFavourites())
        copyShownList();
}

QString BrowserController::sourceText(int index) const
{
    const QListWidget* list = shownList();
    // Reads the widget's own text; an index outside the list gives an empty string.
    if (index < 0 || index >= list->count())
        return {};
    return list->item(index)->text();
}

// Reads the state's full paths rather than the widget, so a favourite's path or folder plus name
// comes out the same way.
PictureRef BrowserController::sourceRecord(int index) const
{
    PictureRef record;
    const QStringList& pictures = state_.shownPictures();
    if (index < 0 || index >= pictures.size())
        return record;
    record.path = pictures.at(index);
    record.thumbPath = thumbnailFileFor(record);
    return record;
}

bool BrowserController::thumbnailLoading() const
{
    return setup_.thumbnailLoading->isChecked();
}

bool BrowserController::lockCheckBoxes() const
{
    return setup_.lockCheckBoxes->isChecked();
}

QString BrowserController::thumbnailFileFor(const PictureRef& picture) const
{
    return ThumbnailCache::createThumbnailDirectory(picture, thumbnailLoading());
}

void BrowserController::loadFolder()
{
    // The scroll handling would only reload the old folder's pictures, which the steps below
    // replace at once; the grid is reloaded once, at the end.
    {
        // The blocker is scoped so only this reset is silent; the scroll bar's later changes
        // signal as usual.
        const QSignalBlocker blocker(grid_->scrollBar());
        grid_->scrollBar()->setValue(0);
        grid_->previousScrollValue = 0;
    }
    if (favouritesList_)
        favouritesList_->hide();
    fileList_->show();
    // The folder list's path becomes the open folder before the file list is refilled, so
    // copyShownList prefixes the new folder.
    state_.setOpenFolder(folderList_->path());
    refillFileList(state_.openFolder());
    showSource(false);
    const int count = fileList_->count();
    grid_->scrollBar()->setMaximum(FolderListing::scrollMax(count));
    // No thumbnail folder is prepared for a folder without pictures.
    if (count > 0)
        ThumbnailCache::prepareThumbnailFolder(state_.openFolder());
    // A new folder gives previously unreadable pictures another try in the background.
    background_->forgetFailures();
    BrowsingState::GridRecords records;
    // Cells past the folder's count keep empty records; with 7 pictures, cells 7 to 19 stay empty.
    for (int i = 0; i < BrowsingState::CellCount && i < count; ++i)
        records[i] = sourceRecord(i);
    state_.setGridPictures(records);
    // Only the state's preview picture is cleared; previewShownPath_ is kept for the picture
    // window.
    state_.setPreviewPicture(QString());
    reloadCheckedRows();
    grid_->updateCellStates();
    emit folderLoaded();
}

void BrowserController::fillGrid()
{
    grid_->fillGrid();
}

void BrowserController::reloadCheckedRows()
{
    grid_->reloadCheckedRows();
}

void BrowserController::scrollChanged()
{
    grid_->scrollChanged();
}

void BrowserController::driveChosen(const QString& root)
{
    const QFileInfo info(root);
    // An unreadable drive is reported and the drive list goes back to the folder list's drive; the
    // checked rows are reloaded either way.
    if (!info.isDir() || !info.isReadable()) {
        UserMessage::error(setup_.window, UserMessage::failureText(tr("The drive is not ready."),
                                                                   root, tr("It cannot be read.")));
        driveList_->showDriveOf(folderList_->path());
    } else {
        folderList_->setPath(root);
    }
    reloadCheckedRows();
}

QString BrowserController::focusedPicturePath() const
{
    const QString folder = state_.currentFolder();
    // With folder "D:/x/" and "b.png" focused and selected the result is "D:/x/b.png"; when the
    // focused item is not selected it is the folder alone.
    return fileList_->focusedIsSelected() ? folder + fileList_->focusedName() : folder;
}

void BrowserController::previewStep(Qt::MouseButton button, QPoint globalPos)
{
    // The answer arrives in the decoded handler under key 0; the button and position are kept for
    // it.
    if (!fileList_->focusedIsSelected()) {
        emit previewDone(false); // the folder alone is no picture
        return;
    }
    previewButton_ = button;
    previewMenuPos_ = globalPos;
    // Decoded at the preview's device pixel size.
    previewLoader_->decode(0, {focusedPicturePath(), preview_->devicePixelSize()});
}

void BrowserController::browserTick()
{
    // Start-up work runs on the first tick after awaitStartupTick and never again until it is
    // called anew.
    if (startupPending_) {
        ThumbnailCache::prepareThumbnailFolder(state_.openFolder());
        emit startupTick();
        startupPending_ = false;
    }
    const QString& preview = state_.previewPicture();
    // Follows arrow-key moves: with preview "D:/x/a.jpg" and focus moved to a selected "b.jpg",
    // the name does not end the path, so a new decode is asked with no button and thus no menu. An
    // empty preview (right after loadFolder) or a pending key-0 decode asks nothing.
    if (fileList_->focusedIsSelected() && !preview.isEmpty() &&
        !preview.endsWith(fileList_->focusedName()) && !fileList_->isHidden() &&
        !previewLoader_->isPending(0))
        previewStep(Qt::NoButton, QPoint());
}

void BrowserController::selectAll()
{
    // Acts on whichever list is visible.
    if (!fileList_->isHidden())
        fileList_->selectAll();
    else if (favouritesList_)
        favouritesList_->selectAll();
}

void BrowserController::showPreview(const QImage& image, const QString& path)
{
    preview_->setPixmap(QPixmap::fromImage(image));
    preview_->show();
    previewShownPath_ = path;
}

void BrowserController::showPictureWindow(const PictureRef& picture, const QString& caption)
{
    // The window is made once, owned here, and closed by closeWindows.
    if (!pictureWindow_) {
        pictureWindow_ = std::make_unique<PictureWindow>(setup_.mainFrameSize, setup_.window);
        connect(pictureWindow_.get(), &PictureWindow::addToFavoriteRequested, this,
                &BrowserController::addToFavoriteRequested);
    }
    QStringList favorites;
    // The favourite names are the add-to-favourite menu's item texts, separators left out, read
    // afresh on each call.
    for (QAction* item : menus_->fileListCommands.addToFavoriteMenu->actions())
        if (!item->isSeparator())
            favorites << item->text();
    pictureWindow_->setFavorites(favorites);
    // The preview's own copy is small: the window shows the picture it came from.
    if (picture.path.isEmpty() && !previewShownPath_.isEmpty())
        pictureWindow_->showPicture(previewShownPath_, {}, previewShownPath_);
    else
        pictureWindow_->showPicture(picture.path, preview_->pixmap().toImage(), caption);
}

void BrowserController::setBusy(bool busy)
{
    for (QWidget* control : {static_cast<QWidget*>(driveList_), static_cast<QWidget*>(folderList_),
                             static_cast<QWidget*>(fileList_), static_cast<QWidget*>(preview_)})
        control->setEnabled(!busy);
    // The grid's own controls are switched separately from the four widgets above.
    grid_->setControlsEnabled(!busy);
    // Empty cells disable themselves as soon as the pointer passes over them.
    if (!busy)
        grid_->updateCellStates();
}

void BrowserController::startThumbnails()
{
    background_->start();
}

bool BrowserController::makeThumbnailFromCell(int k)
{
    // False for a cell outside 0 to 19, an empty record, a cell showing no pixmap, a thumbnail
    // folder that cannot be prepared or a failed save; the state is then unchanged.
    if (k < 0 || k >= BrowsingState::CellCount)
        return false;
    PictureRef record = state_.cellPicture(k);
    const QPixmap shown = grid_->cell(k)->pixmap();
    if (record.path.isEmpty() || shown.isNull())
        return false;
    if (!ThumbnailCache::prepareThumbnailFolder(ThumbnailCache::folderOf(record.path)))
        return false;
    const QString thumb = ThumbnailCache::thumbnailPathOf(record.path);
    // The size comes from the thumbnailBeingMade_ control's twips rectangle, with twips per pixel
    // truncated to an int.
    const ThumbnailMaker::Geometry geometry =
        ThumbnailMaker::geometryFor(Twips::rectOf(thumbnailBeingMade_), int(Twips::perPixel()));
    if (!ThumbnailMaker::save(ThumbnailMaker::render(shown.toImage(), geometry), thumb))
        return false;
    record.thumbPath = thumb;
    // Goes through setCellPicture, so the state tells of the new thumbnail like any other cell
    // change.
    state_.setCellPicture(k, record);
    return true;
}

PictureRef BrowserController::pictureAtCell(int cell)
{
    const PictureRef record = state_.cellPicture(cell);
    // A thumbPath equal to its path means the record has no thumbnail yet; the state is read again
    // so a thumbnail just made is returned.
    if (!record.path.isEmpty() && record.thumbPath == record.path && thumbnailLoading())
        makeThumbnailFromCell(cell);
    return state_.cellPicture(cell);
}

void BrowserController::deleteSavedThumbnails()
{
    if (!UserMessage::askOkCancel(setup_.window,
                                  tr("Delete all thumbnails! This will slow picture viewing !"),
                                  tr("DELETE THUMBNAILS")))
        return;
    // Thumbnail loading is turned off and the background maker stopped before the files are
    // deleted.
    setup_.thumbnailLoading->setChecked(false);
    background_->stop();
    QString failed;
    if (!ThumbnailCache::deleteAllSaved(&failed))
        UserMessage::error(setup_.window,
                           UserMessage::failureText(tr("Some thumbnails could not be deleted."),
                                                    failed, QString()));
    BrowsingState::GridRecords records = state_.gridPictures();
    // Every grid record is set back to showing its picture itself, the form that means no
    // thumbnail.
    for (PictureRef& record : records)
        record.thumbPath = record.path;
    state_.setGridPictures(records);
    emit thumbnailsForgotten();
}

void BrowserController::showBrowser(const QRectF& makeThumbnailsPlace)
{
    if (favouritesList_)
        favouritesList_->hide();
    thumbnailBeingMade_->show();
    grid_->showControls();
    driveList_->show();
    Twips::place(makeThumbs_->makeThumbnailsButton(), makeThumbnailsPlace);
    makeThumbs_->makeThumbnailsButton()->show();
    preview_->show();
    fileList_->setPattern(FolderListing::Patterns);
    fileList_->show();
    // Browses the process's current directory.
    browseTo(QDir::currentPath());
    folderList_->show();
    // Recomputed from the file list's count after browseTo refilled it.
    grid_->scrollBar()->setMaximum(FolderListing::scrollMax(fileList_->count()));
}

void BrowserController::browseTo(const QString& folder)
{
    driveList_->showDriveOf(folder);
    const QString before = folderList_->path();
    // Only an unchanged path calls loadFolder here, so browsing to the folder already open still
    // reads it again.
    folderList_->setPath(folder);
    if (folderList_->path() == before)
        loadFolder();
}

void BrowserController::openPicture(const QString& path)
{
    const QFileInfo picture(path);
    browseTo(picture.absolutePath());
    // A name not in the list gives indexOf -1, so no row is made current; the picture window opens
    // all the same.
    fileList_->setCurrentRow(int(fileList_->names().indexOf(picture.fileName())));
    viewPicture(picture.absoluteFilePath());
}

void BrowserController::closeWindows()
{
    // Both timers stop first so nothing new is started while the window closes.
    background_->stop();
    browserTimer_->stop();
    if (pictureWindow_)
        pictureWindow_->close();
}

QString BrowserController::firstPlaylistPictureWithoutThumbnail(const QSet<QString>& skip) const
{
    // Without an entries function there is nothing to make; an entry needs a thumbnail when its
    // thumbPath equals its path.
    if (!playlistEntries_)
        return {};
    for (const PictureRef& entry : playlistEntries_())
        if (!entry.path.isEmpty() && entry.thumbPath == entry.path && !skip.contains(entry.path))
            return entry.path;
    return {};
}

void BrowserController::viewPicture(const QString& path)
{
    // The clicked picture is set first, so the menus' commands act on what the window shows.
    state_.setClickedPicture(path);
    showPictureWindow({path, {}});
}

void BrowserController::previewListedPicture(const QString& path, Qt::MouseButton button,
                                             QPoint globalPos)
{
    // Decoded at the preview's logical size; the state's preview picture changes at once and the
    // menu opens without waiting for the decode.
    previewLoader_->decode(ListedPreviewKey, {path, preview_->size()});
    state_.setPreviewPicture(path);
    if (button == Qt::RightButton) {
        state_.setClickedPicture(path);
        menus_->fileListMenu->popup(globalPos);
    }
}

void BrowserController::hidePreview()
{
    preview_->hide();
}

QString BrowserController::highlightedFolder() const
{
    const QListWidgetItem* highlighted = folderList_->currentItem();
    // A highlighted item holds its folder under Qt::UserRole; with none highlighted the open
    // folder is used.
    return highlighted ? highlighted->data(Qt::UserRole).toString() : folderList_->path();
}

void BrowserController::goToFolder(const QString& folder)
{
    folderList_->setPath(folder);
}

QStringList BrowserController::folderPictureNames() const
{
    return fileList_->names();
}

void BrowserController::refreshFolderList()
{
    folderList_->refresh();
}

void BrowserController::refreshFileList()
{
    // Refilled from the file list's own path, told to the state as one change.
    refillFileList(fileList_->path());
}

void BrowserController::showListedPictures(const QStringList& pictures)
{
    // Without a favourites list nothing changes.
    if (!favouritesList_)
        return;
    for (int k = 0; k < BrowsingState::CellCount; ++k)
        grid_->cell(k)->clear();
    // The favourites list takes the file list's place and size before the swap.
    Twips::place(favouritesList_, Twips::rectOf(fileList_));
    favouritesList_->show();
    fileList_->hide();
    BrowsingState::GridRecords records;
    // Only the first CellCount pictures get records; cells past a short list stay empty.
    for (int k = 0; k < BrowsingState::CellCount && k < pictures.size(); ++k) {
        records[k].path = pictures.at(k);
        records[k].thumbPath = thumbnailFileFor(records[k]);
    }
    state_.setGridPictures(records);
    showSource(true);
    QScrollBar* scroll = grid_->scrollBar();
    {
        // The records above are already those of position 0.
        const QSignalBlocker blocker(scroll);
        scroll->setValue(0);
        grid_->previousScrollValue = 0;
        scroll->setMaximum(FolderListing::scrollMax(int(pictures.size())));
    }
    reloadCheckedRows();
    grid_->updateCellStates();
}

int BrowserController::gridPosition() const
{
    return grid_->scrollBar()->value();
}

void BrowserController::restoreGridPosition(int position)
{
    QScrollBar* scroll = grid_->scrollBar();
    // Clamped to the current maximum: with maximum 4, position 7 becomes 4, and the grid is filled
    // there.
    scroll->setValue(std::min(position, scroll->maximum()));
    fillGrid();
}
