#pragma once

#include "viewer/ShowLook.h"
#include "viewer/StageGeometry.h"

// The selection of the orientation dialog: one style frame, one size frame and the transition
// pair, with the rule that Full Size Centered goes only with style 1.
class OrientationChoice
{
public:
    using Size = StageGeometry::Size;

    // A click on style picture 1 to 6; styles 2 to 6 are refused while Full Size Centered is
    // selected.
    void clickStyle(int style);
    // A click on a size picture; Full Size Centered also selects style 1.
    void clickSize(Size size);
    void setNewPictures(bool newPictures) { newPictures_ = newPictures; }
    // How a box passes from picture to picture, how long that takes (kept within the shortest
    // and longest a transition may last) and whether pictures move while shown.
    void setTransition(ShowLook::Transition transition) { transition_ = transition; }
    void setTransitionSeconds(double seconds);
    void setMotion(bool motion) { motion_ = motion; }

    int style() const { return style_; }
    Size size() const { return size_; }
    bool newPictures() const { return newPictures_; }
    ShowLook::Transition transition() const { return transition_; }
    double transitionSeconds() const { return transitionSeconds_; }
    bool motion() const { return motion_; }

private:
    int style_ = 1; // StageGeometry::OneBox
    Size size_ = Size::FitToOrientationStyle;
    bool newPictures_ = false;
    ShowLook::Transition transition_ = ShowLook::Transition::None;
    double transitionSeconds_ = 1.0;
    bool motion_ = false;
};
