#pragma once

#include "BrowserCommands.h"
#include "BrowsingState.h"
#include "PictureWindowLayout.h"

#include <QObject>
#include <QPixmap>
#include <QSet>
#include <QSizeF>
#include <functional>
#include <memory>
#include <optional>

class BackgroundThumbnails;
class BrowserMenus;
class HoverHelp;
class DriveList;
class FileList;
class FolderList;
class MakeThumbnails;
class PictureWindow;
class PictureControl;
class PictureLoader;
class QAction;
class QListWidget;
class QTimer;
class ThumbnailGrid;

// The picture browser of the main window: drive, folder and file lists, the preview Image35,
// the grid of twenty thumbnails, the thumbnail cache and the picture window. What it shows is
// its BrowsingState; the other subsystems read that and ask for changes through
// BrowserCommands. The controls are reachable for the browser's own parts and for tests.
class BrowserController : public QObject, public BrowserCommands
{
    Q_OBJECT
public:
    // What the main window hands the browser.
    struct Setup {
        QWidget* window = nullptr; // owner of messages and of the picture window
        QWidget* canvas = nullptr; // where the controls are placed
        HoverHelp* bubbleHelp = nullptr;
        QAction* thumbnailLoading = nullptr;
        QAction* lockCheckBoxes = nullptr;
        QAction* deleteSavedThumbnails = nullptr;
        // The main window's outer size in twips, which the picture window is sized against.
        std::function<QSizeF()> mainFrameSize;
    };

    explicit BrowserController(const Setup& setup, QObject* parent = nullptr);
    ~BrowserController() override;

    const BrowsingState& state() const { return state_; }
    // The browser's own parts write what it shows through this.
    BrowsingState& editableState() { return state_; }

    // Set by Recreate Thumbnail; consumed by the next press on a grid cell.
    bool recreateRequested = false;
    // The picture of the last right-clicked cell or of the preview.
    QPixmap loadingImage;

    // The list that stands in for the file list while a favourite is shown.
    void setFavouritesList(QListWidget* list) { favouritesList_ = list; }
    // The play list's entries, for the thumbnails made in the background.
    void setPlaylistEntries(std::function<QList<PictureRef>()> entries)
    {
        playlistEntries_ = std::move(entries);
    }
    // The next tick of Timer1 is the first after start-up: the favourites menus are rebuilt then.
    void awaitStartupTick() { startupPending_ = true; }

    // The folder list's change step: re-reads Dir1's folder into File1 and the grid records.
    void loadFolder();
    // Applies the size rule (unless Lock Check Boxes) and loads every ticked row's pictures.
    void fillGrid();
    // Runs the row-box handling of every ticked row.
    void reloadCheckedRows();
    // The change handling of the grid scroll bar Scroll (after a program changed the source).
    void scrollChanged();
    // Image35 shows image, read from path.
    void showPreview(const QImage& image, const QString& path);
    // While busy (a long job runs) the browser's controls take no input.
    void setBusy(bool busy);
    void selectAll();
    // Makes the thumbnail of grid cell k (0 to 19) at once from the picture it shows, as a
    // dropped grid picture needs. True when saved; the record's thumbPath then names it.
    bool makeThumbnailFromCell(int k);
    // Deletes the whole cache after the user confirms (menu Delete All Saved ThumbNails).
    void deleteSavedThumbnails();

    // Browses folder: its drive, its sub-folders and its pictures.
    void browseTo(const QString& folder);
    // Browses the picture's folder with the picture chosen, and opens it in the picture window.
    void openPicture(const QString& path);
    void closeWindows();

    bool lockCheckBoxes() const;
    // The text of item index of the list on show.
    QString sourceText(int index) const;

