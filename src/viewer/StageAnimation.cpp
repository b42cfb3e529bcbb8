/*
 * Turns the engine's box changes into timed drawing layers. change() is called with the boxes
 * shown from a given time. It keeps, for each box number, the picture now shown and the one it
 * replaces, with the span each is on screen. layersAt() computes for any time each box's layers in
 * stage order: the transition's opacity or shift for the old and new picture, and the pan-and-zoom
 * part when motion is on. movingAt() and outgoing() tell whether anything still changes at a time
 * and which old pictures are still on screen.
 */
#include "StageAnimation.h"

#include "viewer/PictureMotion.h"

#include <algorithm>
#include <cmath>

namespace
{

// How long a picture is on screen when the show cannot tell: long enough for a gentle drift.
constexpr double UnknownStay = 5.0;

double smooth(double t)
{
    // Smoothstep: 0 gives 0, 0.5 gives 0.5 and 1 gives 1, with zero slope at both ends.
    return t * t * (3 - 2 * t);
}

bool moves(const ShowLook& look, const StageBox& box)
{
    // A picture drawn at its natural size keeps it: zooming would undo the choice.
    return look.motion && !box.fullSize;
}

} // namespace

StageAnimation::StageAnimation(const ShowLook& look) : look_(look) {}

void StageAnimation::setLook(const ShowLook& look)
{
    look_ = look;
}

void StageAnimation::clear()
{
    order_.clear();
    tracks_.clear();
}

void StageAnimation::change(double time, const QList<StageBox>& boxes, double nextChange, bool cut)
{
    // A nextChange that is not later than time stands for an unknown stay: at time 10 it gives
    // until = 15.
    const double until = nextChange > time ? nextChange : time + UnknownStay;
    QHash<int, BoxTrack> tracks;
    order_.clear();
    for (const StageBox& box : boxes) {
        order_.append(box.number);
        // Tracks are rebuilt from this call's boxes only, so a box number left out loses its
        // track.
        BoxTrack track = tracks_.value(box.number);
        const bool known = tracks_.contains(box.number);
        // The same path and fullSize keep since and until, so motion and any transition carry on
        // with only the geometry updated.
        if (known && track.current.box.path == box.path &&
            track.current.box.fullSize == box.fullSize) {
            // The same picture, perhaps moved by a new size of the stage: it goes on as it was.
            track.current.box = box;
            if (track.changing)
                track.previous.box.rect = box.rect;
        } else {
            // A cut, no transition, or a box seen for the first time shows the new picture
            // outright, with no previous picture.
            const bool atOnce = cut || look_.transition == ShowLook::Transition::None || !known;
            track.previous = track.current;
            track.current = Shown{box, time, until};
            track.changing = !atOnce;
            if (atOnce)
                track.previous = {};
        }
        tracks.insert(box.number, track);
    }
    tracks_ = tracks;
}

double StageAnimation::transitionLength(const Shown& shown) const
{
    // A show quicker than its transition still lets each picture arrive before the next comes.
    return std::min(look_.transitionSeconds, std::max(0.0, shown.until - shown.since));
}

double StageAnimation::transitionProgress(const BoxTrack& track, double time) const
{
    if (!track.changing)
        return 1.0;
    const double length = transitionLength(track.current);
    if (length <= 0)
        return 1.0;
    // With since = 10, a length of 1 and time = 10.25, progress is 0.25.
    return std::clamp((time - track.current.since) / length, 0.0, 1.0);
}

StageLayer StageAnimation::layerOf(const Shown& shown, double time) const
{
    StageLayer layer;
    layer.box = shown.box;
    if (moves(look_, shown.box)) {
        // The picture moves from the moment it begins to come in until it has gone.
        const double span = shown.until + transitionLength(shown) - shown.since;
        const double progress = span > 0 ? (time - shown.since) / span : 1.0;
        layer.part = PictureMotion::partAt(shown.box.path, progress);
    }
    return layer;
}

QList<StageLayer> StageAnimation::layersAt(double time) const
{
    using Transition = ShowLook::Transition;
    QList<StageLayer> layers;
    for (const int number : order_) {
        const BoxTrack& track = tracks_[number];
        StageLayer coming = layerOf(track.current, time);
        const double progress = transitionProgress(track, time);
        if (progress >= 1.0) {
            layers.append(coming);
            continue;
        }
        StageLayer going = layerOf(track.previous, time);
        const bool hasGoing = !track.previous.box.path.isEmpty();
        switch (look_.transition) {
        case Transition::Dissolve:
            // Each picture lends its share of the light, so the box never dims half way.
            going.opacity = 1.0 - progress;
            coming.opacity = progress;
            // added is set on both layers only when there is an outgoing picture.
            going.added = coming.added = hasGoing;
            break;
        case Transition::FadeThroughBlack:
            // The old picture fades in the first half and the new one in the second. At progress
            // 0.25 the old layer has opacity 0.5 and the new one 0.
            going.opacity = std::max(0.0, 1.0 - 2.0 * progress);
            coming.opacity = std::max(0.0, 2.0 * progress - 1.0);
            break;
        case Transition::Push: {
            const double done = smooth(progress);
            const double width = coming.box.rect.width();
            // The new picture starts one box width along x and ends in place, while the old one
            // moves its own width the other way.
            coming.shift = QPointF((1.0 - done) * width, 0);
            going.shift = QPointF(-done * going.box.rect.width(), 0);
            break;
        }
        case Transition::None:
            break;
        }
        // Fully transparent layers are left out. The old layer is appended before the new one.
        if (hasGoing && going.opacity > 0)
            layers.append(going);
        if (coming.opacity > 0)
            layers.append(coming);
    }
    return layers;
}

bool StageAnimation::movingAt(double time) const
{
    for (const BoxTrack& track : tracks_) {
        if (track.changing && transitionProgress(track, time) < 1.0)
            return true;
        // A moving picture counts until its until plus its transition length, the same end that
        // layerOf() uses for its span.
        if (moves(look_, track.current.box) && !track.current.box.path.isEmpty()) {
            const double end = track.current.until + transitionLength(track.current);
            if (time < end)
                return true;
        }
    }
    return false;
}

QList<StageBox> StageAnimation::outgoing(double time) const
{
    QList<StageBox> boxes;
    // Only tracks in mid-transition that have a real previous picture are listed.
    for (const BoxTrack& track : tracks_)
        if (track.changing && !track.previous.box.path.isEmpty() &&
            transitionProgress(track, time) < 1.0)
            boxes.append(track.previous.box);
    return boxes;
}

const StageBox* StageAnimation::shown(int number) const
{
    const auto track = tracks_.constFind(number);
    // The pointer points into tracks_, so the next change() or clear() invalidates it.
    return track == tracks_.cend() ? nullptr : &track->current.box;
}
