#pragma once

#include "export/ExportSettings.h"

#include <QString>

class QWidget;
struct ViewerState;

// The viewer's Export Video: asks for the video's settings, then exports the play list the
// viewer holds with a progress dialog.
namespace ViewerVideoExport
{

// intervalMs: the show's speed without music; playlistPath names the default video file.
void run(QWidget* viewer, const ViewerState& show, int intervalMs, const QString& playlistPath);

// What the dialog opens with: the look kept beside the list with the viewer's own choices over
// it (its style, size option, new pictures and speed always; its transition and motion when
// they are not the designed cut and stillness), the video choices of the last export, and a file
// named after the list in the folder of the last export (or the user's videos folder).
ExportSettings initialSettings(const ViewerState& show, int intervalMs,
                               const QString& playlistPath);
// Keeps the video choices and the folder for the next export, in the program's settings folder.
void remember(const ExportSettings& chosen);
// Roughly how long the show lasts with these settings, for the file size estimate.
double showSeconds(const ViewerState& show, const ExportSettings& settings);

} // namespace ViewerVideoExport
