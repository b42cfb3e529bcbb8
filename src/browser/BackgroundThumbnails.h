#pragma once

#include "common/PictureRef.h"
#include "pictures/ThumbnailMaker.h"

#include <QObject>
#include <QSet>

class BrowserController;
class PictureLoader;
class QTimer;

// Makes, in the background, the missing thumbnails of the pictures in the
// ticked rows of the grid, then of the play-list entries that have none, and stops when
// nothing is left. Pictures that cannot be read are remembered and not tried again until the
// folder changes, so an unreadable picture never keeps the timer running.
class BackgroundThumbnails : public QObject
{
    Q_OBJECT
public:
    static constexpr int PlaylistKey = 100;

    explicit BackgroundThumbnails(BrowserController& browser);

    void start();
    void stop();
    bool isActive() const;
    // One tick: sends the work still to do; stops the timer when there is none.
    void tick();
    // Forgets which pictures failed (a new folder is shown).
    void forgetFailures() { failed_.clear(); }
    int pending() const;

signals:
    // The thumbnail of a play-list picture was made.
    void playlistThumbnailMade(const QString& picture, const QString& thumbPath);
    // The thumbnail of grid cell k was made: record names it. The browser writes it into what
    // it shows before the emit returns.
    void cellThumbnailMade(int k, const PictureRef& record);

private:
    bool sendGridWork();
    bool sendPlaylistWork();
    void received(int key, const ThumbnailMaker::Result& result);
    ThumbnailMaker::Request requestFor(const QString& picture) const;

    BrowserController& browser_;
    QTimer* timer_ = nullptr;
    PictureLoader* loader_ = nullptr;
    QSet<QString> failed_;
};
