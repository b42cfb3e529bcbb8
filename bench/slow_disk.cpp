// The main window while its pictures come from a slow disk: six photographs of the corpus are
// copied to a scratch folder, dropped from the page cache, and read through a block-I/O throttle
// of 1 MB/s (a cgroup-v1 blkio limit on the folder's disk, which needs root), so each picture takes
// seconds to read, as from a tired USB stick or a busy network share. With all rows ticked and
// Thumbnail Loading off the grid reads them itself; the figure is the worst delay of the event
// loop (how long the window could not answer) from the click until every cell has its picture.
//   bench_slow_disk [bytes-per-second]
// Without root or the blkio controller the pictures are read at the disk's own speed and the
// benchmark says so. Prints figures; never fails on a time.
#include "BenchApplication.h"
#include "BenchCorpus.h"
#include "BrowsingWindow.h"
#include "LoopLatency.h"
#include "browser/BrowserController.h"
#include "browser/ThumbnailGrid.h"

#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace
{

const QString throttleGroup = QStringLiteral("/sys/fs/cgroup/blkio/vistamare-slow-disk");

bool writeTo(const QString& path, const QByteArray& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.flush();
}

// Drops the file's pages from the cache, so the next read goes to the disk.
void evict(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0)
        return;
    ::fdatasync(fd);
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ::close(fd);
}

// Puts this process in a blkio group that reads the folder's disk at `bytesPerSecond`.
bool throttleReadsOf(const QString& folder, qint64 bytesPerSecond)
{
    struct stat info {
    };
    if (::stat(QFile::encodeName(folder).constData(), &info) != 0)
        return false;
    QDir().mkpath(throttleGroup);
    const QByteArray rule = QByteArray::number(major(info.st_dev)) + ':' +
                            QByteArray::number(minor(info.st_dev)) + ' ' +
                            QByteArray::number(bytesPerSecond);
    return writeTo(throttleGroup + QStringLiteral("/blkio.throttle.read_bps_device"), rule) &&
           writeTo(throttleGroup + QStringLiteral("/cgroup.procs"), QByteArray::number(::getpid()));
}

// Back in the root group, and the group made for the run is removed again.
void endThrottle()
{
    writeTo(QStringLiteral("/sys/fs/cgroup/blkio/cgroup.procs"), QByteArray::number(::getpid()));
    QDir().rmdir(throttleGroup);
}

} // namespace

int main(int argc, char** argv)
{
    BenchApplication app(argc, argv);
    const qint64 bytesPerSecond = argc > 1 ? QByteArray(argv[1]).toLongLong() : 1024 * 1024;

    const QStringList corpus = BenchCorpus::jpegs(BenchCorpus::defaultCount());
    if (corpus.isEmpty()) {
        std::printf("no corpus (ImageMagick missing): nothing to measure\n");
        return 0;
    }
    // In the home folder, not /tmp, which may be a RAM disk no throttle slows.
    QTemporaryDir scratch(QDir::home().filePath(QStringLiteral(".cache/vistamare-slow-XXXXXX")));
    const QStringList pictures = corpus.mid(0, 6);
    qint64 bytes = 0;
    for (const QString& picture : pictures) {
        QFile::copy(picture, scratch.filePath(QFileInfo(picture).fileName()));
        bytes += QFileInfo(picture).size();
    }

    BrowsingWindow window(scratch.path());
    ThumbnailGrid& grid = window.mainWindow.browser().grid();
    for (const QFileInfo& copy : QDir(scratch.path()).entryInfoList(QDir::Files))
        evict(copy.filePath());
    const bool throttled = throttleReadsOf(scratch.path(), bytesPerSecond);
    std::printf("%lld pictures, %.1f MB, read at %s\n", qlonglong(pictures.size()), bytes / 1e6,
                throttled ? qPrintable(QStringLiteral("%1 MB/s (blkio throttle)")
                                           .arg(bytesPerSecond / 1048576.0, 0, 'f', 1))
                          : "the disk's own speed (no throttle: needs root and cgroup-v1 blkio)");

    LoopLatency latency;
    QElapsedTimer timer;
    timer.start();
    latency.start();
    grid.check(5)->setChecked(true);
    grid.check6Clicked();
    const double clickMs = timer.nsecsElapsed() / 1e6;
    while (grid.pendingLoads() > 0)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    latency.stop();
    endThrottle();

    std::printf("the click returned after %.1f ms; every picture shown after %.0f ms\n", clickMs,
                timer.nsecsElapsed() / 1e6);
    std::printf("worst event-loop delay while the pictures were read: %.1f ms (target 16.7), "
                "%d turns later than a frame\n",
                latency.worstMs(), latency.lateTurns());
    return 0;
}
