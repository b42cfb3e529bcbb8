/*
 * Checks how ViewerState::loadPlaylist fills the show's counts and records from a plain or a music
 * playlist, and that it resets what an earlier list left behind.
 */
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
        QTest::addColumn<int>("pictures");
        QTest::newRow("three pictures") << QStringList{"/a.jpg", "/b.jpg", "/c.jpg"} << 3;
        QTest::newRow("one picture") << QStringList{"/a.jpg"} << 1;
        // An empty list still yields one picture record, whose path is the empty string that
        // paths.value(0) gives for an empty list.
        QTest::newRow("empty file gives one empty picture") << QStringList{} << 1;
    }
    void plainPlaylist()
    {
        QFETCH(QStringList, paths);
        QFETCH(int, pictures);
        ViewerState state;
        // Both fields start non-zero, so the test can see loadPlaylist reset them to 0.
        state.songCount = 3; // what an earlier music list left
        state.pictureIndex = 5;
        PlaylistDocument document;
        document.picturePaths = paths;
        state.loadPlaylist(document);
        QCOMPARE(int(state.pictureCount), pictures);
        // Without the music the record list holds exactly one entry per picture.
        QCOMPARE(state.showPictures.size(), pictures);
        QCOMPARE(int(state.songCount), 0);
        QCOMPARE(int(state.pictureIndex), 0);
        QCOMPARE(state.showPictures.first().picturePath, paths.value(0));
    }

    void musicPlaylist_data()
    {
        QTest::addColumn<bool>("even");
        QTest::addColumn<bool>("fade");
        QTest::addColumn<int>("delay");
        QTest::addColumn<float>("pictureDelay");
        // The delay in milliseconds comes out as pictureDelay in seconds: 450 becomes 0.45.
        QTest::newRow("timed with fade") << false << true << 450 << 0.45f;
        QTest::newRow("even without fade") << true << false << 1000 << 1.0f;
    }
    void musicPlaylist()
    {
        QFETCH(bool, even);
        QFETCH(bool, fade);
        QFETCH(int, delay);
        QFETCH(float, pictureDelay);
        PlaylistDocument document;
        document.hasMusic = true;
        document.songs = {{"/s1.mp3", 0, 100}, {"/s2.mp3", 5, 60}};
        document.picturePaths = {"/a.jpg", "/b.jpg", "/c.jpg", "/d.jpg"};
        document.evenForm = even;
        // Only the timed form gets picture times: pictures 0 and 1 go to song 0 (/s1.mp3),
        // pictures 2 and 3 to song 1 (/s2.mp3), at i * 2.5 seconds.
        if (!even)
            for (int i = 0; i < 4; ++i)
                document.pictureTimes.append({document.picturePaths[i], qint16(i / 2),
                                              i < 2 ? "/s1.mp3" : "/s2.mp3", i * 2.5});
        document.fade = fade;
        document.delay = delay;
        ViewerState state;
        state.loadPlaylist(document);
        QCOMPARE(int(state.songCount), 2);
        QCOMPARE(state.showSongs.size(), 3); // one spare record
        QCOMPARE(int(state.pictureCount), 4);
        // With the music the picture records also hold one more than the pictures: 4 pictures give
        // 5 records.
        QCOMPARE(state.showPictures.size(), 5);
        QCOMPARE(state.fade, fade);
        QCOMPARE(state.pictureDelay, pictureDelay);
        const PictureTimeRecord& third = state.showPictures[2];
        QCOMPARE(third.picturePath, QString("/c.jpg"));
        QCOMPARE(third.songPath, even ? QString() : QString("/s2.mp3"));
        // The third picture's timed record has 2 * 2.5 = 5.0; in the even form no times were
        // given, so its song path is empty and its time 0.
        QCOMPARE(third.time, even ? 0.0 : 5.0);
    }
};

VISTAMARE_TEST(ViewerStateTest)
#include "ViewerStateTest.moc"
