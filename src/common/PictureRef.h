#pragma once

#include <QString>

// The main window's record for a picture: the picture file and the file shown for it
// (its cached thumbnail, or the picture itself when it has none).
struct PictureRef {
    QString path;
    QString thumbPath;

    bool isEmpty() const { return path.isEmpty(); }
    bool operator==(const PictureRef&) const = default;
};
