#include "OrientationChoice.h"

void OrientationChoice::clickStyle(int style)
{
    if (style < 1 || style > 6)
        return;
    if (style != 1 && size_ == Size::FullSizeCentered)
        return;
    style_ = style;
}

void OrientationChoice::clickSize(Size size)
{
    size_ = size;
    if (size == Size::FullSizeCentered)
        clickStyle(1);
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
