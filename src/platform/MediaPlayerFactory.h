#pragma once

#include "platform/MediaPlayer.h"

#include <functional>
#include <memory>

// Where windows get their players: the libmpv player in the program; tests install a maker of
// simulated players so that windows run without audio and at the test's pace.
namespace MediaPlayerFactory
{

using Maker = std::function<std::unique_ptr<MediaPlayer>(QObject* parent)>;

std::unique_ptr<MediaPlayer> createMediaPlayer(QObject* parent = nullptr);
// An empty maker restores the libmpv player.
void setMaker(Maker maker);

} // namespace MediaPlayerFactory
