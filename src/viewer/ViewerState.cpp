/*
 * Fills and reads the viewer state that the window and both shows share. loadPlaylist turns a
 * play-list document into song and picture lists with their counts. look and takeLook copy the
 * look settings to and from a ShowLook, and decodeSlot picks the size a box's pictures are decoded
 * at. loadPlaylist begins by clearing, so nothing from an earlier play list remains.
 */
#include "ViewerState.h"

#include "playlist/PlaylistDocument.h"
#include "viewer/PictureMotion.h"

#include <algorithm>
#include <limits>

namespace
{

qint16 clampedCount(qsizetype count)
{
    // Lists longer than 32767 entries get a count of 32767 so the count fits the qint16 fields,
    // while the lists themselves keep every entry.
    return qint16(std::min<qsizetype>(count, std::numeric_limits<qint16>::max()));
}

} // namespace

void ViewerState::clearPlaylist()
{
    // Each list keeps one empty record, so entry 0 can still be read after clearing.
    showSongs = {SongRecord{}};
    showPictures = {PictureTimeRecord{}};
    songCount = 0;
    pictureCount = 0;
    pictureIndex = 0;
}

void ViewerState::loadPlaylist(const PlaylistDocument& document)
{
    clearPlaylist();
    // Without music, fade is reset to true; with music, it is taken from the document further
    // down.
    fade = true;
    if (!document.hasMusic) {
        showPictures.clear();
        for (const QString& path : document.picturePaths)
            showPictures.append(PictureTimeRecord{path, 0, {}, 0.0});
        // An empty file still gives one picture, with an empty path.
        if (showPictures.isEmpty())
            showPictures.append(PictureTimeRecord{});
        pictureCount = clampedCount(showPictures.size());
        return;
    }
    // The spare empty record after the songs is not included in songCount.
    showSongs = document.songs;
    showSongs.append(SongRecord{});
    songCount = clampedCount(document.songs.size());
    showPictures.clear();
    // In the even form, the pictures carry only their paths, with no times of their own.
    if (document.evenForm) {
        for (const QString& path : document.picturePaths)
            showPictures.append(PictureTimeRecord{path, 0, {}, 0.0});
    } else {
        showPictures = document.pictureTimes;
    }
    // The count is taken before the spare record is appended, so the spare stays outside
    // pictureCount.
    pictureCount = clampedCount(showPictures.size());
    showPictures.append(PictureTimeRecord{});
    fade = document.fade;
    // The document holds the delay in milliseconds; for example, 450 becomes 0.45 seconds.
    pictureDelay = float(document.delay) / 1000.0f;
}

ShowLook ViewerState::look(double paceSeconds) const
{
    ShowLook look;
    // A stored style below OneBox or above LastStyle is pulled to the nearer end of that range.
    look.style = StageGeometry::Style(
        std::clamp<int>(orientationStyle, StageGeometry::OneBox, StageGeometry::LastStyle));
    look.size = size;
    look.newPictures = transitionOption;
    look.transition = pictureTransition;
    look.transitionSeconds = transitionSeconds;
    look.motion = motion;
    look.paceSeconds = paceSeconds;
    return look;
}

void ViewerState::takeLook(const ShowLook& look)
{
    orientationStyle = qint16(look.style);
    size = look.size;
    transitionOption = look.newPictures;
    pictureTransition = look.transition;
    transitionSeconds = look.transitionSeconds;
    motion = look.motion;
}

QSizeF ViewerState::decodeSlot(const QSizeF& slot) const
{
    // Full Size Centered pictures are decoded at the slot's own size even when motion is on.
    return motion && size != StageGeometry::Size::FullSizeCentered ? PictureMotion::decodeSize(slot)
                                                                   : slot;
}
