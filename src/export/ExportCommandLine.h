#pragma once

#include "export/ExportSettings.h"

#include <QHash>
#include <QString>
#include <QStringList>

// "vistamare --export-video LIST.lst OUT.mp4 [options]": exports a play list without opening a
// window, for scripts. The show's look starts from the look file beside the list, when there is
// one, and the options change it; the video's size comes from a preset or a free size, its rate
// may be an NTSC one. An existing file is replaced only when --overwrite says so; Ctrl+C or kill
// stops the export and leaves no file.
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
    // What the user is told before the export starts (a look file that could not be read).
    const QStringList& notes() const { return notes_; }
    static QString usage();

private:
    // The options that change the look, then those of the video; the reason a value is refused.
    QString takeLook(const QHash<QString, QString>& given);
    QString takeVideo(const QHash<QString, QString>& given);

    QString playlist_;
    ExportSettings settings_;
    bool overwrite_ = false;
    QStringList notes_;
};
