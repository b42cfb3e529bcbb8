// loadFolder on a folder of 10,000 picture files against `ls -f` of the same folder.
// Prints the medians and their ratio; never fails on a time.
#include "BenchApplication.h"
#include "browser/BrowserController.h"
#include "browser/FileList.h"
#include "common/AppPaths.h"
#include "playlist/PlaylistController.h"
#include "playlist/PlaylistPanel.h"
#include "shell/MainWindow.h"
#include "widgets/FolderList.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace
{

// Sorts a copy and takes the middle element; with 21 runs, the eleventh smallest.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    BenchApplication app(argc, argv);
    QTemporaryDir appDir;
    // The program's own folders are made inside a temporary folder, so the benchmark starts each
    // time from the same empty state.
    AppPaths::setAppDirForTesting(appDir.path());
    AppPaths::ensureFolders();

    QTemporaryDir folder;
    constexpr int files = 10000;
    const char* extensions[] = {"jpg", "gif", "bmp", "JPG"};
    // Extensions cycle through four, one of them in capitals: i = 7 gives picture00007.JPG. Each
    // file holds a single byte.
    for (int i = 0; i < files; ++i) {
        QFile file(folder.filePath(QStringLiteral("picture%1.%2")
                                       .arg(i, 5, 10, QChar('0'))
                                       .arg(QString::fromLatin1(extensions[i % 4]))));
        file.open(QIODevice::WriteOnly);
        file.write("x");
    }

    MainWindow mainWindow;
    QDir::setCurrent(QDir::tempPath());
    // The browser is shown and pointed at the folder before the loop, so each timed call only
    // loads the folder.
    mainWindow.browser().showBrowser(mainWindow.playlist().panel().makeThumbnailsPlace());
    mainWindow.browser().folderList()->setPath(folder.path());

    constexpr int runs = 21;
    std::vector<double> ours;
    std::vector<double> ls;
    // Each run times the folder load and then ls -f on the same folder, back to back.
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        mainWindow.browser().loadFolder();
        ours.push_back(timer.nsecsElapsed() / 1e6);

        timer.restart();
        QProcess process;
        // The listing goes to the null device, so the time spent writing it to a terminal is not
        // counted; the time does include starting the process.
        process.setStandardOutputFile(QProcess::nullDevice());
        process.start(QStringLiteral("ls"), {QStringLiteral("-f"), folder.path()});
        process.waitForFinished();
        ls.push_back(timer.nsecsElapsed() / 1e6);
    }
    const double a = median(ours);
    const double b = median(ls);
    // The count after the last run shows how many of the 10,000 files the load listed.
    std::printf("files listed: %d\n", mainWindow.browser().fileList()->count());
    std::printf("LoadFolder median: %.2f ms\n", a);
    std::printf("ls -f median:      %.2f ms\n", b);
    std::printf("ratio LoadFolder / ls -f: %.2f\n", a / b);
    return 0;
}
