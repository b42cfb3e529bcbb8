/*
 * Tests MusicShowEngine through MusicShowFixture: each test builds a play list of two songs,
 * starts a show with timed or even-form pictures, sets a player's position and calls tickSongs,
 * tickPictures or tickBalance itself, then checks boxes, players and messages. Because the ticks
 * come only from the test, every hand-over, picture and fade step happens at a known position.
 */
#include "MusicShowFixture.h"
#include "TestRegistry.h"

#include <QTest>

using Size = StageGeometry::Size;
using Step = StepButton;

namespace
{

const QString songA = QStringLiteral("a.wav");
const QString songB = QStringLiteral("b.wav");

// Each SongRecord holds a path with start and end seconds; the defaults give two songs playing
// from 0 to 100 s.
QList<SongRecord> twoSongs(qint16 startA = 0, qint16 endA = 100, qint16 startB = 0,
                           qint16 endB = 100)
{
    return {SongRecord{songA, startA, endA}, SongRecord{songB, startB, endB}};
}

// Runs the balance tick until the cross-fade has ended.
void finishFade(MusicShowEngine& engine)
{
    // A full fade takes 200 balance ticks, as the hand-over test counts them, so the cap is just
    // enough; the loop stops early once balanceTickEnabled turns false.
    for (int i = 0; i < 200 && engine.balanceTickEnabled(); ++i)
        engine.tickBalance();
}

} // namespace

