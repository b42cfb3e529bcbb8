#pragma once

#include "viewer/ShowLook.h"
#include "viewer/StageBox.h"
#include "viewer/StageLayer.h"

#include <QHash>
#include <QList>

// The stage over time: told each moment the stage changes, it gives what to paint at any moment
// between, as the show's look asks. A box whose picture changes passes from the old picture to
// the new by the look's transition, starting at the moment of the change; with motion on, each
// picture moves slowly over the whole of its time on screen. The live show feeds it on the
// screen's clock and the export on the video's, and both paint the layers it gives with the one
// stage painter, so the video is the show as it looks on screen.
class StageAnimation
{
public:
    explicit StageAnimation(const ShowLook& look = {});

    void setLook(const ShowLook& look);
    const ShowLook& look() const { return look_; }

    // From time on (seconds of the show's clock) the stage shows boxes; nextChange is when the
    // show expects its next change (a negative number when it cannot tell), which is how long
    // the new pictures are on screen and so how far they move.
    // cut: the boxes change at once whatever the transition (a show stepped while paused).
    void change(double time, const QList<StageBox>& boxes, double nextChange = -1,
                bool cut = false);
    // Forgets every picture: the next change cuts to its boxes.
    void clear();

    // What to paint at a moment of the show's clock, in order.
    QList<StageLayer> layersAt(double time) const;
    // Whether the stage still changes after time without being told: a transition is under way
    // or pictures move.
    bool movingAt(double time) const;
    // The box of that number as it is painted once any transition is over; null when the stage
    // does not show it.
    const StageBox* shown(int number) const;
    // The pictures going out that are still painted: they must stay decoded.
    QList<StageBox> outgoing(double time) const;

private:
    struct Shown {
        StageBox box;
        double since = 0; // the moment the picture began to come in
        double until = 0; // the moment it is due to begin to go
    };
    struct BoxTrack {
        Shown current;
        Shown previous; // path empty when the box was empty before
        bool changing = false;
    };

    double transitionLength(const Shown& shown) const;
    double transitionProgress(const BoxTrack& track, double time) const;
    StageLayer layerOf(const Shown& shown, double time) const;

    ShowLook look_;
    QList<int> order_; // the boxes in the order the stage lists them
    QHash<int, BoxTrack> tracks_;
};
