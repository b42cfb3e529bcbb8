#pragma once

#include "audio/SongDecoder.h"
#include "export/PlayerSpan.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <array>
#include <memory>
#include <vector>

// The show's sound track as heard: each player's song from where it plays, at the volume the
// cross-fade gives it at that moment, the two players mixed to one stereo stream.
class AudioMixer
{
public:
    explicit AudioMixer(QList<PlayerSpan> spans);
    ~AudioMixer();

    // The amplitude a player's volume (hundredths of a decibel) plays at, by the same law as the
    // program's media player.
    static double gainOf(int volume);

    // A show that ends while a song still plays, short of the song's own end, fades the sound
    // out over its last seconds rather than stopping it dead. The show ends at end (seconds);
    // songLengths gives each song's length.
    static constexpr double FadeOutSeconds = 2.0;
    void endAt(double end, const QHash<QString, double>& songLengths);

    // Mixes sample frames [first, first + frames) of the show into out (interleaved stereo
    // float at SongDecoder::SampleRate). Spans must come in order of time, as the show made them.
    void mix(qint64 first, int frames, float* out);
    // Songs that stopped decoding part of the way through, each told once.
    const QStringList& problems() const { return problems_; }

private:
    void mixSpan(const PlayerSpan& span, qint64 first, qint64 end, qint64 from, float* out);

    QList<PlayerSpan> spans_;
    int nextSpan_ = 0;
    // The fade-out's first and last sample frames; none when fadeEnd_ is 0.
    qint64 fadeStart_ = 0;
    qint64 fadeEnd_ = 0;
    // One decoder a player, each following its player's song.
    std::array<std::unique_ptr<SongDecoder>, 2> decoders_;
    std::vector<float> scratch_;
    QStringList problems_;
};
