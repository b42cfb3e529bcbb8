#pragma once

#include "audio/SongDecoder.h"
#include "export/PlayerSpan.h"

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

    // Mixes sample frames [first, first + frames) of the show into out (interleaved stereo
    // float at SongDecoder::SampleRate). Spans must come in order of time, as the show made them.
    void mix(qint64 first, int frames, float* out);
    // Songs that stopped decoding part of the way through, each told once.
    const QStringList& problems() const { return problems_; }

private:
    void mixSpan(const PlayerSpan& span, qint64 first, qint64 end, qint64 from, float* out);

    QList<PlayerSpan> spans_;
    int nextSpan_ = 0;
    // One decoder a player, each following its player's song.
    std::array<std::unique_ptr<SongDecoder>, 2> decoders_;
    std::vector<float> scratch_;
    QStringList problems_;
};
