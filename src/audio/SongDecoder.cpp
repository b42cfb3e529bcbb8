/*
 * Decodes one song's sound track with FFmpeg into interleaved float samples at the rate and
 * channel count chosen at construction, holding only a stretch of the song at a time. open sets up
 * the demuxer, decoder and resampler and decodes the first stretch. read hands out frames from
 * buffer_ starting at bufferStart_, and calls decodeMore when the buffer runs dry; decodeMore
 * feeds packets to the decoder until convert has appended something. seek either moves
 * bufferStart_ forward inside the buffer or seeks the file and lets convert drop what lies before
 * the target.
 */
#include "SongDecoder.h"

#include "audio/FfmpegError.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <cstring>

// Any channel count other than 1 becomes 2 (6 gives 2), and a rate below 1 becomes 1, so the
// resampler always gets a positive rate.
SongDecoder::SongDecoder(int sampleRate, int channels)
    : rate_(std::max(sampleRate, 1)), channels_(channels == 1 ? 1 : 2)
{
}

SongDecoder::~SongDecoder()
{
    close();
}

// FFmpeg's free functions accept null pointers and null them, so close can run on a half-opened
// decoder and again from the destructor.
void SongDecoder::close()
{
    av_frame_free(&frame_);
    av_packet_free(&packet_);
    swr_free(&resampler_);
    avcodec_free_context(&codec_);
    avformat_close_input(&format_);
    stream_ = -1;
    buffer_.clear();
    bufferStart_ = 0;
}

