#pragma once

#include <QList>
#include <QRectF>
#include <QString>

// One picture box of a show at a moment, as the show without music, the music show and the video
// export all describe their stage: the stage at a moment is the list of its boxes, and one painter
// (StagePainter) draws that list on screen and into the video's frames alike.
struct StageBox {
    int number = 0;        // the box of the orientation style, 1 to 8
    QString path;          // the picture's file; empty for a box left empty
    QRectF rect;           // in twips of the stage
    bool fullSize = false; // drawn at its natural size, centred in the box

    bool operator==(const StageBox&) const = default;
};
