#pragma once

#include "common/PictureRef.h"

#include <QObject>
#include <QString>
#include <array>

// What the browser shows at this moment, without its widgets: the folder, whether a favourite
// stands in for the folder's list, the records of the twenty grid cells, the picture in the
// preview and the picture last clicked. The browser alone writes it (it alone holds it
// non-const); the other subsystems read it and hear of changes through the signals.
class BrowsingState : public QObject
{
    Q_OBJECT
public:
    static constexpr int CellCount = 20;
    using GridRecords = std::array<PictureRef, CellCount>;

    using QObject::QObject;

    // The folder of the file list, always ending with "/".
    const QString& currentFolder() const { return currentFolder_; }
    // True while a favourite's pictures stand in the file list's place.
    bool favouritesShown() const { return favouritesShown_; }
    const GridRecords& gridPictures() const { return grid_; }
    // The record of grid cell 0 to 19; an empty one for any other cell.
    PictureRef cellPicture(int cell) const;
    // The picture file the preview shows (or is loading).
    const QString& previewPicture() const { return preview_; }
    // The picture of the last clicked cell, list entry or preview: what the pop-up menus act on.
    const QString& clickedPicture() const { return clicked_; }

    void setCurrentFolder(const QString& folder);
    void setFavouritesShown(bool shown);
    void setGridPictures(const GridRecords& records);
    void setCellPicture(int cell, const PictureRef& record);
    void setPreviewPicture(const QString& path);
    void setClickedPicture(const QString& path);

signals:
    void folderChanged(const QString& folder);
    void sourceChanged(bool favouritesShown);
    void gridChanged();
    void previewChanged(const QString& path);
    void clickedChanged(const QString& path);

private:
    QString currentFolder_;
    bool favouritesShown_ = false;
    GridRecords grid_;
    QString preview_;
    QString clicked_;
};
