#include "MusicTransition.h"

#include "platform/MediaPlayer.h"

namespace MusicTransition
{
namespace
{

// The full level of a player; 0 would be louder than the program ever plays.
constexpr int FullLevel = -40;
constexpr int SilentLevel = -5000;
// Between the two dead points both players sit at the same middle level.
constexpr int MiddleLevel = -1290;
// A picture whose moment passed this long ago waits for its song to come round again.
constexpr double LateWindow = 10.0;

bool isDue(const MediaPlayer* player, const PictureTimeRecord& pending, int delaySeconds)
{
    if (!player || !player->Enabled() || pending.SongPath.isEmpty() ||
        player->FileName() != pending.SongPath)
        return false;
    const double from = pending.Time - delaySeconds;
    const double position = player->CurrentPosition();
    return from <= position && position < from + LateWindow;
}

} // namespace

BalanceVolumes balanceVolumes(int v)
{
    if (v <= 0)
        return {FullLevel, SilentLevel};
    if (v >= BalanceMaximum)
        return {SilentLevel, FullLevel};
    if (v == 1250 || v == 2750)
        return {};
    if (v > 1250 && v < 2750)
        return {MiddleLevel, MiddleLevel};
    return {-v + FullLevel, v - BalanceMaximum};
}

void ApplyBalance(int balance, MediaPlayer& a, MediaPlayer& b)
{
    const BalanceVolumes volumes = balanceVolumes(balance);
    if (volumes.a)
        a.setVolume(*volumes.a);
    if (volumes.b)
        b.setVolume(*volumes.b);
}

bool AdvancePicture(const MediaPlayer* a, const MediaPlayer* b, PendingPicture& pending,
                    const QList<PictureTimeRecord>& pictures, PictureStage& stage, int pictureCount,
                    int delaySeconds)
{
    const int count = std::min<int>(pictureCount, int(pictures.size()));
    bool switched = false;
    for (const MediaPlayer* player : {a, b}) {
        if (count <= 0 || !isDue(player, pending.record, delaySeconds))
            continue;
        stage.showNextPicture();
        switched = true;
        pending.index = pending.index + 1 >= count ? 0 : pending.index + 1;
        pending.record = pictures.at(pending.index);
        stage.loadNextPicture(pending.record.PicturePath);
    }
    return switched;
}

} // namespace MusicTransition
