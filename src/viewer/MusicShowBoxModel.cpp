#include "MusicShowBoxModel.h"

void MusicShowBoxModel::reset(int style, StageGeometry::Size size)
{
    style_ = style;
    size_ = size;
    boxes_ = {};
    for (int box = 1; box <= boxCount(); ++box)
        boxes_[box].rect = slotOf(box);
    saved_ = {};
    preloaded_ = {};
    preloading_.clear();
    fullSize_ = false;
}

int MusicShowBoxModel::boxCount() const
{
    return StageGeometry::boxCount(style_);
}

QRectF MusicShowBoxModel::slotOf(int box) const
{
    const QSizeF stage = stageSize();
    return StageGeometry::slot(style_, box, stage.width(), stage.height());
}

void MusicShowBoxModel::resize()
{
    for (int box = 1; box <= boxCount(); ++box) {
        Box& b = boxes_[box];
        b.rect = size_ == StageGeometry::Size::BestFit
                     ? StageGeometry::bestFit(slotOf(box), b.fitSize)
                     : slotOf(box);
    }
}

void MusicShowBoxModel::startPreload(const QString& path)
{
    preloading_ = path;
}

bool MusicShowBoxModel::finishPreload(bool canBeShown, const PictureSize& fitSize,
                                      const QImage& image)
{
    const QString path = preloading_;
    preloading_.clear();
    if (canBeShown)
        preloaded_ = Box{path, image, {}, false, fitSize, false};
    // Its moment may have come already: the boxes that took it before it was ready get it now,
    // wherever the show has moved it meanwhile.
    bool late = false;
    for (Box* box : {&saved_, &boxes_[1], &boxes_[2], &boxes_[3], &boxes_[4], &boxes_[5],
                     &boxes_[6], &boxes_[7], &boxes_[8]}) {
        if (box->path != path || !box->awaitingPicture)
            continue;
        box->path = preloaded_.path;
        box->image = preloaded_.image;
        box->fitSize = preloaded_.fitSize;
        box->awaitingPicture = false;
        late = true;
    }
    if (late && size_ == StageGeometry::Size::BestFit) {
        for (int box = 1; box <= boxCount(); ++box)
            if (boxes_[box].path == preloaded_.path)
                boxes_[box].rect = StageGeometry::bestFit(slotOf(box), boxes_[box].fitSize);
    }
    return late;
}

void MusicShowBoxModel::showPreloaded(int box)
{
    const bool waiting = !preloading_.isEmpty();
    Box& b = boxes_[box];
    b.path = waiting ? preloading_ : preloaded_.path;
    b.image = waiting ? QImage() : preloaded_.image;
    b.fitSize = waiting ? PictureSize{} : preloaded_.fitSize;
    b.awaitingPicture = waiting;
}

void MusicShowBoxModel::saveBoxCopy(int box)
{
    saved_ = boxes_[box];
}

void MusicShowBoxModel::fitBox(int box, const QString&)
{
    // The size is that of the picture the box took, which is the previous one again when the
    // due picture could not be loaded.
    boxes_[box].rect = StageGeometry::bestFit(slotOf(box), boxes_[box].fitSize);
}

void MusicShowBoxModel::drawFullSizeCentered(const QString&)
{
    fullSize_ = true;
}

void MusicShowBoxModel::showBox(int box)
{
    boxes_[box].visible = true;
}

void MusicShowBoxModel::takeFromNext(int box, bool fromSavedCopy, bool moveGeometry)
{
    const Box& source = fromSavedCopy ? saved_ : boxes_[box + 1];
    const QSizeF stage = stageSize();
    const QRectF rect =
        moveGeometry
            ? StageGeometry::shifted(source.rect, StageGeometry::shiftToBox(
                                                      style_, box, stage.width(), stage.height()))
            : boxes_[box].rect;
    boxes_[box] = source;
    boxes_[box].rect = rect;
    boxes_[box].visible = true;
}
