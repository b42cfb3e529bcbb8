#include "ViewerVideoExport.h"

#include "common/AppPaths.h"
#include "export/ExportProgressDialog.h"
#include "export/ExportVideoDialog.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <algorithm>

namespace ViewerVideoExport
{

namespace
{

const QString WidthKey = QStringLiteral("width");
const QString HeightKey = QStringLiteral("height");
const QString FpsKey = QStringLiteral("fps");
const QString QualityKey = QStringLiteral("quality");
const QString FolderKey = QStringLiteral("folder");

QString choicesFile()
{
    return AppPaths::joinPath(AppPaths::settingsDir(), QStringLiteral("Export.ini"));
}

QString qualityName(ExportSettings::Quality quality)
{
    for (const ExportSettings::QualityChoice& choice : ExportSettings::qualities())
        if (choice.quality == quality)
            return QString::fromLatin1(choice.name);
    return {};
}

// The last export's video choices over the defaults; a value that is not one the export takes
// (a hand-edited or damaged file) leaves the default. The folder, when it still exists.
QString recall(ExportSettings& settings)
{
    const QSettings stored(choicesFile(), QSettings::IniFormat);
    const int width = stored.value(WidthKey, settings.width).toInt();
    const int height = stored.value(HeightKey, settings.height).toInt();
    if (ExportSettings::takesSize(width, height)) {
        settings.width = width;
        settings.height = height;
    }
    if (const auto rate = ExportSettings::FrameRate::parse(stored.value(FpsKey).toString());
        rate && rate->isTaken())
        settings.fps = *rate;
    settings.quality = ExportSettings::qualityNamed(stored.value(QualityKey).toString())
                           .value_or(settings.quality);
    const QString folder = stored.value(FolderKey).toString();
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QString();
}

} // namespace

ExportSettings initialSettings(const ViewerState& show, int intervalMs, const QString& playlistPath)
{
    ExportSettings initial;
    // The viewer read the look file with its list and holds the user's changes since: the
    // video starts from the look the show has on screen. The viewer's fastest speeds change
    // pictures faster than a video shows them: the video keeps each picture for at least the
    // look's shortest pace.
    initial.look =
        show.look(std::clamp(intervalMs / 1000.0, ShowLook::ShortestPace, ShowLook::LongestPace));
    initial.playlistPath = playlistPath;
    QString folder = recall(initial);
    // The video is named after its play list, in the user's videos folder when there is one.
    const QString name = (playlistPath.isEmpty() ? QStringLiteral("Slide Show")
                                                 : QFileInfo(playlistPath).completeBaseName()) +
                         QStringLiteral(".mp4");
    if (folder.isEmpty()) {
        const QString videos = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
        folder = !videos.isEmpty() && QFileInfo(videos).isDir()
                     ? videos
                     : (playlistPath.isEmpty() ? QDir::homePath()
                                               : QFileInfo(playlistPath).absolutePath());
    }
    initial.outputPath = QDir(folder).filePath(name);
    return initial;
}

void remember(const ExportSettings& chosen)
{
    QSettings stored(choicesFile(), QSettings::IniFormat);
    stored.setValue(WidthKey, chosen.width);
    stored.setValue(HeightKey, chosen.height);
    stored.setValue(FpsKey, QStringLiteral("%1/%2").arg(chosen.fps.frames).arg(chosen.fps.seconds));
    stored.setValue(QualityKey, qualityName(chosen.quality));
    stored.setValue(FolderKey, QFileInfo(chosen.outputPath).absolutePath());
}

double showSeconds(const ViewerState& show, const ExportSettings& settings)
{
    if (show.hasMusic()) {
        double seconds = 0;
        for (int k = 0; k < show.songCount && k < show.showSongs.size(); ++k)
            seconds += std::max(0, show.showSongs.at(k).endTime - show.showSongs.at(k).startTime);
        return seconds;
    }
    // Each change brings one picture, or a box's worth with new pictures on every transition.
    const int style = settings.look.style;
    const int perChange = settings.look.newPictures && style != StageGeometry::OneBox
                              ? StageGeometry::boxCount(style) + (StageGeometry::isPair(style))
                              : 1;
    const int changes = std::max(1, (show.pictureCount + perChange - 1) / perChange);
    return changes * settings.look.paceSeconds;
}

void run(QWidget* viewer, const ViewerState& show, int intervalMs, const QString& playlistPath)
{
    ExportVideoDialog dialog(
        initialSettings(show, intervalMs, playlistPath), viewer,
        [show](const ExportSettings& settings) { return showSeconds(show, settings); },
        show.hasMusic());
    if (dialog.exec() != QDialog::Accepted)
        return;
    remember(dialog.settings());
    auto* progress = new ExportProgressDialog(show, dialog.settings(), viewer);
    progress->setAttribute(Qt::WA_DeleteOnClose);
    progress->show();
    progress->start();
}

} // namespace ViewerVideoExport
