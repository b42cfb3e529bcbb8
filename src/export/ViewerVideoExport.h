#pragma once

#include <QString>

class QWidget;
struct ViewerState;

// The viewer's Export Video: asks for the video's settings, then exports the play list the
// viewer holds with a progress dialog.
namespace ViewerVideoExport
{

// intervalMs: the show's speed without music; playlistPath names the default video file.
void run(QWidget* viewer, const ViewerState& show, int intervalMs, const QString& playlistPath);

} // namespace ViewerVideoExport
