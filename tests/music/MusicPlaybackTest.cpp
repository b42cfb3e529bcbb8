/*
 * Drives MusicPlayback with two simulated players whose positions the tests set or advance by
 * hand, so each hand-over, cross-fade, stop and picture preview can be checked without real time
 * passing. Rig registers both songs on both players and builds the song list and picture timings
 * that MusicPlayback reads. It also gives MusicPlayback a PlaybackStage that records the pictures
 * it is asked to load and show. Each test plays a song, moves a player's position and then calls
 * the step it checks, such as checkNextSong, fadeTick or transitionTick, directly.
 */
#include "music/MusicPlayback.h"
#include "TestRegistry.h"
#include "music/PictureTiming.h"
#include "music/SongList.h"
#include "platform/SimulatedMediaPlayer.h"

#include <QTest>

namespace
{

// Picture stage that keeps the last loaded path and appends it to shown on each showNextPicture
// call, so a test can compare what reached the screen.
class PlaybackStage : public MusicTransition::PictureStage
{
public:
    void showNextPicture() override { shown << next; }
    void loadNextPicture(const QString& path) override { next = path; }
    QString next;
    QStringList shown;
};

// Two simulated players over two songs of 200 and 150 seconds and four pictures.
struct Rig {
    Rig()
    {
        // Each player gets both files, since a hand-over can put either song on either player.
        for (SimulatedMediaPlayer* p : {&p1, &p2}) {
            p->registerFile("/s0.wav", 200);
            p->registerFile("/s1.wav", 150);
        }
        songs.add("/s0.wav", 200);
        songs.add("/s1.wav", 150);
        pictures.setPictures({"/p0.jpg", "/p1.jpg", "/p2.jpg", "/p3.jpg"});
        // Every picture is timed to the first song, at 10, 20, 30 and 40 seconds; the preview
        // tests step through these times.
        for (int i = 0; i < 4; ++i)
            pictures.setRecord(i, PictureTimeRecord{QStringLiteral("/p%1.jpg").arg(i), 0, "/s0.wav",
                                                    10.0 * (i + 1)});
        playback.setPictureStage(&stage);
    }
    SimulatedMediaPlayer p1;
    SimulatedMediaPlayer p2;
    SongList songs;
    PictureTiming pictures;
    MusicPlayback playback{p1, p2, songs, pictures};
    PlaybackStage stage;
};

} // namespace

class MusicPlaybackTest : public QObject
{
    Q_OBJECT
private slots:
    // The rows pin the hand-over lead on the 200 s song. With fade on, it fires once the position
    // passes 188, 12 s early; with fade off, once it passes 198, 2 s early. The exact boundary
    // itself does not hand over.
    void handOverTime_data()
    {
        QTest::addColumn<bool>("fade");
        QTest::addColumn<double>("position");
        QTest::addColumn<bool>("handsOver");
        QTest::newRow("fade on, before") << true << 188.0 << false;
        QTest::newRow("fade on, after 188") << true << 188.01 << true;
        QTest::newRow("fade off, before") << false << 198.0 << false;
        QTest::newRow("fade off, after 198") << false << 198.01 << true;
    }
    void handOverTime()
    {
        QFETCH(bool, fade);
        QFETCH(double, position);
        QFETCH(bool, handsOver);
        Rig rig;
        rig.playback.fade = fade;
        rig.playback.play(0);
        QVERIFY(rig.playback.nextSongTimer);
        rig.p1.setCurrentPosition(position);
        rig.playback.checkNextSong();
        QCOMPARE(rig.p2.playState(),
                 handsOver ? int(MediaPlayer::Playing) : int(MediaPlayer::Closed));
        QCOMPARE(rig.playback.fadingTowards(1), handsOver);
        if (handsOver) {
            QCOMPARE(rig.p2.fileName(), QStringLiteral("/s1.wav"));
            // The second player's selection moves to song 1, the one after song 0.
            QCOMPARE(rig.playback.selection[1], 1);
        }
    }

