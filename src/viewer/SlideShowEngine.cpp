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
    return StageGeometry::boxCount(state_.OrientationStyle);
}

int SlideShowEngine::sizeOption() const
{
    return state_.SizeOption == 0 ? 3 : state_.SizeOption;
}

QRectF SlideShowEngine::slotOf(int box) const
{
    return StageGeometry::slot(state_.OrientationStyle, box, SW_, SH_);
}

int SlideShowEngine::lastIndex() const
{
    // With music the limit counts the pictures; without, it is the last index.
    const int last = state_.hasMusic() ? state_.PictureLimit - 1 : state_.PictureLimit;
    return std::clamp(last, 0, int(state_.ShowPictures.size()) - 1);
}

int SlideShowEngine::nextIndex(int index) const
{
    return index + 1 > lastIndex() ? 0 : index + 1;
}

QString SlideShowEngine::pathOf(int index) const
{
    if (index < 0 || index >= state_.ShowPictures.size())
        return {};
    return state_.ShowPictures.at(index).PicturePath;
}

void SlideShowEngine::AdvancePictureIndex()
{
    state_.PictureIndex = qint16(nextIndex(state_.PictureIndex));
}

void SlideShowEngine::prepareStage(double SW, double SH)
{
    // A fitted box keeps its fit, so that a picture that slides on after a pause keeps its
    // proportions.
    resizeStage(SW, SH);
    // The image boxes wait for the first tick; a picture box keeps its drawing, so a Full
    // Size Centered show goes on showing its picture rather than a black screen until then.
    for (int k = 0; k < StageGeometry::MaxBoxes; ++k) {
        ShowBox& box = boxes_[k];
        box.visible = box.visible && box.fullSize && sizeOption() == 1 && k < boxesInUse();
    }
}

void SlideShowEngine::resizeStage(double SW, double SH)
{
    SW_ = SW;
    SH_ = SH;
    for (int k = 0; k < boxesInUse(); ++k) {
        ShowBox& box = boxes_[k];
        box.rect =
            sizeOption() == 2 ? StageGeometry::bestFit(slotOf(k + 1), box.fitSize) : slotOf(k + 1);
    }
}

void SlideShowEngine::tick()
{
    const int B = boxesInUse();
    if (state_.PictureIndex < 0 || state_.PictureIndex > lastIndex())
        state_.PictureIndex = 0;
    if (state_.RestartPending) {
        state_.PictureIndex = 0;
        fill(B);
        state_.RestartPending = false;
    } else if (state_.OrientationStyle == 1 || B == 1) {
        fill(1);
    } else if (state_.TransitionOption) {
        fill(B);
        if (state_.OrientationStyle == 2 || state_.OrientationStyle == 3)
            AdvancePictureIndex();
    } else {
        slide();
    }
}

void SlideShowEngine::fill(int count)
{
    for (int k = 1; k <= count; ++k) {
        receive(k);
        AdvancePictureIndex();
    }
}

void SlideShowEngine::receive(int k)
{
    ShowBox& box = boxes_[k - 1];
    const int index = state_.PictureIndex;
    const QString path = pathOf(index);
    PictureCheck check;
    // An empty entry (an empty play list) shows an empty box; there is no file to ask about.
    if (!path.isEmpty()) {
        check = inspector_(path);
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
    box.picture = index;
    box.path = path;
    box.fitSize = check.fitSize;
    box.fullSize = sizeOption() == 1;
    box.rect = sizeOption() == 2 ? StageGeometry::bestFit(slotOf(k), check.fitSize) : slotOf(k);
    box.visible = true;
}

void SlideShowEngine::slide()
{
    const int B = boxesInUse();
    const bool fitted = sizeOption() == 2;
    // Box k copies box k + 1 before box k + 1 changes, so each takes the picture it had.
    for (int k = 1; k < B; ++k) {
        ShowBox& box = boxes_[k - 1];
        const ShowBox& source = boxes_[k];
        const QRectF rect =
            fitted ? StageGeometry::shifted(source.rect, StageGeometry::shiftToBox(
                                                             state_.OrientationStyle, k, SW_, SH_))
                   : slotOf(k);
        box = source;
        box.rect = rect;
        box.visible = source.picture >= 0;
    }
    receive(B);
    AdvancePictureIndex();
}

void SlideShowEngine::report(const QString& path, const QString& message)
{
    if (reported_.contains(path))
        return;
    reported_.insert(path);
    messages_.append(message);
}

QStringList SlideShowEngine::takeMessages()
{
    return std::exchange(messages_, {});
}

QList<int> SlideShowEngine::picturesAhead(int ticks) const
{
    QList<int> ahead;
    const int B = boxesInUse();
    bool restart = state_.RestartPending;
    int index = restart ? 0 : std::clamp(int(state_.PictureIndex), 0, lastIndex());
    for (int t = 0; t < ticks; ++t) {
        const bool everyBox = restart || (B > 1 && state_.TransitionOption);
        const int count = everyBox ? B : 1;
        for (int i = 0; i < count; ++i) {
            ahead.append(index);
            index = nextIndex(index);
        }
        if (!restart && state_.TransitionOption &&
            (state_.OrientationStyle == 2 || state_.OrientationStyle == 3))
            index = nextIndex(index);
        restart = false;
    }
    return ahead;
}
