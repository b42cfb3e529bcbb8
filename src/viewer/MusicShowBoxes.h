#pragma once

#include <QString>

// The viewer's picture boxes as the music show moves pictures through them. Boxes are numbered
// 1 (the oldest picture) to B (the newest) of the orientation style. The next picture waits,
// loaded ahead of its moment, in a hidden box; a hidden copy of box B keeps its picture while
// box B takes the next one, so that the box before it can still receive it.
class MusicShowBoxes
{
public:
    enum class LoadResult { Loaded, FileNotFound, DeviceError, OtherError };

    virtual ~MusicShowBoxes() = default;

    // Loads the next picture ahead of its moment; on failure the hidden box keeps its picture.
    virtual LoadResult preload(const QString& path) = 0;
    // The box takes the preloaded picture.
    virtual void showPreloaded(int box) = 0;
    // The hidden copy takes the box's geometry and picture.
    virtual void saveBoxCopy(int box) = 0;
    // Best Fit: the box takes its slot in the style, then the proportions of the picture file.
    virtual void fitBox(int box, const QString& path) = 0;
    // Full Size Centered (one box only): a picture box covers box 1 and shows the picture at
    // its natural size, centred; box 1 stays hidden.
    virtual void drawFullSizeCentered(const QString& path) = 0;
    virtual void showBox(int box) = 0;
    // The box takes the picture of the box after it, or of the hidden copy, and is shown. With
    // moveGeometry it first takes that source's geometry moved by one box of the style, so that
    // a fitted picture keeps its size and its place inside the slot.
    virtual void takeFromNext(int box, bool fromSavedCopy, bool moveGeometry) = 0;
};
