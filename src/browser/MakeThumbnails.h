#pragma once

#include "pictures/ThumbnailMaker.h"

#include <QObject>
#include <QStringList>

class BrowserController;
class PictureLoader;
class QLabel;
class QPushButton;

// Make Thumbnails: the thumbnails of every picture of the current folder that has none, made
// in the thread pool a few at a time while the window stays responsive, with the count made
// shown beside "Stop Thumbnail Creation". The main window's controls are disabled meanwhile.
class MakeThumbnails : public QObject
{
    Q_OBJECT
public:
    explicit MakeThumbnails(BrowserController& browser);

    QPushButton* stopButton() const { return stopButton_; }
    QPushButton* makeThumbnailsButton() const { return button_; }

    // Runs only while the file list (not a favourite) is shown.
    void start();
    // Stop Thumbnail Creation: thumbnails already made stay.
    void stop();
    bool isRunning() const { return running_; }
    int made() const { return made_; }
    int total() const { return int(todo_.size()); }

signals:
    // A run starts: the panels take no input until it has finished.
    void started();
    void finished();

private:
    void sendMore();
    void received(const ThumbnailMaker::Result& result);
    // A thumbnail that could not be written where the disk has no room left: every next one
    // would fail too, so the run stops, keeps what it made and says why.
    static bool lacksRoom(const ThumbnailMaker::Result& result);
    void stopForFullDisk();
    void finish();
    void showProgress();

    BrowserController& browser_;
    QPushButton* button_ = nullptr;
    QPushButton* stopButton_ = nullptr;
    QLabel* progress_ = nullptr;
    PictureLoader* loader_ = nullptr;
    QStringList todo_;
    int next_ = 0;
    int made_ = 0;
    bool running_ = false;
    bool diskFull_ = false;
};
