/*
 * Drives SongCrossFade against two SimulatedMediaPlayer objects and checks three things. The first
 * is how a balance value sets both players' volumes. The second is that a fade run tick by tick
 * ends with one player stopped and silent and the other playing at full level. The third is how
 * the static remaining() counts the seconds left before a song's end time.
 */
#include "music/SongCrossFade.h"
#include "TestRegistry.h"
#include "platform/SimulatedMediaPlayer.h"

#include <QTest>

// The two-player engine both the music editor and the show play their songs on.
class SongCrossFadeTest : public QObject
{
    Q_OBJECT
private slots:
    void balanceSetsBothVolumes_data()
    {
        QTest::addColumn<int>("balance");
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        // Both players start at volume 1, so a call that leaves them untouched shows up; only the
        // dead points expect 1.
        const int unchanged = 1; // the players' volumes before the call
        // Below 1250, A gets −40 minus the balance and B gets the balance minus 4000, so 1000
        // gives −1040 and −3000; balance 0 breaks that rule, with B at −5000.
        QTest::newRow("player A alone") << 0 << -40 << -5000;
        QTest::newRow("first step") << 1 << -41 << -3999;
        QTest::newRow("1000") << 1000 << -1040 << -3000;
        QTest::newRow("1249") << 1249 << -1289 << -2751;
        QTest::newRow("dead point 1250") << 1250 << unchanged << unchanged;
        // Between the two dead points, both players sit at −1290.
        QTest::newRow("1251") << 1251 << -1290 << -1290;
        QTest::newRow("2000") << 2000 << -1290 << -1290;
        QTest::newRow("2749") << 2749 << -1290 << -1290;
        QTest::newRow("dead point 2750") << 2750 << unchanged << unchanged;
        // Above 2750 the rule mirrors: A gets −40 minus the balance and B the balance minus 4000,
        // so 3000 gives −3040 and −1000; 4000 sets A to −5000.
        QTest::newRow("2751") << 2751 << -2791 << -1249;
        QTest::newRow("3000") << 3000 << -3040 << -1000;
        QTest::newRow("3999") << 3999 << -4039 << -1;
        QTest::newRow("player B alone") << 4000 << -5000 << -40;
    }
    void balanceSetsBothVolumes()
    {
        QFETCH(int, balance);
        QFETCH(int, a);
        QFETCH(int, b);
        SimulatedMediaPlayer playerA;
        SimulatedMediaPlayer playerB;
        playerA.setVolume(1);
        playerB.setVolume(1);
        SongCrossFade crossFade(playerA, playerB);
        crossFade.setBalance(balance);
        QCOMPARE(playerA.volume(), a);
        QCOMPARE(playerB.volume(), b);
    }

    void fadeEndsOnTheOtherPlayer_data()
    {
        QTest::addColumn<int>("towards");
        QTest::addColumn<bool>("wholeStep");
        QTest::addColumn<int>("ticks");
        QTest::newRow("to player 2 in steps") << 1 << false << 200;
        QTest::newRow("to player 1 in steps") << 0 << false << 200;
        QTest::newRow("to player 2 at once") << 1 << true << 1;
    }
    void fadeEndsOnTheOtherPlayer()
    {
        QFETCH(int, towards);
        QFETCH(bool, wholeStep);
        QFETCH(int, ticks);
        SimulatedMediaPlayer first;
        SimulatedMediaPlayer second;
        // Both players are loaded, mid-song at 30 of 60 s, playing and enabled, so the fade has to
        // stop and reset one of them.
        for (SimulatedMediaPlayer* p : {&first, &second}) {
            p->registerFile("/song.wav", 60);
            p->setFileName("/song.wav");
            p->setCurrentPosition(30);
            p->play();
            p->setEnabled(true);
        }
        SongCrossFade crossFade(first, second);
        // The balance starts at the end opposite the target, so the whole range is crossed.
        crossFade.setBalance(towards == 1 ? 0 : SongCrossFade::BalanceMaximum);
        crossFade.fadeTowards(towards);
        int taken = 0;
        // The 1000-tick cap ends the loop if fading() never turns false; a stepped fade needs 200
        // ticks and a whole step needs one.
        while (crossFade.fading() && taken < 1000) {
            crossFade.tick(wholeStep);
            ++taken;
        }
        QCOMPARE(taken, ticks);
        QCOMPARE(crossFade.balance(), towards == 1 ? SongCrossFade::BalanceMaximum : 0);
        SimulatedMediaPlayer& out = towards == 1 ? first : second;
        SimulatedMediaPlayer& in = towards == 1 ? second : first;
        // The player faded out is silent, stopped at its start and no longer active.
        QCOMPARE(out.playState(), int(MediaPlayer::Stopped));
        QCOMPARE(out.currentPosition(), 0.0);
        QVERIFY(!out.isEnabled());
        QCOMPARE(out.volume(), SongCrossFade::SilentLevel);
        QCOMPARE(in.playState(), int(MediaPlayer::Playing));
        QCOMPARE(in.volume(), SongCrossFade::FullLevel);
    }

    void remainingBeforeTheEndTime_data()
    {
        QTest::addColumn<double>("fileLength"); // 0: a file that cannot be read
        QTest::addColumn<bool>("stillLoading");
        QTest::addColumn<double>("position");
        QTest::addColumn<double>("remaining");
        // The end time passed is 60 s: from 40 s, a 100-s file leaves 60 − 40 = 20 s, while a 50-s
        // file stops first and leaves 50 − 40 = 10 s.
        QTest::newRow("plays to its end time") << 100.0 << false << 40.0 << 20.0;
        QTest::newRow("file ends before the end time") << 50.0 << false << 40.0 << 10.0;
        QTest::newRow("a file that cannot be read has none") << 0.0 << false << 0.0 << 0.0;
        // A song still loading counts from the start asked for, not as ended.
        QTest::newRow("still loading") << 100.0 << true << 40.0 << 20.0;
    }
    void remainingBeforeTheEndTime()
    {
        QFETCH(double, fileLength);
        QFETCH(bool, stillLoading);
        QFETCH(double, position);
        QFETCH(double, remaining);
        SimulatedMediaPlayer player;
        player.setLoadsLater(stillLoading);
        // Leaving the file unregistered simulates one that cannot be read.
        if (fileLength > 0)
            player.registerFile("/song.wav", fileLength);
        player.setFileName("/song.wav");
        player.setCurrentPosition(position);
        QCOMPARE(SongCrossFade::remaining(player, 60.0), remaining);
    }
};

VISTAMARE_TEST(SongCrossFadeTest)
#include "SongCrossFadeTest.moc"
