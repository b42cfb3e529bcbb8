#pragma once

#include "PictureDecode.h"
#include "ThumbnailMaker.h"

#include <QHash>
#include <QObject>

class QThreadPool;

// Sends picture decodes and thumbnail making to a thread pool and hands the results back on the
// UI thread. Every request is made for a key (a cell, the preview, a window); a newer request for
// the same key supersedes an older one, whose result is dropped when it arrives.
class PictureLoader : public QObject
{
    Q_OBJECT
public:
    explicit PictureLoader(QObject* parent = nullptr, QThreadPool* pool = nullptr);

    void decode(int key, const PictureDecode::Request& request);
    void makeThumbnail(int key, const ThumbnailMaker::Request& request);
    // Drops whatever is pending for the key.
    void cancel(int key);
    bool isPending(int key) const;
    // Requests sent and not yet answered, superseded ones included.
    int pending() const { return running_; }

signals:
    void decoded(int key, const PictureDecode::Result& result);
    void thumbnailMade(int key, const ThumbnailMaker::Result& result);
    void idle();

private:
    quint64 nextTicket(int key);
    bool isCurrent(int key, quint64 ticket) const;
    void finishOne();

    QThreadPool* pool_;
    QHash<int, quint64> tickets_;
    QHash<int, quint64> pendingTickets_;
    quint64 lastTicket_ = 0;
    int running_ = 0;
};
