/*
 * Runs the music show end to end on real libmpv players. It writes two three-second WAV songs and
 * three timed pictures into a temporary app folder, saves them as a music play list, then opens
 * that list in the viewer and presses Play. A slot on pictureChanged notes each picture, the
 * player then taken as current, and that player's file and position. The test checks the order,
 * song and timing of every change, which picture box 1 holds, and that the first player stops
 * while the second plays on. The app folder setting is static and is reset at the end.
 */
#include "TestRegistry.h"
#include "WavWriter.h"
#include "common/AppPaths.h"
#include "platform/MpvMediaPlayer.h"
#include "playlist/PlaylistFile.h"
#include "shell/MainWindow.h"
#include "viewer/MusicSlideShow.h"
#include "viewer/StageView.h"
#include "viewer/ViewerWindow.h"

#include <QAbstractButton>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

namespace
{

// One pictureChanged event: the picture path, the file of the player taken as current, and that
// player's position in seconds when the signal arrived.
struct Seen {
    QString picture;
    QString song;
    double position = 0;
};

} // namespace

// The music show from the real viewer on two libmpv players without a sound device: the music
// plays in real time, so this test takes a few seconds.
class MusicShowRealPlayerTest : public QObject
{
    Q_OBJECT
private slots:
    void picturesChangeOnTheMusicAndTheSecondSongTakesOver()
    {
        QTemporaryDir dir;
        // Points the program's folders into the temporary directory, so the Playlists folder used
        // below lives there; the empty path at the end undoes it.
        AppPaths::setAppDirForTesting(dir.path());
        AppPaths::ensureFolders();
        // Chosen before the main window and its players are built.
        MpvMediaPlayer::setDefaultAudioOutput(MpvMediaPlayer::AudioOutput::Null);

        PlaylistDocument document;
        document.hasMusic = true;
        for (const char* name : {"a.wav", "b.wav"}) {
            const QString song = dir.filePath(name);
            // Three seconds of audio per song keeps a test that plays in real time short.
            QVERIFY(WavWriter::write(song, 3.0));
            document.songs << SongRecord{song, 0, 3};
        }
        // Pairs of song index and seconds into that song: pictures 0 and 1 fall at 0.5 s and 1.5 s
        // of a.wav and picture 2 at 1.0 s of b.wav, so the third change only comes once the second
        // song plays.
        const QList<QPair<int, double>> times{{0, 0.5}, {0, 1.5}, {1, 1.0}};
        for (int i = 0; i < times.size(); ++i) {
            const QString picture = dir.filePath(QString("p%1.png").arg(i));
            QImage image(40, 30, QImage::Format_RGB32);
            // Hues 0, 100 and 200 give each picture its own colour.
            image.fill(QColor::fromHsv(i * 100, 255, 255));
            QVERIFY(image.save(picture));
            document.picturePaths << picture;
            const int song = times.at(i).first;
            // pictureTimes is built in the same order as picturePaths, which the checks below
            // index together.
            document.pictureTimes << PictureTimeRecord{
                picture, qint16(song), document.songs.at(song).path, times.at(i).second};
        }
        document.fade = false; // the next song starts one second before the end
        const QString list = dir.filePath("Playlists/show.lst");
        QVERIFY(PlaylistFile::writeMusic(list, document));

        MainWindow mainWindow;
        ViewerWindow& view = mainWindow.viewer();
        // The show object lives under the viewer; a null result fails the test here rather than
        // crashing later.
        auto* show = view.findChild<MusicSlideShow*>();
        QVERIFY(show);
        QList<Seen> seen;
        connect(show, &MusicSlideShow::pictureChanged, this, [&](const QString& picture) {
            // Once player2 is enabled it is taken as the current one, so the song and position are
            // read at the moment the signal fires.
            MediaPlayer& player = show->player2().isEnabled() ? show->player2() : show->player1();
            seen << Seen{picture, player.fileName(), player.currentPosition()};
        });
        view.startFromMainWindow(list);
        view.findChild<QAbstractButton*>("Play")->click();

        // With the second song starting one second before the first ends, at about 2 s, its
        // picture at 1.0 s comes near 3 s of play; eight seconds leaves room.
        QTRY_VERIFY_WITH_TIMEOUT(seen.size() >= 3, 8000);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(seen.at(i).picture, document.picturePaths.at(i));
            // Compares against the song path stored with the picture time, so a change fired
            // during the wrong song fails here.
            QCOMPARE(seen.at(i).song, document.pictureTimes.at(i).songPath);
            // On its moment: never before it, and well within a display frame or two after.
            QVERIFY2(seen.at(i).position >= times.at(i).second - 0.005 &&
                         seen.at(i).position < times.at(i).second + 0.1,
                     qPrintable(QString::number(seen.at(i).position)));
        }
        QVERIFY(view.stageView().box(1));
        // After all three changes box 1 holds the last picture, p2.
        QCOMPARE(view.stageView().box(1)->path, document.picturePaths.at(2));
        // The fade ends and the first player, having faded out, is stopped.
        QTRY_COMPARE_WITH_TIMEOUT(show->player1().playState(), int(MediaPlayer::Stopped), 6000);
        // The second player alone keeps playing once the first has stopped.
        QCOMPARE(show->player2().playState(), int(MediaPlayer::Playing));
        // The viewer is closed before the app folder is reset; QTemporaryDir removes the files
        // when it goes out of scope.
        view.close();
        AppPaths::setAppDirForTesting({});
    }
};

VISTAMARE_TEST(MusicShowRealPlayerTest)
#include "MusicShowRealPlayerTest.moc"
