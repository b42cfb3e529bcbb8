/*
 * Runs the show without music as a model of boxes. Each tick() picks one move: refill every box
 * after a restart; refill box one for a single box; refill all boxes when transitions are on; or
 * else slide, so that box k takes box k + 1's picture and the last box takes the next one. Every
 * refill goes through receive(), which asks the inspector about the file, reports each problem
 * path once, and on success sets the box's picture, rect and visibility. pictureIndex in the
 * shared ViewerState moves after each box filled. picturesAhead() replays those steps without
 * changing anything.
 */
#include "SlideShowEngine.h"

#include "viewer/ViewerState.h"

#include <QFileInfo>
#include <algorithm>

SlideShowEngine::SlideShowEngine(ViewerState& state, Inspector inspector)
    : state_(state), inspector_(std::move(inspector))
{
}

int SlideShowEngine::boxesInUse() const
{
    return StageGeometry::boxCount(state_.orientationStyle);
}

QList<StageBox> SlideShowEngine::stage() const
{
    QList<StageBox> shown;
    for (int k = 0; k < boxesInUse(); ++k) {
        const ShowBox& box = boxes_[k];
        if (box.visible)
            shown.append({k + 1, box.path, box.rect, box.fullSize});
    }
    return shown;
}

QRectF SlideShowEngine::slotOf(int box) const
{
    return StageGeometry::slot(state_.orientationStyle, box, stage_);
}

int SlideShowEngine::lastIndex() const
{
    // A pictureCount beyond the list is limited to its last entry: a count of 10 with 6 entries
    // gives 5.
    return std::clamp(state_.pictureCount - 1, 0, int(state_.showPictures.size()) - 1);
}

int SlideShowEngine::nextIndex(int index) const
{
    // The index wraps so the list repeats: with last index 5, the index after 5 is 0.
    return index + 1 > lastIndex() ? 0 : index + 1;
}

QString SlideShowEngine::pathOf(int index) const
{
    // An out-of-range index gives an empty path, which receive() shows as an empty box.
    if (index < 0 || index >= state_.showPictures.size())
        return {};
    return state_.showPictures.at(index).picturePath;
}

void SlideShowEngine::advancePictureIndex()
{
    state_.pictureIndex = qint16(nextIndex(state_.pictureIndex));
}

void SlideShowEngine::prepareStage(const StageGeometry::Stage& stage)
{
    // A fitted box keeps its fit, so that a picture that slides on after a pause keeps its
    // proportions.
    resizeStage(stage);
    // The image boxes wait for the first tick; a picture box keeps its drawing, so a Full
    // Size Centered show goes on showing its picture rather than a black screen until then.
    for (int k = 0; k < StageGeometry::MaxBoxes; ++k) {
        ShowBox& box = boxes_[k];
        // A box stays visible only if it already was, holds a full-size picture, the size option
        // is FullSizeCentered and the box belongs to the current style.
        box.visible = box.visible && box.fullSize &&
                      state_.size == StageGeometry::Size::FullSizeCentered && k < boxesInUse();
    }
}

void SlideShowEngine::resizeStage(const StageGeometry::Stage& stage)
{
    stage_ = stage;
    for (int k = 0; k < boxesInUse(); ++k) {
        ShowBox& box = boxes_[k];
        // Best Fit refits the stored fitSize into the new slot. The other options simply take the
        // slot.
        box.rect = state_.size == StageGeometry::Size::BestFit
                       ? StageGeometry::bestFit(slotOf(k + 1), box.fitSize)
                       : slotOf(k + 1);
    }
}

void SlideShowEngine::tick()
{
    const int B = boxesInUse();
    // An index left out of range, for example by a shorter list, starts again at 0.
    if (state_.pictureIndex < 0 || state_.pictureIndex > lastIndex())
        state_.pictureIndex = 0;
    if (state_.restartPending) {
        state_.pictureIndex = 0;
        fill(B);
        state_.restartPending = false;
    } else if (state_.orientationStyle == StageGeometry::OneBox || B == 1) {
        fill(1);
    } else if (state_.transitionOption) {
        fill(B);
        if (StageGeometry::isPair(state_.orientationStyle))
            advancePictureIndex();
    } else {
        slide();
    }
}