bool SongDecoder::open(const QString& path, QString* error)
{
    // Everything is reset first, so one decoder can be reopened on another file.
    close();
    path_ = path;
    duration_ = 0;
    position_ = 0;
    skip_ = 0;
    seekTarget_ = -1;
    ended_ = false;
    flushed_ = false;
    const auto fail = [&](const QString& reason) {
        if (error)
            *error = reason;
        // Closing on failure leaves format_ null, which turns seek and decodeMore into no-ops.
        close();
        return false;
    };
    // Reading a damaged song makes FFmpeg talk: its lines go through the program's filter.
    FfmpegError::installLogFilter();
    // FFmpeg would open a named pipe or a device and wait in it for good.
    if (!QFileInfo(path).isFile())
        return fail(QFileInfo::exists(path)
                        ? QStringLiteral("it is not a regular file, so it was not opened")
                        : QStringLiteral("the file does not exist"));
    const QByteArray name = path.toUtf8();
    if (int code = avformat_open_input(&format_, name.constData(), nullptr, nullptr); code < 0)
        return fail(FfmpegError::text(code));
    if (int code = avformat_find_stream_info(format_, nullptr); code < 0)
        return fail(FfmpegError::text(code));
    const AVCodec* decoder = nullptr;
    stream_ = av_find_best_stream(format_, AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0);
    if (stream_ < 0 || !decoder)
        return fail(QStringLiteral("no sound this program can decode"));
    codec_ = avcodec_alloc_context3(decoder);
    if (!codec_ || avcodec_parameters_to_context(codec_, format_->streams[stream_]->codecpar) < 0)
        return fail(QStringLiteral("no sound this program can decode"));
    if (int code = avcodec_open2(codec_, decoder, nullptr); code < 0)
        return fail(FfmpegError::text(code));
    // A file that gives only a channel count gets that count's default layout, so the resampler
    // knows how to mix it down.
    if (codec_->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
        av_channel_layout_default(&codec_->ch_layout, codec_->ch_layout.nb_channels);
    AVChannelLayout layout;
    av_channel_layout_default(&layout, channels_);
    // AV_SAMPLE_FMT_FLT is packed, so the output is interleaved floats in a single plane.
    if (swr_alloc_set_opts2(&resampler_, &layout, AV_SAMPLE_FMT_FLT, rate_, &codec_->ch_layout,
                            codec_->sample_fmt, codec_->sample_rate, 0, nullptr) < 0)
        return fail(QStringLiteral("its sound cannot be converted"));
    // A mono song is heard at its full level on both sides, not 3 dB down as a centre channel.
    if (codec_->ch_layout.nb_channels == 1 && channels_ == 2) {
        const double bothSides[] = {1.0, 1.0};
        // One input row of gain 1 for each of the two outputs.
        swr_set_matrix(resampler_, bothSides, 1);
    }
    if (swr_init(resampler_) < 0)
        return fail(QStringLiteral("its sound cannot be converted"));
    packet_ = av_packet_alloc();
    frame_ = av_frame_alloc();
    if (!packet_ || !frame_)
        return fail(QStringLiteral("out of memory"));
    const AVStream* stream = format_->streams[stream_];
    // The stream's own duration in its time base is preferred (441000 at 1/44100 is 10 s);
    // otherwise the container's, in AV_TIME_BASE units.
    if (stream->duration != AV_NOPTS_VALUE)
        duration_ = double(stream->duration) * av_q2d(stream->time_base);
    else if (format_->duration != AV_NOPTS_VALUE)
        duration_ = double(format_->duration) / AV_TIME_BASE;
    // A file whose first sound cannot be decoded is no song.
    if (!decodeMore() && buffer_.empty())
        return fail(QStringLiteral("no sound could be decoded"));
    return true;
}

void SongDecoder::seek(double seconds)
{
    if (!format_)
        return;
    seconds = std::max(0.0, seconds);
    // The target is counted in output frames: 2.5 s at 48000 is 120000.
    const qint64 target = std::llround(seconds * rate_);
    // Close ahead within what is decoded already: read on rather than seek.
    const qint64 buffered = qint64(buffer_.size() - bufferStart_) / channels_;
    // With position_ 1000, 500 frames buffered and a target of 1200, bufferStart_ moves 200 frames
    // on. A target right at the end leaves the buffer empty, and the next read decodes on.
    if (target >= position_ && target <= position_ + buffered) {
        bufferStart_ += size_t(target - position_) * size_t(channels_);
        position_ = target;
        return;
    }
    const AVStream* stream = format_->streams[stream_];
    // The seconds go through AV_TIME_BASE into the stream's time base, which av_seek_frame expects
    // for a stream index.
    const int64_t timestamp =
        av_rescale_q(std::llround(seconds * AV_TIME_BASE), AV_TIME_BASE_Q, stream->time_base);
    av_seek_frame(format_, stream_, timestamp, AVSEEK_FLAG_BACKWARD);
    // The decoder and resampler are emptied so that no samples from before the seek reach the
    // output.
    avcodec_flush_buffers(codec_);
    swr_init(resampler_);
    buffer_.clear();
    bufferStart_ = 0;
    ended_ = false;
    flushed_ = false;
    position_ = target;
    // Tells convert to measure the first decoded frame against the target.
    seekTarget_ = seconds;
    skip_ = 0;
}

int SongDecoder::read(float* out, int frames)
{
    int done = 0;
    while (done < frames) {
        const qint64 buffered = qint64(buffer_.size() - bufferStart_) / channels_;
        // Once consumed, the buffer is emptied, so it never grows beyond one stretch.
        if (buffered == 0) {
            buffer_.clear();
            bufferStart_ = 0;
            if (!decodeMore() && buffer_.empty())
                break;
            continue;
        }
        // Asking for 1024 frames with 300 done and 500 buffered takes 500, and the loop goes on.
        const int take = int(std::min<qint64>(buffered, frames - done));
        const size_t floats = size_t(take) * size_t(channels_);
        std::memcpy(out + size_t(done) * size_t(channels_), buffer_.data() + bufferStart_,
                    floats * sizeof(float));
        bufferStart_ += floats;
        done += take;
        position_ += take;
    }
    return done;
}

bool SongDecoder::decodeMore()
{
    if (!format_ || flushed_)
        return false;
    const size_t before = buffer_.size();
    // convert can append nothing while the resampler is holding samples back, so decoding goes on
    // until the buffer grows.
    while (buffer_.size() == before) {
        const int received = avcodec_receive_frame(codec_, frame_);
        if (received == 0) {
            convert(frame_);
            av_frame_unref(frame_);
            continue;
        }
        if (received == AVERROR_EOF) {
            // The resampler may still hold the last samples.
            convert(nullptr);
            flushed_ = true;
            return buffer_.size() > before;
        }
        // Any error other than needing more input ends this stretch.
        if (received != AVERROR(EAGAIN))
            return false;
        // After the input has ended, a null packet puts the decoder into draining, so the next
        // receive gives its last frames or EOF.
        if (ended_) {
            avcodec_send_packet(codec_, nullptr);
            continue;
        }
        const int read = av_read_frame(format_, packet_);
        // Both end of file and a read error count as the end of the input.
        if (read < 0) {
            ended_ = true;
            avcodec_send_packet(codec_, nullptr);
            continue;
        }
        // Packets of other streams, such as video or cover art, are dropped.
        if (packet_->stream_index == stream_) {
            // A damaged packet is passed over; the rest of the song still plays.
            avcodec_send_packet(codec_, packet_);
        }
        // The packet is unreferenced so it can be reused by the next read.
        av_packet_unref(packet_);
    }
    return true;
}

void SongDecoder::convert(const AVFrame* frame)
{
    if (frame && seekTarget_ >= 0) {
        // The seek lands on a frame at or before the target: drop what comes before it.
        const int64_t stamp = frame->best_effort_timestamp;
        const double start = stamp == AV_NOPTS_VALUE
                                 ? seekTarget_
                                 : double(stamp) * av_q2d(format_->streams[stream_]->time_base);
        // With a target of 10.0 s and a frame starting at 9.95 s, at 48000 this skips 2400 frames.
        skip_ = std::max<qint64>(0, std::llround((seekTarget_ - start) * rate_));
        seekTarget_ = -1;
    }
    const int inSamples = frame ? frame->nb_samples : 0;
    // An upper bound that includes the samples the resampler has delayed.
    const int capacity = swr_get_out_samples(resampler_, inSamples);
    if (capacity <= 0)
        return;
    const size_t at = buffer_.size();
    // The buffer grows by that bound, then shrinks to what swr_convert actually made.
    buffer_.resize(at + size_t(capacity) * size_t(channels_));
    auto* target = reinterpret_cast<uint8_t*>(buffer_.data() + at);
    const int made =
        swr_convert(resampler_, &target, capacity,
                    frame ? const_cast<const uint8_t**>(frame->extended_data) : nullptr, inSamples);
    buffer_.resize(at + size_t(std::max(0, made)) * size_t(channels_));
    // The skip only advances bufferStart_; whatever is left of it carries over to the next frame.
    if (skip_ > 0) {
        const qint64 available = qint64(buffer_.size() - bufferStart_) / channels_;
        const qint64 drop = std::min(skip_, available);
        bufferStart_ += size_t(drop) * size_t(channels_);
        skip_ -= drop;
    }
}
