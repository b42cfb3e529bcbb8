// Times the music finder's "Contains" search over a generated tree of 100,000 files in 5,000
// folders against `find TREE -iname '*word*'` on the same tree, in one run, and prints the ratio.
// Both are timed warm (after one untimed pass each); the median of several passes is reported.
#include "finder/MusicSearch.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace
{

// Each top folder holds FilesEach files and SubFoldersEach sub-folders of FilesEach files each.
constexpr int TopFolders = 50;
constexpr int SubFoldersEach = 99; // 50 + 50 * 99 = 5,000 folders
constexpr int FilesEach = 20;      // 5,000 * 20 = 100,000 files
// The word both searches look for, matched regardless of case.
const char* const Word = "sunset";

// Every tenth file carries the word, always as a music file, so both searches find the same set.
QString fileName(int n)
{
    // Names without the word take their ending from n % 6, so music, picture and other files are
    // mixed: n = 7 gives "track 7 song.jpg".
    static const char* const endings[] = {".mp3", ".jpg", ".wav", ".txt", ".mpeg", ".bmp"};
    // n = 30 gives "Track 30 SunSet Mix.mp3"; the mixed case means only a case-insensitive match
    // finds it. 100,000 files give 10,000 such names.
    if (n % 10 == 0)
        return QStringLiteral("Track %1 %2 Mix.mp3").arg(n).arg(QLatin1String("SunSet"));
    return QStringLiteral("track %1 song%2").arg(n).arg(QLatin1String(endings[n % 6]));
}

// n is shared across every folder, so each file name is unique and the numbers run from 0 to
// 99,999 in the order the folders are made.
void makeTree(const QString& root)
{
    int n = 0;
    auto fill = [&n](const QString& folder) {
        QDir().mkpath(folder);
        for (int i = 0; i < FilesEach; ++i) {
            QFile file(folder + QLatin1Char('/') + fileName(n++));
            // Opening for writing creates an empty file; it is closed when the QFile leaves scope.
            file.open(QIODevice::WriteOnly);
        }
    };
    for (int t = 0; t < TopFolders; ++t) {
        const QString top = QStringLiteral("%1/album %2").arg(root).arg(t);
        fill(top);
        for (int s = 0; s < SubFoldersEach; ++s)
            fill(QStringLiteral("%1/disc %2").arg(top).arg(s));
    }
}

// The time includes starting the find process, as it would for a user running it.
double findSeconds(const QString& root, qsizetype& found)
{
    QElapsedTimer timer;
    timer.start();
    QProcess find;
    find.start(QStringLiteral("find"),
               {root, QStringLiteral("-iname"), QStringLiteral("*%1*").arg(QLatin1String(Word))});
    // No time limit: the process is waited for however long it takes.
    find.waitForFinished(-1);
    const QByteArray out = find.readAllStandardOutput();
    const double seconds = timer.nsecsElapsed() / 1e9;
    // find prints one path per line, so the newlines count the matches.
    found = out.count('\n');
    return seconds;
}

// Runs a local event loop until the search reports that it has finished; matches may arrive in
// several batches, which are summed.
double searchSeconds(const QString& root, qsizetype& found)
{
    MusicSearch search;
    QEventLoop loop;
    found = 0;
    QObject::connect(&search, &MusicSearch::found,
                     [&found](const QStringList& paths) { found += paths.size(); });
    QObject::connect(&search, &MusicSearch::finished, &loop, &QEventLoop::quit);
    QElapsedTimer timer;
    timer.start();
    search.start({root + QStringLiteral("->SubFolders")},
                 SearchWords::fromText(QLatin1String(Word), MatchOption::Contains));
    loop.exec();
    return timer.nsecsElapsed() / 1e9;
}

// Sorts a copy and takes the middle element; with 7 passes, the fourth smallest.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString root = dir.filePath(QStringLiteral("tree"));
    QElapsedTimer making;
    making.start();
    makeTree(root);
    std::printf("tree: %d folders, %d files, made in %.1f s\n", TopFolders * (1 + SubFoldersEach),
                TopFolders * (1 + SubFoldersEach) * FilesEach, making.elapsed() / 1000.0);

    constexpr int Passes = 7;
    qsizetype findCount = 0;
    qsizetype searchCount = 0;
    // The untimed warm-up passes fill the file system's cache, so neither timed search pays for
    // the first reads from disk; their counts are overwritten by the timed passes.
    findSeconds(root, findCount); // warm the folder cache for both
    searchSeconds(root, searchCount);
    std::vector<double> findTimes;
    std::vector<double> searchTimes;
    // find and the search alternate in each pass, so a change in the machine's speed weighs on
    // both alike.
    for (int i = 0; i < Passes; ++i) {
        findTimes.push_back(findSeconds(root, findCount));
        searchTimes.push_back(searchSeconds(root, searchCount));
    }
    const double findMedian = median(findTimes);
    const double searchMedian = median(searchTimes);
    std::printf("find -iname '*%s*': %lld matches, median %.1f ms\n", Word,
                static_cast<long long>(findCount), findMedian * 1000);
    std::printf("Contains search:    %lld matches, median %.1f ms\n",
                static_cast<long long>(searchCount), searchMedian * 1000);
    // Below 1 the search is faster than find; 1.5 is the target.
    std::printf("ratio search/find: %.2f (target at most 1.5)\n", searchMedian / findMedian);
    return 0;
}
