// How closely the viewer's music show keeps to the music, with the real libmpv player: for each
// picture, how far the player's position has moved past the picture's time when the picture is
// painted in the newest box, and the process's CPU use over the show (style 6, Best Fit).
// With --hand-over: six songs of 20 s in turn, a picture every 0.4 s, for two minutes: the worst
// gap between two turns of the UI thread's event loop, song hand-overs included.
// Run under an X server: xvfb-run -a bench_music_show [pictures | --hand-over]
#include "BenchCorpus.h"
#include "common/AppPaths.h"
#include "platform/MpvMediaPlayer.h"
#include "playlist/PlaylistFile.h"
#include "shell/MainWindow.h"
#include "viewer/MusicSlideShow.h"
#include "viewer/StageView.h"
#include "viewer/ViewerWindow.h"

#include "WavWriter.h"
#include "pictures/PictureMemory.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>

namespace
{

constexpr double FirstPicture = 1.0;
constexpr double Spacing = 0.4; // seconds between pictures
constexpr int DistinctFiles = 10;

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    return values.at(std::min(values.size() - 1, size_t(p * double(values.size()))));
}

// Records, at each paint of the stage whose newest box shows a new picture, how late it is: the
// player's position then, less the time of the latest picture with that file due by then.
class PaintWatch : public QObject
{
public:
    PaintWatch(StageView& stage, int newestBox, MediaPlayer& player, const QStringList& files,
               QList<double> times)
        : stage_(stage), newestBox_(newestBox), player_(player), files_(files),
          times_(std::move(times))
    {
        connect(&stage, &StageView::painted, this, &PaintWatch::painted);
    }
    std::vector<double> lateness;

private:
    void painted()
    {
        const StageBox* newest = stage_.box(newestBox_);
        if (!newest || stage_.pictureOf(*newest).isNull() || newest->path == lastPath_)
            return;
        lastPath_ = newest->path;
        const double position = player_.currentPosition();
        for (int k = int(times_.size()) - 1; k >= 0; --k) {
            if (files_.at(k) == lastPath_ && times_.at(k) <= position + 0.1) {
                lateness.push_back((position - times_.at(k)) * 1000.0);
                break;
            }
        }
    }
    StageView& stage_;
    int newestBox_;
    MediaPlayer& player_;
    QStringList files_;
    QList<double> times_;
    QString lastPath_;
};

// Ten photographs from the corpus, so that decoding costs what it does in use.
QStringList showPictures(const QTemporaryDir& dir)
{
    QStringList files = BenchCorpus::jpegs(BenchCorpus::defaultCount()).mid(0, DistinctFiles);
    if (files.isEmpty()) {
        for (int i = 0; i < DistinctFiles; ++i) {
            QImage image(2400, 1600, QImage::Format_RGB32);
            image.fill(QColor::fromHsv(i * 36, 200, 220));
            QPainter(&image).fillRect(200 + i * 100, 200, 800, 600, Qt::white);
            files << dir.filePath(QString("p%1.jpg").arg(i));
            image.save(files.last(), "JPG", 85);
        }
    }
    return files;
}

// Saves the music play list and opens it in the viewer, in the style both measurements use.
ViewerWindow& openInViewer(MainWindow& mainWindow, const QString& list,
                           const PlaylistDocument& document)
{
    PlaylistFile::writeMusic(list, document);
    ViewerWindow& view = mainWindow.viewer();
    view.startFromMainWindow(list);
    view.state().orientationStyle = 6;
    view.state().size = StageGeometry::Size::BestFit;
    return view;
}

