#include "ExportMusicBoxes.h"

#include <QFile>
#include <QFileInfo>

ExportMusicBoxes::ExportMusicBoxes(PictureInspector& inspector, StageGeometry::Style style,
                                   StageGeometry::Size sizeOption,
                                   const StageGeometry::Stage& stage)
    : inspector_(inspector), stage_(stage)
{
    reset(style, sizeOption);
}

MusicShowBoxes::LoadResult ExportMusicBoxes::preload(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return LoadResult::FileNotFound;
    if (QFile file(path); !file.open(QIODevice::ReadOnly))
        return LoadResult::DeviceError;
    // As on screen: a picture that cannot be decoded leaves the hidden box as it was.
    startPreload(path);
    const PictureCheck check = inspector_.check(path);
    finishPreload(path, check.status == PictureCheck::Ready, check.fitSize);
    return LoadResult::Loaded;
}
