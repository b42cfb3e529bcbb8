// Opening a plain play list of 10,000 entries for editing (the strip's fourteen visible slots
// and ImageListBox filled) and saving it again, each timed over several runs; prints medians.
#include "BenchApplication.h"
#include "common/AppPaths.h"
#include "playlist/PlaylistController.h"
#include "playlist/PlaylistFile.h"
#include "shell/MainWindow.h"

#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <clocale>
#include <cstdio>
#include <vector>

namespace
{

// Takes its own copy, sorts it and returns the element at index size / 2; with the fifteen runs
// here that is index 7, the eighth fastest, and for an even count it would be the upper of the two
// middle values.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    BenchApplication app(argc, argv);
    // Numbers are printed with a decimal point whatever locale the environment gives, so the
    // "%.1f" figures read the same everywhere.
    std::setlocale(LC_NUMERIC, "C");
    QTemporaryDir dir;
    // The program's folders are pointed into the temporary folder before anything is written, so
    // the list and its copy land under it and vanish with it.
    AppPaths::setAppDirForTesting(dir.path());
    AppPaths::ensureFolders();

    constexpr int kEntries = 10000;
    constexpr int kRuns = 15;
    // Every entry is a real picture, as in a user's folder of camera pictures.
    QStringList paths;
    QImage picture(640, 480, QImage::Format_RGB32);
    // Only the first 100 pictures are encoded; each later one copies p(i mod 100), so p00137.jpg
    // is a copy of p00037.jpg. Names are padded to five digits with '0'.
    for (int i = 0; i < kEntries; ++i) {
        const QString path =
            dir.filePath(QStringLiteral("pictures/p%1.jpg").arg(i, 5, 10, QChar('0')));
        if (i == 0)
            QDir().mkpath(dir.filePath("pictures"));
        if (i < 100) {
            // Hue i * 3 runs from 0 to 297 for i below 100, so each encoded picture differs.
            picture.fill(QColor::fromHsv(i * 3 % 360, 200, 200));
            picture.save(path, "JPG");
        } else {
            QFile::copy(
                dir.filePath(QStringLiteral("pictures/p%1.jpg").arg(i % 100, 5, 10, QChar('0'))),
                path);
        }
        paths.append(path);
    }
    const QString list = dir.filePath("Playlists/big.lst");
    PlaylistFile::writePlain(list, paths);

    MainWindow mainWindow;
    PlaylistController& playlist = mainWindow.playlist();
    std::vector<double> open;
    std::vector<double> save;
    // Every run reopens the same list. A wrong entry count ends the program with status 1 before
    // its save is timed.
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer t;
        t.start();
        playlist.openForEditing(list);
        open.push_back(t.nsecsElapsed() / 1e6);
        if (playlist.picturePaths().size() != kEntries) {
            std::fprintf(stderr, "opened %d entries\n", int(playlist.picturePaths().size()));
            return 1;
        }
        t.restart();
        // Saved to a second file, so the list opened in the next run stays as written.
        playlist.saveTo(dir.filePath("Playlists/copy.lst"));
        save.push_back(t.nsecsElapsed() / 1e6);
    }
    std::printf("open %d entries: median %.1f ms (min %.1f, max %.1f)\n", kEntries, median(open),
                *std::min_element(open.begin(), open.end()),
                *std::max_element(open.begin(), open.end()));
    std::printf("save %d entries: median %.1f ms (min %.1f, max %.1f)\n", kEntries, median(save),
                *std::min_element(save.begin(), save.end()),
                *std::max_element(save.begin(), save.end()));
    return 0;
}
