#include "StageView.h"

#include "common/Twips.h"
#include "viewer/StagePainter.h"

#include <QPainter>

StageView::StageView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Stage"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

void StageView::setStage(const QList<StageBox>& boxes, const QHash<QString, QImage>& pictures)
{
    if (boxes == boxes_ && pictures.size() == pictures_.size()) {
        bool same = true;
        for (auto it = pictures.cbegin(); same && it != pictures.cend(); ++it)
            same = pictures_.value(it.key()).cacheKey() == it.value().cacheKey();
        if (same)
            return;
    }
    boxes_ = boxes;
    pictures_ = pictures;
    update();
}

const StageBox* StageView::box(int number) const
{
    for (const StageBox& box : boxes_)
        if (box.number == number)
            return &box;
    return nullptr;
}

QRect StageView::pixelRectOf(const StageBox& box) const
{
    return StagePainter::pixelRect(box.rect, Twips::perPixel());
}

void StageView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    StagePainter::paint(painter, rect(), boxes_, Twips::perPixel(),
                        [this](const StageBox& box) { return pictureOf(box); });
    emit painted();
}
