#pragma once

#include "viewer/ShowLook.h"

#include <QList>
#include <QString>
#include <QtGlobal>
#include <optional>

// How a show is exported: the show's look (the viewer's orientation choice, its transition,
// motion and pace), the picture size, rate and quality of the video, and where it goes.
struct ExportSettings {
    // A video frame counts its stage in twips of this many to a pixel, as a screen does.
    static constexpr double FrameTwipsPerPixel = 15;

    // Frames a second as a fraction: the NTSC rates are not whole numbers (29.97 is 30000/1001),
    // and a player keeps the video in time with its sound only when the file says so exactly.
    struct FrameRate {
        int frames = 30;
        int seconds = 1;

        // A whole number of frames a second reads as one (settings.fps = 25).
        constexpr FrameRate(int perSecond = 30, int over = 1) : frames(perSecond), seconds(over) {}
        double perSecond() const { return double(frames) / seconds; }
        // The moment a frame starts, in seconds of the show.
        double timeOf(qint64 frame) const { return double(frame) * seconds / frames; }
        // How many frames a stretch of the show takes, rounded to the nearest.
        qint64 framesIn(double length) const;
        // The sound samples that go with the frames before this one, exactly: the sound never
        // drifts from the pictures over a long show.
        qint64 samplesBefore(qint64 frame, int sampleRate) const
        {
            return frame * sampleRate * seconds / frames;
        }
        // "30", "29.97", "23.976".
        QString text() const;
        // A whole number of frames a second ("25"), an NTSC rate ("23.976", "29.97", "59.94": a
        // whole rate times 1000/1001) or a fraction ("30000/1001"); nothing for anything else.
        static std::optional<FrameRate> parse(const QString& text);
        // A rate the export takes: 1 to 120 frames a second.
        bool isTaken() const;
        bool operator==(const FrameRate&) const = default;
    };

    // How much the encoder may leave out: a smaller file or a sharper picture.
    enum class Quality { Draft, Standard, High, Best };
    struct QualityChoice {
        Quality quality;
        const char* name;  // as the command line takes it
        const char* label; // as the dialog shows it
        int crf;           // the H.264 encoder's constant rate factor
    };
    static const QList<QualityChoice>& qualities();
    static std::optional<Quality> qualityNamed(const QString& name);
    static int crfOf(Quality quality);

    // The sizes people ask for by name; any other even size is a free size.
    struct Preset {
        const char* name;  // as the command line takes it
        const char* label; // as the dialog shows it
        int width;
        int height;
    };
    static const QList<Preset>& presets();
    static const Preset* presetNamed(const QString& name);
    // The preset of this size, or none for a free size.
    const Preset* preset() const;

    // The rates the dialog offers.
    static const QList<FrameRate>& commonRates();

    ShowLook look;
    int width = 1920;
    int height = 1080;
    FrameRate fps;
    Quality quality = Quality::High;
    QString outputPath;
    QString playlistPath; // the list the show comes from: the video never takes its place

    // An even size from 16 to 7680 pixels a side.
    static bool takesSize(int width, int height);

    // Why these settings cannot be exported, or an empty text when they can.
    QString problem() const;

    // Takes the style and size option by the numbers the viewer and the command line count
    // them with (style 1 to 6; size 1 Full Size Centered, 2 Best Fit, 3 Fit To Orientation
    // Style). A number that names none leaves both as they were and gives the reason; an empty
    // text when both were taken.
    QString takeStyleAndSize(int styleNumber, int sizeNumber);

    // Roughly how large the video of a show this long will be, sound included when it has
    // music: for telling the user before the export, not for planning disk space to the byte.
    qint64 estimatedBytes(double showSeconds, bool withSound) const;
};
