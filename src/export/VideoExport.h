#pragma once

#include "export/ExportSettings.h"
#include "viewer/ViewerState.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>

// One export of a show to a video file, from start to finish; runs on any thread.
class VideoExport
{
public:
    struct Result {
        bool ok = false;
        bool cancelled = false;
        QString error;        // why there is no video
        QStringList warnings; // what the video shows differently from the play list
    };
    // Seconds of the show done and its whole length.
    using Progress = std::function<void(double done, double length)>;

    VideoExport(const ViewerState& show, const ExportSettings& settings);

    // Loads a play list file into a show; false with the reason when it cannot be read.
    static bool loadPlaylist(const QString& path, ViewerState& show, QString* error);

    // Renders, mixes and encodes the show. Cancelling (or any failure) leaves no file behind.
    Result run(const Progress& progress, const std::atomic<bool>& cancel);

    // Why the video may not be written at target: it is the play list itself, one of its
    // pictures or one of its songs (links and other names of the same file included). Empty when
    // it may.
    static QString ownFileAt(const QString& target, const QString& playlist,
                             const ViewerState& show);

private:
    Result render(const Progress& progress, const std::atomic<bool>& cancel);
    // The show without the songs that cannot be played; the others' lengths go to songLengths.
    ViewerState playableShow(QHash<QString, double>& songLengths, QStringList& warnings) const;

    ViewerState show_;
    ExportSettings settings_;
};
