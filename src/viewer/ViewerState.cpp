#include "ViewerState.h"

#include "playlist/PlaylistDocument.h"

#include <algorithm>
#include <limits>

namespace
{

qint16 clampedCount(qsizetype count)
{
    return qint16(std::min<qsizetype>(count, std::numeric_limits<qint16>::max()));
}

} // namespace

void ViewerState::clearPlaylist()
{
    showSongs = {SongRecord{}};
    showPictures = {PictureTimeRecord{}};
    songCount = 0;
    pictureCount = 0;
    pictureIndex = 0;
}

void ViewerState::loadPlaylist(const PlaylistDocument& document)
{
    clearPlaylist();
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
    showSongs = document.songs;
    showSongs.append(SongRecord{});
    songCount = clampedCount(document.songs.size());
    showPictures.clear();
    if (document.evenForm) {
        for (const QString& path : document.picturePaths)
            showPictures.append(PictureTimeRecord{path, 0, {}, 0.0});
    } else {
        showPictures = document.pictureTimes;
    }
    pictureCount = clampedCount(showPictures.size());
    showPictures.append(PictureTimeRecord{});
    fade = document.fade;
    pictureDelay = float(document.delay) / 1000.0f;
}
