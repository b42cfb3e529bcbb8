/*
 * Drives a real MpvMediaPlayer over WAV tones written into one temporary folder that all cases
 * share, with mpv's null audio output chosen once before any player is built. Each case makes its
 * own player and sets a file. setFileName returns while the player is still loading, so loaded()
 * waits for loadFinished before playback is checked. Seeks, play and volume are checked twice:
 * once through the player's own report right after the call, and again after mpv's events have had
 * time to arrive. The failure rows check that unreadable or non-regular files end Closed with a
 * false loadFinished.
 */
#include "platform/MpvMediaPlayer.h"
#include "SlowPipe.h"
#include "TestRegistry.h"
#include "WavWriter.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <memory>

// The libmpv player for real, on generated tones, with mpv's null audio output (which plays in
// real time). Waits are bounded by QTRY_* time limits; positions are compared with a margin
// for the null output's buffer.
class MpvMediaPlayerTest : public QObject
{
    Q_OBJECT
    QTemporaryDir dir_;

    // Writes the tone only when no file of that name exists yet, so cases that ask for the same
    // name (five.wav, half.wav) reuse the first file. The name therefore fixes the length: asking
    // again with other seconds returns the old file.
    QString tone(const QString& name, double seconds)
    {
        const QString path = dir_.filePath(name);
        if (!QFile::exists(path))
            WavWriter::write(path, seconds);
        return path;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        // Chosen here, before any player is constructed, so that the players built by the cases
        // below take the null output as their default.
        MpvMediaPlayer::setDefaultAudioOutput(MpvMediaPlayer::AudioOutput::Null);
    }

    // Loads are answered by mpv's events: setting a file never waits for it.
    static bool loaded(MpvMediaPlayer& player)
    {
        // Waits only while a load is pending, for up to 5 s; a player that is no longer loading
        // returns at once without waiting.
        QSignalSpy done(&player, &MediaPlayer::loadFinished);
        if (player.isLoading() && !done.wait(5000))
            return false;
        // A failed load also ends loading, but it leaves the state Closed, so success needs both
        // conditions.
        return !player.isLoading() && player.playState() != MediaPlayer::Closed;
    }

