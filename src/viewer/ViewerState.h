#pragma once

#include "common/PictureTimeRecord.h"
#include "common/SongRecord.h"
#include "viewer/ShowLook.h"
#include "viewer/StageGeometry.h"

#include <QList>

struct PlaylistDocument;

// The viewer's show state, shared by the window, the show without music and the music show.
struct ViewerState {
    // The songs, entries 0 to songCount - 1, and one spare empty record after them.
    QList<SongRecord> showSongs{SongRecord{}};
    qint16 songCount = 0; // 0: the play list has no music
    // The pictures, entries 0 to pictureCount - 1, and one spare empty record after them with
    // music. An empty play list without music still has one picture, with an empty path.
    QList<PictureTimeRecord> showPictures{PictureTimeRecord{}};
    qint16 pictureCount = 0;
    qint16 pictureIndex = 0;
    qint16 orientationStyle = 1;
    // Until the orientation dialog is first confirmed, Fit To Orientation Style.
    StageGeometry::Size size = StageGeometry::Size::FitToOrientationStyle;
    bool transitionOption = false; // true: new pictures on every transition
    quint8 buttonMode = 1;         // 1 play buttons, 2 speed slider
    bool restartPending = true;
    bool fullScreenOn = false;
    bool fade = true;           // the songs cross-fade
    float pictureDelay = 0.45f; // seconds
    // How a box passes from picture to picture, and whether pictures move while shown.
    ShowLook::Transition pictureTransition = ShowLook::Transition::None;
    double transitionSeconds = 1.0;
    bool motion = false;

    bool hasMusic() const { return songCount != 0; }
    // Empties the play list (songs, pictures and the indexes into them).
    void clearPlaylist();
    // Takes the play list of a file as the viewer shows it.
    void loadPlaylist(const PlaylistDocument& document);

    // The show's look; pace is the show without music's seconds per picture.
    ShowLook look(double paceSeconds) const;
    // Takes the look's style, size option, transition and motion.
    void takeLook(const ShowLook& look);
    // The size the pictures of a box of slot's size are decoded for: larger when they move.
    QSizeF decodeSlot(const QSizeF& slot) const;
};
