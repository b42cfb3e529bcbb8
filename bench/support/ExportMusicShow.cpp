/*
 * Builds a viewer state for a show with music: two 36-second WAV tones at 44.1 kHz, with fading
 * on, and pictures placed every 2.5 seconds, each tied to the song that plays at that moment.
 */
#include "ExportMusicShow.h"

#include "WavWriter.h"
#include "playlist/PlaylistDocument.h"

#include <QTemporaryDir>

namespace ExportMusicShow
{

namespace
{

constexpr double SongSeconds = 36;
constexpr double Spacing = 2.5; // seconds between pictures

} // namespace

ViewerState make(const QTemporaryDir& dir, const QStringList& pictures)
{
    PlaylistDocument music;
    music.hasMusic = true;
    music.fade = true;
    for (int k = 0; k < 2; ++k) {
        const QString song = dir.filePath(QString("song%1.wav").arg(k));
        // The tones are at 330 Hz and 440 Hz.
        WavWriter::write(song, SongSeconds, 44100, 330.0 + 110 * k);
        music.songs.append({song, 0, qint16(SongSeconds)});
    }
    // The first song hands over 12 s before its end: pictures every Spacing seconds of the show.
    const double handOver = SongSeconds - 12;
    for (int k = 0; k < pictures.size(); ++k) {
        // handOver is 24: picture 9 at 23.5 s stays on the first song, and picture 10 at 26 s goes
        // to the second at 2.0 s into it.
        const double time = 1.0 + k * Spacing;
        const bool second = time >= handOver;
        music.picturePaths << pictures.at(k);
        music.pictureTimes.append({pictures.at(k), qint16(second ? 1 : 0),
                                   music.songs.at(second ? 1 : 0).path,
                                   second ? time - handOver : time});
    }
    ViewerState show;
    show.loadPlaylist(music);
    return show;
}

} // namespace ExportMusicShow
