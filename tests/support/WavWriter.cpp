/*
 * Builds the whole file in memory, a 44-byte header and then little-endian 16-bit samples, and
 * writes it in one call.
 */
#include "WavWriter.h"

#include <QFile>
#include <QtEndian>
#include <cmath>
#include <numbers>

namespace
{

void put32(QByteArray& out, quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

void put16(QByteArray& out, quint16 v)
{
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

} // namespace

namespace WavWriter
{

bool write(const QString& path, double seconds, int sampleRate, double frequency)
{
    // One second at 8000 Hz gives 8000 samples and 16000 data bytes.
    const quint32 samples = quint32(std::lround(seconds * sampleRate));
    const quint32 dataBytes = samples * 2;
    QByteArray out;
    out.reserve(int(44 + dataBytes));
    out.append("RIFF");
    // The RIFF size counts everything after its first 8 bytes: 36 header bytes plus the samples.
    put32(out, 36 + dataBytes);
    out.append("WAVEfmt ");
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, 1); // mono
    put32(out, quint32(sampleRate));
    put32(out, quint32(sampleRate) * 2);
    put16(out, 2);
    put16(out, 16);
    out.append("data");
    put32(out, dataBytes);
    for (quint32 i = 0; i < samples; ++i) {
        const double v = std::sin(2 * std::numbers::pi * frequency * i / sampleRate);
        // An amplitude of 8000 stays inside the signed 16-bit range.
        put16(out, quint16(qint16(v * 8000)));
    }
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(out) == out.size();
}

} // namespace WavWriter
