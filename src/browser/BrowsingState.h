#pragma once

#include "common/PictureRef.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <array>

// What the browser shows at this moment, without its widgets: the open folder, the list on show
// (the folder's pictures, or a favourite's standing in for them) with its selection and focused
// row, the records of the twenty grid cells, the picture in the preview and the picture last
// clicked. The browser alone writes it (it alone holds it non-const); the other subsystems read
// it and hear of changes through the signals, each told once per change.
class BrowsingState : public QObject
{
    Q_OBJECT
public:
    static constexpr int CellCount = 20;
    using GridRecords = std::array<PictureRef, CellCount>;

    using QObject::QObject;

    // The open folder as the folder list names it: no trailing "/" but for the root.
    const QString& openFolder() const { return openFolder_; }
    // The open folder ending with "/", ready for a picture's name to be joined to it; empty
    // while no folder is open.
    QString currentFolder() const;
    // True while a favourite's pictures stand in the file list's place.
    bool favouritesShown() const { return favouritesShown_; }

    // Full paths of the pictures of the list on show, in list order.
    const QStringList& shownPictures() const { return shown_; }
    // One flag a row of the list on show: selected or not.
    const QList<bool>& shownSelection() const { return selected_; }
    // The row with the keyboard focus (-1 for none), selected or not.
    int focusedRow() const { return focusedRow_; }
    // Full paths of exactly the selected pictures of the list on show, in list order.
    QStringList selectedPictures() const;

    const GridRecords& gridPictures() const { return grid_; }
    // The record of grid cell 0 to 19; an empty one for any other cell.
    PictureRef cellPicture(int cell) const;
    // The picture file the preview shows (or is loading).
    const QString& previewPicture() const { return preview_; }
    // The picture of the last clicked cell, list entry or preview: what the pop-up menus act on.
    const QString& clickedPicture() const { return clicked_; }

    void setOpenFolder(const QString& folder);
    void setFavouritesShown(bool shown);
    void setShownPictures(const QStringList& pictures);
    void setShownSelection(const QList<bool>& selected, int focusedRow);
    void setGridPictures(const GridRecords& records);
    void setCellPicture(int cell, const PictureRef& record);
    void setPreviewPicture(const QString& path);
    void setClickedPicture(const QString& path);

signals:
    // The open folder, as openFolder() names it.
    void currentFolderChanged(const QString& folder);
    void sourceChanged(bool favouritesShown);
    void shownPicturesChanged();
    void selectionChanged();
    void gridChanged();
    void previewChanged(const QString& path);
    void clickedChanged(const QString& path);

private:
    QString openFolder_;
    bool favouritesShown_ = false;
    QStringList shown_;
    QList<bool> selected_;
    int focusedRow_ = -1;
    GridRecords grid_;
    QString preview_;
    QString clicked_;
};
