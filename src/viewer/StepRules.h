#pragma once

#include <QtGlobal>

// The four step buttons of the play panel.
enum class StepButton { Forward, ForwardFive, Rewind, RewindFive };

namespace StepRules
{

// The picture index after a step. Without the music running the show steps by 1 or 5 and
// wraps to 0 past either end; with the music running (and pictures) the index is set back
// by one further, because the music show has already moved on to the next picture, and any
// index outside 0 to limit - 1 becomes 0.
qint16 steppedIndex(StepButton button, qint16 index, qint16 limit, bool musicRunning);

} // namespace StepRules
