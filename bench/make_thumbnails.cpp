// Make Thumbnails on the photo-like corpus (200 JPEGs of 4000 x 3000, see BenchCorpus) against
// vipsthumbnail (128-pixel thumbnails, two processes in parallel), five rounds in turn, with the
// event-loop latency while it runs; then the same on the corpus with camera previews in its EXIF;
// then, in a fresh process, the grid filled with all rows ticked on twenty such pictures with
// Thumbnail Loading off: median time and peak memory. Prints figures and ratios; never fails on a
// time.
//   bench_make_thumbnails [folder]   (a folder of pictures to use instead of the corpus)
// Without ImageMagick the corpus cannot be made: smooth synthetic pictures stand in.
#include "BenchApplication.h"
#include "BenchCorpus.h"
#include "BrowsingWindow.h"
#include "LoopLatency.h"
#include "browser/BrowserController.h"
#include "browser/MakeThumbnails.h"
#include "browser/ThumbnailGrid.h"
#include "common/AppPaths.h"
#include "playlist/PlaylistController.h"
#include "playlist/PlaylistPanel.h"
#include "shell/MainMenus.h"
#include "shell/MainWindow.h"
#include "widgets/FolderList.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtConcurrent>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>
#include <vector>

namespace
{

void makePictures(const QString& folder, int count)
{
    QDir().mkpath(folder);
    QList<int> missing;
    for (int i = 0; i < count; ++i)
        if (!QFile::exists(QStringLiteral("%1/photo%2.jpg").arg(folder).arg(i, 3, 10, QChar('0'))))
            missing << i;
    QtConcurrent::blockingMap(missing, [folder](int i) {
        QImage image(4000, 3000, QImage::Format_RGB32);
        QPainter painter(&image);
        QLinearGradient gradient(0, 0, 4000, 3000);
        gradient.setColorAt(0, QColor::fromHsv(i * 7 % 360, 200, 255));
        gradient.setColorAt(1, QColor::fromHsv(i * 13 % 360, 255, 90));
        painter.fillRect(image.rect(), gradient);
        for (int s = 0; s < 60; ++s)
            painter.fillRect((s * 613 + i * 97) % 3800, (s * 379) % 2800, 200, 200,
                             QColor::fromHsv(s * 23 % 360, 255, 200));
        painter.end();
        image.save(QStringLiteral("%1/photo%2.jpg").arg(folder).arg(i, 3, 10, QChar('0')), "JPG",
                   90);
    });
}

double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// User and system time of this process so far, in ms.
double cpuMilliseconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The pictures Make Thumbnails works on, so that vipsthumbnail is given the same ones.
QStringList picturesIn(const QString& folder)
{
    QStringList paths;
    const QDir dir(folder);
    for (const QString& name :
         dir.entryList({QStringLiteral("*.jpg"), QStringLiteral("*.gif"), QStringLiteral("*.bmp")},
                       QDir::Files, QDir::Name))
        paths << dir.filePath(name);
    return paths;
}

// Runs vipsthumbnail over the pictures in two processes; wall time in ms.
double vipsMilliseconds(const QStringList& files)
{
    QTemporaryDir out;
    QStringList halves[2];
    for (int i = 0; i < files.size(); ++i)
        halves[i % 2] << files[i];
    QElapsedTimer timer;
    timer.start();
    QProcess processes[2];
    for (int p = 0; p < 2; ++p) {
        QStringList arguments{QStringLiteral("-s"), QStringLiteral("128"), QStringLiteral("-o"),
                              out.path() + QStringLiteral("/%s.jpg")};
        processes[p].start(QStringLiteral("vipsthumbnail"), arguments + halves[p]);
    }
    for (QProcess& process : processes)
        process.waitForFinished(-1);
    return timer.nsecsElapsed() / 1e6;
}

int gridMode(const QString& folder)
{
    BrowsingWindow window(folder);
    MainWindow& mainWindow = window.mainWindow;
    ThumbnailGrid& grid = mainWindow.browser().grid();
    std::vector<double> times;
    LoopLatency latency;
    for (int run = 0; run < 7; ++run) {
        grid.check(5)->setChecked(false);
        grid.check6Clicked();
        QElapsedTimer timer;
        timer.start();
        grid.check(5)->setChecked(true);
        grid.check6Clicked();
        // From the click's return: how the window answers while its pictures are decoded.
        latency.start();
        while (grid.pendingLoads() > 0)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        latency.stop();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::printf("grid filled (20 pictures, thumbnails off) median: %.1f ms\n", median(times));
    std::printf("worst event-loop delay while the grid's pictures decode: %.1f ms\n",
                latency.worstMs());
    std::printf("peak memory of the program: %.1f MB\n", peakMegabytes());
    return 0;
}

struct Round {
    double ours = 0;
    double cpu = 0;
    double vips = 0;
    double worstDelay = 0;
    double worstDelayAt = 0;
    int made = 0;
};

// Make Thumbnails over the folder in a fresh window (so a fresh thumbnail cache), then
// vipsthumbnail over the same pictures straight after.
Round makeThumbnailsOnce(const QString& folder)
{
    BrowsingWindow window(folder);
    MakeThumbnails& make = window.mainWindow.browser().makeThumbnails();
    LoopLatency latency;
    bool done = false;
    QObject::connect(&make, &MakeThumbnails::finished, [&] { done = true; });
    Round round;
    QElapsedTimer timer;
    timer.start();
    const double cpuBefore = cpuMilliseconds();
    latency.start();
    make.makeThumbnailsButton()->click();
    while (!done)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    round.ours = timer.nsecsElapsed() / 1e6;
    round.cpu = cpuMilliseconds() - cpuBefore;
    latency.stop();
    round.worstDelay = latency.worstMs();
    round.worstDelayAt = latency.worstAtMs();
    round.made = make.made();
    round.vips = vipsMilliseconds(picturesIn(folder));
    return round;
}

// Ours and vipsthumbnail in turn, `rounds` times: this machine's speed drifts from one minute to
// the next, so each ratio is taken from a pair run back to back and the median ratio is the figure.
void makeThumbnails(const QString& folder, const char* label, int rounds)
{
    std::printf("%s\n", label);
    std::vector<double> ratios;
    double worstDelay = 0;
    for (int r = 0; r < rounds; ++r) {
        const Round round = makeThumbnailsOnce(folder);
        ratios.push_back(round.ours / round.vips);
        worstDelay = std::max(worstDelay, round.worstDelay);
        // Below the number of cores, the pool waits on something other than decoding.
        std::printf("  round %d: Make Thumbnails, %d pictures: %.0f ms (CPU %.0f ms, %.2f cores "
                    "busy); vipsthumbnail -s 128, 2 processes: %.0f ms; ratio %.2f; worst "
                    "event-loop delay %.1f ms, %.0f ms in\n",
                    r + 1, round.made, round.ours, round.cpu, round.cpu / round.ours, round.vips,
                    round.ours / round.vips, round.worstDelay, round.worstDelayAt);
        std::fflush(stdout);
    }
    const double ratio = median(ratios);
    std::printf("  median ratio ours / vipsthumbnail: %.2f (%.1f x as fast)\n", ratio, 1 / ratio);
    std::printf("  worst event-loop delay while making, all rounds: %.1f ms\n", worstDelay);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    BenchApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 3 && args[1] == QLatin1String("--grid"))
        return gridMode(args[2]);

    QString folder;
    QStringList previews;
    QTemporaryDir twentyDir;
    const QString twenty = twentyDir.filePath(QStringLiteral("twenty"));
    QDir().mkpath(twenty);
    if (args.size() >= 2) {
        folder = args[1];
    } else if (const QStringList corpus = BenchCorpus::jpegs(BenchCorpus::defaultCount());
               !corpus.isEmpty()) {
        folder = QFileInfo(corpus.first()).path();
        previews = BenchCorpus::jpegsWithPreviews(BenchCorpus::defaultCount());
    } else {
        folder = QDir::temp().filePath(QStringLiteral("vistamare-bench-200"));
        std::printf("no ImageMagick: smooth synthetic pictures in %s instead of the corpus\n",
                    qPrintable(folder));
        makePictures(folder, 200);
    }
    const QStringList pictures = picturesIn(folder);
    for (const QString& picture : pictures.mid(0, 20))
        QFile::copy(picture, QDir(twenty).filePath(QFileInfo(picture).fileName()));
    std::printf("pictures: %s\n", qPrintable(folder));

    // A fresh process, so that peak memory is the grid's alone.
    QProcess grid;
    grid.setProcessChannelMode(QProcess::ForwardedChannels);
    grid.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--grid"), twenty});
    grid.waitForFinished(-1);

    makeThumbnails(folder, "pictures decoded:", 5);
    if (!previews.isEmpty())
        makeThumbnails(QFileInfo(previews.first()).path(),
                       "the same JPEGs with a camera's 160 x 120 EXIF preview:", 1);
    return 0;
}
