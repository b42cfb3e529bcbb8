// The video export with every part of the show's look on: a music show of 60 s, a corpus
// photograph every 2.5 s in style 6 (eight boxes, Best Fit), with a one-second Dissolve and
// gentle motion, at 1920 x 1080 and 30 frames a second. Prints how many times faster than real
// time it runs; the time the bare encoder takes for the very same frames (the video read back and
// encoded again, only the encoding timed), and the ratio of the two; then the peak memory of the
// same show exported at 3840 x 2160, in a process of its own with --uhd so that the peak is that
// export's own.
// Run: bench_export_motion [--uhd] [pictures]
#include "BenchCorpus.h"
#include "ExportMusicShow.h"
#include "export/VideoExport.h"
#include "export/VideoFileWriter.h"
#include "pictures/PictureMemory.h"

// The tests' video reader.
#include "../tests/export/VideoProbe.cpp"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <sys/resource.h>
#include <vector>

namespace
{

double peakMemoryMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

ExportSettings settingsFor(const QString& output, int width, int height)
{
    ExportSettings settings;
    settings.look.style = StageGeometry::EightInTwoRows;
    settings.look.size = StageGeometry::Size::BestFit;
    settings.look.transition = ShowLook::Transition::Dissolve;
    settings.look.transitionSeconds = 1.0;
    settings.look.motion = true;
    settings.width = width;
    settings.height = height;
    settings.fps = 30;
    settings.outputPath = output;
    return settings;
}

double exportSeconds(const ViewerState& show, const ExportSettings& settings, double* length)
{
    QElapsedTimer clock;
    clock.start();
    const std::atomic<bool> never{false};
    const VideoExport::Result result =
        VideoExport(show, settings).run([length](double, double all) { *length = all; }, never);
    if (!result.ok) {
        std::printf("failed: %s\n", qPrintable(result.error));
        std::exit(1);
    }
    return clock.elapsed() / 1000.0;
}

// The encoder alone on the frames of a finished video, with its length of sound.
double bareEncoderSeconds(const QString& video, const ExportSettings& like)
{
    ExportSettings again = like;
    again.outputPath = video + QStringLiteral(".again.mp4");
    VideoFileWriter writer;
    QString error;
    if (!writer.open(again, true, &error)) {
        std::printf("failed: %s\n", qPrintable(error));
        std::exit(1);
    }
    const int samplesPerFrame = VideoFileWriter::SampleRate / 30;
    const std::vector<float> silence(size_t(samplesPerFrame) * 2, 0.0f);
    QElapsedTimer clock;
    qint64 encoding = 0;
    VideoProbe probe;
    probe.onFrame = [&](const QImage& frame) {
        clock.start();
        writer.writeFrame(frame, &error);
        writer.writeSound(silence.data(), samplesPerFrame, &error);
        encoding += clock.nsecsElapsed();
    };
    probe.open(video);
    clock.start();
    writer.finish(&error);
    encoding += clock.nsecsElapsed();
    return double(encoding) / 1e9;
}

} // namespace

int main(int argc, char** argv)
{
    PictureMemory::keepFreedBlocks(); // as the program does
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const bool uhdOnly = argc > 1 && QByteArray(argv[1]) == "--uhd";
    const int count = argc > 1 + int(uhdOnly) ? std::atoi(argv[1 + int(uhdOnly)]) : 24;
    const QStringList files = BenchCorpus::jpegs(BenchCorpus::defaultCount()).mid(0, count);
    if (files.isEmpty()) {
        std::printf("no corpus (ImageMagick is missing)\n");
        return 1;
    }
    std::printf("%d pictures: %s ...\n", int(files.size()), qPrintable(files.first()));

    const ViewerState show = ExportMusicShow::make(dir, files);

    double length = 0;
    if (uhdOnly) {
        const double uhdSeconds =
            exportSeconds(show, settingsFor(dir.filePath("uhd.mp4"), 3840, 2160), &length);
        std::printf("style 6, Dissolve and motion, 3840 x 2160 at 30 fps: %.1f s, %.2f x real "
                    "time; peak memory %.0f MB (target < 500)\n",
                    uhdSeconds, length / uhdSeconds, peakMemoryMb());
        return 0;
    }
    const ExportSettings hd = settingsFor(dir.filePath("hd.mp4"), 1920, 1080);
    const double whole = exportSeconds(show, hd, &length);
    std::printf("style 6, Dissolve and motion, 1920 x 1080 at 30 fps: %.1f s of video in %.1f s, "
                "%.2f x real time (target >= 3)\n",
                length, whole, length / whole);
    const double bare = bareEncoderSeconds(hd.outputPath, hd);
    std::printf("the bare encoder on the same frames: %.1f s; the export takes %.2f x its time "
                "(target <= 1.5)\n",
                bare, whole / bare);
    std::printf("peak memory so far: %.0f MB\n", peakMemoryMb());

    return 0;
}
