/*
 * Stores what the browser shows, with one signal per setter. Each setter emits only when the new
 * value differs from the stored one, so setting an equal value is silent. The derived getters
 * compute their results from the stored fields on every call.
 */
#include "BrowsingState.h"

#include "FolderListing.h"

QString BrowsingState::currentFolder() const
{
    // An empty folder stays empty instead of becoming "/"; for example, "/home/pics" gives
    // "/home/pics/".
    return openFolder_.isEmpty() ? QString() : FolderListing::withTrailingSlash(openFolder_);
}

QStringList BrowsingState::selectedPictures() const
{
    QStringList pictures;
    // Only rows present in both lists are walked, so lists of unequal length never read past
    // either; for example, 5 paths with 3 flags look at rows 0 to 2 only.
    for (qsizetype row = 0; row < shown_.size() && row < selected_.size(); ++row)
        if (selected_.at(row))
            pictures << shown_.at(row);
    return pictures;
}

PictureRef BrowsingState::cellPicture(int cell) const
{
    return cell >= 0 && cell < CellCount ? grid_[cell] : PictureRef{};
}

void BrowsingState::setOpenFolder(const QString& folder)
{
    if (folder == openFolder_)
        return;
    openFolder_ = folder;
    emit currentFolderChanged(folder);
}

void BrowsingState::setFavouritesShown(bool shown)
{
    if (shown == favouritesShown_)
        return;
    favouritesShown_ = shown;
    emit sourceChanged(shown);
}

void BrowsingState::setShownPictures(const QStringList& pictures)
{
    if (pictures == shown_)
        return;
    shown_ = pictures;
    emit shownPicturesChanged();
}

void BrowsingState::setShownSelection(const QList<bool>& selected, int focusedRow)
{
    // One signal covers both the flags and the focused row, and a change to either one alone still
    // emits it.
    if (selected == selected_ && focusedRow == focusedRow_)
        return;
    selected_ = selected;
    focusedRow_ = focusedRow;
    emit selectionChanged();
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
    // A cell outside 0 to 19 is ignored without a signal.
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
