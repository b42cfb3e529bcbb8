#include "BrowsingState.h"

PictureRef BrowsingState::cellPicture(int cell) const
{
    return cell >= 0 && cell < CellCount ? grid_[cell] : PictureRef{};
}

void BrowsingState::setCurrentFolder(const QString& folder)
{
    if (folder == currentFolder_)
        return;
    currentFolder_ = folder;
    emit folderChanged(folder);
}

void BrowsingState::setFavouritesShown(bool shown)
{
    if (shown == favouritesShown_)
        return;
    favouritesShown_ = shown;
    emit sourceChanged(shown);
}

void BrowsingState::setGridPictures(const GridRecords& records)
{
    if (records == grid_)
        return;
    grid_ = records;
    emit gridChanged();
}

void BrowsingState::setCellPicture(int cell, const PictureRef& record)
{
    if (cell < 0 || cell >= CellCount || grid_[cell] == record)
        return;
    grid_[cell] = record;
    emit gridChanged();
}

void BrowsingState::setPreviewPicture(const QString& path)
{
    if (path == preview_)
        return;
    preview_ = path;
    emit previewChanged(path);
}

void BrowsingState::setClickedPicture(const QString& path)
{
    if (path == clicked_)
        return;
    clicked_ = path;
    emit clickedChanged(path);
}
