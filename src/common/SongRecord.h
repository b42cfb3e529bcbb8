#pragma once

#include <QString>
#include <QtGlobal>

// One song of a music play list, trimmed to whole seconds from the start of its file.
struct SongRecord {
    QString path;
    qint16 startTime = 0;
    qint16 endTime = 0;

    bool operator==(const SongRecord&) const = default;
};
