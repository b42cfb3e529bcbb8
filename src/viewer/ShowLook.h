#pragma once

#include "viewer/StageGeometry.h"

// How a show looks, beyond its play list: the arrangement of boxes, how a picture sits in its
// box, how one picture gives way to the next, whether pictures move while they are shown, and
// the pace of a show without music. The viewer plays by it and the video export paints by it;
// it is kept beside the play list in a small file of its own, so the list's format never changes.
struct ShowLook {
    // How a box passes from one picture to the next.
    enum class Transition {
        None,             // the designed cut
        Dissolve,         // the new picture comes in over the old one
        FadeThroughBlack, // the old picture fades out to black, the new one fades in
        Push              // the new picture slides in and pushes the old one out
    };

    static constexpr double ShortestTransition = 0.2; // seconds
    static constexpr double LongestTransition = 3.0;
    static constexpr double ShortestPace = 0.2;
    static constexpr double LongestPace = 3600.0;

    StageGeometry::Style style = StageGeometry::OneBox;
    StageGeometry::Size size = StageGeometry::Size::FitToOrientationStyle;
    bool newPictures = false; // new pictures on every transition (the two-box styles)
    Transition transition = Transition::None;
    double transitionSeconds = 1.0;
    bool motion = false;      // gentle pan and zoom over each picture's time on screen
    double paceSeconds = 1.0; // seconds per picture of a show without music

    bool operator==(const ShowLook&) const = default;
};
