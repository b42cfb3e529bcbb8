#pragma once

#include "common/PictureTimeRecord.h"
#include "common/SongRecord.h"

#include <QList>

struct PlaylistDocument;

// The viewer's show state, shared by the window, the show without music and the music show.
struct ViewerState {
    // The songs, entries 0 to SongCount - 1, and one spare empty record after them.
    QList<SongRecord> ShowSongs{SongRecord{}};
    qint16 SongCount = 0; // 0: the play list has no music
    QList<PictureTimeRecord> ShowPictures{PictureTimeRecord{}};
    // Without music the index of the last picture; with music the number of pictures.
    qint16 PictureLimit = 0;
    qint16 PictureIndex = 0;
    qint16 CurrentSong = 0;
    PictureTimeRecord NextPicture;
    qint16 OrientationStyle = 1;
    qint16 SizeOption = 0;         // 0 until the orientation dialog is confirmed; behaves as 3
    bool TransitionOption = false; // true: new pictures on every transition
    quint8 ButtonMode = 1;         // 1 play buttons, 2 speed slider
    bool RestartPending = true;
    bool MusicPaused = false;
    bool PausedOnPlayer1 = false;
    bool FullScreenOn = false;
    quint8 SongOverlap = 12;    // seconds
    float PictureDelay = 0.45f; // seconds

    bool hasMusic() const { return SongCount != 0; }
    // Empties the play list (songs, pictures and the indexes into them).
    void clearPlaylist();
    // Takes the play list of a file as the viewer shows it.
    void loadPlaylist(const PlaylistDocument& document);
};
