#pragma once

#include "viewer/StepRules.h"

// The slide show with music as the viewer drives it. The viewer plays a music play list
// through one of these when one is plugged in (ViewerWindow::setMusicShow); without one, a music
// play list shows its pictures silently at the timer's pace.
class ViewerMusicShow
{
public:
    virtual ~ViewerMusicShow() = default;

    // Starts the music show, or continues it after pause().
    virtual void start() = 0;
    virtual void pause() = 0;
    // Stops the players without moving them; the next start() begins from the first song.
    virtual void stop() = 0;
    // True while the music show's timer runs.
    virtual bool running() const = 0;
    // A step button: while the music runs it moves the music to the picture; otherwise it
    // moves the show's picture index as the show without music does.
    virtual void step(StepButton button) = 0;
    // The window changed size: the boxes, shown or kept after a pause or a stop, take their
    // new places.
    virtual void stageResized() = 0;
};
