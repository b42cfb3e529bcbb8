#include "viewer/ViewerState.h"
#include "TestRegistry.h"
#include "playlist/PlaylistDocument.h"

#include <QTest>

class ViewerStateTest : public QObject
{
    Q_OBJECT
private slots:
    void plainPlaylist_data()
    {
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("pictures");
        QTest::newRow("three pictures") << QStringList{"/a.jpg", "/b.jpg", "/c.jpg"} << 2 << 3;
        QTest::newRow("one picture") << QStringList{"/a.jpg"} << 0 << 1;
        QTest::newRow("empty file gives one empty picture") << QStringList{} << 0 << 1;
    }
    void plainPlaylist()
    {
        QFETCH(QStringList, paths);
        QFETCH(int, limit);
        QFETCH(int, pictures);
        ViewerState state;
        state.SongCount = 3; // what an earlier music list left
        state.PictureIndex = 5;
        PlaylistDocument document;
        document.PicturePaths = paths;
        state.loadPlaylist(document);
        QCOMPARE(int(state.PictureLimit), limit);
        QCOMPARE(state.ShowPictures.size(), pictures);
        QCOMPARE(int(state.SongCount), 0);
        QCOMPARE(int(state.PictureIndex), 0);
        QCOMPARE(state.ShowPictures.first().PicturePath, paths.value(0));
    }

    void musicPlaylist_data()
    {
        QTest::addColumn<bool>("even");
        QTest::addColumn<bool>("fade");
        QTest::addColumn<int>("delay");
        QTest::addColumn<int>("overlap");
        QTest::addColumn<float>("pictureDelay");
        QTest::newRow("timed with fade") << false << true << 450 << 12 << 0.45f;
        QTest::newRow("even without fade") << true << false << 1000 << 1 << 1.0f;
    }
    void musicPlaylist()
    {
        QFETCH(bool, even);
        QFETCH(bool, fade);
        QFETCH(int, delay);
        QFETCH(int, overlap);
        QFETCH(float, pictureDelay);
        PlaylistDocument document;
        document.HasMusic = true;
        document.Songs = {{"/s1.mp3", 0, 100}, {"/s2.mp3", 5, 60}};
        document.PicturePaths = {"/a.jpg", "/b.jpg", "/c.jpg", "/d.jpg"};
        document.EvenForm = even;
        if (!even)
            for (int i = 0; i < 4; ++i)
                document.PictureTimes.append({document.PicturePaths[i], qint16(i / 2),
                                              i < 2 ? "/s1.mp3" : "/s2.mp3", i * 2.5});
        document.Fade = fade;
        document.Delay = delay;
        ViewerState state;
        state.loadPlaylist(document);
        QCOMPARE(int(state.SongCount), 2);
        QCOMPARE(state.ShowSongs.size(), 3); // one spare record
        QCOMPARE(int(state.PictureLimit), 4);
        QCOMPARE(state.ShowPictures.size(), 5);
        QCOMPARE(int(state.SongOverlap), overlap);
        QCOMPARE(state.PictureDelay, pictureDelay);
        const PictureTimeRecord& third = state.ShowPictures[2];
        QCOMPARE(third.PicturePath, QString("/c.jpg"));
        QCOMPARE(third.SongPath, even ? QString() : QString("/s2.mp3"));
        QCOMPARE(third.Time, even ? 0.0 : 5.0);
    }
};

VISTAMARE_TEST(ViewerStateTest)
#include "ViewerStateTest.moc"
