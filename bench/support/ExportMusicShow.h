#pragma once

#include "viewer/ViewerState.h"

#include <QStringList>

class QTemporaryDir;

// The export benchmarks' music show: two generated songs of 36 s, the first handing over 12 s
// before its end (60 s of video with the cross-fade), and a picture every 2.5 s from 1 s on.
namespace ExportMusicShow
{

ViewerState make(const QTemporaryDir& dir, const QStringList& pictures);

} // namespace ExportMusicShow
