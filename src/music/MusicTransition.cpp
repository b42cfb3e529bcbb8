/*
 * Decides on each call whether either player has reached the pending picture's moment. If one has,
 * the stage shows the preloaded picture and loads the one after it. isDue holds the timing test,
 * and advancePicture updates the shared pending state. A second player is checked against the
 * picture that the first player's match made pending.
 */
#include "MusicTransition.h"

#include "platform/MediaPlayer.h"

namespace MusicTransition
{
namespace
{

// A picture whose moment passed this long ago waits for its song to come round again.
constexpr double LateWindow = 10.0;

bool isDue(const MediaPlayer* player, const PictureTimeRecord& pending, int delaySeconds)
{
    if (!player || !player->isEnabled() || pending.songPath.isEmpty() ||
        player->fileName() != pending.songPath)
        return false;
    // Example: a picture at 30 s with a delay of 5 is due from position 25 up to, but not
    // including, 35.
    const double from = pending.time - delaySeconds;
    const double position = player->currentPosition();
    return from <= position && position < from + LateWindow;
}

} // namespace

bool advancePicture(const MediaPlayer* a, const MediaPlayer* b, PendingPicture& pending,
                    const QList<PictureTimeRecord>& pictures, PictureStage& stage, int pictureCount,
                    int delaySeconds)
{
    // Only as many pictures as both the count and the list allow are cycled, and with none nothing
    // is shown.
    const int count = std::min<int>(pictureCount, int(pictures.size()));
    bool switched = false;
    for (const MediaPlayer* player : {a, b}) {
        if (count <= 0 || !isDue(player, pending.record, delaySeconds))
            continue;
        stage.showNextPicture();
        switched = true;
        // Wraps round: with count 3 and index 2, the next index is 0.
        pending.index = pending.index + 1 >= count ? 0 : pending.index + 1;
        pending.record = pictures.at(pending.index);
        stage.loadNextPicture(pending.record.picturePath);
    }
    return switched;
}

} // namespace MusicTransition
