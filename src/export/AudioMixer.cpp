#include "AudioMixer.h"

#include "platform/MpvMediaPlayer.h"

#include <algorithm>
#include <cmath>

namespace
{

// A decoder that is this close to where a span starts reads on instead of seeking: the spans of
// a cross-fade follow each other without a gap.
constexpr qint64 SeamlessFrames = 2;
// A song that would have ended by itself this close to the show's end is not cut short.
constexpr double NaturalEndSeconds = 0.25;

qint64 frameAt(double seconds)
{
    return std::llround(seconds * SongDecoder::SampleRate);
}

} // namespace

AudioMixer::AudioMixer(QList<PlayerSpan> spans) : spans_(std::move(spans)) {}

AudioMixer::~AudioMixer() = default;

double AudioMixer::gainOf(int volume)
{
    // The player's volume scale is cubic in amplitude.
    return std::pow(MpvMediaPlayer::mpvVolumeFor(volume) / 100.0, 3);
}

void AudioMixer::endAt(double end, const QHash<QString, double>& songLengths)
{
    fadeStart_ = fadeEnd_ = 0;
    bool cut = false;
    for (const PlayerSpan& span : spans_) {
        // Only what still sounds when the show ends: a span closed earlier, or a silent one,
        // is not cut by it.
        if (span.to < end - 1e-6 || gainOf(span.volume) <= 0)
            continue;
        const double length = songLengths.value(span.file, 0);
        const double reached = span.position + (end - span.from);
        if (length <= 0 || reached < length - NaturalEndSeconds)
            cut = true;
    }
    if (!cut)
        return;
    fadeEnd_ = frameAt(end);
    fadeStart_ = std::max<qint64>(0, fadeEnd_ - frameAt(FadeOutSeconds));
}

void AudioMixer::mix(qint64 first, int frames, float* out)
{
    std::fill(out, out + size_t(frames) * 2, 0.0f);
    const qint64 end = first + frames;
    // Spans wholly before this stretch are done with.
    while (nextSpan_ < spans_.size() && frameAt(spans_.at(nextSpan_).to) <= first)
        ++nextSpan_;
    for (int k = nextSpan_; k < spans_.size(); ++k) {
        const PlayerSpan& span = spans_.at(k);
        const qint64 from = frameAt(span.from);
        if (from >= end)
            break;
        if (frameAt(span.to) > first)
            mixSpan(span, first, end, from, out);
    }
    for (int k = 0; k < frames * 2; ++k)
        out[k] = std::clamp(out[k], -1.0f, 1.0f);
    if (fadeEnd_ > 0 && end > fadeStart_) {
        const double length = double(fadeEnd_ - fadeStart_);
        for (qint64 frame = std::max(first, fadeStart_); frame < end; ++frame) {
            const auto gain = float(std::clamp(double(fadeEnd_ - frame) / length, 0.0, 1.0));
            out[2 * (frame - first)] *= gain;
            out[2 * (frame - first) + 1] *= gain;
        }
    }
}

void AudioMixer::mixSpan(const PlayerSpan& span, qint64 first, qint64 end, qint64 from, float* out)
{
    const qint64 start = std::max(first, from);
    const qint64 stop = std::min(end, frameAt(span.to));
    if (stop <= start)
        return;
    std::unique_ptr<SongDecoder>& decoder = decoders_.at(span.player == 2 ? 1 : 0);
    if (!decoder || decoder->path() != span.file) {
        decoder = std::make_unique<SongDecoder>();
        QString error;
        if (!decoder->open(span.file, &error)) {
            if (!problems_.contains(span.file))
                problems_.append(span.file + QStringLiteral(": ") + error);
            decoder.reset();
            return;
        }
    }
    const qint64 want = frameAt(span.position) + (start - from);
    if (std::abs(decoder->position() - want) > SeamlessFrames)
        decoder->seek(double(want) / SongDecoder::SampleRate);
    const int count = int(stop - start);
    scratch_.resize(size_t(count) * 2);
    const int got = decoder->read(scratch_.data(), count);
    const float gain = float(gainOf(span.volume));
    float* target = out + size_t(start - first) * 2;
    for (int k = 0; k < got * 2; ++k)
        target[k] += scratch_[size_t(k)] * gain;
}