class MusicShowEngineTest : public QObject
{
    Q_OBJECT
private slots:
    // Pictures at 10, 20, 30 ... s; each moment in turn, going round the list more than once.
    void picturesSlideThroughTheBoxes_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("pictureCount");
        QTest::addColumn<QStringList>("afterEachMoment");
        // Each string is the boxes left to right after one moment, "-" for an empty box and
        // otherwise the index of the picture shown; its commas plus one give the box count: three
        // for style 4, eight for style 6, two for style 2.
        QTest::newRow("style 4, five pictures, then the wrap")
            << 4 << 5
            << QStringList{"-,-,0", "-,0,1", "0,1,2", "1,2,3", "2,3,4", "2,3,0", "2,0,1", "0,1,2"};
        // After the wrap the pictures of the round before stay put and the new round enters from
        // the right as the first did: "1,2,3,4,5,6,7,8" becomes "1,2,3,4,5,6,7,0", then
        // "1,2,3,4,5,6,0,1".
        QTest::newRow("style 6, nine pictures, then the wrap")
            << 6 << 9 << QStringList{"-,-,-,-,-,-,-,0", "-,-,-,-,-,-,0,1", "-,-,-,-,-,0,1,2",
                                     "-,-,-,-,0,1,2,3", "-,-,-,0,1,2,3,4", "-,-,0,1,2,3,4,5",
                                     "-,0,1,2,3,4,5,6", "0,1,2,3,4,5,6,7", "1,2,3,4,5,6,7,8",
                                     "1,2,3,4,5,6,7,0", "1,2,3,4,5,6,0,1", "1,2,3,4,5,0,1,2"};
        QTest::newRow("style 2, three pictures")
            << 2 << 3 << QStringList{"-,0", "0,1", "1,2", "1,0", "0,1", "1,2"};
        QTest::newRow("style 1") << 1 << 3 << QStringList{"0", "1", "2", "0", "1"};
    }
    void picturesSlideThroughTheBoxes()
    {
        QFETCH(int, style);
        QFETCH(int, pictureCount);
        QFETCH(QStringList, afterEachMoment);
        QList<double> times;
        for (int i = 0; i < pictureCount; ++i)
            times << 10.0 * (i + 1);
        // Song a runs to 200 s so every moment, up to 90 s for nine pictures, stays well before
        // its end.
        MusicShowFixture show(twoSongs(0, 200));
        show.start(timedPictures(times), style);
        const int boxes = int(afterEachMoment.first().count(QLatin1Char(','))) + 1;
        QCOMPARE(show.boxes.shown(boxes), QStringList(boxes, "-").join(','));
        for (int moment = 0; moment < afterEachMoment.size(); ++moment) {
            // moment % pictureCount goes back to the first picture's time after the last, so the
            // player is moved back to 10 s for the wrap.
            const double time = times.at(moment % pictureCount);
            // A hundredth of a second early the index already names the picture about to be shown,
            // 0 again after the wrap.
            show.at(show.player1, time - 0.01);
            QCOMPARE(show.engine.pictureIndex(), moment % pictureCount);
            show.at(show.player1, time);
            QCOMPARE(show.boxes.shown(boxes), afterEachMoment.at(moment));
        }
        QVERIFY(show.messages.isEmpty());
    }

    void bestFitFitsTheNewBoxAndMovesTheOthers()
    {
        MusicShowFixture show(twoSongs());
        show.start(timedPictures({10, 20, 30}), 4, Size::BestFit);
        for (double t : {10, 20, 30})
            show.at(show.player1, t);
        // The expected fits name box 3, the box a new picture enters in style 4, with pictures 0,
        // 1 and 2 in turn.
        QCOMPARE(show.boxes.fitted, (QStringList{"3:0", "3:1", "3:2"}));
        // One box moves with the second picture, two with the third.
        QCOMPARE(show.boxes.geometryMoves, 3);
        QCOMPARE(show.boxes.visible, (QSet<int>{1, 2, 3}));
    }

    void fullSizeCenteredDrawsEachPictureOnItsMoment()
    {
        MusicShowFixture show(twoSongs());
        show.start(timedPictures({10, 20, 30}), 1, Size::FullSizeCentered);
        // The fourth moment goes back to 10 s, so picture 0 is drawn a second time.
        for (double t : {10, 20, 30, 10})
            show.at(show.player1, t);
        QCOMPARE(show.boxes.drawn, (QStringList{"0", "1", "2", "0"}));
        // These pictures are drawn, not placed in box 1, which never becomes visible.
        QVERIFY(!show.boxes.visible.contains(1));
    }

    void delayShowsPicturesEarly_data()
    {
        QTest::addColumn<double>("delay");
        QTest::addColumn<double>("shownAt");
        // The picture at 30 s shows at 30 minus the delay rounded to whole seconds, halves to
        // even: 0.6 s makes 29, 1.5 s makes 28, 0.45 and 0.5 s make 30.
        QTest::newRow("450 ms rounds to no delay") << 0.45 << 30.0;
        QTest::newRow("600 ms rounds to one second") << 0.6 << 29.0;
        QTest::newRow("500 ms rounds half to even, to none") << 0.5 << 30.0;
        QTest::newRow("1500 ms rounds half to even, to two") << 1.5 << 28.0;
    }
    void delayShowsPicturesEarly()
    {
        QFETCH(double, delay);
        QFETCH(double, shownAt);
        MusicShowFixture show(twoSongs());
        show.start(timedPictures({30}), 1, Size::FitToOrientationStyle, 12, delay);
        // Just before the rounded moment the box is still empty; at it the picture is in.
        show.at(show.player1, shownAt - 0.01);
        QCOMPARE(show.boxes.shown(1), QString("-"));
        show.at(show.player1, shownAt);
        QCOMPARE(show.boxes.shown(1), QString("0"));
    }

    void pictureLongPastWaitsForItsSongToComeRound_data()
    {
        QTest::addColumn<double>("position");
        QTest::addColumn<bool>("shown");
        // A picture may come less than 10 s late: 39.99 s is 9.99 s after 30 and shows it, 40 s
        // does not.
        QTest::newRow("just under ten seconds late") << 39.99 << true;
        QTest::newRow("ten seconds late") << 40.0 << false;
        QTest::newRow("after a seek well past it") << 55.0 << false;
    }
    void pictureLongPastWaitsForItsSongToComeRound()
    {
        QFETCH(double, position);
        QFETCH(bool, shown);
        MusicShowFixture show(twoSongs());
        show.start(timedPictures({30, 50}), 1);
        show.at(show.player1, position);
        QCOMPARE(show.boxes.shown(1), QString(shown ? "0" : "-"));
        if (shown)
            return;
        // The later picture waits behind it, until the song is back at the first one's time.
        show.at(show.player1, 50);
        // Picture 1 is due at 50 s yet the box stays empty, since the index still waits on picture
        // 0.
        QCOMPARE(show.boxes.shown(1), QString("-"));
        show.at(show.player1, 30);
        QCOMPARE(show.boxes.shown(1), QString("0"));
    }

    void playListWithoutPicturesLoopsItsSongs()
    {
        MusicShowFixture show(twoSongs(0, 60, 10, 50));
        show.start({});
        QCOMPARE(show.player1.fileName(), songA);
        QCOMPARE(show.player1.playState(), int(MediaPlayer::Playing));
        // 49 s, 11 s before song a's end of 60, is already inside the hand-over stretch: song b
        // opens on player2 at its start of 10 s.
        show.player1.setCurrentPosition(49);
        show.engine.tickSongs();
        QCOMPARE(show.player2.fileName(), songB);
        QCOMPARE(show.player2.currentPosition(), 10.0);
        finishFade(show.engine);
        // 39 s is likewise 11 s before song b's end of 50, so the list comes round to song a on
        // player1.
        show.player2.setCurrentPosition(39);
        show.engine.tickSongs();
        QCOMPARE(show.engine.currentSong(), 0);
        QCOMPARE(show.player1.fileName(), songA);
        QCOMPARE(show.player1.playState(), int(MediaPlayer::Playing));
        QCOMPARE(show.boxes.shown(1), QString("-"));
    }

    void stepsWithoutPicturesMoveTheSongs_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<double>("from");
        QTest::addColumn<QString>("song");
        QTest::addColumn<double>("position");
        // Song a runs 5 to 60 s and song b 10 to 50 s: forward adds 10 s, forward five goes to 60
        // - 12 = 48, rewind stops at the start of 5, and rewind five from the first song goes to
        // the last at its start.
        QTest::newRow("forward ten seconds") << int(Step::Forward) << 30.0 << songA << 40.0;
        QTest::newRow("to the song's last twelve seconds")
            << int(Step::ForwardFive) << 30.0 << songA << 48.0;
        QTest::newRow("back ten seconds") << int(Step::Rewind) << 30.0 << songA << 20.0;
        QTest::newRow("back ten seconds stops at the start")
            << int(Step::Rewind) << 12.0 << songA << 5.0;
        QTest::newRow("back from the first song to the last")
            << int(Step::RewindFive) << 30.0 << songB << 10.0;
    }
    void stepsWithoutPicturesMoveTheSongs()
    {
        QFETCH(int, step);
        QFETCH(double, from);
        QFETCH(QString, song);
        QFETCH(double, position);
        MusicShowFixture show(twoSongs(5, 60, 10, 50));
        show.start({});
        show.player1.setCurrentPosition(from);
        // step answers true here, where it moved the music; stopped or paused it answers false.
        QVERIFY(show.engine.step(Step(step)));
        QCOMPARE(show.player1.fileName(), song);
        QCOMPARE(show.player1.currentPosition(), position);
        QCOMPARE(show.player1.playState(), int(MediaPlayer::Playing));
    }

    void stepsMoveTheMusicToThePicture_data()
    {
        QTest::addColumn<int>("shownBefore");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("index");
        QTest::addColumn<double>("position");
        // Music moves to half a second before the chosen picture's time, 9.5 s for picture 0 at 10
        // s; forward five from index 0 passes the last of four pictures and comes back to 0.
        QTest::newRow("forward five from the start wraps to 0")
            << 0 << int(Step::ForwardFive) << 0 << 9.5;
        QTest::newRow("forward goes to the next picture's time")
            << 1 << int(Step::Forward) << 1 << 19.5;
        QTest::newRow("back one from index 1 gives 0") << 1 << int(Step::Rewind) << 0 << 9.5;
        QTest::newRow("back one from index 3 shows the last picture again")
            << 3 << int(Step::Rewind) << 1 << 19.5;
        QTest::newRow("back five below 0 gives 0") << 3 << int(Step::RewindFive) << 0 << 9.5;
    }
    void stepsMoveTheMusicToThePicture()
    {
        QFETCH(int, shownBefore);
        QFETCH(int, step);
        QFETCH(int, index);
        QFETCH(double, position);
        MusicShowFixture show(twoSongs());
        const QList<PictureTimeRecord> pictures = timedPictures({10, 20, 30, 40});
        show.start(pictures, 4);
        // Showing the first shownBefore pictures leaves the index at shownBefore.
        for (int i = 0; i < shownBefore; ++i)
            show.at(show.player1, pictures.at(i).time);
        QVERIFY(show.engine.step(Step(step)));
        QCOMPARE(show.engine.pictureIndex(), index);
        QCOMPARE(show.engine.nextPicture(), pictures.at(index));
        // The chosen picture is preloaded at once, so it is ready when the music reaches its time
        // and box 3 takes it.
        QCOMPARE(show.boxes.preloaded, pictures.at(index).picturePath);
        QCOMPARE(show.player1.currentPosition(), position);
        show.at(show.player1, pictures.at(index).time);
        QCOMPARE(show.boxes.box[3], pictures.at(index).picturePath);
    }

    void forwardToAPictureOfTheNextSongEndsTheCurrentSong()
    {
        MusicShowFixture show(twoSongs(0, 100));
        QList<PictureTimeRecord> pictures = timedPictures({10});
        pictures << PictureTimeRecord{"1", 1, songB, 5};
        show.start(pictures);
        show.at(show.player1, 10);
        QVERIFY(show.engine.step(Step::Forward));
        // Forward to song b's picture puts song a at 96 of its 100 s, inside the stretch where
        // song b takes over, instead of seeking into song b.
        QCOMPARE(show.player1.currentPosition(), 96.0);
    }

    void stepsAreTheShowsWithoutMusicWhileTheMusicIsNotRunning()
    {
        MusicShowFixture show(twoSongs());
        show.start(timedPictures({10, 20}));
        show.engine.stop();
        QVERIFY(!show.engine.step(Step::Forward));
    }

    // Paused after pictures 0 and 1, picture 2 waiting: a step moves only the index, as
    // without music; picture 2 still comes on its moment and the show goes on from the index.
    void stepsWhilePausedMoveOnlyTheIndex_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("nextAfter");
        // nextAfter is the picture due once the waiting picture 2 has been shown in the index's
        // turn: forward to 3 leads on to 0, back to 1 leads to 2, and both five-steps land on 0
        // and lead to 1.
        QTest::newRow("forward") << int(Step::Forward) << 3 << "0";
        QTest::newRow("forward five past the last") << int(Step::ForwardFive) << 0 << "1";
        QTest::newRow("back one, to a picture shown already") << int(Step::Rewind) << 1 << "2";
        QTest::newRow("back five below the first") << int(Step::RewindFive) << 0 << "1";
    }
    void stepsWhilePausedMoveOnlyTheIndex()
    {
        QFETCH(int, button);
        QFETCH(int, index);
        QFETCH(QString, nextAfter);
        MusicShowFixture show(twoSongs());
        show.start(timedPictures({10, 20, 30, 40}));
        show.at(show.player1, 10);
        show.at(show.player1, 20);
        show.engine.pause();
        QVERIFY(!show.engine.step(Step(button)));
        QCOMPARE(show.engine.pictureIndex(), index);
        QCOMPARE(show.engine.nextPicture().picturePath, QString("2"));
        QCOMPARE(show.player1.currentPosition(), 20.0);
        show.engine.play();
        show.engine.tickPictures();
        // Picture 2 still comes at its own 30 s after play.
        show.player1.setCurrentPosition(30);
        show.engine.tickPictures();
        QCOMPARE(show.boxes.shown(1), QString("2"));
        QCOMPARE(show.engine.nextPicture().picturePath, nextAfter);
    }

    void nextSongStartsBeforeTheEndAndTheFirstStopsAfterTheFade_data()
    {
        QTest::addColumn<bool>("fade");
        QTest::addColumn<double>("handOver");
        // With the fade flag set song b starts just after 88 s, 12 s before song a's end at 100;
        // without it just after 99 s.
        QTest::newRow("fade flag 1") << true << 88.0;
        QTest::newRow("fade flag 0") << false << 99.0;
    }
    void nextSongStartsBeforeTheEndAndTheFirstStopsAfterTheFade()
    {
        QFETCH(bool, fade);
        QFETCH(double, handOver);
        MusicShowFixture show(twoSongs(20, 100, 15, 100));
        show.start({}, 1, Size::FitToOrientationStyle, fade);
        QCOMPARE(show.player1.currentPosition(), 20.0);
        show.player1.setCurrentPosition(handOver);
        // At exactly the hand-over position nothing starts; 0.1 s later song b opens on player2 at
        // its own start of 15 s and becomes the current song.
        show.engine.tickSongs();
        QVERIFY(!show.player2.isEnabled());
        show.player1.advance(0.1);
        show.engine.tickSongs();
        QVERIFY(show.player2.isEnabled());
        QCOMPARE(show.player2.fileName(), songB);
        QCOMPARE(show.player2.currentPosition(), 15.0);
        QCOMPARE(show.player2.playState(), int(MediaPlayer::Playing));
        QCOMPARE(show.engine.currentSong(), 1);
        // After 199 balance ticks player1 still plays; the 200th stops, rewinds and disables it
        // and leaves player1 at -5000 and player2 at -40.
        for (int i = 0; i < 199; ++i)
            show.engine.tickBalance();
        QCOMPARE(show.player1.playState(), int(MediaPlayer::Playing));
        QVERIFY(show.player1.isEnabled());
        show.engine.tickBalance();
        QCOMPARE(show.player1.playState(), int(MediaPlayer::Stopped));
        QVERIFY(!show.player1.isEnabled());
        QCOMPARE(show.player1.currentPosition(), 0.0);
        QCOMPARE(show.player1.volume(), -5000);
        QCOMPARE(show.player2.volume(), -40);
        QVERIFY(!show.engine.balanceTickEnabled());
    }

    void pauseDuringCrossFadeResumesOnlyTheIncomingPlayer()
    {
        MusicShowFixture show(twoSongs(0, 100));
        show.start({});
        show.player1.setCurrentPosition(90);
        show.engine.tickSongs();
        // At 90 s one songs tick starts song b and one balance tick puts the show into the fade.
        show.engine.tickBalance();
        show.engine.pause();
        QCOMPARE(show.player1.playState(), int(MediaPlayer::Paused));
        QCOMPARE(show.player2.playState(), int(MediaPlayer::Paused));
        // After play only the incoming player2 resumes; player1 stays paused until the end of the
        // fade stops it.
        show.engine.play();
        show.engine.tickPictures();
        QCOMPARE(show.player2.playState(), int(MediaPlayer::Playing));
        QCOMPARE(show.player1.playState(), int(MediaPlayer::Paused));
        finishFade(show.engine);
        QCOMPARE(show.player1.playState(), int(MediaPlayer::Stopped));
        QVERIFY(!show.player1.isEnabled());
    }

    void restartAfterAStopDuringTheFadeKeepsTheFirstSongPlaying()
    {
        MusicShowFixture show(twoSongs(0, 100));
        show.start({});
        show.player1.setCurrentPosition(90);
        show.engine.tickSongs();
        show.engine.tickBalance();
        // Stop and play in the middle of the fade undo the hand-over: song a plays on player1 at
        // -40 and player2 ends at -5000.
        show.engine.stop();
        show.engine.play();
        show.engine.tickPictures();
        finishFade(show.engine);
        QCOMPARE(show.player1.fileName(), songA);
        QCOMPARE(show.player1.playState(), int(MediaPlayer::Playing));
        QVERIFY(show.player1.isEnabled());
        QCOMPARE(show.player1.volume(), -40);
        QCOMPARE(show.player2.volume(), -5000);
    }

    void sequencerWaitsWhileTheShowIsStopped()
    {
        MusicShowFixture show(twoSongs(0, 100));
        show.start({});
        // 95 s is past the 90 s that starts song b in the fade tests, yet with the show stopped
        // tickSongs leaves player2 closed.
        show.player1.setCurrentPosition(95);
        show.engine.stop();
        show.engine.tickSongs();
        QVERIFY(!show.player2.isEnabled());
        QCOMPARE(show.player2.playState(), int(MediaPlayer::Closed));
    }

    void songThatCannotPlayToItsEndTimeHandsOver_data()
    {
        QTest::addColumn<double>("fileSeconds");
        QTest::addColumn<double>("position");
        // A 60 s file ends before its end time of 100 s, so the hand-over follows the file: 48.5
        // s, 11.5 s before its real end, is late enough; a file of 0 s hands over at once.
        QTest::newRow("file shorter than the end time") << 60.0 << 48.5;
        QTest::newRow("file that cannot be read") << 0.0 << 0.0;
    }
    void songThatCannotPlayToItsEndTimeHandsOver()
    {
        QFETCH(double, fileSeconds);
        QFETCH(double, position);
        MusicShowFixture show(twoSongs(0, 100));
        show.player1.registerFile(songA, fileSeconds);
        show.start({});
        show.player1.setCurrentPosition(position);
        show.engine.tickSongs();
        QVERIFY(show.player2.isEnabled());
        QCOMPARE(show.player2.fileName(), songB);
    }

    void pictureThatCannotBeLoadedShowsThePreviousOneAgain_data()
    {
        QTest::addColumn<bool>("missing");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing file") << true << QString("File not found: 1");
        QTest::newRow("device error") << false << QString("This Sucks!");
    }
    void pictureThatCannotBeLoadedShowsThePreviousOneAgain()
    {
        QFETCH(bool, missing);
        QFETCH(QString, message);
        MusicShowFixture show(twoSongs());
        (missing ? show.boxes.missing : show.boxes.unreadable).insert("1");
        show.start(timedPictures({10, 20, 30}), 4);
        QStringList seen;
        for (double t : {10, 20, 30, 10, 20}) {
            show.at(show.player1, t);
            seen << show.boxes.shown(3);
        }
        // After the wrap only box 3 takes the new round's pictures.
        QCOMPARE(seen, (QStringList{"-,-,0", "-,0,0", "0,0,2", "0,0,0", "0,0,0"}));
        // Picture 1 fails at both of its moments, yet only one message is reported.
        QCOMPARE(show.messages, QStringList{message});
    }

    void evenFormPicturesAreSpreadOverTheMusic()
    {
        MusicShowFixture show(twoSongs(0, 60, 0, 60));
        QList<PictureTimeRecord> pictures;
        for (int i = 0; i < 8; ++i)
            pictures << PictureTimeRecord{QString::number(i), 0, QString(), 0.0};
        show.start(pictures, 1, Size::FitToOrientationStyle, 12);
        // (120 - 2 x 12 - 3) / 8 s apart: each song keeps its last 12 s for the fade.
        const QList<double> times{0, 11.625, 23.25, 34.875, 46.5, 10.125, 21.75, 33.375};
        // Picture 5 would fall at 46.5 + 11.625 = 58.125 s, past song a's 48 usable seconds, so it
        // moves to song b at 58.125 - 48 = 10.125 s.
        QCOMPARE(show.engine.pictureCount(), 8);
        for (int i = 0; i < 8; ++i) {
            const PictureTimeRecord& record = show.engine.showPictures().at(i);
            QCOMPARE(record.picturePath, QString::number(i));
            QCOMPARE(record.songPath, i < 5 ? songA : songB);
            // Compared as float, which QCOMPARE checks with a fuzzy comparison.
            QCOMPARE(float(record.time), float(times.at(i)));
        }
        show.at(show.player1, 0);
        QCOMPARE(show.boxes.shown(1), QString("0"));
    }

    void shortSongFadingOutDoesNotShowItsPicturesAgain()
    {
        // Songs shorter than the ten seconds a late picture may still be shown.
        MusicShowFixture show(twoSongs(0, 3, 0, 3), 3.0);
        QList<PictureTimeRecord> pictures = timedPictures({0.5, 1.5});
        pictures << PictureTimeRecord{"2", 1, songB, 1.0};
        show.start(pictures, 1, Size::FitToOrientationStyle, 1);
        show.at(show.player1, 0.5);
        show.at(show.player1, 1.5);
        show.player1.setCurrentPosition(2.1);
        // At 2.1 s of song a's 3, tickSongs starts song b on player2, and its picture shows at 1
        // s.
        show.engine.tickSongs();
        show.at(show.player2, 1.0);
        QCOMPARE(show.boxes.shown(1), QString("2"));
        // Song a fades out past the first two pictures' moments: they wait for its next turn.
        show.at(show.player1, 2.5);
        // The index is back at 0 with the earlier pictures waiting, and -1 says none is coming
        // while song a only fades out.
        show.engine.tickPictures();
        QCOMPARE(show.boxes.shown(1), QString("2"));
        QCOMPARE(show.engine.pictureIndex(), 0);
        QCOMPARE(show.engine.msUntilNextPicture(), -1);
        finishFade(show.engine);
        // Song b's hand-over at 2.1 s brings song a round again on player1, where picture 0 shows
        // at 0.5 s.
        show.player2.setCurrentPosition(2.1);
        show.engine.tickSongs();
        show.at(show.player1, 0.5);
        QCOMPARE(show.boxes.shown(1), QString("0"));
    }

    void nextPictureIsDueAtThePlayersPace_data()
    {
        QTest::addColumn<double>("delay");
        QTest::addColumn<double>("position");
        QTest::addColumn<bool>("paused");
        QTest::addColumn<int>("ms");
        // The picture is at 30 s: from 29.2 s it is 800 ms away; with 1 s of delay it is due at 29
        // s, 500 ms from 28.5 s; paused, or 11 s late, -1 means none is coming.
        QTest::newRow("playing towards it") << 0.0 << 29.2 << false << 800;
        QTest::newRow("with one second of delay") << 1.0 << 28.5 << false << 500;
        QTest::newRow("due now") << 0.0 << 30.0 << false << 0;
        QTest::newRow("paused before it") << 0.0 << 29.0 << true << -1;
        QTest::newRow("too late for this round") << 0.0 << 41.0 << false << -1;
    }
    void nextPictureIsDueAtThePlayersPace()
    {
        QFETCH(double, delay);
        QFETCH(double, position);
        QFETCH(bool, paused);
        QFETCH(int, ms);
        MusicShowFixture show(twoSongs());
        show.start(timedPictures({30}), 1, Size::FitToOrientationStyle, 12, delay);
        show.player1.setCurrentPosition(position);
        if (paused)
            show.player1.pause();
        QCOMPARE(show.engine.msUntilNextPicture(), ms);
        // Stopping the engine makes the answer -1 whatever the players' positions.
        show.engine.stop();
        QCOMPARE(show.engine.msUntilNextPicture(), -1);
    }
};

VISTAMARE_TEST(MusicShowEngineTest)
#include "MusicShowEngineTest.moc"