int handOver(QApplication& app, const QTemporaryDir& dir)
{
    constexpr int songs = 6;
    constexpr int SongSeconds = 20;
    const QStringList files = showPictures(dir);
    PlaylistDocument document;
    document.hasMusic = true;
    for (int s = 0; s < songs; ++s) {
        const QString song = dir.filePath(QString("song%1.wav").arg(s));
        WavWriter::write(song, SongSeconds);
        document.songs << SongRecord{song, 0, qint16(SongSeconds)};
        for (int i = 1; i < int(SongSeconds / Spacing); ++i) {
            const QString& picture = files.at((s * 7 + i) % files.size());
            document.picturePaths << picture;
            document.pictureTimes << PictureTimeRecord{picture, qint16(s), song, Spacing * i};
        }
    }
    MainWindow mainWindow;
    ViewerWindow& view = openInViewer(mainWindow, dir.filePath("Playlists/handover.lst"), document);

    // A timer due at every turn of the loop: the longest time between two of its calls, over
    // the whole show and within a second of a hand-over.
    QElapsedTimer clock;
    double worst = 0;
    double worstAt = 0;
    double worstAtHandOver = 0;
    qint64 last = -1;
    QTimer turn;
    turn.setTimerType(Qt::PreciseTimer);
    QObject::connect(&turn, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        const double gap = (now - last) / 1e6;
        const double secondsIn = now / 1e9;
        if (last >= 0 && gap > worst) {
            worst = gap;
            worstAt = secondsIn;
        }
        const double fromHandOver = std::remainder(secondsIn, double(SongSeconds));
        if (last >= 0 && secondsIn > 1 && std::abs(fromHandOver) < 1)
            worstAtHandOver = std::max(worstAtHandOver, gap);
        last = now;
    });
    QTimer::singleShot(500, [&] {
        clock.start();
        turn.start(0);
        view.findChild<QAbstractButton*>("Play")->click();
    });
    QTimer::singleShot(500 + songs * SongSeconds * 1000, &app, &QApplication::quit);
    app.exec();
    view.close();
    AppPaths::setAppDirForTesting({});
    std::printf("music show, %d songs of %d s handed over in turn, %lld pictures, style 6:\n",
                songs, SongSeconds, qlonglong(document.picturePaths.size()));
    std::printf("worst gap between two event-loop turns: %.1f ms (%.1f s into the show)\n", worst,
                worstAt);
    std::printf("worst gap within a second of a song hand-over: %.1f ms (target 16.7)\n",
                worstAtHandOver);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    PictureMemory::keepFreedBlocks(); // as the program does
    QApplication app(argc, argv);
    Q_INIT_RESOURCE(vistamare); // the resources live in the static library
    std::setlocale(LC_NUMERIC, "C");
    const int count = argc > 1 ? std::max(10, atoi(argv[1])) : 120;
    QTemporaryDir dir;
    AppPaths::setAppDirForTesting(dir.path());
    AppPaths::ensureFolders();
    MpvMediaPlayer::setDefaultAudioOutput(MpvMediaPlayer::AudioOutput::Null);
    if (argc > 1 && QByteArray(argv[1]) == "--hand-over")
        return handOver(app, dir);

    PlaylistDocument document;
    document.hasMusic = true;
    const double seconds = FirstPicture + Spacing * count + 3;
    const QString song = dir.filePath("song.wav");
    WavWriter::write(song, seconds);
    document.songs << SongRecord{song, 0, qint16(seconds)};
    const QStringList files = showPictures(dir);
    QList<double> times;
    for (int i = 0; i < count; ++i) {
        times << FirstPicture + Spacing * i;
        document.picturePaths << files.at(i % DistinctFiles);
        document.pictureTimes << PictureTimeRecord{files.at(i % DistinctFiles), 0, song,
                                                   times.last()};
    }
    MainWindow mainWindow;
    ViewerWindow& view = openInViewer(mainWindow, dir.filePath("Playlists/bench.lst"), document);
    auto* show = view.findChild<MusicSlideShow*>();
    if (!show) {
        std::printf("the viewer has no music show\n");
        return 1;
    }
    PaintWatch watch(view.stageView(), 8, show->player1(), document.picturePaths, times);
    QElapsedTimer wall;
    double cpuAtStart = 0;
    QTimer::singleShot(500, [&] {
        wall.start();
        cpuAtStart = cpuSeconds();
        view.findChild<QAbstractButton*>("Play")->click();
    });
    QTimer done;
    done.setInterval(100);
    QObject::connect(&done, &QTimer::timeout, [&] {
        // The music is the clock: the show is over when it has passed the last picture.
        const bool past = show->player1().currentPosition() > times.last() + 0.5;
        if (wall.isValid() && (past || wall.elapsed() > seconds * 3000))
            app.quit();
    });
    done.start();
    app.exec();
    const double cpu = (cpuSeconds() - cpuAtStart) / (wall.elapsed() / 1000.0) * 100.0;
    view.close();
    AppPaths::setAppDirForTesting({});

    if (watch.lateness.empty()) {
        std::printf("no picture was shown\n");
        return 1;
    }
    std::printf("pictures painted: %zu of %d, style 6 Best Fit, one every %.0f ms\n",
                watch.lateness.size(), count, Spacing * 1000);
    std::printf("delay after the due time (ms): median %.1f  p95 %.1f  min %.1f  max %.1f\n",
                percentile(watch.lateness, 0.5), percentile(watch.lateness, 0.95),
                percentile(watch.lateness, 0.0), percentile(watch.lateness, 1.0));
    std::printf("process CPU during the show: %.1f %% of one core over %.1f s\n", cpu,
                wall.elapsed() / 1000.0);
    return 0;
}
