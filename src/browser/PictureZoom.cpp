/*
 * Keeps a zoomed or panned picture's scale and offset consistent with the view. Each change of
 * scale or offset ends by clamping through placed(), so that a larger picture covers the view and
 * a smaller one is centred.
 */
#include "PictureZoom.h"

#include <algorithm>
#include <cmath>

namespace
{

// One direction of keepInView: a picture longer than the view covers it, a shorter one is
// centred.
double placed(double offset, double scaledLength, double viewLength)
{
    // Example: a scaled length of 400 in a 600 view gives offset -100, which puts 100 empty pixels
    // on each side.
    if (scaledLength <= viewLength)
        return -(viewLength - scaledLength) / 2;
    return std::clamp(offset, 0.0, scaledLength - viewLength);
}

} // namespace

void PictureZoom::reset(QSize picture, QSize view, double scale, QPointF offset)
{
    picture_ = picture;
    view_ = view;
    // A scale of zero or below becomes 1, so pictureAt() never divides by zero.
    scale_ = scale > 0 ? scale : 1;
    offset_ = offset;
}

void PictureZoom::zoomTo(double scale, QPointF anchor)
{
    // pictureAt(anchor) is (anchor + offset) / scale. Setting the offset to held × newScale −
    // anchor keeps that same picture point under the anchor. Example: scale 1, offset 0, anchor
    // (100, 100), zoomed to 1.25, gives offset (25, 25). keepInView() may then move it.
    const QPointF held = pictureAt(anchor);
    scale_ = std::clamp(scale, Smallest, Largest);
    offset_ = held * scale_ - anchor;
    keepInView();
}

void PictureZoom::fit()
{
    if (picture_.isEmpty() || view_.isEmpty())
        return;
    const double across = double(view_.width()) / picture_.width();
    const double down = double(view_.height()) / picture_.height();
    // Including 1.0 in the minimum means a small picture is shown at its actual size and is never
    // enlarged.
    scale_ = std::clamp(std::min({across, down, 1.0}), Smallest, Largest);
    keepInView();
}

void PictureZoom::pan(QPointF delta)
{
    offset_ -= delta;
    keepInView();
}

void PictureZoom::scrollTo(QPointF offset)
{
    const QSize scaled = scaledSize();
    // placed() already clamps to the picture's range, so no keepInView() is needed afterwards. A
    // direction in which the picture fits keeps its centring offset.
    if (scaled.width() > view_.width())
        offset_.setX(placed(offset.x(), scaled.width(), view_.width()));
    if (scaled.height() > view_.height())
        offset_.setY(placed(offset.y(), scaled.height(), view_.height()));
}

QSize PictureZoom::scaledSize() const
{
    return QSize(int(std::lround(picture_.width() * scale_)),
                 int(std::lround(picture_.height() * scale_)));
}

QPointF PictureZoom::pictureAt(QPointF viewPoint) const
{
    return (viewPoint + offset_) / scale_;
}

int PictureZoom::percent() const
{
    // lround rounds half away from zero, and the result never falls below 1.
    return std::max(1, int(std::lround(scale_ * 100)));
}

void PictureZoom::keepInView()
{
    offset_ = QPointF(placed(offset_.x(), picture_.width() * scale_, view_.width()),
                      placed(offset_.y(), picture_.height() * scale_, view_.height()));
}
