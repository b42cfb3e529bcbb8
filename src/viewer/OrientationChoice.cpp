/*
 * Keeps the dialog's choice consistent: styles outside OneBox to LastStyle are ignored, Full Size
 * Centered allows only style 1 and forces it, and transition seconds are clamped to ShowLook's
 * range.
 */
#include "OrientationChoice.h"

#include <algorithm>

void OrientationChoice::clickStyle(int style)
{
    if (style < StageGeometry::OneBox || style > StageGeometry::LastStyle)
        return;
    if (style != StageGeometry::OneBox && size_ == Size::FullSizeCentered)
        return;
    style_ = style;
}

void OrientationChoice::clickSize(Size size)
{
    size_ = size;
    if (size == Size::FullSizeCentered)
        clickStyle(StageGeometry::OneBox);
}

void OrientationChoice::setTransitionSeconds(double seconds)
{
    transitionSeconds_ =
        std::clamp(seconds, ShowLook::ShortestTransition, ShowLook::LongestTransition);
}
