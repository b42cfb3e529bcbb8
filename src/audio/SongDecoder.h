#pragma once

#include <QString>
#include <vector>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct SwrContext;

// Reads one song file as float samples, interleaved, at the rate and number of channels its user
// asks for, from any place in the file on: the video's sound track takes 48 kHz stereo, the beat
// finder mono at its own rate. Only a stretch of the song is held at a time, whatever its length.
class SongDecoder
{
public:
    // The sound track's rate and the default.
    static constexpr int SampleRate = 48000;

    // channels: 1 (the song's channels mixed down) or 2 (a mono song on both sides).
    explicit SongDecoder(int sampleRate = SampleRate, int channels = 2);
    ~SongDecoder();
    SongDecoder(const SongDecoder&) = delete;
    SongDecoder& operator=(const SongDecoder&) = delete;

    // False, with the reason, when the file holds no sound this program can decode.
    bool open(const QString& path, QString* error = nullptr);
    const QString& path() const { return path_; }
    // Seconds; 0 when the file does not tell.
    double duration() const { return duration_; }
    // The next read starts this many seconds into the file.
    void seek(double seconds);
    // The sample frame the next read starts with, counted from the start of the file.
    qint64 position() const { return position_; }
    int sampleRate() const { return rate_; }
    int channels() const { return channels_; }
    // Reads up to frames sample frames (channels() floats each); fewer at the end of the file.
    int read(float* out, int frames);

private:
    void close();
    // Decodes the next stretch of the file into the buffer; false at its end.
    bool decodeMore();
    void convert(const AVFrame* frame);

    int rate_ = SampleRate;
    int channels_ = 2;
    QString path_;
    AVFormatContext* format_ = nullptr;
    AVCodecContext* codec_ = nullptr;
    SwrContext* resampler_ = nullptr;
    AVPacket* packet_ = nullptr;
    AVFrame* frame_ = nullptr;
    int stream_ = -1;
    double duration_ = 0;
    qint64 position_ = 0;
    // Sample frames still to drop after a seek landed before its target.
    qint64 skip_ = 0;
    double seekTarget_ = -1;
    bool ended_ = false;
    bool flushed_ = false;
    std::vector<float> buffer_;
    size_t bufferStart_ = 0;
};
