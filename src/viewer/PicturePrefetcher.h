#pragma once

#include "viewer/BoxPictures.h"

#include <QHash>
#include <QObject>
#include <QStringList>

class PictureLoader;

// Decodes the pictures a show will need next on the program's picture threads, so that a tick
// only swaps in a picture that is ready and nothing waits for a decode. Owned by the UI thread;
// results come back to it through queued signals. A decode still running when its result is no
// longer wanted (another layout, the show gone) runs out and its result is dropped.
class PicturePrefetcher : public QObject
{
    Q_OBJECT
public:
    explicit PicturePrefetcher(QObject* parent = nullptr);

    // The size option and slot the pictures are decoded for; a change drops what was decoded.
    void setLayout(StageGeometry::Size size, const QSizeF& slotTwips, double twipsPerPixel);
    // The pictures to hold, in the order they will be needed: the missing ones are started,
    // pictures no longer wanted are let go.
    void want(const QStringList& paths);
    const BoxPicture* find(const QString& path) const;
    bool hasAll(const QStringList& paths) const;

signals:
    // A picture asked for has been decoded, or found impossible to show.
    void decoded(const QString& path);

private:
    void startMore();
    void accept(const BoxPicture& picture);

    PictureLoader* loader_;
    BoxPictureRequest layout_;
    bool laidOut_ = false;
    QStringList wanted_;
    QHash<QString, BoxPicture> ready_;
    // The pictures being decoded, with their requests' keys.
    QHash<QString, int> inFlight_;
    int nextKey_ = 0;
};
