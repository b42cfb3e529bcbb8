#pragma once

#include <QRectF>

// Where the viewer's toolbar controls stand for a window W twips wide (its outer width): the
// five buttons share the width by fixed fractions, the play panel follows them and the bubble
// help takes what is left.
struct ViewToolbarLayout {
    QRectF viewPlayList, screen, orientation, speed, playClick;
    QRectF shape2, label1;
    QRectF play, stop1, pause, rewind1, rewind5, forward5, forward;
    QRectF shape1, bubbleHelp, backDrop1, topLine2;

    static ViewToolbarLayout compute(double W);
};
