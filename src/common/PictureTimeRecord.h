#pragma once

#include <QString>
#include <QtGlobal>

// When one picture of a music play list is shown: Time seconds into the file of song SongIndex.
struct PictureTimeRecord {
    QString PicturePath;
    qint16 SongIndex = 0;
    QString SongPath;
    double Time = 0.0;

    bool operator==(const PictureTimeRecord&) const = default;
};
