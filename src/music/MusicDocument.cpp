#include "MusicDocument.h"

#include "music/PictureTiming.h"
#include "music/SongList.h"

#include <algorithm>

namespace MusicDocument
{

Settings load(const PlaylistDocument& file, const QStringList& picturePaths, const Measure& measure,
              SongList& songs, PictureTiming& timing, const Settings& defaults)
{
    songs.clear();
    timing.resetPictures(picturePaths);
    if (!file.HasMusic)
        return defaults;

    // The editor's index of each song of the file, -1 for a song left out.
    QList<int> added;
    for (const SongRecord& song : file.Songs) {
        if (songs.add(song.Path, measure(song.Path)) != SongList::AddResult::Added) {
            added.append(-1);
            continue;
        }
        added.append(songs.count() - 1);
        songs.setTimes(songs.count() - 1, song.StartTime, song.EndTime);
    }

    if (!file.EvenForm) {
        // The file's times go with the pictures they were taken for, wherever those pictures
        // stand in the play list now.
        QStringList filePictures;
        for (const PictureTimeRecord& record : file.PictureTimes)
            filePictures.append(record.PicturePath);
        timing.resetPictures(filePictures);
        for (int i = 0; i < file.PictureTimes.size(); ++i) {
            const PictureTimeRecord& record = file.PictureTimes.at(i);
            const int fileSong = record.SongIndex;
            if (fileSong < 0 || fileSong >= added.size() || added.at(fileSong) < 0)
                continue;
            const int song = added.at(fileSong);
            timing.setRecord(i, PictureTimeRecord{record.PicturePath, qint16(song),
                                                  songs.at(song).Path, record.Time});
        }
        timing.setPictures(picturePaths);
    }
    return Settings{file.Fade, std::clamp(file.Delay, 0, 1000)};
}

PlaylistDocument save(const SongList& songs, const PictureTiming& timing, const Settings& settings)
{
    PlaylistDocument doc;
    doc.HasMusic = true;
    doc.Songs = songs.songs();
    doc.PicturePaths = timing.PicturePaths();
    doc.EvenForm = !timing.allTimed();
    if (!doc.EvenForm) {
        for (int i = 0; i < timing.PictureCount(); ++i) {
            PictureTimeRecord record = timing.at(i);
            record.PicturePath = timing.PicturePaths().at(i);
            doc.PictureTimes.append(record);
        }
    }
    doc.Fade = settings.fade;
    doc.Delay = settings.delay;
    return doc;
}

} // namespace MusicDocument
