#pragma once

#include "viewer/ShowLook.h"

#include <QString>

// How a show is exported: the show's look (the viewer's orientation choice, its transition,
// motion and pace), the picture size and rate of the video, and where it goes.
struct ExportSettings {
    // A video frame counts its stage in twips of this many to a pixel, as a screen does.
    static constexpr double FrameTwipsPerPixel = 15;

    ShowLook look;
    int width = 1920;
    int height = 1080;
    int fps = 30;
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
