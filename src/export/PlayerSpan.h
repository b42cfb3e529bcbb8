#pragma once

#include <QString>

// A stretch of show time in which one of the two players plays a song at one volume: what the
// sound track mixes.
struct PlayerSpan {
    int player = 1;  // 1 or 2
    double from = 0; // seconds of show time
    double to = 0;
    QString file;
    double position = 0; // seconds into the file at `from`
    int volume = 0;      // hundredths of a decibel, as the players take it
};
