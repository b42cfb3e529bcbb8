#pragma once

#include <QString>
#include <QtGlobal>

// One song of a music play list, trimmed to whole seconds from the start of its file.
struct SongRecord {
    QString Path;
    qint16 StartTime = 0;
    qint16 EndTime = 0;

    bool operator==(const SongRecord&) const = default;
};
