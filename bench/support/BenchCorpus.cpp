/*
 * Finds or builds the benchmarks' JPEG corpora in a cache folder under the home folder. jpegs runs
 * make-corpus.sh once a converter is found at $IM or /usr/bin/convert; jpegsWithPreviews starts
 * from that corpus and runs vipsthumbnail and then exiftool to write copies carrying previews and
 * EXIF fields. Both build through madeOnce, which works in a folder named after this process and
 * renames it into place, so a folder at the final name is taken as whole and reused unchecked. run
 * waits without a time limit for each tool.
 */
#include "BenchCorpus.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <cstdio>
#include <functional>

namespace
{

QString cacheFolder()
{
    return QDir::homePath() + QStringLiteral("/.cache/vistamare-bench");
}

QStringList jpegsIn(const QString& folder)
{
    QStringList paths;
    const QDir dir(folder);
    // Only *.jpg files directly in the folder, sorted by name; subfolders such as .previews are
    // not searched.
    for (const QString& name : dir.entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name))
        paths << dir.filePath(name);
    return paths;
}

bool run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    // The tool's error output goes to the benchmark's own; its standard output is kept by QProcess
    // and never read.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, arguments);
    // A crash or a non-zero exit code both count as failure.
    return process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

// Made under a scratch name of this process's own and renamed when whole, so an interrupted run
// is never mistaken for a corpus and two benchmarks started together do not spoil each other's.
QStringList madeOnce(const QString& folder, const std::function<bool(const QString&)>& make)
{
    if (QFileInfo(folder).isDir())
        return jpegsIn(folder);
    const QString partial =
        folder + QStringLiteral(".partial-%1").arg(QCoreApplication::applicationPid());
    // Short-circuited: make runs only if the folder was made, and the rename only if make
    // succeeded.
    const bool made = QDir().mkpath(partial) && make(partial) && QDir().rename(partial, folder);
    QDir(partial).removeRecursively();
    // When the rename fails because a benchmark started alongside renamed its own folder first,
    // that folder is used.
    return made || QFileInfo(folder).isDir() ? jpegsIn(folder) : QStringList();
}

} // namespace

namespace BenchCorpus
{

int defaultCount()
{
    const int count = qEnvironmentVariableIntValue("VISTAMARE_BENCH_PICTURES");
    // Unset, zero, negative or non-numeric values all read as 0 here and give 200;
    // VISTAMARE_BENCH_PICTURES=50 gives the folder corpus-50.
    return count > 0 ? count : 200;
}

QStringList jpegs(int count)
{
    const QString imageMagick = qEnvironmentVariable("IM", QStringLiteral("/usr/bin/convert"));
    const QString folder = cacheFolder() + QStringLiteral("/corpus-%1").arg(count);
    // The converter is needed only when the corpus must still be made.
    if (!QFileInfo(folder).isDir() && !QFileInfo(imageMagick).isExecutable())
        return {};
    return madeOnce(folder, [count](const QString& partial) {
        std::printf("making the corpus of %d JPEGs in %s (once, a few minutes)...\n", count,
                    qPrintable(partial));
        std::fflush(stdout);
        return run(QStringLiteral(VISTAMARE_BENCH_DIR "/make-corpus.sh"),
                   {partial, QString::number(count)});
    });
}

QStringList jpegsWithPreviews(int count)
{
    const QString folder = cacheFolder() + QStringLiteral("/corpus-%1-previews").arg(count);
    // An existing previews corpus is used even when the tools are gone.
    if (QFileInfo(folder).isDir())
        return jpegsIn(folder);
    const QStringList originals = jpegs(count);
    const QString exiftool = QStandardPaths::findExecutable(QStringLiteral("exiftool"));
    const QString vips = QStandardPaths::findExecutable(QStringLiteral("vipsthumbnail"));
    if (originals.isEmpty() || exiftool.isEmpty() || vips.isEmpty())
        return {};
    return madeOnce(folder, [&](const QString& partial) {
        std::printf("adding EXIF previews to %d JPEGs in %s (once)...\n", count,
                    qPrintable(partial));
        std::fflush(stdout);
        const QString previews = partial + QStringLiteral("/.previews");
        QDir().mkpath(previews);
        // vipsthumbnail writes previews/<name>.jpg at quality 85; exiftool then copies each
        // original into the partial folder as %f.%e, embedding the preview of the same base name.
        // exiftool runs only after vipsthumbnail succeeded, and the originals are not changed.
        const bool made =
            run(vips,
                QStringList{QStringLiteral("-s"), QStringLiteral("160x120"), QStringLiteral("-o"),
                            previews + QStringLiteral("/%s.jpg[Q=85]")} +
                    originals) &&
            run(exiftool,
                QStringList{
                    QStringLiteral("-q"), QStringLiteral("-o"), partial + QStringLiteral("/%f.%e"),
                    QStringLiteral("-ThumbnailImage<=") + previews + QStringLiteral("/%f.jpg"),
                    QStringLiteral("-ExifIFD:ExifImageWidth=4000"),
                    QStringLiteral("-ExifIFD:ExifImageHeight=3000"),
                    QStringLiteral("-ExifIFD:DateTimeOriginal=2024:05:01 10:00:00")} +
                    originals);
        // Removed before the rename, so the finished folder holds only the JPEG copies.
        QDir(previews).removeRecursively();
        return made;
    });
}

} // namespace BenchCorpus
