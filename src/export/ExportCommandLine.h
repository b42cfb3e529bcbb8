#pragma once

#include "export/ExportSettings.h"

#include <QString>
#include <QStringList>

// "vistamare --export-video LIST.lst OUT.mp4 [--style N --size N --width W --height H --fps F]
// [--overwrite]": exports a play list without opening a window, for scripts. An existing file is
// replaced only when --overwrite says so; Ctrl+C or kill stops the export and leaves no file.
class ExportCommandLine
{
public:
    static constexpr const char* Option = "--export-video";

    // Reads the arguments after the program's name; false with the reason when they do not
    // make an export.
    bool parse(const QStringList& arguments, QString* error);
    // Exports; the exit status of the program: 0 when the video was written.
    int run() const;

    const QString& playlist() const { return playlist_; }
    const ExportSettings& settings() const { return settings_; }
    bool overwrite() const { return overwrite_; }
    static QString usage();

private:
    QString playlist_;
    ExportSettings settings_;
    bool overwrite_ = false;
};
