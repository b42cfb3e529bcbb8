#pragma once

#include <QString>

// How a show is exported: the viewer's orientation choice, the picture size and pace of the
// video, and where it goes.
struct ExportSettings {
    int style = 1;      // orientation style 1 to 6
    int sizeOption = 3; // 1 Full Size Centered, 2 Best Fit, 3 Fit To Orientation Style
    bool newPictures = false;
    int width = 1920;
    int height = 1080;
    int fps = 30;
    int intervalMs = 1000; // the pace of a show without music
    QString outputPath;
    QString playlistPath; // the list the show comes from: the video never takes its place

    // Why these settings cannot be exported, or an empty text when they can.
    QString problem() const;
};
