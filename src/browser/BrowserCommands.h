#pragma once

#include "common/PictureRef.h"

#include <QPoint>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <Qt>

// What the other subsystems ask of the picture browser. They read what it shows (the open
// folder, the list on show and its selection, the grid, the preview) from its BrowsingState;
// they change it only through these requests.
class BrowserCommands
{
public:
    virtual ~BrowserCommands() = default;

    // The file to show for a picture under the Thumbnail Loading option (its thumbnail, or the
    // picture itself).
    virtual QString thumbnailFileFor(const PictureRef& picture) const = 0;
    virtual bool thumbnailLoading() const = 0;
    // Asks for the background thumbnails of the ticked rows and of the play list.
    virtual void startThumbnails() = 0;

    // The record of grid cell 0 to 19, its thumbnail made first from the picture the cell shows
    // when it has none and thumbnails are loaded (a picture dropped from the grid needs one).
    virtual PictureRef pictureAtCell(int cell) = 0;

    // Opens the picture window on the picture's file with caption. An empty path stands for the
    // picture the preview shows.
    virtual void showPictureWindow(const PictureRef& picture, const QString& caption) = 0;
    // Makes path the clicked picture and opens it in the picture window.
    virtual void viewPicture(const QString& path) = 0;
    // A picture chosen in the list that stands in for the file list: it becomes the preview's,
    // and with the right button the clicked one, its pop-up menu opened at globalPos.
    virtual void previewListedPicture(const QString& path, Qt::MouseButton button,
                                      QPoint globalPos) = 0;
    virtual void hidePreview() = 0;

    // The browser's share of Make Playlist: its controls shown, the Make Thumbnails button at
    // makeThumbnailsPlace (twips), the working folder browsed.
    virtual void showBrowser(const QRectF& makeThumbnailsPlace) = 0;

    // The folder highlighted in the folder list (the open one when none is).
    virtual QString highlightedFolder() const = 0;
    // The folder list moves to folder; its pictures are loaded.
    virtual void goToFolder(const QString& folder) = 0;
    // The open folder's picture file names, as the file list shows them.
    virtual QStringList folderPictureNames() const = 0;
    virtual void refreshFolderList() = 0;
    virtual void refreshFileList() = 0;

    // The folder's pictures read again into the file list and the grid records, the file list
    // shown in place of any favourite.
    virtual void reloadFolder() = 0;
    // pictures (a favourite's, already in the list that stands in for the file list) take the
    // file list's place and fill the grid from the top.
    virtual void showListedPictures(const QStringList& pictures) = 0;
    // The grid's scroll position, and putting it back (as far as the list now reaches) with the
    // grid filled there.
    virtual int gridPosition() const = 0;
    virtual void restoreGridPosition(int position) = 0;
};
