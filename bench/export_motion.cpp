// The video export with every part of the show's look on: a music show of 60 s, a corpus
// photograph every 2.5 s in style 6 (eight boxes, Best Fit), with a one-second Dissolve and
// gentle motion, at 1920 x 1080 and 30 frames a second. Prints how many times faster than real
// time it runs and its peak memory; the time the bare encoder takes for the very same frames and
// sound (painted and mixed again untimed, the encoder timed alone on them), and the ratio of the
// two. With --uhd: the peak memory of the same show exported at 3840 x 2160, in a process of its
// own so that the peak is that export's own.
// Run: bench_export_motion [--uhd] [pictures]
#include "BenchCorpus.h"
#include "ExportMusicShow.h"
#include "audio/SongDecoder.h"
#include "export/AudioMixer.h"
#include "export/ExportFrames.h"
#include "export/ShowTimeline.h"
#include "export/VideoExport.h"
#include "export/VideoFileWriter.h"
#include "pictures/PictureMemory.h"
#include "pictures/PicturePool.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QTemporaryDir>
#include <algorithm>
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

// The encoder alone on the very frames and sound of the export. The export's frames are painted
// again and its sound mixed again, a batch of frames at a time with the clock stopped, and the
// encoder is timed on each batch held in memory. Encoding frames read back from the video would
// encode its compression noise as well, which costs the encoder more than the painted frames did;
// timing the encoder frame by frame between paints would leave out the work its threads go on
// doing meanwhile. Only what is still in flight at the end of a batch (a few frames in a
// thousand) runs untimed. The encoder reads frames held in memory, where the export reads each
// frame just painted: converting a frame's colours costs it 1.7 ms instead of 1.1 (measured
// alone), about a second over the minute's frames, which the ratio's reference carries.
double bareEncoderSeconds(const ViewerState& show, const ExportSettings& like)
{
    ExportSettings again = like;
    again.outputPath = like.outputPath + QStringLiteral(".again.mp4");
    QHash<QString, double> songLengths;
    for (const SongRecord& song : show.showSongs)
        if (SongDecoder decoder; !song.path.isEmpty() && decoder.open(song.path, nullptr))
            songLengths.insert(song.path, decoder.duration());
    const ShowTimeline timeline = ShowTimeline::build(show, again, songLengths);
    ExportFrames frames(timeline, again);
    AudioMixer mixer(timeline.spans());
    mixer.endAt(timeline.length(), songLengths);
    VideoFileWriter writer;
    QString error;
    if (!writer.open(again, true, &error)) {
        std::printf("failed: %s\n", qPrintable(error));
        std::exit(1);
    }
    constexpr qint64 BatchFrames = 150;
    struct Frame {
        QImage picture;
        std::vector<float> sound;
    };
    std::vector<Frame> batch;
    QImage picture;
    qint64 samplesDone = 0;
    QElapsedTimer clock;
    qint64 encoding = 0;
    for (qint64 first = 0; first < frames.count(); first += BatchFrames) {
        batch.clear();
        for (qint64 k = first; k < std::min(frames.count(), first + BatchFrames); ++k) {
            // A frame painted again is kept as a copy; an unchanged one is the same image, which
            // the encoder is spared converting again, as in the export.
            if (const auto layers = frames.plan(k))
                picture = frames.paint(*layers).copy();
            const qint64 soundEnd = again.fps.samplesBefore(k + 1, SongDecoder::SampleRate);
            std::vector<float> sound(size_t(soundEnd - samplesDone) * 2);
            mixer.mix(samplesDone, int(soundEnd - samplesDone), sound.data());
            samplesDone = soundEnd;
            batch.push_back({picture, std::move(sound)});
        }
        // The pictures of the stages ahead are decoded on the picture threads as frames are
        // painted; that is the export's work, not the encoder's.
        PicturePool::instance()->waitForDone();
        clock.start();
        for (const Frame& frame : batch) {
            writer.writeFrame(frame.picture, &error);
            writer.writeSound(frame.sound.data(), int(frame.sound.size() / 2), &error);
        }
        encoding += clock.nsecsElapsed();
    }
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
    // Before the bare encoder's batches of frames add to it.
    std::printf("peak memory of the export: %.0f MB\n", peakMemoryMb());
    const double bare = bareEncoderSeconds(show, hd);
    std::printf("the bare encoder on the same frames: %.1f s; the export takes %.2f x its time "
                "(target <= 1.5)\n",
                bare, whole / bare);

    return 0;
}
