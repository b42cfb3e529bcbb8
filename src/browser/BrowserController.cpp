#include "BrowserController.h"

#include "BackgroundThumbnails.h"
#include "BrowserMenus.h"
#include "FileList.h"
#include "FolderListing.h"
#include "MakeThumbnails.h"
#include "PicForm.h"
#include "PictureLoader.h"
#include "ThumbnailCache.h"
#include "ThumbnailGrid.h"
#include "common/Twips.h"
#include "common/UserMessage.h"
#include "widgets/BubbleHelp.h"
#include "widgets/DriveList.h"
#include "widgets/FolderList.h"
#include "widgets/PictureControl.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>

namespace
{
// The preview loader's key for a picture chosen in the list that stands in for File1 (File1's
// own pictures use key 0).
constexpr int ListedPreviewKey = 35;
} // namespace

BrowserController::BrowserController(const Setup& setup, QObject* parent)
    : QObject(parent), setup_(setup)
{
    buildControls();
    connectControls();
}

BrowserController::~BrowserController() = default;

void BrowserController::buildControls()
{
    QWidget* canvas = setup_.canvas;
    menus_ = new BrowserMenus(canvas);

    drive1_ = new DriveList(canvas);
    Twips::place(drive1_, QRectF(25, 900, 2750, 315));
    dir1_ = new FolderList(canvas);
    Twips::place(dir1_, QRectF(30, 1215, 2745, 2340));
    file1_ = new FileList(canvas);
    Twips::place(file1_, QRectF(2760, 875, 2350, 3400));
    for (QWidget* list : {static_cast<QWidget*>(drive1_), static_cast<QWidget*>(dir1_),
                          static_cast<QWidget*>(file1_)})
        list->hide();

    image35_ = new PictureControl(canvas, QStringLiteral("Image35"));
    Twips::place(image35_, QRectF(85, 4400, 2835, 1900));
    image35_->setBorder(true);
    image35_->setDragSource(35, [this] { return state_.previewPicture(); });
    image35_->hide();

    thumbCreater_ = new PictureControl(canvas, QStringLiteral("ThumbCreater"));
    thumbCreater_->setAccessibleName(tr("Thumbnail being made"));
    Twips::place(thumbCreater_, QRectF(3720, 0, 735, 735));
    thumbCreater_->hide();

    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    timer1_->setInterval(500);

    previewLoader_ = new PictureLoader(this);
    grid_ = new ThumbnailGrid(*this);
    background_ = new BackgroundThumbnails(*this);
    makeThumbs_ = new MakeThumbnails(*this);

    BubbleHelp& bubble = *setup_.bubbleHelp;
    bubble.attach(dir1_, BubbleText{tr("Change directory"), QString(), QString()});
    bubble.attach(file1_, BubbleText{tr("Click to view image"), tr("Right click for full options"),
                                     tr("Double click to view full Screen")});
    bubble.attach(image35_, [this]() -> BubbleText {
        return {tr("Add to Playlist : Click and drag to empty location."),
                tr("Full Options : Right Click"), state_.previewPicture()};
    });
}

