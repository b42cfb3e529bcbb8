#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <functional>

class MediaPlayer;

// Measures song files on the editor's measuring player, one after another in the order asked.
// Nothing waits: each answer comes when the player has loaded the file, or found it unreadable,
// so the window stays live while a slow disk spins up.
class SongMeasurer : public QObject
{
    Q_OBJECT
public:
    // The song's length in seconds; 0 when the file cannot be read.
    using Answer = std::function<void(double seconds)>;

    SongMeasurer(MediaPlayer& player, QObject* parent);

    void measure(const QString& path, Answer answer);
    // True while a song is being measured or waits for its turn.
    bool isBusy() const { return measuring_ || !waiting_.isEmpty(); }

private:
    struct Request {
        QString path;
        Answer answer;
    };
    void startNext();
    void loaded(bool ok);

    MediaPlayer& player_;
    QList<Request> waiting_;
    Request current_;
    bool measuring_ = false;
    // startNext() is running: a player that answers at once calls back into it.
    bool starting_ = false;
};
