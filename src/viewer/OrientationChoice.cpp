#include "OrientationChoice.h"

#include "viewer/StageGeometry.h"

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

int OrientationChoice::sizeOption() const
{
    switch (size_) {
    case Size::FullSizeCentered:
        return 1;
    case Size::BestFit:
        return 2;
    case Size::FitToOrientationStyle:
        break;
    }
    return 3;
}
