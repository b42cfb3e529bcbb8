#pragma once

#include "export/ExportSettings.h"
#include "export/Yuv420Converter.h"

#include <QImage>
#include <QString>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct AVStream;

// Writes an MP4 (or whatever container the file name asks for): H.264 video in yuv420p and AAC
// sound. The file is written under a temporary name beside the target, made afresh and
// exclusively, and takes the target's name only when it is complete, so a failed or cancelled
// export never leaves a partial video under the name the user chose, nor writes through a link.
class VideoFileWriter
{
public:
    static constexpr int SampleRate = 48000;

    VideoFileWriter() = default;
    ~VideoFileWriter();
    VideoFileWriter(const VideoFileWriter&) = delete;
    VideoFileWriter& operator=(const VideoFileWriter&) = delete;

    // Opens settings.outputPath for a video of the settings' size, rate and quality.
    bool open(const ExportSettings& settings, bool withSound, QString* error);
    // A frame of the video's size, in QImage::Format_RGB32; the same frame may be sent again.
    bool writeFrame(const QImage& frame, QString* error);
    // Interleaved stereo float samples at SampleRate.
    bool writeSound(const float* samples, int frames, QString* error);
    // Flushes the encoders, completes the file and gives it its name.
    bool finish(QString* error);
    // Removes the temporary file; nothing is left of an unfinished export.
    void discard();

    // The temporary name a video is written under until it is complete.
    static QString temporaryPathOf(const QString& path);
    // Set when the H.264 encoder is missing and MPEG-4 Part 2 video is written instead.
    const QString& note() const { return note_; }

private:
    bool openVideo(const ExportSettings& settings, QString* error);
    bool openSound(QString* error);
    bool encodeSoundFrame(int samples, QString* error);
    bool send(AVCodecContext* codec, AVStream* stream, const AVFrame* frame, QString* error);
    bool failed(int code, const QString& doing, QString* error);
    // The partial file and the encoders' way into it; an FFmpeg error code, or 0.
    int openOutput();
    int closeOutput();
    void release();

    QString path_;
    QString temporary_;
    int partFile_ = -1;
    AVFormatContext* format_ = nullptr;
    AVCodecContext* video_ = nullptr;
    AVCodecContext* sound_ = nullptr;
    AVStream* videoStream_ = nullptr;
    AVStream* soundStream_ = nullptr;
    AVFrame* picture_ = nullptr;
    AVFrame* soundFrame_ = nullptr;
    AVPacket* packet_ = nullptr;
    Yuv420Converter::Colours colours_ = Yuv420Converter::Colours::HighDefinition;
    qint64 nextPicture_ = 0;
    qint64 nextSample_ = 0;
    int soundFill_ = 0; // samples waiting in soundFrame_
    qint64 lastFrameKey_ = -1;
    bool headerWritten_ = false;
    QString note_;
};
