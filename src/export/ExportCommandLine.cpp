#include "ExportCommandLine.h"

#include "export/VideoExport.h"
#include "platform/TerminationSignals.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <cstdio>

namespace
{

void printLine(const QString& text)
{
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

} // namespace

QString ExportCommandLine::usage()
{
    return QStringLiteral("usage: vistamare --export-video LIST.lst OUT.mp4 [--style N] [--size N] "
                          "[--width W] [--height H] [--fps F] [--overwrite]\n"
                          "  --style   orientation style 1 to 6 (1)\n"
                          "  --size    1 Full Size Centered, 2 Best Fit, 3 Fit To Orientation "
                          "Style (3)\n"
                          "  --width, --height   the video's size in pixels (1920 x 1080)\n"
                          "  --fps     frames a second (30)\n"
                          "  --overwrite   replace OUT.mp4 when it exists");
}

bool ExportCommandLine::parse(const QStringList& arguments, QString* error)
{
    const auto fail = [error](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    QStringList positional;
    int styleNumber = settings_.look.style;
    int sizeNumber = int(settings_.look.size);
    const QHash<QString, int*> numbers{{QStringLiteral("--style"), &styleNumber},
                                       {QStringLiteral("--size"), &sizeNumber},
                                       {QStringLiteral("--width"), &settings_.width},
                                       {QStringLiteral("--height"), &settings_.height},
                                       {QStringLiteral("--fps"), &settings_.fps}};
    for (int k = arguments.indexOf(QLatin1String(Option)) + 1; k < arguments.size(); ++k) {
        const QString& argument = arguments.at(k);
        if (!argument.startsWith(QLatin1String("--"))) {
            positional.append(argument);
            continue;
        }
        if (argument == QLatin1String("--overwrite")) {
            overwrite_ = true;
            continue;
        }
        int* target = numbers.value(argument);
        if (!target)
            return fail(QStringLiteral("Unknown option %1.").arg(argument));
        if (k + 1 >= arguments.size())
            return fail(QStringLiteral("%1 needs a number.").arg(argument));
        bool number = false;
        *target = arguments.at(++k).toInt(&number);
        if (!number)
            return fail(
                QStringLiteral("%1 needs a number, not \"%2\".").arg(argument, arguments.at(k)));
    }
    if (positional.size() != 2)
        return fail(QStringLiteral("Give a play list and an output file."));
    playlist_ = positional.at(0);
    settings_.outputPath = positional.at(1);
    settings_.playlistPath = playlist_;
    if (const QString problem = settings_.takeStyleAndSize(styleNumber, sizeNumber);
        !problem.isEmpty())
        return fail(problem);
    const QString problem = settings_.problem();
    return problem.isEmpty() || fail(problem);
}

int ExportCommandLine::run() const
{
    ViewerState show;
    QString error;
    if (!VideoExport::loadPlaylist(playlist_, show, &error)) {
        printLine(error);
        return 1;
    }
    const QFileInfo target(settings_.outputPath);
    if ((target.exists() || target.isSymLink()) && !overwrite_) {
        printLine(QStringLiteral("%1 exists already: nothing was written. Add --overwrite to "
                                 "replace it.")
                      .arg(QDir::toNativeSeparators(settings_.outputPath)));
        return 1;
    }
    TerminationSignals::install();
    VideoExport job(show, settings_);
    const VideoExport::Result result = job.run({}, TerminationSignals::requested());
    for (const QString& warning : result.warnings)
        printLine(QStringLiteral("warning: ") + warning);
    if (result.cancelled) {
        printLine(QStringLiteral("Interrupted: the export stopped and removed its unfinished "
                                 "file; no video was written."));
        return TerminationSignals::exitStatus();
    }
    if (!result.ok) {
        printLine(result.error);
        return 1;
    }
    return 0;
}
