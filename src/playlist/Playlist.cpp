/*
 * Every growth is checked with canGrowBy first, so the list never passes MaxEntries, and each drop
 * becomes a placement whose Placed result tells the caller what to redraw.
 */
#include "Playlist.h"

#include "common/Numbers.h"

QStringList Playlist::paths() const
{
    QStringList out;
    out.reserve(entries_.size());
    for (const PictureRef& e : entries_)
        out.append(e.path);
    return out;
}

bool Playlist::append(const PictureRef& picture)
{
    if (!canGrowBy(1))
        return false;
    entries_.append(picture);
    return true;
}

bool Playlist::appendRun(const QList<PictureRef>& run)
{
    if (!canGrowBy(run.size()))
        return false;
    entries_.append(run);
    return true;
}

Playlist::Placed Playlist::place(int target, const PictureRef& picture, InsertionOption option)
{
    if (target < 0 || target > playlistCount())
        return Placed::Nothing;
    // An index equal to the count is the first free index, where the picture is appended whatever
    // the option.
    if (target == playlistCount())
        return append(picture) ? Placed::Appended : Placed::Full;
    if (option == InsertionOption::Insert) {
        if (!canGrowBy(1))
            return Placed::Full;
        entries_.insert(target, picture);
        return Placed::Inserted;
    }
    // Copy Over and Swap both replace the entry here; nothing grows, so Full comes only from
    // appending or inserting.
    entries_[target] = picture;
    return Placed::CopiedOver;
}

Playlist::Placed Playlist::placeEntry(int target, int source, InsertionOption option)
{
    if (source < 0 || source >= playlistCount())
        return Placed::Nothing;
    // A swap needs an existing target; at the first free index it falls through to an appended
    // copy.
    if (option == InsertionOption::Swap && target >= 0 && target < playlistCount()) {
        entries_.swapItemsAt(target, source);
        return Placed::Swapped;
    }
    // Copied first, since place may insert into this same list while holding the picture by
    // reference.
    const PictureRef copy = entries_.at(source);
    return place(target, copy, option);
}

void Playlist::setThumbPath(int index, const QString& thumbPath)
{
    if (index >= 0 && index < playlistCount())
        entries_[index].thumbPath = thumbPath;
}

void Playlist::remove(int index)
{
    if (index >= 0 && index < playlistCount())
        entries_.removeAt(index);
}

int Playlist::stripMax(int count)
{
    if (count < 14)
        return -1;
    // Rows of seven, rounded half to even, less one: 20 entries give 20/7 ≈ 2.86, rounded to 3, so
    // 2; 14 entries give 2, so 1.
    return int(Numbers::roundHalfEven(count / 7.0)) - 1;
}
