#pragma once

#include <QList>

// The beats of one song: when each falls, seconds into the song's file, and its tempo.
struct SongBeats {
    QList<double> times;
    // Beats per minute over the whole song; 0 when no pulse was found.
    double bpm = 0;
    // The first beat of a bar, counting from 0, when the song keeps a steady pulse of four
    // beats; -1 when it does not.
    int downbeat = -1;

    bool isStrong(int index) const { return downbeat >= 0 && (index - downbeat) % 4 == 0; }
    bool operator==(const SongBeats&) const = default;
};
