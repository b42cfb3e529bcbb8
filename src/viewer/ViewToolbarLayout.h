#pragma once

#include <QRectF>

// Where the viewer's toolbar controls stand for a window W twips wide (its outer width): the
// five buttons share the width by fixed fractions, the play panel follows them and the bubble
// help takes what is left.
struct ViewToolbarLayout {
    QRectF viewPlayList, screen, orientation, speed, playClick;
    QRectF playPanelFrame, playLabel;
    QRectF play, stop, pause, rewind, rewindFive, forwardFive, forward;
    QRectF bubbleFrame, bubbleHelp, toolbarBackdrop, topLine;

    static ViewToolbarLayout compute(double W);
};
