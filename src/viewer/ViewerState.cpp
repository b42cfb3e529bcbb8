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
    ShowSongs = {SongRecord{}};
    ShowPictures = {PictureTimeRecord{}};
    SongCount = 0;
    PictureLimit = 0;
    PictureIndex = 0;
    CurrentSong = 0;
    NextPicture = {};
}

void ViewerState::loadPlaylist(const PlaylistDocument& document)
{
    clearPlaylist();
    SongOverlap = 12;
    if (!document.HasMusic) {
        ShowPictures.clear();
        for (const QString& path : document.PicturePaths)
            ShowPictures.append(PictureTimeRecord{path, 0, {}, 0.0});
        // An empty file still gives one picture, with an empty path.
        if (ShowPictures.isEmpty())
            ShowPictures.append(PictureTimeRecord{});
        PictureLimit = clampedCount(ShowPictures.size() - 1);
        return;
    }
    ShowSongs = document.Songs;
    ShowSongs.append(SongRecord{});
    SongCount = clampedCount(document.Songs.size());
    ShowPictures.clear();
    if (document.EvenForm) {
        for (const QString& path : document.PicturePaths)
            ShowPictures.append(PictureTimeRecord{path, 0, {}, 0.0});
    } else {
        ShowPictures = document.PictureTimes;
    }
    PictureLimit = clampedCount(ShowPictures.size());
    ShowPictures.append(PictureTimeRecord{});
    SongOverlap = document.Fade ? 12 : 1;
    PictureDelay = float(document.Delay) / 1000.0f;
}
