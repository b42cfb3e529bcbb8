#pragma once

#include "common/PictureTimeRecord.h"

#include <QList>
#include <QString>

class MediaPlayer;

// The step the music editor's preview and the viewer's music show share: showing the next
// picture when the music reaches its time.
namespace MusicTransition
{

// The two picture boxes a show moves pictures through: the one on screen and the hidden one
// that holds the next picture, loaded ahead of its moment so that showing it is only a copy.
class PictureStage
{
public:
    virtual ~PictureStage() = default;
    // The shown box takes the next box's picture.
    virtual void showNextPicture() = 0;
    // The next box loads a picture file; a file that cannot be loaded is the stage's to report.
    virtual void loadNextPicture(const QString& path) = 0;
};

// Where a show stands: the picture waiting for its moment and its index among the pictures.
struct PendingPicture {
    PictureTimeRecord record;
    int index = 0;
};

// When the pending picture's moment has come on an active player playing its song (its time
// less the delay, up to ten seconds after), shows it and makes the next picture pending,
// wrapping to the first after the last; returns whether a picture was shown. A null player
// never matches.
bool advancePicture(const MediaPlayer* a, const MediaPlayer* b, PendingPicture& pending,
                    const QList<PictureTimeRecord>& pictures, PictureStage& stage, int pictureCount,
                    int delaySeconds);

} // namespace MusicTransition