void BrowserController::connectControls()
{
    connect(drive1_, &DriveList::driveChosen, this, &BrowserController::driveChosen);
    connect(dir1_, &FolderList::pathChanged, this, &BrowserController::LoadFolder);
    connect(dir1_, &FolderList::leftClicked, this, [this] {
        if (file1_->isHidden()) {
            LoadFolder();
            FillGrid();
        }
    });
    connect(dir1_, &FolderList::rightPressed, this,
            [this](QPoint pos) { menus_->mnuFile4->popup(pos); });

    connect(file1_, &FileList::pressed, this, &BrowserController::previewStep);
    connect(file1_, &FileList::doubleClickedItem, this,
            [this] { viewPicture(focusedPicturePath()); });
    connect(file1_, &FileList::spacePressed, this,
            [this] { viewPicture(state_.previewPicture()); });
    connect(file1_, &FileList::deleteKeyPressed, this, &BrowserController::deleteKeyPressed);
    file1_->addActions({menus_->AddPlaylist, menus_->DeleteHD});

    connect(image35_, &PictureControl::pressed, this, [this](Qt::MouseButton button, QPoint pos) {
        if (button != Qt::RightButton)
            return;
        LoadingImage = image35_->pixmap();
        state_.setClickedPicture(state_.previewPicture());
        menus_->mnuFile3->popup(pos);
    });
    connect(previewLoader_, &PictureLoader::decoded, this,
            [this](int key, const PictureDecode::Result& result) {
                if (key == ListedPreviewKey) {
                    // An unreadable picture leaves the preview as it was.
                    if (!result.image.isNull())
                        showPreview(result.image, result.path);
                    return;
                }
                if (result.image.isNull()) {
                    emit previewDone(false);
                    return;
                }
                showPreview(result.image, result.path);
                state_.setPreviewPicture(result.path);
                if (previewButton_ == Qt::RightButton) {
                    state_.setClickedPicture(result.path);
                    menus_->mnuFile1->popup(previewMenuPos_);
                }
                emit previewDone(true);
            });

    connect(background_, &BackgroundThumbnails::playlistThumbnailMade, this,
            &BrowserController::playlistThumbnailMade);
    connect(makeThumbs_, &MakeThumbnails::started, this, [this] { emit busyChanged(true); });
    connect(makeThumbs_, &MakeThumbnails::finished, this, [this] { emit busyChanged(false); });

    connect(timer1_, &QTimer::timeout, this, &BrowserController::timer1Tick);
    timer1_->start();

    connect(menus_->mnuSelectAll, &QAction::triggered, this, &BrowserController::SelectAll);
    const auto viewClicked = [this] { showPictureWindow({state_.clickedPicture(), {}}); };
    connect(menus_->Dir1ViewFullScreen, &QAction::triggered, this, viewClicked);
    connect(menus_->ViewFS2, &QAction::triggered, this, viewClicked);
    connect(menus_->mnuReCreateThumb, &QAction::triggered, this,
            [this] { RecreateRequested = true; });

    QAction* deleteAll = setup_.deleteSavedThumbnails;
    deleteAll->setEnabled(true);
    connect(deleteAll, &QAction::triggered, this, &BrowserController::DeleteSavedThumbnails);

    // The remove commands act on the favourite on show, so they work only while one is.
    connect(&state_, &BrowsingState::sourceChanged, this, [this](bool favourites) {
        menus_->mnuRemoveFavorite->setEnabled(favourites);
        menus_->mnuRemoveFavorite2->setEnabled(favourites);
    });
}

const QListWidget* BrowserController::shownList() const
{
    if (state_.favouritesShown() && favouritesList_)
        return favouritesList_;
    return file1_;
}

int BrowserController::sourceCount() const
{
    return shownList()->count();
}

QString BrowserController::sourceText(int index) const
{
    if (index < 0 || index >= sourceCount())
        return {};
    return shownList()->item(index)->text();
}

PictureRef BrowserController::sourceRecord(int index) const
{
    PictureRef record;
    if (index < 0 || index >= sourceCount())
        return record;
    // The favourites list holds full paths, File1 names in the current folder.
    record.Path =
        state_.favouritesShown() ? sourceText(index) : state_.currentFolder() + sourceText(index);
    record.ThumbPath = thumbnailFileFor(record);
    return record;
}

QList<bool> BrowserController::sourceSelection() const
{
    const QListWidget* list = shownList();
    QList<bool> selected(list->count());
    for (int i = 0; i < list->count(); ++i)
        selected[i] = list->item(i)->isSelected();
    return selected;
}

int BrowserController::sourceCurrentRow() const
{
    return shownList()->currentRow();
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
    return ThumbnailCache::CreateThumbnailDirectory(picture, thumbnailLoading());
}