    // BrowserCommands
    QString thumbnailFileFor(const PictureRef& picture) const override;
    bool thumbnailLoading() const override;
    void startThumbnails() override;
    PictureRef pictureAtCell(int cell) override;
    int sourceCount() const override;
    PictureRef sourceRecord(int index) const override;
    QList<bool> sourceSelection() const override;
    int sourceCurrentRow() const override;
    QStringList selectedFiles() const override;
    void showPictureWindow(const PictureRef& picture,
                           const QString& caption = PictureWindowLayout::NewCaption) override;
    void viewPicture(const QString& path) override;
    void previewListedPicture(const QString& path, Qt::MouseButton button,
                              QPoint globalPos) override;
    void hidePreview() override;
    void showBrowser(const QRectF& makeThumbnailsPlace) override;
    QString openFolder() const override;
    QString highlightedFolder() const override;
    void goToFolder(const QString& folder) override;
    QStringList folderPictureNames() const override;
    void refreshFolderList() override;
    void refreshFileList() override;
    void reloadFolder() override { loadFolder(); }
    void showListedPictures(const QStringList& pictures) override;
    int gridPosition() const override;
    void restoreGridPosition(int position) override;

    QWidget* window() const { return setup_.window; }
    QWidget* canvas() const { return setup_.canvas; }
    HoverHelp& bubbleHelp() const { return *setup_.bubbleHelp; }

    FolderList* folderList() const { return folderList_; }
    FileList* fileList() const { return fileList_; }
    PictureControl* preview() const { return preview_; }
    PictureControl* thumbnailBeingMade() const { return thumbnailBeingMade_; }
    ThumbnailGrid& grid() const { return *grid_; }
    BrowserMenus& menus() const { return *menus_; }
    BackgroundThumbnails& backgroundThumbnails() const { return *background_; }
    MakeThumbnails& makeThumbnails() const { return *makeThumbs_; }
    PictureWindow* pictureWindow() const { return pictureWindow_.get(); }

    // The play list's share of the background thumbnails: the first entry without a thumbnail
    // (skipping pictures known to fail), and telling of one made.
    QString firstPlaylistPictureWithoutThumbnail(const QSet<QString>& skip) const;

    // The preview step: shows the focused file of File1 in Image35; with the right button the
    // menu fileListMenu opens once the picture has loaded (an unreadable picture opens nothing).
    void previewStep(Qt::MouseButton button, QPoint globalPos);
    // One tick of Timer1.
    void browserTick();

signals:
    // Lower-case "d" in File1: the Delete From HardDrive command.
    void deleteKeyPressed();
    // The first tick of Timer1 after start-up: the favourites menus are rebuilt then.
    void startupTick();
    // loadFolder has run.
    void folderLoaded();
    // The preview has shown a picture (or failed to: ok false).
    void previewDone(bool ok);
    // The picture window's favourites menu: add picture to the favourite named favorite.
    void addToFavoriteRequested(const QString& favorite, const QString& picture);
    // A job that keeps every panel from taking input starts (true) or ends (false).
    void busyChanged(bool busy);
    // The background maker made thumbPath for a play-list picture.
    void playlistThumbnailMade(const QString& picture, const QString& thumbPath);
    // The saved thumbnails were deleted: nothing shows one any more.
    void thumbnailsForgotten();

private:
    void buildControls();
    void connectControls();
    void driveChosen(const QString& root);
    QString focusedPicturePath() const;
    // The list on show: File1, or the favourites list standing in for it.
    const QListWidget* shownList() const;

    Setup setup_;
    BrowsingState state_;
    DriveList* driveList_ = nullptr;
    FolderList* folderList_ = nullptr;
    FileList* fileList_ = nullptr;
    QListWidget* favouritesList_ = nullptr;
    PictureControl* preview_ = nullptr;
    PictureControl* thumbnailBeingMade_ = nullptr;
    QTimer* browserTimer_ = nullptr;
    BrowserMenus* menus_ = nullptr;
    ThumbnailGrid* grid_ = nullptr;
    BackgroundThumbnails* background_ = nullptr;
    MakeThumbnails* makeThumbs_ = nullptr;
    PictureLoader* previewLoader_ = nullptr;
    std::unique_ptr<PictureWindow> pictureWindow_;
    std::function<QList<PictureRef>()> playlistEntries_;
    bool startupPending_ = false;
    // The file of the picture Image35 shows, kept when a folder change empties the preview's
    // record.
    QString previewShownPath_;
    Qt::MouseButton previewButton_ = Qt::NoButton;
    QPoint previewMenuPos_;
};
