#pragma once

#include "playlist/PlaylistDocument.h"

#include <QStringList>
#include <functional>

class PictureTiming;
class SongList;

// Between the music editor's state and a music play-list file.
namespace MusicDocument
{

// What the editor's controls take from a file.
struct Settings {
    bool fade = true;
    int delay = 450; // the delay slider, 0..1000
};

// A song's length in seconds, 0 when the file cannot be read.
using Measure = std::function<double(const QString& path)>;

// Fills the songs and the picture times from a file's music section; the pictures themselves
// are always the play list's. A song that cannot be read is left out, and the file's times
// stay with the songs that were added: a picture timed on a song left out, or on a song the
// file does not list, has no time. Each time goes with its picture wherever the play list now
// holds it; a picture the file does not time has none.
Settings load(const PlaylistDocument& file, const QStringList& picturePaths, const Measure& measure,
              SongList& songs, PictureTiming& timing, const Settings& defaults);

// The music variant to write, the play list's pictures in their order: timed when every picture
// has a time, else the even form.
PlaylistDocument save(const SongList& songs, const PictureTiming& timing, const Settings& settings);

} // namespace MusicDocument
