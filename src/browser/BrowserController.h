#pragma once

#include "BrowserCommands.h"
#include "BrowsingState.h"
#include "PictureWindowLayout.h"

#include <QObject>
#include <QPointer>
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
class QAbstractItemModel;
class QAction;
class QItemSelectionModel;
class QListWidget;
class QTimer;
class ThumbnailGrid;

// The picture browser of the main window: drive, folder and file lists, the preview, the grid
// of twenty thumbnails, the thumbnail cache and the picture window. What it shows is its
// BrowsingState, which it alone writes; the other subsystems read that and ask for changes
// through BrowserCommands. The controls are reachable for the browser's own parts and for tests.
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

    // What the browser shows; it alone writes it.
    const BrowsingState& state() const { return state_; }

    // The list that stands in for the file list while a favourite is shown.
    void setFavouritesList(QListWidget* list);
    // The play list's entries, for the thumbnails made in the background.
    void setPlaylistEntries(std::function<QList<PictureRef>()> entries)
    {
        playlistEntries_ = std::move(entries);
    }
    // The browser's next tick is the first after start-up: the favourites menus are rebuilt then,
    // once the window has shown itself.
    void awaitStartupTick() { startupPending_ = true; }

    // The folder list moved: its folder is read again into the file list and the grid records.
    void loadFolder();
    // Applies the size rule (unless Lock Check Boxes) and loads every ticked row's pictures.
    void fillGrid();
    // Runs the row-box handling of every ticked row.
    void reloadCheckedRows();
    // The grid's scroll bar moved, or a command changed the list it scrolls through.
    void scrollChanged();
    // The preview shows image, read from path.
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
    // The text of item index of the list on show, as the list shows it.
    QString sourceText(int index) const;
    // The record of item index of the list on show; an empty one past its end.
    PictureRef sourceRecord(int index) const;

    // BrowserCommands
    QString thumbnailFileFor(const PictureRef& picture) const override;
    bool thumbnailLoading() const override;
    void startThumbnails() override;
    PictureRef pictureAtCell(int cell) override;
    void showPictureWindow(const PictureRef& picture,
                           const QString& caption = PictureWindowLayout::NewCaption) override;
    void viewPicture(const QString& path) override;
    void previewListedPicture(const QString& path, Qt::MouseButton button,
                              QPoint globalPos) override;
    void hidePreview() override;
    void showBrowser(const QRectF& makeThumbnailsPlace) override;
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

    // Shows the file list's focused picture in the preview; with the right button the file
    // list's pop-up menu opens once the picture has loaded (an unreadable picture opens nothing).
    void previewStep(Qt::MouseButton button, QPoint globalPos);
    // One tick of the browser's half-second timer: start-up work, and the preview following the
    // focus moved by the keyboard.
    void browserTick();

signals:
    // Lower-case "d" in the file list: the Delete From HardDrive command.
    void deleteKeyPressed();
    // The first tick after start-up: the favourites menus are rebuilt then.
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
    // What the state reads of a list.
    struct ListSource {
        QPointer<const QAbstractItemModel> model;
        QPointer<const QItemSelectionModel> selection;
    };

    void buildControls();
    void connectControls();
    void driveChosen(const QString& root);
    QString focusedPicturePath() const;
    // The list on show: the file list, or the favourites list standing in for it.
    const QListWidget* shownList() const;
    // The state follows list's contents, selection and focus while it is the list on show.
    // Only its model and selection model are read, each through a guarded pointer: the model
    // still tells of being emptied while the list is being destroyed, when the list itself may
    // no longer be asked anything.
    void followList(const QListWidget* list, ListSource& source);
    void copyShownList();
    void copyShownSelection();
    // Shows the file list (false) or the favourites list (true) in the state, with its items.
    void showSource(bool favourites);
    bool showsFavourites() const;
    // Whether the state follows the changes of the favourites list (true) or the file list.
    bool follows(bool favourites) const;
    // The file list read again from folder, told as one change of the list on show.
    void refillFileList(const QString& folder);

    const ListSource& shownSource() const;

    Setup setup_;
    BrowsingState state_;
    DriveList* driveList_ = nullptr;
    FolderList* folderList_ = nullptr;
    FileList* fileList_ = nullptr;
    QListWidget* favouritesList_ = nullptr;
    ListSource fileSource_;
    ListSource favouritesSource_;
    // While the file list is emptied and refilled, the state waits for the whole.
    bool fileListRefilling_ = false;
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
    // The file of the picture the preview shows, kept when a folder change empties the preview's
    // record: the picture window opens on the picture itself, not the preview's small copy.
    QString previewShownPath_;
    Qt::MouseButton previewButton_ = Qt::NoButton;
    QPoint previewMenuPos_;
};
