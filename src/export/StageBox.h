#pragma once

#include <QList>
#include <QRectF>
#include <QString>

// One picture on the exported stage, in twips of the output frame (15 twips a pixel).
struct StageBox {
    QString path;
    QRectF rect;
    bool fullSize = false; // drawn at its natural size, centred in the box

    bool operator==(const StageBox&) const = default;
};

// What the stage shows from a moment of the show on.
struct StageChange {
    double time = 0; // seconds from the start of the show
    QList<StageBox> boxes;
};
