#pragma once

#include <QString>

// Writes small PCM WAV files for the music tests: a sine tone of the given length.
namespace WavWriter
{

bool write(const QString& path, double seconds, int sampleRate = 8000, double frequency = 440.0);

} // namespace WavWriter
