/*
 * Turns the balance between the two players into their volumes and moves the balance one fade tick
 * at a time. setBalance is the one path that writes volumes, and tick and applyVolumes both go
 * through it, while markBalance only records the number. When a tick reaches the end, the player
 * faded out is shut down before the final volumes are set.
 */
#include "SongCrossFade.h"

#include "platform/MediaPlayer.h"

#include <algorithm>

namespace
{

// Between the two dead points both players sit at the same middle level.
constexpr int MiddleLevel = -1290;

} // namespace

SongCrossFade::Volumes SongCrossFade::volumesFor(int v)
{
    if (v <= 0)
        return {FullLevel, SilentLevel};
    if (v >= BalanceMaximum)
        return {SilentLevel, FullLevel};
    // Both dead points return empty optionals, so setBalance leaves either volume where it was.
    if (v == 1250 || v == 2750)
        return {};
    if (v > 1250 && v < 2750)
        return {MiddleLevel, MiddleLevel};
    // Outside the middle band the levels are linear: balance 1000 gives player 1 -1040 and player
    // 2 -3000.
    return {-v + FullLevel, v - BalanceMaximum};
}

SongCrossFade::SongCrossFade(MediaPlayer& first, MediaPlayer& second) : players_{&first, &second} {}

void SongCrossFade::setBalance(int balance)
{
    balance_ = std::clamp(balance, 0, BalanceMaximum);
    const Volumes volumes = volumesFor(balance_);
    if (volumes.first)
        players_[0]->setVolume(*volumes.first);
    if (volumes.second)
        players_[1]->setVolume(*volumes.second);
}

void SongCrossFade::markBalance(int balance)
{
    balance_ = std::clamp(balance, 0, BalanceMaximum);
}

void SongCrossFade::tick(bool wholeStep)
{
    if (!fading())
        return;
    const int step = wholeStep ? BalanceMaximum : BalanceStep;
    const int end = towards_ == 1 ? BalanceMaximum : 0;
    const int moved = std::clamp(balance_ + (towards_ == 1 ? step : -step), 0, BalanceMaximum);
    if (moved == end) {
        MediaPlayer& out = *players_[1 - towards_];
        out.stop();
        out.setCurrentPosition(0);
        out.setEnabled(false);
        towards_ = -1;
    }
    setBalance(moved);
}

double SongCrossFade::remaining(const MediaPlayer& player, double endTime)
{
    if (player.playState() == MediaPlayer::Closed)
        return 0.0;
    if (player.duration() > 0.0)
        endTime = std::min(endTime, player.duration());
    return endTime - player.currentPosition();
}
