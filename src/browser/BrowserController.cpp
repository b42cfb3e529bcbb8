#include "BrowserController.h"

#include "BackgroundThumbnails.h"
#include "BrowserMenus.h"
#include "DriveList.h"
#include "FileList.h"
#include "FolderList.h"
#include "FolderListing.h"
#include "MakeThumbnails.h"
#include "PicForm.h"
#include "PictureControl.h"
#include "PictureLoader.h"
#include "ThumbnailCache.h"
#include "ThumbnailGrid.h"
#include "common/Twips.h"
#include "common/UserMessage.h"
#include "playlist/PlaylistController.h"
#include "shell/BubbleHelp.h"
#include "shell/Form1.h"
#include "shell/MainMenus.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>

BrowserController::BrowserController(Form1& form) : QObject(&form), form_(form)
{
    buildControls();
    connectControls();
}

BrowserController::~BrowserController() = default;

void BrowserController::buildControls()
{
    QWidget* canvas = form_.canvas();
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
    image35_->setDragSource(35, [this] { return GridPictures[20].Path; });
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

    BubbleHelp& bubble = form_.bubbleHelp();
    bubble.attach(dir1_, BubbleText{tr("Change directory"), QString(), QString()});
    bubble.attach(file1_, BubbleText{tr("Click to view image"), tr("Right click for full options"),
                                     tr("Double click to view full Screen")});
    bubble.attach(image35_, [this]() -> BubbleText {
        return {tr("Add to Playlist : Click and drag to empty location."),
                tr("Full Options : Right Click"), GridPictures[20].Path};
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
    connect(file1_, &FileList::doubleClickedItem, this, [this] {
        ClickedPicture.Path = focusedPicturePath();
        ShowPictureWindow(ClickedPicture);
    });
    connect(file1_, &FileList::spacePressed, this, [this] {
        ClickedPicture.Path = GridPictures[20].Path;
        ShowPictureWindow(ClickedPicture);
    });
    connect(file1_, &FileList::deleteKeyPressed, this, &BrowserController::deleteKeyPressed);
    file1_->addActions({menus_->AddPlaylist, menus_->DeleteHD});

    connect(image35_, &PictureControl::pressed, this, [this](Qt::MouseButton button, QPoint pos) {
        if (button != Qt::RightButton)
            return;
        LoadingImage = image35_->pixmap();
        ClickedPicture.Path = GridPictures[20].Path;
        menus_->mnuFile3->popup(pos);
    });
    connect(previewLoader_, &PictureLoader::decoded, this,
            [this](int, const PictureDecode::Result& result) {
                if (result.image.isNull()) {
                    emit previewDone(false);
                    return;
                }
                showPreview(result.image, result.path);
                GridPictures[20].Path = result.path;
                if (previewButton_ == Qt::RightButton) {
                    ClickedPicture.Path = result.path;
                    menus_->mnuFile1->popup(previewMenuPos_);
                }
                emit previewDone(true);
            });

    connect(timer1_, &QTimer::timeout, this, &BrowserController::timer1Tick);
    timer1_->start();

    connect(menus_->mnuSelectAll, &QAction::triggered, this, &BrowserController::SelectAll);
    const auto viewClicked = [this] { ShowPictureWindow(ClickedPicture); };
    connect(menus_->Dir1ViewFullScreen, &QAction::triggered, this, viewClicked);
    connect(menus_->ViewFS2, &QAction::triggered, this, viewClicked);
    connect(menus_->mnuReCreateThumb, &QAction::triggered, this,
            [this] { RecreateRequested = true; });

    QAction* deleteAll = form_.menus().DeleteSavedThumbnails;
    deleteAll->setEnabled(true);
    connect(deleteAll, &QAction::triggered, this, &BrowserController::DeleteSavedThumbnails);
}

QWidget* BrowserController::canvasChild(const char* name) const
{
    return form_.canvas()->findChild<QWidget*>(QString::fromLatin1(name));
}

QListWidget* BrowserController::favoritesList() const
{
    return form_.canvas()->findChild<QListWidget*>(QStringLiteral("FavoritesList"));
}

bool BrowserController::favouritesShown() const
{
    const QListWidget* favorites = favoritesList();
    return file1_->isHidden() && favorites && !favorites->isHidden();
}

int BrowserController::sourceCount() const
{
    return favouritesShown() ? favoritesList()->count() : file1_->count();
}

QString BrowserController::sourceText(int index) const
{
    if (index < 0 || index >= sourceCount())
        return {};
    return favouritesShown() ? favoritesList()->item(index)->text() : file1_->item(index)->text();
}

PictureRef BrowserController::sourceRecord(int index) const
{
    PictureRef record;
    if (index < 0 || index >= sourceCount())
        return record;
    record.Path = favouritesShown() ? sourceText(index) : CurrentFolder + sourceText(index);
    record.ThumbPath = CreateThumbnailDirectory(record);
    return record;
}

bool BrowserController::thumbnailLoading() const
{
    return form_.menus().thumbloading->isChecked();
}

bool BrowserController::lockCheckBoxes() const
{
    return form_.menus().mnuLockCheckBoxes->isChecked();
}

QString BrowserController::CreateThumbnailDirectory(const PictureRef& picture) const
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
    if (QListWidget* favorites = favoritesList())
        favorites->hide();
    file1_->show();
    file1_->setPath(dir1_->path());
    CurrentFolder = FolderListing::withTrailingSlash(file1_->path());
    const int count = file1_->count();
    grid_->Scroll()->setMaximum(FolderListing::ScrollMax(count));
    if (count > 0)
        ThumbnailCache::PrepareThumbnailFolder(dir1_->path());
    background_->forgetFailures();
    for (int i = 0; i < 20; ++i) {
        GridPictures[i] = PictureRef{};
        if (i < count) {
            GridPictures[i].Path = CurrentFolder + file1_->item(i)->text();
            GridPictures[i].ThumbPath = CreateThumbnailDirectory(GridPictures[i]);
        }
    }
    GridPictures[20].Path.clear();
    menus_->mnuRemoveFavorite->setEnabled(false);
    menus_->mnuRemoveFavorite2->setEnabled(false);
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
        UserMessage::error(&form_, UserMessage::failureText(tr("The drive is not ready."), root,
                                                            tr("It cannot be read.")));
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
    if (form_.StartupPending) {
        ThumbnailCache::PrepareThumbnailFolder(dir1_->path());
        emit startupTick();
        form_.StartupPending = false;
    }
    const QString& preview = GridPictures[20].Path;
    if (file1_->focusedIsSelected() && !preview.isEmpty() &&
        !preview.endsWith(file1_->focusedName()) && !file1_->isHidden() &&
        !previewLoader_->isPending(0))
        previewStep(Qt::NoButton, QPoint());
}

void BrowserController::SelectAll()
{
    if (!file1_->isHidden())
        file1_->selectAll();
    else if (QListWidget* favorites = favoritesList())
        favorites->selectAll();
}

QStringList BrowserController::selectedFiles() const
{
    // The favourites list holds full paths, File1 names in the current folder.
    const bool favourites = favouritesShown();
    const QListWidget* list = favourites ? favoritesList() : file1_;
    const QString folder = favourites ? QString() : CurrentFolder;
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

void BrowserController::ShowPictureWindow(const PictureRef& picture, const QString& caption)
{
    if (!picForm_) {
        picForm_ = std::make_unique<PicForm>([this] { return form_.frameTwips().size(); }, &form_);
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

void BrowserController::EnableButtons()
{
    for (const char* name : {"MakeList", "ViewPlayList", "EditPlaylist", "FavoritesCombo1"})
        if (QWidget* control = canvasChild(name))
            control->setEnabled(true);
    drive1_->setEnabled(true);
    dir1_->setEnabled(true);
    file1_->setEnabled(true);
    grid_->setControlsEnabled(true);
    for (int n = 21; n <= 34; ++n)
        if (QWidget* slot = canvasChild(QStringLiteral("Image%1").arg(n).toLatin1().constData()))
            slot->setEnabled(true);
    image35_->setEnabled(true);
    // Empty cells disable themselves as soon as the pointer passes over them.
    grid_->updateCellStates();
}

void BrowserController::DisableButtons()
{
    for (const char* name : {"MakeList", "ViewPlayList", "EditPlaylist", "FavoritesCombo1"})
        if (QWidget* control = canvasChild(name))
            control->setEnabled(false);
    drive1_->setEnabled(false);
    dir1_->setEnabled(false);
    file1_->setEnabled(false);
    grid_->setControlsEnabled(false);
    for (int n = 21; n <= 34; ++n)
        if (QWidget* slot = canvasChild(QStringLiteral("Image%1").arg(n).toLatin1().constData()))
            slot->setEnabled(false);
    image35_->setEnabled(false);
}

void BrowserController::StartThumbNailTimer()
{
    background_->start();
}

bool BrowserController::MakeThumbnailFromCell(int k)
{
    if (k < 0 || k >= 20)
        return false;
    PictureRef& record = GridPictures[k];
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
    return true;
}

void BrowserController::DeleteSavedThumbnails()
{
    if (!UserMessage::askOkCancel(&form_,
                                  tr("Delete all thumbnails! This will slow picture viewing !"),
                                  tr("DELETE THUMBNAILS")))
        return;
    form_.menus().thumbloading->setChecked(false);
    background_->stop();
    QString failed;
    if (!ThumbnailCache::DeleteAllSaved(&failed))
        UserMessage::error(&form_,
                           UserMessage::failureText(tr("Some thumbnails could not be deleted."),
                                                    failed, QString()));
    for (int i = 0; i < 20; ++i)
        GridPictures[i].ThumbPath = GridPictures[i].Path;
    form_.playlist().thumbnailsForgotten();
}

void BrowserController::showBrowser()
{
    if (QListWidget* favorites = favoritesList())
        favorites->hide();
    thumbCreater_->show();
    grid_->showControls();
    drive1_->show();
    MakeThumbnails& make = *makeThumbs_;
    if (QWidget* edit = canvasChild("EditPlaylist")) {
        const QRectF e = Twips::rectOf(edit);
        const QWidget* makeList = canvasChild("MakeList");
        const QRectF m = makeList ? Twips::rectOf(makeList) : QRectF(50, 15, 825, 405);
        Twips::place(make.MakeThumbnailsButton(),
                     QRectF(e.left() + e.width(), m.top(), m.width(), m.height()));
    }
    make.MakeThumbnailsButton()->show();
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
    ClickedPicture.Path = picture.absoluteFilePath();
    ShowPictureWindow(ClickedPicture);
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
    for (const PictureRef& entry : form_.playlist().playlist().entries())
        if (!entry.Path.isEmpty() && entry.ThumbPath == entry.Path && !skip.contains(entry.Path))
            return entry.Path;
    return {};
}

void BrowserController::playlistThumbnailMade(const QString& picture, const QString& thumbPath)
{
    form_.playlist().thumbnailMade(picture, thumbPath);
}
