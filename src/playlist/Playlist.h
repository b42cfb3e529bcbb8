#pragma once

#include "common/PictureRef.h"

#include <QList>
#include <QStringList>

// How a picture dropped onto an existing entry joins the play list.
enum class InsertionOption { Insert, CopyOver, Swap };

// The play list being built: entries 0 to playlistCount() - 1, duplicates allowed. The count is
// 16-bit, so the list refuses to grow past MaxEntries and stays unchanged when it does.
class Playlist
{
public:
    static constexpr int MaxEntries = 32767;

    // What a placement did, for the strip to redraw.
    enum class Placed { Nothing, Appended, Inserted, CopiedOver, Swapped, Full };

    int playlistCount() const { return int(entries_.size()); }
    bool isEmpty() const { return entries_.isEmpty(); }
    const PictureRef& entry(int index) const { return entries_.at(index); }
    const QList<PictureRef>& entries() const { return entries_; }
    QStringList paths() const;

    // False (nothing added) when the list would pass MaxEntries.
    bool canGrowBy(qsizetype n) const { return n <= MaxEntries - entries_.size(); }
    bool append(const PictureRef& picture);
    bool appendRun(const QList<PictureRef>& run);

    // A picture from outside the list (grid cell, preview, file list) dropped at index target:
    // at the first free index it is appended whatever the option; on an entry, Insert pushes the
    // entry and those after it on, Copy Over and Swap replace it. Beyond the first free index
    // nothing happens.
    Placed place(int target, const PictureRef& picture, InsertionOption option);
    // Entry source dragged onto index target: Insert puts a copy of it at target (the entries
    // from target on move one place on), Copy Over copies it over the target, Swap exchanges the
    // two; at the first free index a copy is appended whatever the option.
    Placed placeEntry(int target, int source, InsertionOption option);

    // The thumbnail maker records a thumbnail made for an entry.
    void setThumbPath(int index, const QString& thumbPath);
    void remove(int index);
    void clear() { entries_.clear(); }

    // The highest top row the strip's scroll bar must reach for count entries (seven a row),
    // or -1 below fourteen entries, where the scroll range is left as it is.
    static int stripMax(int count);

private:
    QList<PictureRef> entries_;
};
