#pragma once

#include <QString>

// The main window's record for a picture: the picture file and the file shown for it
// (its cached thumbnail, or the picture itself when it has none).
struct PictureRef {
    QString Path;
    QString ThumbPath;

    bool isEmpty() const { return Path.isEmpty(); }
    bool operator==(const PictureRef&) const = default;
};
