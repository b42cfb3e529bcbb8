#pragma once

#include "PictureWindowLayout.h"
#include "common/PictureRef.h"

#include <QObject>
#include <QPixmap>
#include <QSet>
#include <array>
#include <memory>

class BackgroundThumbnails;
class BrowserMenus;
class DriveList;
class FileList;
class FolderList;
class Form1;
class MakeThumbnails;
class PicForm;
class PictureControl;
class PictureLoader;
class QListWidget;
class QTimer;
class ThumbnailGrid;

// The picture browser of the main window: drive, folder and file lists, the preview Image35,
// the grid of twenty thumbnails, the thumbnail cache and the picture window. Other subsystems
// call the public procedures below; the controls are reachable for wiring their own commands.
class BrowserController : public QObject
{
    Q_OBJECT
public:
    explicit BrowserController(Form1& form);
    ~BrowserController() override;

    // Records 0 to 19 belong to the grid cells Image1 to Image20, record 20 to the preview.
    std::array<PictureRef, 21> GridPictures;
    PictureRef ClickedPicture;
    // The file list's folder, always ending with "/".
    QString CurrentFolder;
    // Set by Recreate Thumbnail; consumed by the next press on a grid cell.
    bool RecreateRequested = false;
    // The picture of the last right-clicked cell or of the preview.
    QPixmap LoadingImage;

    // The folder list's change step: re-reads Dir1's folder into File1 and the grid records.
    void LoadFolder();
    // Applies the size rule (unless Lock Check Boxes) and loads every ticked row's pictures.
    void FillGrid();
    // Runs the row-box handling of every ticked row.
    void ReloadCheckedRows();
    // The change handling of the grid scroll bar Scroll (after a program changed the source).
    void ScrollChanged();
    // Opens the picture window on picture.Path with the given caption. An empty path stands for
    // the picture the preview shows: the window reads it from its file, titled with its path.
    void ShowPictureWindow(const PictureRef& picture,
                           const QString& caption = PictureWindowLayout::NewCaption);
    // Image35 shows image, read from path.
    void showPreview(const QImage& image, const QString& path);
    void EnableButtons();
    void DisableButtons();
    void SelectAll();
    // Asks for background thumbnails of the ticked rows (and of the play list).
    void StartThumbNailTimer();
    // Makes the thumbnail of grid cell k (0 to 19) at once from the picture it shows, as a
    // dropped grid picture needs. True when saved; the record's ThumbPath then names it.
    bool MakeThumbnailFromCell(int k);
    // Deletes the whole cache after the user confirms (menu Delete All Saved ThumbNails).
    void DeleteSavedThumbnails();

    // The browser's share of Make Playlist: file pattern, current folder, controls shown.
    void showBrowser();
    // Browses folder: its drive, its sub-folders and its pictures.
    void browseTo(const QString& folder);
    // Browses the picture's folder with the picture chosen, and opens it in the picture window.
    void openPicture(const QString& path);
    void closeWindows();

    // The file to show for a record under the current Thumbnail Loading option.
    QString CreateThumbnailDirectory(const PictureRef& picture) const;
    bool thumbnailLoading() const;
    bool lockCheckBoxes() const;

    // The grid's source: File1 when it is shown, else the favourites list.
    int sourceCount() const;
    PictureRef sourceRecord(int index) const;
    QString sourceText(int index) const;
    bool favouritesShown() const;

    DriveList* Drive1() const { return drive1_; }
    FolderList* Dir1() const { return dir1_; }
    FileList* File1() const { return file1_; }
    PictureControl* Image35() const { return image35_; }
    PictureControl* ThumbCreater() const { return thumbCreater_; }
    QTimer* Timer1() const { return timer1_; }
    ThumbnailGrid& grid() const { return *grid_; }
    BrowserMenus& menus() const { return *menus_; }
    BackgroundThumbnails& backgroundThumbnails() const { return *background_; }
    MakeThumbnails& makeThumbnails() const { return *makeThumbs_; }
    PicForm* picForm() const { return picForm_.get(); }
    Form1& form() const { return form_; }
    // Full paths of exactly the selected items of the list on show (the favourite's while one is
    // shown), in list order: what the list's pop-up menu commands act on.
    QStringList selectedFiles() const;

    // The play list's share of the background thumbnails: the first entry without a thumbnail
    // (skipping pictures known to fail), and recording one made.
    QString firstPlaylistPictureWithoutThumbnail(const QSet<QString>& skip) const;
    void playlistThumbnailMade(const QString& picture, const QString& thumbPath);

    // The preview step: shows the focused file of File1 in Image35; with the right button the
    // menu mnuFile1 opens once the picture has loaded (an unreadable picture opens nothing).
    void previewStep(Qt::MouseButton button, QPoint globalPos);
    // One tick of Timer1.
    void timer1Tick();

signals:
    // Lower-case "d" in File1: the Delete From HardDrive command.
    void deleteKeyPressed();
    // The first tick of Timer1 after start-up: the favourites menus are rebuilt then.
    void startupTick();
    // LoadFolder has run.
    void folderLoaded();
    // The preview has shown a picture (or failed to: ok false).
    void previewDone(bool ok);
    // The picture window's favourites menu: add picture to the favourite named favorite.
    void addToFavoriteRequested(const QString& favorite, const QString& picture);

private:
    void buildControls();
    void connectControls();
    void driveChosen(const QString& root);
    QString focusedPicturePath() const;
    QListWidget* favoritesList() const;
    QWidget* canvasChild(const char* name) const;

    Form1& form_;
    DriveList* drive1_ = nullptr;
    FolderList* dir1_ = nullptr;
    FileList* file1_ = nullptr;
    PictureControl* image35_ = nullptr;
    PictureControl* thumbCreater_ = nullptr;
    QTimer* timer1_ = nullptr;
    BrowserMenus* menus_ = nullptr;
    ThumbnailGrid* grid_ = nullptr;
    BackgroundThumbnails* background_ = nullptr;
    MakeThumbnails* makeThumbs_ = nullptr;
    PictureLoader* previewLoader_ = nullptr;
    std::unique_ptr<PicForm> picForm_;
    // The file of the picture Image35 shows, kept when a folder change empties record 20.
    QString previewShownPath_;
    Qt::MouseButton previewButton_ = Qt::NoButton;
    QPoint previewMenuPos_;
};
