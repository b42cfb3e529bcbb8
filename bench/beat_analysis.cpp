// How long finding a song's beats takes, beside decoding the song alone (the floor: the beat
// finder reads the song through the same decoder), on one core: a generated 4-minute song of bass
// drum, snare and chords at 124 beats a minute, as Ogg Vorbis, five times each, the median told.
// With --hour: the peak memory of analysing a song of an hour (the 4-minute song 15 times over),
// run first so that the process's peak is the analysis's own.
// Usage: bench_beat_analysis [--hour]
#include "audio/BeatTracker.h"
#include "audio/SongDecoder.h"

// The tests' track maker: the benchmark's song is made the same way.
#include "../tests/support/SoxTracks.cpp"

extern "C" {
#include <libavutil/log.h>
}

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <sched.h>
#include <sys/resource.h>
#include <vector>

namespace
{

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

long peakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The CPU time of this thread, in milliseconds: on a machine shared with other work the wall clock
// also counts the time the thread waited for the core.
double cpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

struct Timing {
    double wall = -1;
    double cpu = -1;
};

Timing decodeOnly(const QString& path)
{
    QElapsedTimer clock;
    clock.start();
    const double cpu = cpuMs();
    SongDecoder decoder(BeatTracker::AnalysisRate, 1);
    if (!decoder.open(path))
        return {};
    std::vector<float> stretch(BeatTracker::Hop);
    while (decoder.read(stretch.data(), BeatTracker::Hop) > 0) {
    }
    return {double(clock.nsecsElapsed()) / 1e6, cpuMs() - cpu};
}

Timing analyse(const QString& path, SongBeats& beats)
{
    QElapsedTimer clock;
    clock.start();
    const double cpu = cpuMs();
    if (!BeatTracker::analyse(path, beats))
        return {};
    return {double(clock.nsecsElapsed()) / 1e6, cpuMs() - cpu};
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Other programs' messages about the song's stream are no figure.
    av_log_set_level(AV_LOG_ERROR);
    // One core, as the editor's analysis runs on one thread.
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(0, &one);
    sched_setaffinity(0, sizeof one, &one);
    if (!SoxTracks::available()) {
        std::fprintf(stderr, "sox makes the song: scripts/install-deps.sh installs it\n");
        return 1;
    }
    QTemporaryDir dir;
    // 124 beats a minute for 4 minutes: 496 beats.
    if (!SoxTracks::makeSection(dir.path(), "song", true, {124, 496}) ||
        !SoxTracks::sox({dir.filePath("song.wav"), dir.filePath("song.ogg")})) {
        std::fprintf(stderr, "the song could not be made\n");
        return 1;
    }
    const QString song = dir.filePath("song.ogg");
    if (app.arguments().contains(QStringLiteral("--hour"))) {
        const QString hour = dir.filePath("hour.ogg");
        if (!SoxTracks::sox({dir.filePath("song.wav"), hour, "repeat", "14"})) {
            std::fprintf(stderr, "the hour's song could not be made\n");
            return 1;
        }
        const long before = peakKilobytes();
        SongBeats beats;
        const Timing took = analyse(hour, beats);
        std::printf("an hour's song: %.0f ms (%.0f ms of CPU), %lld beats, %.2f bpm; peak memory "
                    "%.1f MB before, %.1f MB after: %.1f MB for the analysis\n",
                    took.wall, took.cpu, qlonglong(beats.times.size()), beats.bpm, before / 1024.0,
                    peakKilobytes() / 1024.0, (peakKilobytes() - before) / 1024.0);
    }
    std::vector<double> decoding[2];
    std::vector<double> analysing[2];
    SongBeats beats;
    for (int round = 0; round < 5; ++round) {
        const Timing decoded = decodeOnly(song);
        const Timing analysed = analyse(song, beats);
        decoding[0].push_back(decoded.wall);
        decoding[1].push_back(decoded.cpu);
        analysing[0].push_back(analysed.wall);
        analysing[1].push_back(analysed.cpu);
    }
    std::printf("4-minute song (Ogg Vorbis), one core, median of 5: decoding alone %.0f ms "
                "(%.0f ms of CPU), finding the beats %.0f ms (%.0f ms of CPU, %.2f x the "
                "decoding's); %lld beats at %.2f bpm\n",
                median(decoding[0]), median(decoding[1]), median(analysing[0]),
                median(analysing[1]), median(analysing[1]) / median(decoding[1]),
                qlonglong(beats.times.size()), beats.bpm);
    return 0;
}
