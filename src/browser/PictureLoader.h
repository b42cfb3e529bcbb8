#pragma once

#include "PictureDecode.h"
#include "ThumbnailMaker.h"

#include <QHash>
#include <QObject>
#include <functional>

class QThreadPool;

// Sends picture decodes and thumbnail making to the program's picture pool and hands the results
// back on the UI thread. Every request is made for a key (a cell, the preview, a window); a newer
// request for the same key supersedes an older one, whose result is dropped when it arrives.
// A request not answered within the time limit (a file on a hung network mount) is given up: it
// is answered at once as a picture that could not be read, and its late result is dropped.
class PictureLoader : public QObject
{
    Q_OBJECT
public:
    static constexpr int DefaultTimeLimitMs = 10000;

    explicit PictureLoader(QObject* parent = nullptr, QThreadPool* pool = nullptr);

    void decode(int key, const PictureDecode::Request& request);
    void makeThumbnail(int key, const ThumbnailMaker::Request& request);
    // Drops whatever is pending for the key.
    void cancel(int key);
    bool isPending(int key) const;
    // Requests sent and not yet answered (or given up), superseded ones included.
    int pending() const { return running_; }
    void setTimeLimit(int milliseconds) { timeLimitMs_ = milliseconds; }

    // What a request given up reports as its reason.
    static QString tooSlowText();

signals:
    void decoded(int key, const PictureDecode::Result& result);
    void thumbnailMade(int key, const ThumbnailMaker::Result& result);
    void idle();

private:
    template <typename Result>
    void send(int key, std::function<Result()> work, const Result& givenUp,
              void (PictureLoader::*answered)(int, const Result&));
    quint64 nextTicket(int key);
    // True once for the ticket: the first of its result and its time limit answers.
    bool takeAnswer(int key, quint64 ticket);
    void finishOne();
    bool lendThread();
    void takeThreadBack();

    QThreadPool* pool_;
    QHash<int, quint64> tickets_;
    QHash<int, quint64> pendingTickets_;
    quint64 lastTicket_ = 0;
    int running_ = 0;
    int timeLimitMs_ = DefaultTimeLimitMs;
    int lentThreads_ = 0;
};