    void crossFadeMovesTheBalanceAndStopsTheFirstPlayer()
    {
        Rig rig;
        rig.playback.play(0);
        rig.p1.setCurrentPosition(190);
        rig.playback.checkNextSong();
        QVERIFY(rig.p1.isEnabled() || rig.p2.isEnabled());
        int ticks = 0;
        // The cap of 1000 ticks keeps a fade that never ends from hanging the test; reaching a
        // balance of 4000 takes exactly 200 ticks.
        while (rig.playback.fadingTowards(1) && ticks < 1000) {
            rig.playback.fadeTick();
            ++ticks;
            if (ticks == 50) { // a quarter of the way: player 1 still louder
                QCOMPARE(rig.p1.volume(), -1040);
                QCOMPARE(rig.p2.volume(), -3000);
            }
        }
        QCOMPARE(ticks, 200);
        QCOMPARE(rig.playback.balance(), 4000);
        QCOMPARE(rig.p2.volume(), -40);
        QCOMPARE(rig.p1.playState(), int(MediaPlayer::Stopped));
        // The outgoing player is rewound to 0 and disabled, leaving player 2 as the only live one.
        QCOMPARE(rig.p1.currentPosition(), 0.0);
        QVERIFY(!rig.p1.isEnabled());
        QVERIFY(rig.p2.isEnabled());

        // and back: the last song hands over to the first again, on player 1
        rig.p2.setCurrentPosition(140);
        // Song 1 ends at 150, so 140 is past its 12 s fade lead; the next song wraps round to song
        // 0 and goes on the idle player 1.
        rig.playback.checkNextSong();
        QCOMPARE(rig.p1.fileName(), QStringLiteral("/s0.wav"));
        QCOMPARE(rig.p1.playState(), int(MediaPlayer::Playing));
        QVERIFY(rig.playback.fadingTowards(0));
        while (rig.playback.fadingTowards(0))
            rig.playback.fadeTick();
        QCOMPARE(rig.playback.balance(), 0);
        QCOMPARE(rig.p2.playState(), int(MediaPlayer::Stopped));
    }

    void withFadeOffTheOutgoingPlayerStops()
    {
        Rig rig;
        rig.playback.fade = false;
        rig.playback.play(0);
        rig.p1.setCurrentPosition(199);
        rig.playback.checkNextSong();
        // With fade off a single tick ends the hand-over: the balance is at 4000 at once and
        // player 1 has stopped.
        rig.playback.fadeTick();
        QVERIFY(!rig.playback.fadingTowards(1));
        QCOMPARE(rig.playback.balance(), 4000);
        QCOMPARE(rig.p1.playState(), int(MediaPlayer::Stopped));
    }

    void playerTwoAloneIsHeard()
    {
        Rig rig;
        // Playing only on player 2 puts the balance straight on its side, so it is heard at full
        // level without any fade.
        rig.playback.selectSong(1, 1);
        rig.playback.play(1);
        QCOMPARE(rig.p2.playState(), int(MediaPlayer::Playing));
        QCOMPARE(rig.playback.balance(), 4000);
        QCOMPARE(rig.p2.volume(), -40);
    }

    void stopPausesThenStops()
    {
        Rig rig;
        rig.playback.play(0);
        rig.p1.advance(30);
        // The first stop pauses, keeps the position and enables the song lists again; a second
        // stop stops fully and rewinds to 0.
        rig.playback.stopPressed(0);
        QCOMPARE(rig.p1.playState(), int(MediaPlayer::Paused));
        QCOMPARE(rig.p1.currentPosition(), 30.0);
        QVERIFY(rig.playback.listsEnabled);
        rig.playback.play(0); // resumes where it was
        QCOMPARE(rig.p1.currentPosition(), 30.0);
        QVERIFY(!rig.playback.listsEnabled);
        rig.playback.stopPressed(0);
        rig.playback.stopPressed(0);
        QCOMPARE(rig.p1.playState(), int(MediaPlayer::Stopped));
        QCOMPARE(rig.p1.currentPosition(), 0.0);
    }

