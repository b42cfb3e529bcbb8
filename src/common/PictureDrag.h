#pragma once

#include <QString>

class QMimeData;

// What a picture drag carries inside the main window: the control it started from
// (1 to 20 a grid cell, 21 to 34 a strip slot, 35 the preview) and the picture's path.
struct PictureDrag {
    static constexpr const char* MimeType = "application/x-vistamare-picture";

    int sourceIndex = 0;
    QString path;

    QMimeData* toMimeData() const;
    // False when the data is not a picture drag of this program or is malformed.
    static bool fromMimeData(const QMimeData* data, PictureDrag& drag);
};
