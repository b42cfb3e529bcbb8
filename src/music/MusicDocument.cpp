/*
 * Converts between the editor's SongList and PictureTiming and a PlaylistDocument. load measures
 * and adds the file's songs, maps the file's song indices onto the songs actually added, and
 * places the file's picture times. save writes the current songs and pictures, plus their times
 * when every picture has one.
 */
#include "MusicDocument.h"

#include "music/PictureTiming.h"
#include "music/SongList.h"

#include <algorithm>

namespace MusicDocument
{

Settings load(const PlaylistDocument& file, const QStringList& picturePaths, const Measure& measure,
              SongList& songs, PictureTiming& timing, const Settings& defaults)
{
    // Both are reset before the music check, so a file without music still leaves an empty song
    // list and the play list's pictures.
    songs.clear();
    timing.resetPictures(picturePaths);
    if (!file.hasMusic)
        return defaults;

    // The editor's index of each song of the file, -1 for a song left out.
    QList<int> added;
    for (const SongRecord& song : file.songs) {
        // A song counts only when the add reports Added; any other result appends -1 so that added
        // keeps one entry per file song. Example: songs A (unreadable) and B give added = [-1, 0].
        if (songs.add(song.path, measure(song.path)) != SongList::AddResult::Added) {
            added.append(-1);
            continue;
        }
        added.append(songs.count() - 1);
        songs.setTimes(songs.count() - 1, song.startTime, song.endTime);
    }

    if (!file.evenForm) {
        // The file's times go with the pictures they were taken for, wherever those pictures
        // stand in the play list now.
        QStringList filePictures;
        for (const PictureTimeRecord& record : file.pictureTimes)
            filePictures.append(record.picturePath);
        timing.resetPictures(filePictures);
        for (int i = 0; i < file.pictureTimes.size(); ++i) {
            const PictureTimeRecord& record = file.pictureTimes.at(i);
            const int fileSong = record.songIndex;
            // With added = [-1, 0], a record on file song 0 keeps no time, a record on file song 1
            // goes to editor song 0, and an index of 2 or below 0 is skipped.
            if (fileSong < 0 || fileSong >= added.size() || added.at(fileSong) < 0)
                continue;
            const int song = added.at(fileSong);
            timing.setRecord(i, PictureTimeRecord{record.picturePath, qint16(song),
                                                  songs.at(song).path, record.time});
        }
        timing.setPictures(picturePaths);
    }
    // The delay is clamped to the slider's 0..1000, so 1500 in a file loads as 1000; fade is taken
    // as stored.
    return Settings{file.fade, std::clamp(file.delay, 0, 1000)};
}

PlaylistDocument save(const SongList& songs, const PictureTiming& timing, const Settings& settings)
{
    PlaylistDocument doc;
    doc.hasMusic = true;
    doc.songs = songs.songs();
    doc.picturePaths = timing.picturePaths();
    // One untimed picture is enough for the even form, and then no per-picture records are
    // written.
    doc.evenForm = !timing.allTimed();
    if (!doc.evenForm) {
        for (int i = 0; i < timing.pictureCount(); ++i) {
            PictureTimeRecord record = timing.at(i);
            record.picturePath = timing.picturePaths().at(i);
            doc.pictureTimes.append(record);
        }
    }
    doc.fade = settings.fade;
    doc.delay = settings.delay;
    return doc;
}

} // namespace MusicDocument
