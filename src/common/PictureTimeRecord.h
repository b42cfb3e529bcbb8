#pragma once

#include <QString>
#include <QtGlobal>

// When one picture of a music play list is shown: time seconds into the file of song songIndex.
struct PictureTimeRecord {
    QString picturePath;
    qint16 songIndex = 0;
    QString songPath;
    double time = 0.0;

    bool operator==(const PictureTimeRecord&) const = default;
};