    void durationIsKnownOnceLoaded_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::newRow("quarter second") << 0.25;
        QTest::newRow("one second") << 1.0;
        QTest::newRow("seven and a half") << 7.5;
    }
    void durationIsKnownOnceLoaded()
    {
        QFETCH(double, seconds);
        MpvMediaPlayer player;
        // The length goes into the name, e.g. d0.25.wav, so each row gets its own tone instead of
        // reusing another row's file through tone().
        const QString path = tone(QString("d%1.wav").arg(seconds), seconds);
        player.setFileName(path);
        QCOMPARE(player.fileName(), path);
        // Right after setFileName the player reports loading, a duration of 0 and Stopped rather
        // than Closed; the real length appears only once mpv answers.
        QVERIFY(player.isLoading());
        QCOMPARE(player.duration(), 0.0);
        QCOMPARE(player.playState(), int(MediaPlayer::Stopped));
        QVERIFY(loaded(player));
        // Accepts a duration within 10 ms of the request, e.g. 7.49 to 7.51 for the 7.5 s row.
        QVERIFY(std::abs(player.duration() - seconds) < 0.01);
        QCOMPARE(player.playState(), int(MediaPlayer::Stopped));
        QCOMPARE(player.currentPosition(), 0.0);
    }

    void unreadableFileHasNoDuration_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("missing") << "missing.wav" << QByteArray();
        QTest::newRow("text named as a song") << "notes.mp3" << QByteArray("just some words\n");
        // The explicit length of 16 keeps the embedded zero bytes in the array instead of ending
        // it at the first one.
        QTest::newRow("truncated header") << "cut.wav" << QByteArray("RIFF\x10\0\0\0WAVEfmt ", 16);
    }
    void unreadableFileHasNoDuration()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        const QString path = dir_.filePath(name);
        // The missing row has empty content, so nothing is written and the path names no file.
        if (!content.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        MpvMediaPlayer player;
        QSignalSpy done(&player, &MediaPlayer::loadFinished);
        // The good tone's load is still pending when the bad path replaces it.
        player.setFileName(tone("good.wav", 1.0));
        player.setFileName(path);
        QCOMPARE(player.fileName(), path);
        // Only the file set last is answered, and it failed.
        QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, 5000);
        // The first emission's first argument is the success flag.
        QCOMPARE(done.first().first().toBool(), false);
        QCOMPARE(player.duration(), 0.0);
        QCOMPARE(player.playState(), int(MediaPlayer::Closed));
        player.play(); // nothing to play: no state change, no crash
        player.setCurrentPosition(3.0);
        // Neither play nor a seek may move a Closed player out of Closed.
        QCOMPARE(player.playState(), int(MediaPlayer::Closed));
    }

    // A named pipe, a device or a folder is never handed to mpv, which would wait in a pipe for
    // a writer: it fails at once, as an unreadable file does.
    void fileThatIsNoRegularFileIsNeverOpened_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("named pipe") << "pipe";
        QTest::newRow("device") << "device";
        QTest::newRow("folder") << "folder";
    }
    void fileThatIsNoRegularFileIsNeverOpened()
    {
        QFETCH(QString, kind);
        std::unique_ptr<SlowPipe> pipe;
        // The folder row uses the temporary folder itself, and the device row uses a character
        // device that never ends.
        QString path = kind == "device" ? QStringLiteral("/dev/zero") : dir_.path();
        if (kind == "pipe") {
            // The song extension means the player can refuse this path only by the kind of file it
            // is, not by its name.
            path = dir_.filePath("pipe.mp3");
            pipe = std::make_unique<SlowPipe>(path);
            QVERIFY(pipe->made());
        }
        MpvMediaPlayer player;
        QSignalSpy done(&player, &MediaPlayer::loadFinished);
        player.setFileName(path);
        QCOMPARE(player.fileName(), path);
        // The 1 s limit, shorter than the 5 s allowed for real loads, checks that the refusal
        // comes without waiting.
        QVERIFY(done.wait(1000));
        QCOMPARE(done.first().first().toBool(), false);
        QCOMPARE(player.duration(), 0.0);
        QCOMPARE(player.playState(), int(MediaPlayer::Closed));
        if (pipe)
            QCOMPARE(pipe->opened(), 0);
        // The player goes on with the next song.
        player.setFileName(tone("after.wav", 1.0));
        // A later good file still loads, so the refusal left the player usable.
        QVERIFY(loaded(player));
    }

    void positionAndPlayAskedWhileLoadingAreApplied()
    {
        MpvMediaPlayer player;
        player.setFileName(tone("five.wav", 5.0));
        player.setCurrentPosition(2.0);
        player.play();
        // Both requests are reported at once (2.0 and Playing) while mpv has not yet opened the
        // file; the checks after loading show they were applied.
        QVERIFY(player.isLoading());
        QCOMPARE(player.currentPosition(), 2.0);
        QCOMPARE(player.playState(), int(MediaPlayer::Playing));
        QVERIFY(loaded(player));
        // Above 2.2 shows playback began at the requested 2 s and not at 0; below 4.0 rules out a
        // start well past it.
        QTRY_VERIFY_WITH_TIMEOUT(player.currentPosition() > 2.2, 3000);
        QVERIFY(player.currentPosition() < 4.0);
        // A position beyond the end, asked for before the length was known, is the end.
        player.setFileName(tone("half.wav", 0.5));
        // 9 s asked for a 0.5 s file before its length was known.
        player.setCurrentPosition(9.0);
        QVERIFY(loaded(player));
        QTRY_VERIFY_WITH_TIMEOUT(player.currentPosition() <= 0.5, 3000);
    }

    void seekThenPlayStartsThere()
    {
        MpvMediaPlayer player;
        player.setFileName(tone("five.wav", 5.0));
        QVERIFY(loaded(player));
        player.setCurrentPosition(2.0);
        // The seek is reported at once, before mpv confirms it.
        QCOMPARE(player.currentPosition(), 2.0);
        player.play();
        QCOMPARE(player.playState(), int(MediaPlayer::Playing));
        QTRY_VERIFY_WITH_TIMEOUT(player.currentPosition() > 2.2, 3000);
        QVERIFY(player.currentPosition() < 4.0);
    }

    void seekWhilePlayingMovesAtOnce()
    {
        MpvMediaPlayer player;
        player.setFileName(tone("five.wav", 5.0));
        QVERIFY(loaded(player));
        player.play();
        QTRY_VERIFY_WITH_TIMEOUT(player.currentPosition() > 0.1, 3000);
        player.setCurrentPosition(4.0);
        // Reported as 4.0 straight away rather than the old playing position, and then it keeps
        // advancing from there.
        QCOMPARE(player.currentPosition(), 4.0);
        QTRY_VERIFY_WITH_TIMEOUT(player.currentPosition() > 4.1, 3000);
        QCOMPARE(player.playState(), int(MediaPlayer::Playing));
    }

    void pauseHoldsThePosition()
    {
        MpvMediaPlayer player;
        player.setFileName(tone("five.wav", 5.0));
        QVERIFY(loaded(player));
        player.play();
        QTRY_VERIFY_WITH_TIMEOUT(player.currentPosition() > 0.3, 3000);
        player.pause();
        QCOMPARE(player.playState(), int(MediaPlayer::Paused));
        QTest::qWait(100); // let the last position reports arrive
        const double held = player.currentPosition();
        QTest::qWait(400);
        // Compared exactly: once paused, no later report may move the position.
        QCOMPARE(player.currentPosition(), held);
        player.play();
        // Resuming goes on from the held position rather than from the start.
        QTRY_VERIFY_WITH_TIMEOUT(player.currentPosition() > held + 0.1, 3000);
    }

    void playingToTheEndStopsAndSaysSo()
    {
        MpvMediaPlayer player;
        QSignalSpy finished(&player, &MediaPlayer::finished);
        player.setFileName(tone("half.wav", 0.5));
        QVERIFY(loaded(player));
        player.play();
        // A 0.5 s tone should end well within 3 s and fire finished exactly once.
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 3000);
        QCOMPARE(player.playState(), int(MediaPlayer::Stopped));
        // The file stays loaded: it can be started again from a set position.
        player.setCurrentPosition(0.2);
        player.play();
        // A count of 2 shows that the second run, started from 0.2 s, also reached the end.
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, 3000);
    }

    void twoPlayersPlayIndependently()
    {
        MpvMediaPlayer first;
        MpvMediaPlayer second;
        first.setFileName(tone("five.wav", 5.0));
        second.setFileName(tone("seven.wav", 7.5));
        QVERIFY(loaded(first));
        QVERIFY(loaded(second));
        // The second player reports its own 7.5 s, not the first player's 5 s.
        QVERIFY(std::abs(second.duration() - 7.5) < 0.01);
        second.setCurrentPosition(3.0);
        first.play();
        second.play();
        QTRY_VERIFY_WITH_TIMEOUT(first.currentPosition() > 0.3 && second.currentPosition() > 3.3,
                                 3000);
        first.pause();
        // While the first player is paused, the second one keeps advancing.
        QTRY_VERIFY_WITH_TIMEOUT(second.currentPosition() > 3.8, 3000);
        QCOMPARE(first.playState(), int(MediaPlayer::Paused));
        QCOMPARE(second.playState(), int(MediaPlayer::Playing));
        // The first player paused at about 0.3 s, so staying under 1.5 shows that the pause held.
        QVERIFY(first.currentPosition() < 1.5);
    }

    void volumeLaw_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<double>("amplitude");
        // The level is in hundredths of a decibel, amplitude = 10^(level/2000): -2000 gives 10^-1
        // = 0.1. Levels above 0 are held at full.
        QTest::newRow("full") << 0 << 1.0;
        QTest::newRow("the program's full level") << -40 << std::pow(10.0, -0.02);
        QTest::newRow("minus 20 dB") << -2000 << 0.1;
        QTest::newRow("minus 50 dB") << -5000 << std::pow(10.0, -2.5);
        QTest::newRow("above full is full") << 600 << 1.0;
    }
    void volumeLaw()
    {
        QFETCH(int, level);
        QFETCH(double, amplitude);
        MpvMediaPlayer player;
        player.setVolume(level);
        // volume() gives back the level as it was asked for, even 600, where the output is held at
        // full.
        QCOMPARE(player.volume(), level);
        // mpv scales amplitude by the cube of its volume fraction. The volume is set without
        // waiting for mpv, so it is there a moment later.
        QTRY_VERIFY_WITH_TIMEOUT(
            std::abs(std::pow(player.outputVolume() / 100.0, 3) - amplitude) < 1e-6, 2000);
    }
};

VISTAMARE_TEST(MpvMediaPlayerTest)
#include "MpvMediaPlayerTest.moc"
