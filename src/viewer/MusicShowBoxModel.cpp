/*
 * Holds boxes_ indexed by box number, saved_ as the hidden copy of the newest box and preloaded_
 * as the hidden next picture, and moves pictures between them as the MusicShowBoxes calls arrive.
 * A box that takes a picture still being read keeps its path with awaitingPicture set, and
 * finishPreload later fills every such box, saved_ included.
 */
#include "MusicShowBoxModel.h"

void MusicShowBoxModel::reset(int style, StageGeometry::Size size)
{
    style_ = style;
    size_ = size;
    boxes_ = {};
    // Best Fit boxes start on their whole slots; fitBox or finishPreload narrows them once a
    // picture size is known.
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

QList<StageBox> MusicShowBoxModel::stage() const
{
    QList<StageBox> shown;
    if (fullSize_) {
        // Box 1's picture drawn at its natural size over the slot of box 1.
        if (!boxes_[1].path.isEmpty())
            shown.append({1, boxes_[1].path, slotOf(1), true});
        return shown;
    }
    for (int k = 1; k <= boxCount(); ++k) {
        const Box& b = boxes_[k];
        if (b.visible && !b.path.isEmpty())
            shown.append({k, b.path, b.rect, false});
    }
    return shown;
}

QRectF MusicShowBoxModel::slotOf(int box) const
{
    return StageGeometry::slot(style_, box, stageArea());
}

void MusicShowBoxModel::resize()
{
    for (int box = 1; box <= boxCount(); ++box) {
        Box& b = boxes_[box];
        // A Best Fit box refits its picture's size into the new slot; other sizes take the slot
        // whole.
        b.rect = size_ == StageGeometry::Size::BestFit
                     ? StageGeometry::bestFit(slotOf(box), b.fitSize)
                     : slotOf(box);
    }
}

void MusicShowBoxModel::startPreload(const QString& path)
{
    preloading_ = path;
}

bool MusicShowBoxModel::finishPreload(const QString& path, bool canBeShown,
                                      const PictureSize& fitSize, const QImage& image)
{
    const Box arrived{path, image, {}, false, fitSize, false};
    // Checked before preloading_ is cleared: a picture that arrives after a newer one was started
    // only fills waiting boxes, never preloaded_.
    const bool wasNext = path == preloading_;
    if (wasNext) {
        preloading_.clear();
        if (canBeShown)
            preloaded_ = arrived;
    }
    // A picture that cannot be shown leaves its boxes the picture before it, while that is
    // still the one the hidden box holds; later than that its boxes stay dark.
    const Box& given = canBeShown ? arrived : (wasNext ? preloaded_ : Box{});
    bool late = false;
    for (Box* box : {&saved_, &boxes_[1], &boxes_[2], &boxes_[3], &boxes_[4], &boxes_[5],
                     &boxes_[6], &boxes_[7], &boxes_[8]}) {
        if (box->path != path || !box->awaitingPicture)
            continue;
        box->path = given.path;
        box->image = given.image;
        box->fitSize = given.fitSize;
        box->awaitingPicture = false;
        late = true;
    }
    // Refitted here because a waiting box had no picture size to fit; every box showing that path
    // is refitted.
    if (late && size_ == StageGeometry::Size::BestFit) {
        for (int box = 1; box <= boxCount(); ++box)
            if (boxes_[box].path == given.path)
                boxes_[box].rect = StageGeometry::bestFit(slotOf(box), boxes_[box].fitSize);
    }
    return late;
}

QStringList MusicShowBoxModel::awaitedPaths() const
{
    QStringList paths;
    for (const Box* box : {&saved_, &boxes_[1], &boxes_[2], &boxes_[3], &boxes_[4], &boxes_[5],
                           &boxes_[6], &boxes_[7], &boxes_[8]})
        if (box->awaitingPicture && !paths.contains(box->path))
            paths.append(box->path);
    return paths;
}

void MusicShowBoxModel::showPreloaded(int box)
{
    // While a read is under way the box takes only the name and waits for finishPreload; otherwise
    // it copies preloaded_ whole.
    const bool waiting = !preloading_.isEmpty();
    Box& b = boxes_[box];
    b.path = waiting ? preloading_ : preloaded_.path;
    b.image = waiting ? QImage() : preloaded_.image;
    b.fitSize = waiting ? PictureSize{} : preloaded_.fitSize;
    b.awaitingPicture = waiting;
}

void MusicShowBoxModel::saveBoxCopy(int box)
{
    // The waiting flag is copied too, so a box later filled from this copy still receives the
    // picture.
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
    // Only a flag: stage then draws box 1's picture over slot 1 and nothing else, until reset.
    fullSize_ = true;
}

void MusicShowBoxModel::showBox(int box)
{
    boxes_[box].visible = true;
}

void MusicShowBoxModel::takeFromNext(int box, bool fromSavedCopy, bool moveGeometry)
{
    const Box& source = fromSavedCopy ? saved_ : boxes_[box + 1];
    // Worked out before the copy overwrites the box: without moveGeometry the box keeps its own
    // rect and changes only its picture.
    const QRectF rect =
        moveGeometry ? StageGeometry::shifted(source.rect,
                                              StageGeometry::shiftToBox(style_, box, stageArea()))
                     : boxes_[box].rect;
    boxes_[box] = source;
    boxes_[box].rect = rect;
    boxes_[box].visible = true;
}
