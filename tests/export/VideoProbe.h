#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <functional>

// Reads an exported video back with FFmpeg's own demuxer and decoder: its streams, its length
// and every picture as an RGB image.
class VideoProbe
{
public:
    bool open(const QString& path);

    // When set, each picture is handed here as it is decoded instead of being kept in frames:
    // a long video need not fit in memory.
    std::function<void(const QImage&)> onFrame;

    QString videoCodec;
    QString pixelFormat;
    bool hasSound = false;
    int soundRate = 0;
    int soundChannels = 0;
    double duration = 0; // of the video stream: its frames times the frame period
    QList<QImage> frames;
    double fps = 0;
    // The frame rate as the file states it, reduced: 30000/1001 at 29.97.
    int rateFrames = 0;
    int rateSeconds = 0;
    // When each picture shows, from its time stamp, in seconds.
    QList<double> frameTimes;

    // The picture shown at a moment of the video.
    QImage frameAt(double seconds) const;
};