void BrowserController::LoadFolder()
{
    // The scroll handling would only reload the old folder's pictures, which the steps below
    // replace at once; the grid is reloaded once, at the end.
    {
        const QSignalBlocker blocker(grid_->Scroll());
        grid_->Scroll()->setValue(0);
        grid_->PreviousScrollValue = 0;
    }
    if (favouritesList_)
        favouritesList_->hide();
    file1_->show();
    file1_->setPath(dir1_->path());
    state_.setCurrentFolder(FolderListing::withTrailingSlash(file1_->path()));
    state_.setFavouritesShown(false);
    const int count = file1_->count();
    grid_->Scroll()->setMaximum(FolderListing::ScrollMax(count));
    if (count > 0)
        ThumbnailCache::PrepareThumbnailFolder(dir1_->path());
    background_->forgetFailures();
    BrowsingState::GridRecords records;
    for (int i = 0; i < BrowsingState::CellCount && i < count; ++i) {
        records[i].Path = state_.currentFolder() + file1_->item(i)->text();
        records[i].ThumbPath = thumbnailFileFor(records[i]);
    }
    state_.setGridPictures(records);
    state_.setPreviewPicture(QString());
    ReloadCheckedRows();
    grid_->updateCellStates();
    emit folderLoaded();
}

void BrowserController::FillGrid()
{
    grid_->FillGrid();
}

void BrowserController::ReloadCheckedRows()
{
    grid_->ReloadCheckedRows();
}

void BrowserController::ScrollChanged()
{
    grid_->scrollChanged();
}

void BrowserController::driveChosen(const QString& root)
{
    const QFileInfo info(root);
    if (!info.isDir() || !info.isReadable()) {
        UserMessage::error(setup_.window, UserMessage::failureText(tr("The drive is not ready."),
                                                                   root, tr("It cannot be read.")));
        drive1_->showDriveOf(dir1_->path());
    } else {
        dir1_->setPath(root);
    }
    ReloadCheckedRows();
}

QString BrowserController::focusedPicturePath() const
{
    const QString folder = FolderListing::withTrailingSlash(dir1_->path());
    return file1_->focusedIsSelected() ? folder + file1_->focusedName() : folder;
}

void BrowserController::previewStep(Qt::MouseButton button, QPoint globalPos)
{
    if (!file1_->focusedIsSelected()) {
        emit previewDone(false); // the folder alone is no picture
        return;
    }
    previewButton_ = button;
    previewMenuPos_ = globalPos;
    previewLoader_->decode(0, {focusedPicturePath(), image35_->devicePixelSize()});
}

void BrowserController::timer1Tick()
{
    if (startupPending_) {
        ThumbnailCache::PrepareThumbnailFolder(dir1_->path());
        emit startupTick();
        startupPending_ = false;
    }
    const QString& preview = state_.previewPicture();
    if (file1_->focusedIsSelected() && !preview.isEmpty() &&
        !preview.endsWith(file1_->focusedName()) && !file1_->isHidden() &&
        !previewLoader_->isPending(0))
        previewStep(Qt::NoButton, QPoint());
}

void BrowserController::SelectAll()
{
    if (!file1_->isHidden())
        file1_->selectAll();
    else if (favouritesList_)
        favouritesList_->selectAll();
}

QStringList BrowserController::selectedFiles() const
{
    // The favourites list holds full paths, File1 names in the current folder.
    const QListWidget* list = shownList();
    const QString folder = state_.favouritesShown() ? QString() : state_.currentFolder();
    QStringList paths;
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->isSelected())
            paths << folder + list->item(row)->text();
    return paths;
}

void BrowserController::showPreview(const QImage& image, const QString& path)
{
    image35_->setPixmap(QPixmap::fromImage(image));
    image35_->show();
    previewShownPath_ = path;
}

