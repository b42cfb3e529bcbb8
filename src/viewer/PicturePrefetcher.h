#pragma once

#include "viewer/PictureDecoder.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QThreadPool>

// Decodes the pictures the show will need next in a pool of worker threads, so that a tick
// only swaps in a picture that is ready. Owned by the UI thread; results come back to it
// through queued signals.
class PicturePrefetcher : public QObject
{
    Q_OBJECT
public:
    explicit PicturePrefetcher(QObject* parent = nullptr);
    ~PicturePrefetcher() override;

    // The size option and slot the pictures are decoded for; a change drops what was decoded.
    void setLayout(int sizeOption, const QSizeF& slotTwips, double twipsPerPixel);
    // The pictures to hold, in the order they will be needed: the missing ones are started,
    // pictures no longer wanted are let go.
    void want(const QStringList& paths);
    const DecodedPicture* find(const QString& path) const;
    bool hasAll(const QStringList& paths) const;

signals:
    void decoded();

private:
    void startMore();
    void accept(quint64 generation, const DecodedPicture& picture);

    QThreadPool pool_;
    DecodeRequest layout_;
    quint64 generation_ = 0;
    QStringList wanted_;
    QHash<QString, DecodedPicture> ready_;
    QSet<QString> inFlight_;
};
