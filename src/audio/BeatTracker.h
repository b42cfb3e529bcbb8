#pragma once

#include "audio/SongBeats.h"

#include <QString>
#include <functional>

// Finds the beats of a song file with aubio's tempo tracker, reading the song a stretch at a time
// through SongDecoder: the memory it takes does not grow with the song's length beyond one number
// for each beat and one for each 512 samples.
namespace BeatTracker
{

// The rate the song is read at, and the tracker's step and window in samples.
constexpr int AnalysisRate = 44100;
constexpr int Hop = 512;
constexpr int Window = 1024;

// False, with the reason in error, when the file holds no sound that can be decoded or when
// cancelled answers true (asked between stretches of the song).
bool analyse(const QString& path, SongBeats& beats, QString* error = nullptr,
             const std::function<bool()>& cancelled = {});

// The tempo and the bar of four from beat times and the onset strength at each beat: the tempo
// from the middle interval between beats, the bar only when the pulse is steady.
void describe(SongBeats& beats, const QList<float>& strengths);

} // namespace BeatTracker
