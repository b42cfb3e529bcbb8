/*
 * Steps a picture index for one of the four step buttons: without music it moves by 1 or 5 and
 * falls to 0 past either end; with music Forward keeps the index, the other buttons go one further
 * back, and any result outside 0 to limit − 1 becomes 0.
 */
#include "StepRules.h"

namespace StepRules
{

qint16 steppedIndex(StepButton button, qint16 index, qint16 limit, bool musicRunning)
{
    int next = index;
    if (musicRunning) {
        switch (button) {
        case StepButton::Forward:
            break;
        case StepButton::ForwardFive:
            next += 4;
            break;
        case StepButton::Rewind:
            next -= 2;
            break;
        case StepButton::RewindFive:
            next -= 6;
            break;
        }
        // With music, index 3 and Rewind give 1, while RewindFive gives −3 and so 0.
        return qint16(next < 0 || next >= limit ? 0 : next);
    }
    switch (button) {
    case StepButton::Forward:
    case StepButton::ForwardFive:
        next += button == StepButton::Forward ? 1 : 5;
        // An index equal to limit is still kept: with limit 10, index 8 and Forward give 9, but
        // ForwardFive gives 13 and so 0.
        return qint16(next > limit ? 0 : next);
    case StepButton::Rewind:
    case StepButton::RewindFive:
        next -= button == StepButton::Rewind ? 1 : 5;
        return qint16(next < 1 ? 0 : next);
    }
    return index;
}

} // namespace StepRules
