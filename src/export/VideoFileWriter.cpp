#include "VideoFileWriter.h"

#include "audio/FfmpegError.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
}

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

constexpr int SoundBitRate = 192000;
// A key frame every two seconds, so that a player can jump about in the video.
constexpr int KeySeconds = 2;
// The rate factor at which the older encoder's rate of a byte a pixel a second was chosen.
constexpr int HighQualityCrf = 18;

// The encoders write through our own descriptor of the partial file, so that what we opened
// exclusively is what they write to.
int writeToPartFile(void* opaque, uint8_t* bytes, int size)
{
    const int fd = *static_cast<int*>(opaque);
    int done = 0;
    while (done < size) {
        const ssize_t written = ::write(fd, bytes + done, size_t(size - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return AVERROR(errno);
        done += int(written);
    }
    return size;
}

int64_t seekInPartFile(void* opaque, int64_t offset, int whence)
{
    const int fd = *static_cast<int*>(opaque);
    if (whence & AVSEEK_SIZE) {
        struct stat status = {};
        return ::fstat(fd, &status) == 0 ? int64_t(status.st_size) : AVERROR(errno);
    }
    const off_t at = ::lseek(fd, off_t(offset), whence & ~AVSEEK_FORCE);
    return at < 0 ? AVERROR(errno) : int64_t(at);
}

// Makes the partial file afresh, never through whatever stands at its name: a partial file left
// by an export that was killed is removed, and so is a link planted there (the link itself, never
// what it points to); the new file is then created exclusively, following no link.
int createPartFile(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat status = {};
    if (::lstat(name.constData(), &status) == 0 &&
        (S_ISREG(status.st_mode) || S_ISLNK(status.st_mode)))
        ::unlink(name.constData());
    return ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
}

constexpr int OutputBufferBytes = 1 << 16;

} // namespace

VideoFileWriter::~VideoFileWriter()
{
    discard();
}

QString VideoFileWriter::temporaryPathOf(const QString& path)
{
    return path + QStringLiteral(".part");
}

bool VideoFileWriter::failed(int code, const QString& doing, QString* error)
{
    if (error)
        *error = QStringLiteral("%1 %2: %3")
                     .arg(doing, QDir::toNativeSeparators(path_), FfmpegError::text(code));
    return false;
}

bool VideoFileWriter::open(const ExportSettings& settings, bool withSound, QString* error)
{
    discard();
    FfmpegError::installLogFilter();
    const QString& path = settings.outputPath;
    path_ = path;
    temporary_ = temporaryPathOf(path);
    const QByteArray target = path.toUtf8();
    const QByteArray temporary = temporary_.toUtf8();
    // The container follows the name the user gave; the temporary name says nothing.
    const AVOutputFormat* container = av_guess_format(nullptr, target.constData(), nullptr);
    if (!container)
        container = av_guess_format("mp4", nullptr, nullptr);
    if (int code =
            avformat_alloc_output_context2(&format_, container, nullptr, temporary.constData());
        code < 0)
        return failed(code, QStringLiteral("Cannot write"), error);
    if (!openVideo(settings, error) || (withSound && !openSound(error))) {
        discard();
        return false;
    }
    if (int code = openOutput(); code < 0) {
        failed(code, QStringLiteral("Cannot write"), error);
        discard();
        return false;
    }
    AVDictionary* options = nullptr;
    // The index goes first, so that the video plays while it is still being received.
    if (std::strcmp(container->name, "mp4") == 0 || std::strstr(container->name, "mov"))
        av_dict_set(&options, "movflags", "+faststart", 0);
    const int code = avformat_write_header(format_, &options);
    av_dict_free(&options);
    if (code < 0) {
        failed(code, QStringLiteral("Cannot write"), error);
        discard();
        return false;
    }
    headerWritten_ = true;
    packet_ = av_packet_alloc();
    return true;
}

bool VideoFileWriter::openVideo(const ExportSettings& settings, QString* error)
{
    const int width = settings.width;
    const int height = settings.height;
    const ExportSettings::FrameRate rate = settings.fps;
    const AVCodec* encoder = avcodec_find_encoder_by_name("libx264");
    note_.clear();
    if (!encoder) {
        encoder = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
        note_ = QStringLiteral("The H.264 encoder is missing from this system's FFmpeg: the video "
                               "is MPEG-4 Part 2 instead.");
    }
    if (!encoder)
        return failed(AVERROR_ENCODER_NOT_FOUND, QStringLiteral("Cannot encode"), error);
    videoStream_ = avformat_new_stream(format_, nullptr);
    video_ = avcodec_alloc_context3(encoder);
    if (!videoStream_ || !video_)
        return failed(AVERROR(ENOMEM), QStringLiteral("Cannot encode"), error);
    video_->width = width;
    video_->height = height;
    // One tick of the clock a frame: 1001/30000 of a second at 29.97.
    video_->time_base = AVRational{rate.seconds, rate.frames};
    video_->framerate = AVRational{rate.frames, rate.seconds};
    video_->pix_fmt = AV_PIX_FMT_YUV420P;
    video_->gop_size = std::max(1, int(std::lround(rate.perSecond() * KeySeconds)));
    // Pictures of television size and up are described in the HD colours, smaller ones in SD.
    const bool hd = height >= 720;
    video_->colorspace = hd ? AVCOL_SPC_BT709 : AVCOL_SPC_SMPTE170M;
    video_->color_primaries = hd ? AVCOL_PRI_BT709 : AVCOL_PRI_SMPTE170M;
    video_->color_trc = hd ? AVCOL_TRC_BT709 : AVCOL_TRC_SMPTE170M;
    video_->color_range = AVCOL_RANGE_MPEG;
    if (note_.isEmpty()) {
        // A slide show is mostly still pictures: the fastest preset leaves the encoder little to
        // find beyond what it already skips, and a slightly lower quantiser keeps photographs
        // as sharp as the slower presets did.
        av_opt_set(video_->priv_data, "preset", "ultrafast", 0);
        av_opt_set_int(video_->priv_data, "crf", ExportSettings::crfOf(settings.quality), 0);
    } else {
        // The older encoder has no rate factor: its rate follows the rate factor's rule of thumb,
        // half the bits for every six steps.
        const int crf = ExportSettings::crfOf(settings.quality);
        video_->bit_rate = qint64(double(width) * height * rate.perSecond() / 8 *
                                  std::exp2((HighQualityCrf - crf) / 6.0));
    }
    if (format_->oformat->flags & AVFMT_GLOBALHEADER)
        video_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (int code = avcodec_open2(video_, encoder, nullptr); code < 0)
        return failed(code, QStringLiteral("Cannot encode"), error);
    avcodec_parameters_from_context(videoStream_->codecpar, video_);
    videoStream_->time_base = video_->time_base;
    videoStream_->avg_frame_rate = video_->framerate;

    picture_ = av_frame_alloc();
    if (!picture_)
        return failed(AVERROR(ENOMEM), QStringLiteral("Cannot encode"), error);
    picture_->format = video_->pix_fmt;
    picture_->width = width;
    picture_->height = height;
    if (int code = av_frame_get_buffer(picture_, 0); code < 0)
        return failed(code, QStringLiteral("Cannot encode"), error);
    colours_ = hd ? Yuv420Converter::Colours::HighDefinition
                  : Yuv420Converter::Colours::StandardDefinition;
    return true;
}

bool VideoFileWriter::openSound(QString* error)
{
    const AVCodec* encoder = avcodec_find_encoder_by_name("aac");
    if (!encoder)
        return failed(AVERROR_ENCODER_NOT_FOUND, QStringLiteral("Cannot encode"), error);
    soundStream_ = avformat_new_stream(format_, nullptr);
    sound_ = avcodec_alloc_context3(encoder);
    if (!soundStream_ || !sound_)
        return failed(AVERROR(ENOMEM), QStringLiteral("Cannot encode"), error);
    sound_->sample_fmt = AV_SAMPLE_FMT_FLTP;
    sound_->sample_rate = SampleRate;
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    av_channel_layout_copy(&sound_->ch_layout, &stereo);
    sound_->bit_rate = SoundBitRate;
    sound_->time_base = AVRational{1, SampleRate};
    if (format_->oformat->flags & AVFMT_GLOBALHEADER)
        sound_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (int code = avcodec_open2(sound_, encoder, nullptr); code < 0)
        return failed(code, QStringLiteral("Cannot encode"), error);
    avcodec_parameters_from_context(soundStream_->codecpar, sound_);
    soundStream_->time_base = sound_->time_base;
    soundFrame_ = av_frame_alloc();
    if (!soundFrame_)
        return failed(AVERROR(ENOMEM), QStringLiteral("Cannot encode"), error);
    soundFrame_->format = sound_->sample_fmt;
    soundFrame_->nb_samples = sound_->frame_size > 0 ? sound_->frame_size : 1024;
    av_channel_layout_copy(&soundFrame_->ch_layout, &sound_->ch_layout);
    soundFrame_->sample_rate = SampleRate;
    if (int code = av_frame_get_buffer(soundFrame_, 0); code < 0)
        return failed(code, QStringLiteral("Cannot encode"), error);
    return true;
}

bool VideoFileWriter::writeFrame(const QImage& frame, QString* error)
{
    // An unchanged picture is not converted again (painting an image changes its key); the
    // encoder copies what it is sent.
    if (frame.cacheKey() != lastFrameKey_) {
        if (int code = av_frame_make_writable(picture_); code < 0)
            return failed(code, QStringLiteral("Cannot encode"), error);
        Yuv420Converter::convert(frame, colours_, picture_->data, picture_->linesize);
        lastFrameKey_ = frame.cacheKey();
    }
    picture_->pts = nextPicture_++;
    return send(video_, videoStream_, picture_, error);
}

bool VideoFileWriter::writeSound(const float* samples, int frames, QString* error)
{
    if (!sound_)
        return true;
    const int size = soundFrame_->nb_samples;
    while (frames > 0) {
        if (soundFill_ == 0)
            if (int code = av_frame_make_writable(soundFrame_); code < 0)
                return failed(code, QStringLiteral("Cannot encode"), error);
        const int take = std::min(frames, size - soundFill_);
        auto* left = reinterpret_cast<float*>(soundFrame_->data[0]);
        auto* right = reinterpret_cast<float*>(soundFrame_->data[1]);
        for (int k = 0; k < take; ++k) {
            left[soundFill_ + k] = samples[2 * k];
            right[soundFill_ + k] = samples[2 * k + 1];
        }
        soundFill_ += take;
        samples += 2 * take;
        frames -= take;
        if (soundFill_ == size && !encodeSoundFrame(size, error))
            return false;
    }
    return true;
}

bool VideoFileWriter::encodeSoundFrame(int samples, QString* error)
{
    soundFrame_->nb_samples = samples;
    soundFrame_->pts = nextSample_;
    nextSample_ += samples;
    soundFill_ = 0;
    return send(sound_, soundStream_, soundFrame_, error);
}

bool VideoFileWriter::send(AVCodecContext* codec, AVStream* stream, const AVFrame* frame,
                           QString* error)
{
    if (int code = avcodec_send_frame(codec, frame); code < 0 && code != AVERROR_EOF)
        return failed(code, QStringLiteral("Cannot encode"), error);
    while (true) {
        const int code = avcodec_receive_packet(codec, packet_);
        if (code == AVERROR(EAGAIN) || code == AVERROR_EOF)
            return true;
        if (code < 0)
            return failed(code, QStringLiteral("Cannot encode"), error);
        av_packet_rescale_ts(packet_, codec->time_base, stream->time_base);
        packet_->stream_index = stream->index;
        // A full disk shows here first.
        if (int written = av_interleaved_write_frame(format_, packet_); written < 0)
            return failed(written, QStringLiteral("Cannot write"), error);
    }
}

bool VideoFileWriter::finish(QString* error)
{
    if (!format_ || !headerWritten_)
        return failed(AVERROR(EINVAL), QStringLiteral("Cannot write"), error);
    if (sound_ && soundFill_ > 0) {
        const int size = soundFrame_->nb_samples;
        // The encoder takes a short last frame only when it says so; otherwise it is padded
        // with silence.
        if (!(sound_->codec->capabilities & AV_CODEC_CAP_SMALL_LAST_FRAME)) {
            for (int channel = 0; channel < 2; ++channel)
                std::fill_n(reinterpret_cast<float*>(soundFrame_->data[channel]) + soundFill_,
                            size - soundFill_, 0.0f);
            soundFill_ = size;
        }
        if (!encodeSoundFrame(soundFill_, error)) {
            discard();
            return false;
        }
        soundFrame_->nb_samples = size;
    }
    if (!send(video_, videoStream_, nullptr, error) ||
        (sound_ && !send(sound_, soundStream_, nullptr, error))) {
        discard();
        return false;
    }
    int code = av_write_trailer(format_);
    const int closed = closeOutput();
    if (code >= 0)
        code = closed;
    if (code < 0) {
        failed(code, QStringLiteral("Cannot write"), error);
        discard();
        return false;
    }
    headerWritten_ = false;
    // Renaming replaces an older video of the same name in one step.
    if (std::rename(QFile::encodeName(temporary_).constData(),
                    QFile::encodeName(path_).constData()) != 0) {
        failed(AVERROR(errno), QStringLiteral("Cannot write"), error);
        discard();
        return false;
    }
    temporary_.clear();
    release();
    return true;
}

void VideoFileWriter::release()
{
    closeOutput();
    av_frame_free(&picture_);
    av_frame_free(&soundFrame_);
    av_packet_free(&packet_);
    avcodec_free_context(&video_);
    avcodec_free_context(&sound_);
    avformat_free_context(format_);
    format_ = nullptr;
    videoStream_ = nullptr;
    soundStream_ = nullptr;
    headerWritten_ = false;
    nextPicture_ = 0;
    nextSample_ = 0;
    soundFill_ = 0;
    lastFrameKey_ = -1;
}

int VideoFileWriter::openOutput()
{
    partFile_ = createPartFile(temporary_);
    if (partFile_ < 0)
        return AVERROR(errno);
    auto* buffer = static_cast<unsigned char*>(av_malloc(OutputBufferBytes));
    AVIOContext* output = buffer ? avio_alloc_context(buffer, OutputBufferBytes, 1, &partFile_,
                                                      nullptr, writeToPartFile, seekInPartFile)
                                 : nullptr;
    if (!output) {
        av_free(buffer);
        return AVERROR(ENOMEM);
    }
    format_->pb = output;
    return 0;
}

int VideoFileWriter::closeOutput()
{
    int code = 0;
    if (format_ && format_->pb) {
        avio_flush(format_->pb);
        code = format_->pb->error;
        av_freep(&format_->pb->buffer);
        avio_context_free(&format_->pb);
    }
    if (partFile_ >= 0 && ::close(partFile_) != 0 && code >= 0)
        code = AVERROR(errno);
    partFile_ = -1;
    return code;
}

void VideoFileWriter::discard()
{
    release();
    if (!temporary_.isEmpty())
        QFile::remove(temporary_);
    temporary_.clear();
}
