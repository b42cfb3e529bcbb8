#pragma once

#include "viewer/StageGeometry.h"

#include <QString>

// How a show is exported: the viewer's orientation choice, the picture size and pace of the
// video, and where it goes.
struct ExportSettings {
    // A pixel of the video is a pixel of the screen at 96 dots an inch, as the stage's twips are.
    static constexpr double TwipsPerPixel = 15;

    StageGeometry::Style style = StageGeometry::OneBox;
    StageGeometry::Size sizeOption = StageGeometry::Size::FitToOrientationStyle;
    bool newPictures = false;
    int width = 1920;
    int height = 1080;
    int fps = 30;
    int intervalMs = 1000; // the pace of a show without music
    QString outputPath;
    QString playlistPath; // the list the show comes from: the video never takes its place

    // Why these settings cannot be exported, or an empty text when they can.
    QString problem() const;

    // Takes the style and size option by the numbers the viewer and the command line count
    // them with (style 1 to 6; size 1 Full Size Centered, 2 Best Fit, 3 Fit To Orientation
    // Style). A number that names none leaves both as they were and gives the reason; an empty
    // text when both were taken.
    QString takeStyleAndSize(int styleNumber, int sizeNumber);
};
