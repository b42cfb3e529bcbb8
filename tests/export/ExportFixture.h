#pragma once

#include "../organise/OrganiseFixture.h"
#include "WavWriter.h"
#include "export/ExportSettings.h"
#include "playlist/PlaylistDocument.h"
#include "viewer/ViewerState.h"

#include <QTemporaryDir>

namespace ExportFixture
{

constexpr int width = 320;
constexpr int height = 180;
constexpr int Fps = 30;

// The first song plays 16 s of a 440 Hz tone; with the fade flag the second (6 s of 880 Hz)
// starts on the other player when less than 12 s of the first are left, on the sequencer's
// first 25 ms tick past 4 s. The show ends with the second song.
constexpr double SecondSongStart = 4.025;
constexpr double ShowLength = SecondSongStart + 6.0;

inline const QRgb Red = qRgb(220, 30, 30);
inline const QRgb Green = qRgb(30, 200, 40);
inline const QRgb Blue = qRgb(30, 40, 220);
inline const QRgb Black = qRgb(0, 0, 0);

// Three solid pictures timed on two generated songs, in a folder of its own.
struct MusicShow {
    QTemporaryDir dir;
    QString song1 = dir.filePath("one.wav");
    QString song2 = dir.filePath("two.wav");
    QStringList pictures{dir.filePath("red.png"), dir.filePath("green.png"),
                         dir.filePath("blue.png")};
    PlaylistDocument document;

    MusicShow()
    {
        WavWriter::write(song1, 16.0, 44100, 440.0);
        WavWriter::write(song2, 6.0, 44100, 880.0);
        const QRgb colours[] = {Red, Green, Blue};
        for (int k = 0; k < 3; ++k)
            OrganiseFixture::writePicture(pictures.at(k), colours[k]);
        document.hasMusic = true;
        document.fade = true;
        document.songs = {{song1, 0, 16}, {song2, 0, 6}};
        document.picturePaths = pictures;
        document.pictureTimes = {{pictures.at(0), 0, song1, 1.0},
                                 {pictures.at(1), 0, song1, 3.0},
                                 {pictures.at(2), 1, song2, 2.0}};
    }

    ViewerState show() const
    {
        ViewerState state;
        state.loadPlaylist(document);
        return state;
    }

    ExportSettings settings(const QString& output) const
    {
        ExportSettings settings;
        settings.look.style = StageGeometry::TwoSideBySide;
        settings.look.size = StageGeometry::Size::FitToOrientationStyle;
        settings.width = width;
        settings.height = height;
        settings.fps = Fps;
        settings.outputPath = output;
        return settings;
    }
};

} // namespace ExportFixture
