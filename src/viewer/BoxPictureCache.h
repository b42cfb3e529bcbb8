#pragma once

#include "viewer/BoxPictures.h"

#include <QHash>
#include <QMutex>
#include <QString>

// The pictures decoded for the boxes of a show, kept for whichever show needs them next: the
// show without music, the music show and the video export all ask here by the picture's file and
// the box it fills, so a picture is decoded once for a size while it is kept. A file changed on
// disk is decoded anew. Safe from any thread; the pictures used longest ago give way when the
// cache holds more than its budget.
class BoxPictureCache
{
public:
    static constexpr qint64 BudgetBytes = 128LL * 1024 * 1024;

    explicit BoxPictureCache(qint64 budgetBytes = BudgetBytes);
    // The one the program's shows share.
    static BoxPictureCache& shared();

    // The picture decoded for the request: kept already, or decoded now (on the calling
    // thread) and kept.
    BoxPicture obtain(const BoxPictureRequest& request);
    bool holds(const BoxPictureRequest& request) const;
    qint64 heldBytes() const;

private:
    struct Entry {
        BoxPicture picture;
        qint64 lastUse = 0;
        qint64 bytes = 0;
    };
    static QString keyOf(const BoxPictureRequest& request);
    void keep(const QString& key, const BoxPicture& picture);

    const qint64 budgetBytes_;
    mutable QMutex mutex_;
    QHash<QString, Entry> entries_;
    qint64 bytes_ = 0;
    qint64 uses_ = 0;
};