void SlideShowEngine::fill(int count)
{
    for (int k = 1; k <= count; ++k) {
        // The index advances even when receive() left the box unchanged, so a picture that cannot
        // be shown is passed over.
        receive(k);
        advancePictureIndex();
    }
}

void SlideShowEngine::receive(int k)
{
    ShowBox& box = boxes_[k - 1];
    const int index = state_.pictureIndex;
    const QString path = pathOf(index);
    PictureCheck check;
    // An empty entry (an empty play list) shows an empty box; there is no file to ask about.
    if (!path.isEmpty()) {
        check = inspector_(path);
        // A remark is reported even when the picture is Ready.
        if (!check.problem.isEmpty())
            report(path, check.problem);
        if (check.status != PictureCheck::Ready) {
            // The box keeps what it showed; the caller passes over the picture.
            if (check.problem.isEmpty())
                report(path, check.status == PictureCheck::Missing
                                 ? path + QStringLiteral(": file not found")
                                 : path + QStringLiteral(": not a picture that can be shown"));
            return;
        }
    }
    // An empty path reaches this point with a default check, so the box becomes visible with no
    // file and a default fitSize.
    box.picture = index;
    box.path = path;
    box.fitSize = check.fitSize;
    box.fullSize = state_.size == StageGeometry::Size::FullSizeCentered;
    box.rect = state_.size == StageGeometry::Size::BestFit
                   ? StageGeometry::bestFit(slotOf(k), check.fitSize)
                   : slotOf(k);
    box.visible = true;
}

void SlideShowEngine::slide()
{
    const int B = boxesInUse();
    const bool fitted = state_.size == StageGeometry::Size::BestFit;
    // Box k copies box k + 1 before box k + 1 changes, so each takes the picture it had.
    for (int k = 1; k < B; ++k) {
        ShowBox& box = boxes_[k - 1];
        const ShowBox& source = boxes_[k];
        // Best Fit keeps the source's fitted rect, moved by the offset to box k. Otherwise box k
        // takes its own slot.
        const QRectF rect =
            fitted ? StageGeometry::shifted(
                         source.rect, StageGeometry::shiftToBox(state_.orientationStyle, k, stage_))
                   : slotOf(k);
        box = source;
        box.rect = rect;
        // If the source never held a picture, this box stays hidden.
        box.visible = source.picture >= 0;
    }
    receive(B);
    advancePictureIndex();
}

void SlideShowEngine::report(const QString& path, const QString& message)
{
    // reported_ is never emptied here, so each path is told only once for the engine's whole life.
    if (reported_.contains(path))
        return;
    reported_.insert(path);
    messages_.append(message);
}

QStringList SlideShowEngine::takeMessages()
{
    // Returns the gathered messages and leaves the list empty.
    return std::exchange(messages_, {});
}

QList<int> SlideShowEngine::picturesAhead(int ticks) const
{
    QList<int> ahead;
    const int B = boxesInUse();
    bool restart = state_.restartPending;
    // This mirrors tick(). As an example, three boxes with transitions on (not a pair style),
    // starting at index 4, give 4, 5, 6, 7, 8, 9 over two ticks, wrapping at the end of the list.
    int index = restart ? 0 : std::clamp(int(state_.pictureIndex), 0, lastIndex());
    for (int t = 0; t < ticks; ++t) {
        const bool everyBox = restart || (B > 1 && state_.transitionOption);
        const int count = everyBox ? B : 1;
        for (int i = 0; i < count; ++i) {
            ahead.append(index);
            index = nextIndex(index);
        }
        if (!restart && state_.transitionOption && StageGeometry::isPair(state_.orientationStyle))
            index = nextIndex(index);
        // Only the first simulated tick can be a restart, since tick() clears restartPending.
        restart = false;
    }
    return ahead;
}
