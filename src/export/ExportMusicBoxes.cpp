#include "ExportMusicBoxes.h"

#include "viewer/StageGeometry.h"

#include <QFile>
#include <QFileInfo>

ExportMusicBoxes::ExportMusicBoxes(PictureInspector& inspector, int style, int sizeOption,
                                   double SW, double SH)
    : inspector_(inspector), style_(style), sizeOption_(sizeOption), SW_(SW), SH_(SH)
{
    for (int box = 1; box <= StageGeometry::boxCount(style_); ++box)
        boxes_[box].rect = slotOf(box);
}

QRectF ExportMusicBoxes::slotOf(int box) const
{
    return StageGeometry::slot(style_, box, SW_, SH_);
}

MusicShowBoxes::LoadResult ExportMusicBoxes::preload(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return LoadResult::FileNotFound;
    if (QFile file(path); !file.open(QIODevice::ReadOnly))
        return LoadResult::DeviceError;
    // As on screen: a picture that cannot be decoded leaves the hidden box as it was.
    const PictureCheck check = inspector_.check(path);
    if (check.status == PictureCheck::Ready)
        preloaded_ = Box{path, {}, false, check.fitSize};
    return LoadResult::Loaded;
}

void ExportMusicBoxes::showPreloaded(int box)
{
    boxes_[box].path = preloaded_.path;
    boxes_[box].fitSize = preloaded_.fitSize;
}

void ExportMusicBoxes::saveBoxCopy(int box)
{
    saved_ = boxes_[box];
}

void ExportMusicBoxes::fitBox(int box, const QString&)
{
    boxes_[box].rect = StageGeometry::bestFit(slotOf(box), boxes_[box].fitSize);
}

void ExportMusicBoxes::drawFullSizeCentered(const QString&)
{
    fullSize_ = true;
}

void ExportMusicBoxes::showBox(int box)
{
    boxes_[box].visible = true;
}

void ExportMusicBoxes::takeFromNext(int box, bool fromSavedCopy, bool moveGeometry)
{
    const Box& source = fromSavedCopy ? saved_ : boxes_[box + 1];
    const QRectF rect =
        moveGeometry
            ? StageGeometry::shifted(source.rect, StageGeometry::shiftToBox(style_, box, SW_, SH_))
            : boxes_[box].rect;
    boxes_[box] = source;
    boxes_[box].rect = rect;
    boxes_[box].visible = true;
}

QList<StageBox> ExportMusicBoxes::stage() const
{
    QList<StageBox> shown;
    if (fullSize_) {
        // The picture box covers box 1 and draws the picture at its natural size.
        if (!boxes_[1].path.isEmpty())
            shown.append({boxes_[1].path, slotOf(1), true});
        return shown;
    }
    for (int box = 1; box <= StageGeometry::boxCount(style_); ++box) {
        const Box& b = boxes_[box];
        if (b.visible && !b.path.isEmpty())
            shown.append({b.path, b.rect, false});
    }
    return shown;
}
