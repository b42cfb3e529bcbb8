#include "common/AppPaths.h"
#include "export/ExportCommandLine.h"
#include "pictures/PictureMemory.h"
#include "platform/TerminationSignals.h"
#include "shell/MainWindow.h"
#include "shell/OpenWith.h"
#include "shell/RunningCopy.h"

#include <QApplication>
#include <QFileInfo>
#include <clocale>
#include <cstdio>
#include <cstring>

namespace
{

// The export needs no window, nor a display to open one on.
int exportVideo(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (QCoreApplication::arguments().contains(QStringLiteral("--help"))) {
        std::printf("%s\n", ExportCommandLine::usage().toLocal8Bit().constData());
        return 0;
    }
    ExportCommandLine command;
    QString error;
    if (!command.parse(QCoreApplication::arguments(), &error)) {
        std::fprintf(stderr, "%s\n%s\n", error.toLocal8Bit().constData(),
                     ExportCommandLine::usage().toLocal8Bit().constData());
        return 2;
    }
    return command.run();
}

const char* const Usage =
    "usage: vistamare [FOLDER | PICTURE | LIST.lst]\n"
    "       vistamare --export-video LIST.lst OUT.mp4 [options]  (--export-video --help lists "
    "them)\n"
    "  FOLDER     browse the folder\n"
    "  PICTURE    show the picture in the picture window and browse its folder\n"
    "  LIST.lst   play the play list full screen\n"
    "  --help     print this and end\n"
    "  --version  print the version and end\n"
    "A copy of Vistamare already running takes what a later start is given.\n";

// What needs no window: answered before anything is opened, so it works without a display.
// Returns the exit status, or -1 when the program is to start.
int answerWithoutWindow(int argc, char** argv)
{
    for (int k = 1; k < argc; ++k) {
        const char* argument = argv[k];
        if (std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0) {
            std::fputs(Usage, stdout);
            return 0;
        }
        if (std::strcmp(argument, "--version") == 0) {
            std::printf("Vistamare %s\n", VISTAMARE_VERSION);
            return 0;
        }
        if (argument[0] == '-') {
            std::fprintf(stderr, "vistamare: unknown option %s\n%s", argument, Usage);
            return 2;
        }
    }
    return -1;
}

} // namespace

int main(int argc, char** argv)
{
    PictureMemory::keepFreedBlocks();
    if (argc > 1 && QByteArray(argv[1]) == ExportCommandLine::Option)
        return exportVideo(argc, argv);
    if (const int status = answerWithoutWindow(argc, argv); status >= 0)
        return status;
    QApplication app(argc, argv);
    Q_INIT_RESOURCE(vistamare); // the resources live in the static library
    QApplication::setApplicationName(QStringLiteral("Vistamare"));
    QApplication::setOrganizationName(QStringLiteral("Vistamare"));
    // libmpv refuses to start under a numeric locale other than "C".
    std::setlocale(LC_NUMERIC, "C");

    // Ended by Ctrl+C, kill or the end of the session, the program still closes its windows
    // on its way out, so that an export under way removes its unfinished file.
    QObject::connect(&TerminationSignals::install(), &TerminationSignals::stopRequested, &app,
                     [] { QCoreApplication::exit(TerminationSignals::exitStatus()); });
    // "vistamare FILE" or "vistamare FOLDER", as a file manager's Open With starts it.
    QStringList opened;
    for (const QString& argument : QApplication::arguments().mid(1))
        opened << QFileInfo(argument).absoluteFilePath();
    const QString copyName = RunningCopy::serverNameFor(AppPaths::appDir());
    if (RunningCopy::handOver(copyName, opened))
        return 0;
    RunningCopy runningCopy;
    runningCopy.listen(copyName);
    // What later starts hand over before this copy is up waits for it.
    MainWindow* started = nullptr;
    QStringList waiting;
    QObject::connect(&runningCopy, &RunningCopy::argumentsReceived, &app,
                     [&started, &waiting](const QStringList& arguments) {
                         if (!started) {
                             waiting += arguments;
                             return;
                         }
                         started->showNormal();
                         started->raise();
                         started->activateWindow();
                         if (!arguments.isEmpty())
                             OpenWith::open(*started, arguments.first());
                     });

    MainWindow mainWindow;
    if (!mainWindow.startUp())
        return 0;
    mainWindow.show();
    started = &mainWindow;
    if (!opened.isEmpty())
        OpenWith::open(mainWindow, opened.first());
    else if (!waiting.isEmpty())
        OpenWith::open(mainWindow, waiting.first());
    return app.exec();
}
