#pragma once

#include "common/PictureTimeRecord.h"

#include <QString>
#include <QtGlobal>

// The song-time helpers of the music editor and the viewer: splitting seconds into the figures
// the labels show, and the label texts themselves.
namespace SongTime
{

struct TimeParts {
    qint16 hours = 0;
    qint16 minutes = 0;
    qint16 seconds = 0;
    // Tenths for splitTime and song lengths; hundredths for a player's position and for a time
    // typed into the time dialog.
    qint16 fraction = 0;

    bool operator==(const TimeParts&) const = default;
};

// Seconds (not negative; a negative time counts as 0) into hours, minutes, seconds and tenths.
// A fraction that rounds up to a whole tenth-ten reads 95, as the stored labels always have.
TimeParts splitTime(float seconds);

// A figure as the time labels write it: one space before a number that is not negative.
QString labelNumber(qint64 value);

// "h. m. s. f" with each figure written by labelNumber.
QString partsText(const TimeParts& parts);

// The label of a picture's time: "Song " + labelNumber(index + 1) + ": " + the split time.
QString songTimeText(const PictureTimeRecord& record);

// What a player's position box shows. With t not 0 (the time under a slider's thumb) the
// figures are those of t in whole seconds; with t = 0 they are the player's position with its
// hundredths.
TimeParts positionParts(float t, float currentPosition);
// What a player's length box shows: a backslash and the figures of the song's length in tenths
// (truncated).
QString lengthText(float duration);

} // namespace SongTime
