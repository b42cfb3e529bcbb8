// Exporting a show to a video at 1080p and 30 frames a second: how many times faster than real
// time, and the process's peak memory. A music show of two songs (60 s in all) with a corpus
// photograph every 2.5 s in style 6, Best Fit, and a show without music in style 1.
// Run: bench_export_video [pictures]
#include "BenchCorpus.h"
#include "ExportMusicShow.h"
#include "export/VideoExport.h"
#include "playlist/PlaylistDocument.h"

#include "pictures/PictureMemory.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <cstdio>
#include <sys/resource.h>

namespace
{

// Reads ru_maxrss, which Linux gives in kilobytes, so dividing by 1024 gives megabytes; it is the
// process's peak so far, so the figure printed at the end covers making the pictures and both
// exports.
double peakMemoryMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// Takes the first count corpus JPEGs; with no corpus it writes count pictures of 4000 x 3000
// instead, so decoding still costs about what a large photograph does.
QStringList pictures(const QTemporaryDir& dir, int count)
{
    QStringList files = BenchCorpus::jpegs(BenchCorpus::defaultCount()).mid(0, count);
    if (files.isEmpty()) {
        std::printf("no ImageMagick: writing smooth synthetic pictures instead\n");
        for (int i = 0; i < count; ++i) {
            QImage image(4000, 3000, QImage::Format_RGB32);
            // The hue steps 15 degrees per picture and wraps at 360: picture 3 gets hue 45,
            // picture 25 gets hue 15.
            image.fill(QColor::fromHsv(i * 15 % 360, 200, 220));
            // The white block moves 50 pixels right per picture, so that no two pictures are
            // identical: picture 2's block starts at x 300.
            QPainter(&image).fillRect(200 + i * 50, 200, 1600, 1200, Qt::white);
            files << dir.filePath(QString("p%1.jpg").arg(i));
            image.save(files.last(), "JPG", 90);
        }
    }
    return files;
}

// Sets only the style, size and output path; every other export setting keeps its default.
void measure(const char* what, const ViewerState& show, StageGeometry::Style style,
             StageGeometry::Size sizeOption, const QString& output)
{
    ExportSettings settings;
    settings.look.style = style;
    settings.look.size = sizeOption;
    settings.outputPath = output;
    double length = 0;
    QElapsedTimer clock;
    clock.start();
    // A cancel flag that is never set, so the export runs to its end.
    const std::atomic<bool> never{false};
    const VideoExport::Result result =
        VideoExport(show, settings).run([&length](double, double all) { length = all; }, never);
    const double seconds = clock.elapsed() / 1000.0;
    // A failed export prints its error and skips the rate, and main goes on to the next show.
    if (!result.ok) {
        std::printf("%s: failed: %s\n", what, qPrintable(result.error));
        return;
    }
    std::printf("%s: %.1f s of video in %.1f s, %.2f x real time (target >= 2)\n", what, length,
                seconds, length / seconds);
}

} // namespace

int main(int argc, char** argv)
{
    PictureMemory::keepFreedBlocks(); // as the program does
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    // With no argument 24 pictures are used.
    const int count = argc > 1 ? std::atoi(argv[1]) : 24;
    const QStringList files = pictures(dir, count);
    std::printf("%d pictures: %s ...\n", int(files.size()), qPrintable(files.first()));

    const ViewerState withMusic = ExportMusicShow::make(dir, files);
    measure("music show, style 6, Best Fit, 1920 x 1080 at 30 fps", withMusic,
            StageGeometry::EightInTwoRows, StageGeometry::Size::BestFit, dir.filePath("music.mp4"));

    // The show without music is the same pictures loaded from a plain play list.
    PlaylistDocument plain;
    plain.picturePaths = files;
    ViewerState withoutMusic;
    withoutMusic.loadPlaylist(plain);
    measure("show without music, style 1, a picture a second, 1920 x 1080 at 30 fps", withoutMusic,
            StageGeometry::OneBox, StageGeometry::Size::FitToOrientationStyle,
            dir.filePath("plain.mp4"));
    // Printed last, so that the peak covers both exports.
    std::printf("peak memory: %.0f MB (target < 500)\n", peakMemoryMb());
    return 0;
}