    void nextSongAndRestart()
    {
        Rig rig;
        // Song 0 gets start 5 and end 100; nextSong then jumps to 88, which is 12 s before that
        // end, the point where the fade-on hand-over fires.
        rig.songs.setTimes(0, 5, 100);
        rig.playback.play(0);
        QCOMPARE(rig.p1.currentPosition(), 5.0); // starts at its start time
        rig.playback.nextSong(0);
        QCOMPARE(rig.p1.currentPosition(), 88.0);
        rig.playback.restart(0);
        QCOMPARE(rig.p1.currentPosition(), 5.0);
        rig.playback.restart(1); // nothing selected in the second song list
        QCOMPARE(rig.p2.playState(), int(MediaPlayer::Closed));
    }

    void pictureTimeFromTheActivePlayer()
    {
        Rig rig;
        // Clearing record 2 first shows that takePictureTime writes the whole record.
        rig.pictures.setRecord(2, PictureTimeRecord{});
        // before any song plays nothing is taken
        QVERIFY(rig.playback.takePictureTime(2, "/p2.jpg").isEmpty());
        rig.playback.play(0);
        QVERIFY(rig.playback.takePictureTime(2, "/p2.jpg").isEmpty() == false);
        rig.p1.advance(75.25);
        rig.playback.showPlayerTime(0, 0);
        // 75.25 s is written as hours, minutes, seconds and hundredths (0. 1. 15. 25), after the
        // song's 1-based number.
        QCOMPARE(rig.playback.takePictureTime(2, "/p2.jpg"),
                 QStringLiteral("Song  1:  0. 1. 15. 25"));
        QCOMPARE(rig.pictures.at(2), (PictureTimeRecord{"/p2.jpg", 0, "/s0.wav", 75.25}));
    }

    void previewShowsPicturesAtTheirTimes()
    {
        Rig rig;
        // Starting the preview loads picture 0, which is due at 10 s of /s0.wav.
        rig.playback.viewTransition();
        QVERIFY(rig.playback.transitionRunning());
        QCOMPARE(rig.stage.next, QStringLiteral("/p0.jpg"));
        rig.p1.advance(9.9);
        // At 9.9 s nothing is due; the next 0.1 s reaches exactly 10 s, and the picture is shown.
        QVERIFY(!rig.playback.transitionTick(0));
        rig.p1.advance(0.1);
        QVERIFY(rig.playback.transitionTick(0));
        QCOMPARE(rig.stage.shown, QStringList{"/p0.jpg"});
        rig.playback.viewTransition(); // stops the preview and pauses player 1
        QVERIFY(!rig.playback.transitionRunning());
        QCOMPARE(rig.p1.playState(), int(MediaPlayer::Paused));
    }

    void rightClickDuringThePreviewSkipsNothing()
    {
        Rig rig;
        rig.playback.viewTransition();
        // Seeking to picture 1 puts player 1 at its 20 s time and makes picture 2 pending, so the
        // picture sought is not shown twice and none is skipped.
        rig.playback.seekToPicture(1); // to 20 s; picture 2 is next
        QCOMPARE(rig.p1.currentPosition(), 20.0);
        QCOMPARE(rig.playback.pending().index, 2);
        QCOMPARE(rig.playback.pending().record.picturePath, QStringLiteral("/p2.jpg"));
        rig.p1.advance(10);
        QVERIFY(rig.playback.transitionTick(0));
        QCOMPARE(rig.playback.pending().record.picturePath, QStringLiteral("/p3.jpg"));
        // From the last picture the pending one wraps to index 0, and its image is loaded ahead of
        // time.
        rig.playback.seekToPicture(3); // the last: the first comes round again
        QCOMPARE(rig.playback.pending().index, 0);
        QCOMPARE(rig.stage.next, QStringLiteral("/p0.jpg"));
    }
};

VISTAMARE_TEST(MusicPlaybackTest)
#include "MusicPlaybackTest.moc"
