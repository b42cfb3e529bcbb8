#include "TestRegistry.h"
#include "WavWriter.h"
#include "music/MusicPlayback.h"
#include "music/PictureTiming.h"
#include "music/SongList.h"
#include "platform/MpvMediaPlayer.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

// Two real libmpv players (null audio output, real time) on generated tones: the song sequencer
// starts the second song the overlap's seconds before the first song's end time, the cross-fade
// moves the balance across, and the first player stops.
class MusicHandOverMpvTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        MpvMediaPlayer::setDefaultAudioOutput(MpvMediaPlayer::AudioOutput::Null);
    }

    void secondSongTakesOver()
    {
        QTemporaryDir dir;
        const QString first = dir.filePath("first.wav");
        const QString second = dir.filePath("second.wav");
        QVERIFY(WavWriter::write(first, 16.0));
        // Longer than the overlap, or it would hand straight back to the first player.
        QVERIFY(WavWriter::write(second, 16.0));

        MpvMediaPlayer p1;
        MpvMediaPlayer p2;
        SongList songs;
        PictureTiming pictures;
        QCOMPARE(int(songs.add(first, 16.0)), int(SongList::AddResult::Added));
        songs.add(second, 16.0);
        songs.setTimes(0, 0, 13); // fade on: the hand-over comes one second in
        MusicPlayback playback(p1, p2, songs, pictures);
        QVERIFY(playback.fade);

        playback.play(0);
        QCOMPARE(p1.playState(), int(MediaPlayer::Playing));
        QElapsedTimer clock;
        clock.start();
        double handedOverAt = -1;
        while (p2.playState() != MediaPlayer::Playing && clock.elapsed() < 10000) {
            QTest::qWait(20); // the player's events arrive and its position moves on
            const double position = p1.currentPosition();
            playback.checkNextSong();
            if (p2.playState() == MediaPlayer::Playing)
                handedOverAt = position;
        }
        QVERIFY2(handedOverAt > 0, "the second song never started");
        const double lead = 13 - handedOverAt;
        // The position is read just before the check, which reads it again a moment later.
        const double overlap = SongCrossFade::overlapSeconds(playback.fade);
        QVERIFY2(lead < overlap + 0.05 && lead > overlap - 0.25, qPrintable(QString::number(lead)));
        QCOMPARE(p2.fileName(), second);
        QVERIFY(playback.fadingTowards(1));

        int ticks = 0;
        while (playback.fadingTowards(1)) {
            playback.fadeTick();
            ++ticks;
            if (playback.balance() == 2000) { // halfway both are at the middle level
                QCOMPARE(p1.volume(), -1290);
                QCOMPARE(p2.volume(), -1290);
            }
        }
        QCOMPARE(ticks, 200);
        QCOMPARE(p1.volume(), -5000);
        QCOMPARE(p2.volume(), -40);
        QTRY_COMPARE(p1.playState(), int(MediaPlayer::Stopped));
        QVERIFY(!p1.isEnabled());
        QCOMPARE(p2.playState(), int(MediaPlayer::Playing));
        const double before = p2.currentPosition();
        QTRY_VERIFY(p2.currentPosition() > before + 0.1); // the second song plays on
    }
};

VISTAMARE_TEST(MusicHandOverMpvTest)
#include "MusicHandOverMpvTest.moc"
