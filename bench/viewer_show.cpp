// How fast the slide show without music can change pictures at its fastest speed: 16 JPEGs of
// 4000 x 3000 from the photo-like corpus (see BenchCorpus; smooth synthetic ones when ImageMagick
// is missing) on a 1920 x 1080 stage, decoded ahead in the thread pool, each tick drawing the boxes
// as the window does. Prints pictures per second for style 1 (Fit To Orientation Style) and
// style 6 (Best Fit, sliding), and the peak memory of the process.
#include "BenchCorpus.h"
#include "common/Twips.h"
#include "pictures/PictureMemory.h"
#include "viewer/PicturePrefetcher.h"
#include "viewer/SlideShowEngine.h"
#include "viewer/ViewerState.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <cstdio>

namespace
{

// Writes count JPEGs of 4000 x 3000 into dir, repainting one image buffer each time: a diagonal
// gradient whose end hues step by 23 and 47 degrees per index, with a text line every 150 pixels.
QStringList makePictures(const QTemporaryDir& dir, int count)
{
    QStringList paths;
    QImage image(4000, 3000, QImage::Format_RGB32);
    for (int i = 0; i < count; ++i) {
        QPainter painter(&image);
        QLinearGradient gradient(0, 0, 4000, 3000);
        gradient.setColorAt(0, QColor::fromHsv(i * 23 % 360, 200, 240));
        gradient.setColorAt(1, QColor::fromHsv(i * 47 % 360, 120, 60));
        painter.fillRect(image.rect(), gradient);
        for (int y = 0; y < 3000; y += 150)
            painter.drawText(20, y + 100, QString("picture %1 line %2").arg(i).arg(y));
        // The painter is ended before saving, so all of its drawing is in the image that gets
        // written.
        painter.end();
        paths << dir.filePath(QString("big%1.jpg").arg(i));
        image.save(paths.last(), "JPEG", 85);
    }
    return paths;
}

// Reads the process's peak resident size in kB from the VmHWM line of the Linux /proc/self/status
// file, or returns -1 when the file or the line is missing.
long peakMemoryKb()
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

// Ticks the engine until shownTarget pictures have been shown, and returns pictures shown per
// second of wall-clock time, counting the time spent waiting for decodes.
double picturesPerSecond(const QStringList& paths, int style, int sizeOption, int shownTarget)
{
    ViewerState state;
    state.showPictures.clear();
    for (const QString& path : paths)
        state.showPictures.append({path, 0, {}, 0.0});
    state.pictureCount = qint16(paths.size());
    state.orientationStyle = qint16(style);
    state.size = StageGeometry::Size(sizeOption);
    PicturePrefetcher prefetcher;
    // The engine asks for a picture's check through this callback, which gives an empty
    // PictureCheck until the prefetcher has decoded that path.
    SlideShowEngine engine(state, [&prefetcher](const QString& path) {
        const BoxPicture* picture = prefetcher.find(path);
        return picture ? picture->check : PictureCheck{};
    });
    const double SW = Twips::fromPixels(1920);
    const double SH = Twips::fromPixels(1080);
    engine.prepareStage({SW, SH});
    // The prefetcher decodes to the size of slot 1 on the stage prepared above, so prepareStage
    // must come first.
    prefetcher.setLayout(state.size, engine.slotOf(1).size(), Twips::perPixel());
    const auto pathsOf = [&state](const QList<int>& indexes) {
        QStringList out;
        for (int index : indexes)
            out << state.showPictures.at(index).picturePath;
        return out;
    };
    const auto ahead = [&] {
        // Estimates the pictures per tick from the next two ticks, then asks for enough ticks to
        // cover about 12 pictures, never fewer than 2. With 2 pictures a tick, picturesAhead(2)
        // holds 4, so 6 ticks are wanted.
        const int perTick = std::max<qsizetype>(1, engine.picturesAhead(2).size() / 2);
        prefetcher.want(pathsOf(engine.picturesAhead(std::max(2, 12 / perTick))));
    };
    QImage screen(1920, 1080, QImage::Format_RGB32);
    ahead();
    int shown = 0;
    QElapsedTimer clock;
    clock.start();
    while (shown < shownTarget) {
        const QList<int> next = engine.picturesAhead(1);
        // A tick runs only when every picture it will show is decoded; until then the loop blocks
        // on events, and that wait counts towards the elapsed time.
        if (!prefetcher.hasAll(pathsOf(next))) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            continue;
        }
        engine.tick();
        // Counts pictures, not ticks, so a style that shows several boxes per tick scores each
        // one.
        shown += int(next.size());
        QPainter painter(&screen);
        for (int k = 0; k < engine.boxesInUse(); ++k) {
            const ShowBox& box = engine.boxes()[k];
            if (const BoxPicture* picture = prefetcher.find(box.path))
                painter.drawImage(Twips::toPixelRect(box.rect), picture->image);
        }
        painter.end();
        ahead();
    }
    // The floor of 1 ms avoids dividing by zero. For example, 120 pictures in 4000 ms gives 30
    // pictures per second.
    return shown * 1000.0 / std::max<qint64>(1, clock.elapsed());
}

} // namespace

int main(int argc, char** argv)
{
    PictureMemory::keepFreedBlocks(); // as the program does
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    // At most 16 corpus JPEGs are used; an empty list makes the benchmark write its own.
    QStringList paths = BenchCorpus::jpegs(BenchCorpus::defaultCount()).mid(0, 16);
    if (paths.isEmpty()) {
        std::printf("no ImageMagick: writing smooth synthetic 4000 x 3000 pictures instead\n");
        paths = makePictures(dir, 16);
    }
    std::printf("pictures: %s ...\n", qPrintable(paths.first()));
    std::printf("style 1, Fit To Orientation Style: %.1f pictures/s (target 30)\n",
                picturesPerSecond(paths, 1, 3, 120));
    std::printf("style 6, Best Fit, sliding: %.1f pictures/s\n",
                picturesPerSecond(paths, 6, 2, 120));
    std::printf("peak memory: %.0f MB\n", peakMemoryKb() / 1024.0);
    return 0;
}
