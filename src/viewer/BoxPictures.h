#pragma once

#include "viewer/SlideShowEngine.h"

#include <QImage>
#include <QSizeF>
#include <QString>

// A picture to decode for one slot of the show: decoded no larger than it will be shown.
struct BoxPictureRequest {
    QString path;
    StageGeometry::Size size = StageGeometry::Size::FitToOrientationStyle;
    QSizeF slotTwips; // the slot the picture goes into
    double twipsPerPixel =
        15; // of the screen's device pixels, so pictures stay sharp on dense screens
};

struct BoxPicture {
    QString path;
    PictureCheck check;
    QImage image; // sized for the box it will fill; null when the picture cannot be shown
};

// Runs on any thread: reads the header size (Best Fit), then decodes the picture at the size
// its box will have, its stored orientation applied.
BoxPicture decodeForBox(const BoxPictureRequest& request);
