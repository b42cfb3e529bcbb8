/*
 * Queues measuring requests and hands them to the single player one at a time; loaded answers the
 * current request and starts the next.
 */
#include "SongMeasurer.h"

#include "platform/MediaPlayer.h"

SongMeasurer::SongMeasurer(MediaPlayer& player, QObject* parent) : QObject(parent), player_(player)
{
    connect(&player_, &MediaPlayer::loadFinished, this, &SongMeasurer::loaded);
}

void SongMeasurer::measure(const QString& path, Answer answer)
{
    waiting_.append({path, std::move(answer)});
    startNext();
}

void SongMeasurer::startNext()
{
    if (starting_)
        return;
    starting_ = true;
    // A player that knows the answer at once gives it inside setFileName(): the loop goes on.
    while (!measuring_ && !waiting_.isEmpty()) {
        current_ = waiting_.takeFirst();
        measuring_ = true;
        player_.setFileName(current_.path);
    }
    starting_ = false;
}

void SongMeasurer::loaded(bool ok)
{
    if (!measuring_)
        return;
    // The request is moved out and measuring_ cleared before the answer runs, so an answer that
    // asks for another measurement starts it at once.
    const Request done = std::move(current_);
    current_ = {};
    measuring_ = false;
    done.answer(ok ? player_.duration() : 0.0);
    startNext();
}