void BrowserController::showPictureWindow(const PictureRef& picture, const QString& caption)
{
    if (!picForm_) {
        picForm_ = std::make_unique<PicForm>(setup_.mainFrameSize, setup_.window);
        connect(picForm_.get(), &PicForm::addToFavoriteRequested, this,
                &BrowserController::addToFavoriteRequested);
    }
    QStringList favorites;
    for (QAction* item : menus_->mnuFav->actions())
        if (!item->isSeparator())
            favorites << item->text();
    picForm_->setFavorites(favorites);
    // The preview's own copy is small: the window shows the picture it came from.
    if (picture.Path.isEmpty() && !previewShownPath_.isEmpty())
        picForm_->showPicture(previewShownPath_, {}, previewShownPath_);
    else
        picForm_->showPicture(picture.Path, image35_->pixmap().toImage(), caption);
}

void BrowserController::setBusy(bool busy)
{
    for (QWidget* control : {static_cast<QWidget*>(drive1_), static_cast<QWidget*>(dir1_),
                             static_cast<QWidget*>(file1_), static_cast<QWidget*>(image35_)})
        control->setEnabled(!busy);
    grid_->setControlsEnabled(!busy);
    // Empty cells disable themselves as soon as the pointer passes over them.
    if (!busy)
        grid_->updateCellStates();
}

void BrowserController::startThumbnails()
{
    background_->start();
}

bool BrowserController::MakeThumbnailFromCell(int k)
{
    if (k < 0 || k >= 20)
        return false;
    PictureRef record = state_.cellPicture(k);
    const QPixmap shown = grid_->cell(k)->pixmap();
    if (record.Path.isEmpty() || shown.isNull())
        return false;
    if (!ThumbnailCache::PrepareThumbnailFolder(ThumbnailCache::folderOf(record.Path)))
        return false;
    const QString thumb = ThumbnailCache::ThumbnailPathOf(record.Path);
    const ThumbnailMaker::Geometry geometry =
        ThumbnailMaker::geometryFor(Twips::rectOf(thumbCreater_), int(Twips::perPixel()));
    if (!ThumbnailMaker::save(ThumbnailMaker::render(shown.toImage(), geometry), thumb))
        return false;
    record.ThumbPath = thumb;
    state_.setCellPicture(k, record);
    return true;
}

PictureRef BrowserController::pictureAtCell(int cell)
{
    const PictureRef record = state_.cellPicture(cell);
    if (!record.Path.isEmpty() && record.ThumbPath == record.Path && thumbnailLoading())
        MakeThumbnailFromCell(cell);
    return state_.cellPicture(cell);
}

void BrowserController::DeleteSavedThumbnails()
{
    if (!UserMessage::askOkCancel(setup_.window,
                                  tr("Delete all thumbnails! This will slow picture viewing !"),
                                  tr("DELETE THUMBNAILS")))
        return;
    setup_.thumbnailLoading->setChecked(false);
    background_->stop();
    QString failed;
    if (!ThumbnailCache::DeleteAllSaved(&failed))
        UserMessage::error(setup_.window,
                           UserMessage::failureText(tr("Some thumbnails could not be deleted."),
                                                    failed, QString()));
    BrowsingState::GridRecords records = state_.gridPictures();
    for (PictureRef& record : records)
        record.ThumbPath = record.Path;
    state_.setGridPictures(records);
    emit thumbnailsForgotten();
}

void BrowserController::showBrowser(const QRectF& makeThumbnailsPlace)
{
    if (favouritesList_)
        favouritesList_->hide();
    thumbCreater_->show();
    grid_->showControls();
    drive1_->show();
    Twips::place(makeThumbs_->MakeThumbnailsButton(), makeThumbnailsPlace);
    makeThumbs_->MakeThumbnailsButton()->show();
    image35_->show();
    file1_->setPattern(FolderListing::Patterns);
    file1_->show();
    browseTo(QDir::currentPath());
    dir1_->show();
    grid_->Scroll()->setMaximum(FolderListing::ScrollMax(file1_->count()));
}

