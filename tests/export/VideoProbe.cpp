/*
 * Opens a media file with FFmpeg, records its video codec, pixel format, frame rate and sound
 * stream, then decodes every video packet into RGB32 images. open must run before frameAt: it
 * fills frames (unless onFrame takes them), frameTimes, fps and duration, and frameAt picks from
 * frames by multiplying a time by fps. Scope guards release the format, codec, packet, frame and
 * scaler, once each exists, on any return.
 */
#include "VideoProbe.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

#include <QScopeGuard>
#include <cmath>

bool VideoProbe::open(const QString& path)
{
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, path.toUtf8().constData(), nullptr, nullptr) < 0)
        return false;
    const auto closeFormat = qScopeGuard([&] { avformat_close_input(&format); });
    if (avformat_find_stream_info(format, nullptr) < 0)
        return false;
    const AVCodec* decoder = nullptr;
    const int video = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (video < 0)
        return false;
    const int sound = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    hasSound = sound >= 0;
    if (hasSound) {
        soundRate = format->streams[sound]->codecpar->sample_rate;
        soundChannels = format->streams[sound]->codecpar->ch_layout.nb_channels;
    }
    const AVStream* stream = format->streams[video];
    videoCodec = QString::fromLatin1(avcodec_get_name(stream->codecpar->codec_id));
    pixelFormat = QString::fromLatin1(av_get_pix_fmt_name(AVPixelFormat(stream->codecpar->format)));
    fps = av_q2d(stream->avg_frame_rate);
    // av_reduce keeps numerator and denominator at most 2^30, so a stated 30000/1001 stays
    // 30000/1001.
    av_reduce(&rateFrames, &rateSeconds, stream->avg_frame_rate.num, stream->avg_frame_rate.den,
              1 << 30);
    AVCodecContext* codec = avcodec_alloc_context3(decoder);
    const auto freeCodec = qScopeGuard([&] { avcodec_free_context(&codec); });
    avcodec_parameters_to_context(codec, stream->codecpar);
    if (avcodec_open2(codec, decoder, nullptr) < 0)
        return false;
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    SwsContext* scaler = nullptr;
    const auto freeAll = qScopeGuard([&] {
        av_packet_free(&packet);
        av_frame_free(&frame);
        sws_freeContext(scaler);
    });
    // Drains every frame the decoder has ready; it runs after each video packet and once more
    // after the flush, so no buffered picture is lost.
    const auto take = [&] {
        while (avcodec_receive_frame(codec, frame) == 0) {
            QImage image(frame->width, frame->height, QImage::Format_RGB32);
            // The cached scaler is reused while size and source format stay the same; each picture
            // is converted at its own size straight into the image's rows.
            scaler = sws_getCachedContext(
                scaler, frame->width, frame->height, AVPixelFormat(frame->format), frame->width,
                frame->height, AV_PIX_FMT_RGB32, SWS_BILINEAR, nullptr, nullptr, nullptr);
            uint8_t* target[] = {image.bits()};
            const int stride[] = {int(image.bytesPerLine())};
            sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, target, stride);
            if (onFrame)
                onFrame(image);
            else
                frames.append(image);
            // Times are recorded even when onFrame takes the picture, so frameTimes counts every
            // frame and drives duration and the return value.
            frameTimes.append(double(frame->best_effort_timestamp) * av_q2d(stream->time_base));
        }
    };
    while (av_read_frame(format, packet) >= 0) {
        if (packet->stream_index == video) {
            avcodec_send_packet(codec, packet);
            take();
        }
        av_packet_unref(packet);
    }
    // A null packet flushes the decoder, releasing frames it held back.
    avcodec_send_packet(codec, nullptr);
    take();
    // Duration counts frames, not time stamps: 300 frames at 29.97 fps give about 10.01 seconds.
    duration = fps > 0 ? frameTimes.size() / fps : 0;
    return !frameTimes.isEmpty();
}

QImage VideoProbe::frameAt(double seconds) const
{
    // At 25 fps, 1.03 seconds gives index 25; times before the start or past the end clamp to the
    // first or last frame.
    const int index = int(std::floor(seconds * fps));
    return frames.value(std::clamp(index, 0, int(frames.size()) - 1));
}
