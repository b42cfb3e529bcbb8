#include "ViewerVideoExport.h"

#include "export/ExportProgressDialog.h"
#include "export/ExportVideoDialog.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>

namespace ViewerVideoExport
{

void run(QWidget* viewer, const ViewerState& show, int intervalMs, const QString& playlistPath)
{
    ExportSettings initial;
    // The viewer's own choice is always one the export knows; were it not, the dialog would
    // open on the export's defaults.
    initial.takeStyleAndSize(show.orientationStyle, int(show.size));
    initial.look.newPictures = show.transitionOption;
    // The viewer's fastest speeds change pictures faster than a video shows them: the video
    // keeps each picture for at least the look's shortest pace.
    initial.look.paceSeconds =
        std::clamp(intervalMs / 1000.0, ShowLook::ShortestPace, ShowLook::LongestPace);
    initial.playlistPath = playlistPath;
    // The video is named after its play list, in the user's videos folder when there is one.
    const QString name = (playlistPath.isEmpty() ? QStringLiteral("Slide Show")
                                                 : QFileInfo(playlistPath).completeBaseName()) +
                         QStringLiteral(".mp4");
    const QString videos = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
    const QString folder =
        !videos.isEmpty() && QFileInfo(videos).isDir()
            ? videos
            : (playlistPath.isEmpty() ? QDir::homePath() : QFileInfo(playlistPath).absolutePath());
    initial.outputPath = QDir(folder).filePath(name);

    ExportVideoDialog dialog(initial, viewer);
    if (dialog.exec() != QDialog::Accepted)
        return;
    auto* progress = new ExportProgressDialog(show, dialog.settings(), viewer);
    progress->setAttribute(Qt::WA_DeleteOnClose);
    progress->show();
    progress->start();
}

} // namespace ViewerVideoExport
