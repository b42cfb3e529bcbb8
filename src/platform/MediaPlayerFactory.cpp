/*
 * Makes players through the maker installed last, kept in one function-local static; when it is
 * empty a libmpv player is made instead.
 */
#include "MediaPlayerFactory.h"

#include "platform/MpvMediaPlayer.h"

namespace MediaPlayerFactory
{

namespace
{
Maker& currentMaker()
{
    static Maker maker;
    return maker;
}
} // namespace

std::unique_ptr<MediaPlayer> createMediaPlayer(QObject* parent)
{
    if (const Maker& maker = currentMaker())
        return maker(parent);
    return std::make_unique<MpvMediaPlayer>(parent);
}

void setMaker(Maker maker)
{
    currentMaker() = std::move(maker);
}

} // namespace MediaPlayerFactory
