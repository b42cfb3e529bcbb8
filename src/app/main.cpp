#include "export/ExportCommandLine.h"
#include "pictures/PictureMemory.h"
#include "platform/TerminationSignals.h"
#include "shell/MainWindow.h"
#include "shell/OpenWith.h"

#include <QApplication>
#include <clocale>
#include <cstdio>

namespace
{

// The export needs no window, nor a display to open one on.
int exportVideo(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ExportCommandLine command;
    QString error;
    if (!command.parse(QCoreApplication::arguments(), &error)) {
        std::fprintf(stderr, "%s\n%s\n", error.toLocal8Bit().constData(),
                     ExportCommandLine::usage().toLocal8Bit().constData());
        return 2;
    }
    return command.run();
}

} // namespace

int main(int argc, char** argv)
{
    PictureMemory::keepFreedBlocks();
    if (argc > 1 && QByteArray(argv[1]) == ExportCommandLine::Option)
        return exportVideo(argc, argv);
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
    MainWindow mainWindow;
    if (!mainWindow.startUp())
        return 0;
    mainWindow.show();
    // "vistamare FILE" or "vistamare FOLDER", as a file manager's Open With starts it.
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1)
        OpenWith::open(mainWindow, arguments.at(1));
    return app.exec();
}
