#pragma once

#include "platform/SimulatedMediaPlayer.h"
#include "viewer/MusicShowBoxes.h"
#include "viewer/MusicShowEngine.h"

#include <QSet>
#include <QStringList>

// Picture boxes that remember, by file name, what each box shows.
class RecordingBoxes : public MusicShowBoxes
{
public:
    RecordingBoxes() : box(9, QStringLiteral("-")) {}

    LoadResult preload(const QString& path) override
    {
        if (missing.contains(path))
            return LoadResult::FileNotFound;
        if (unreadable.contains(path))
            return LoadResult::DeviceError;
        preloaded = path;
        return LoadResult::Loaded;
    }
    void showPreloaded(int b) override { box[b] = preloaded; }
    void saveBoxCopy(int b) override { saved = box[b]; }
    void fitBox(int b, const QString& path) override
    {
        fitted << QStringLiteral("%1:%2").arg(b).arg(path);
    }
    void drawFullSizeCentered(const QString& path) override { drawn << path; }
    void showBox(int b) override { visible.insert(b); }
    void takeFromNext(int b, bool fromSavedCopy, bool moveGeometry) override
    {
        box[b] = fromSavedCopy ? saved : box[b + 1];
        visible.insert(b);
        if (moveGeometry)
            ++geometryMoves;
    }

    // Boxes 1 to count as "a,b,c", "-" for a box that never had a picture.
    QString shown(int count) const { return box.mid(1, count).join(QLatin1Char(',')); }

    QStringList box;
    QString preloaded;
    QString saved;
    QSet<QString> missing;
    QSet<QString> unreadable;
    QStringList fitted;
    QStringList drawn;
    QSet<int> visible;
    int geometryMoves = 0;
};

// Two simulated players that know the test's songs, the boxes and the engine driving them.
struct MusicShowFixture {
    explicit MusicShowFixture(const QList<SongRecord>& songList, double songSeconds = 300.0)
        : songs(songList)
    {
        for (const SongRecord& song : songs) {
            player1.registerFile(song.path, songSeconds);
            player2.registerFile(song.path, songSeconds);
        }
        engine.setMessageSink([this](const QString& text) { messages << text; });
    }

    // Loads the show and presses Play; the first picture tick starts the first song.
    void start(const QList<PictureTimeRecord>& pictures, int style = 1,
               StageGeometry::Size size = StageGeometry::Size::FitToOrientationStyle,
               bool fade = true, double delay = 0.0)
    {
        engine.load(songs, pictures, fade, delay);
        engine.setOrientation(style, size);
        engine.play();
        engine.tickPictures();
    }

    // Moves the player of the song to the position and runs one picture tick.
    void at(SimulatedMediaPlayer& player, double position)
    {
        player.setCurrentPosition(position);
        engine.tickPictures();
    }

    QList<SongRecord> songs;
    SimulatedMediaPlayer player1;
    SimulatedMediaPlayer player2;
    RecordingBoxes boxes;
    MusicShowEngine engine{player1, player2, boxes};
    QStringList messages;
};

// Pictures named "0", "1", ... timed in one song.
inline QList<PictureTimeRecord> timedPictures(const QList<double>& times,
                                              const QString& song = QStringLiteral("a.wav"))
{
    QList<PictureTimeRecord> pictures;
    for (int i = 0; i < times.size(); ++i)
        pictures << PictureTimeRecord{QString::number(i), 0, song, times.at(i)};
    return pictures;
}