void BrowserController::browseTo(const QString& folder)
{
    drive1_->showDriveOf(folder);
    const QString before = dir1_->path();
    dir1_->setPath(folder);
    if (dir1_->path() == before)
        LoadFolder();
}

void BrowserController::openPicture(const QString& path)
{
    const QFileInfo picture(path);
    browseTo(picture.absolutePath());
    file1_->setCurrentRow(int(file1_->names().indexOf(picture.fileName())));
    viewPicture(picture.absoluteFilePath());
}

void BrowserController::closeWindows()
{
    background_->stop();
    timer1_->stop();
    if (picForm_)
        picForm_->close();
}

QString BrowserController::firstPlaylistPictureWithoutThumbnail(const QSet<QString>& skip) const
{
    if (!playlistEntries_)
        return {};
    for (const PictureRef& entry : playlistEntries_())
        if (!entry.Path.isEmpty() && entry.ThumbPath == entry.Path && !skip.contains(entry.Path))
            return entry.Path;
    return {};
}

void BrowserController::viewPicture(const QString& path)
{
    state_.setClickedPicture(path);
    showPictureWindow({path, {}});
}

void BrowserController::previewListedPicture(const QString& path, Qt::MouseButton button,
                                             QPoint globalPos)
{
    previewLoader_->decode(ListedPreviewKey, {path, image35_->size()});
    state_.setPreviewPicture(path);
    if (button == Qt::RightButton) {
        state_.setClickedPicture(path);
        menus_->mnuFile1->popup(globalPos);
    }
}

void BrowserController::hidePreview()
{
    image35_->hide();
}

QString BrowserController::openFolder() const
{
    return dir1_->path();
}

QString BrowserController::highlightedFolder() const
{
    const QListWidgetItem* highlighted = dir1_->currentItem();
    return highlighted ? highlighted->data(Qt::UserRole).toString() : dir1_->path();
}

void BrowserController::goToFolder(const QString& folder)
{
    dir1_->setPath(folder);
}

QStringList BrowserController::folderPictureNames() const
{
    return file1_->names();
}

void BrowserController::refreshFolderList()
{
    dir1_->refresh();
}

void BrowserController::refreshFileList()
{
    file1_->refresh();
}

void BrowserController::showListedPictures(const QStringList& pictures)
{
    if (!favouritesList_)
        return;
    for (int k = 0; k < BrowsingState::CellCount; ++k)
        grid_->cell(k)->clear();
    Twips::place(favouritesList_, Twips::rectOf(file1_));
    favouritesList_->show();
    file1_->hide();
    BrowsingState::GridRecords records;
    for (int k = 0; k < BrowsingState::CellCount && k < pictures.size(); ++k) {
        records[k].Path = pictures.at(k);
        records[k].ThumbPath = thumbnailFileFor(records[k]);
    }
    state_.setGridPictures(records);
    state_.setFavouritesShown(true);
    QScrollBar* scroll = grid_->Scroll();
    {
        // The records above are already those of position 0.
        const QSignalBlocker blocker(scroll);
        scroll->setValue(0);
        grid_->PreviousScrollValue = 0;
        scroll->setMaximum(FolderListing::ScrollMax(int(pictures.size())));
    }
    ReloadCheckedRows();
    grid_->updateCellStates();
}

int BrowserController::gridPosition() const
{
    return grid_->Scroll()->value();
}

void BrowserController::restoreGridPosition(int position)
{
    QScrollBar* scroll = grid_->Scroll();
    scroll->setValue(std::min(position, scroll->maximum()));
    FillGrid();
}

std::optional<BrowserController::ShownPicture>
BrowserController::shownPictureOf(const QWidget* control) const
{
    if (control == image35_)
        return ShownPicture{state_.previewPicture(), true};
    for (int k = 0; k < BrowsingState::CellCount; ++k)
        if (control == grid_->cell(k))
            return ShownPicture{state_.cellPicture(k).Path, grid_->rowTicked(k / 4)};
    return std::nullopt;
}
