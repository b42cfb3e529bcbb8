#include "TestRegistry.h"
#include "WavWriter.h"
#include "common/AppPaths.h"
#include "platform/MpvMediaPlayer.h"
#include "playlist/PlaylistFile.h"
#include "shell/Form1.h"
#include "viewer/MusicSlideShow.h"
#include "viewer/ViewBox.h"
#include "viewer/ViewForm.h"

#include <QAbstractButton>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

namespace
{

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
        AppPaths::setAppDirForTesting(dir.path());
        AppPaths::ensureFolders();
        MpvMediaPlayer::setDefaultAudioOutput(MpvMediaPlayer::AudioOutput::Null);

        PlaylistDocument document;
        document.HasMusic = true;
        for (const char* name : {"a.wav", "b.wav"}) {
            const QString song = dir.filePath(name);
            QVERIFY(WavWriter::write(song, 3.0));
            document.Songs << SongRecord{song, 0, 3};
        }
        const QList<QPair<int, double>> times{{0, 0.5}, {0, 1.5}, {1, 1.0}};
        for (int i = 0; i < times.size(); ++i) {
            const QString picture = dir.filePath(QString("p%1.png").arg(i));
            QImage image(40, 30, QImage::Format_RGB32);
            image.fill(QColor::fromHsv(i * 100, 255, 255));
            QVERIFY(image.save(picture));
            document.PicturePaths << picture;
            const int song = times.at(i).first;
            document.PictureTimes << PictureTimeRecord{
                picture, qint16(song), document.Songs.at(song).Path, times.at(i).second};
        }
        document.Fade = false; // the next song starts one second before the end
        const QString list = dir.filePath("Playlists/show.lst");
        QVERIFY(PlaylistFile::writeMusic(list, document));

        Form1 form;
        ViewForm& view = form.viewForm();
        auto* show = view.findChild<MusicSlideShow*>();
        QVERIFY(show);
        QList<Seen> seen;
        connect(show, &MusicSlideShow::pictureChanged, this, [&](const QString& picture) {
            MediaPlayer& player = show->player2().Enabled() ? show->player2() : show->player1();
            seen << Seen{picture, player.FileName(), player.CurrentPosition()};
        });
        view.startFromMainWindow(list);
        view.findChild<QAbstractButton*>("Play")->click();

        QTRY_VERIFY_WITH_TIMEOUT(seen.size() >= 3, 8000);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(seen.at(i).picture, document.PicturePaths.at(i));
            QCOMPARE(seen.at(i).song, document.PictureTimes.at(i).SongPath);
            // On its moment: never before it, and well within a display frame or two after.
            QVERIFY2(seen.at(i).position >= times.at(i).second - 0.005 &&
                         seen.at(i).position < times.at(i).second + 0.1,
                     qPrintable(QString::number(seen.at(i).position)));
        }
        QCOMPARE(view.findChild<ViewBox*>("Image1")->path(), document.PicturePaths.at(2));
        // The fade ends and the first player, having faded out, is stopped.
        QTRY_COMPARE_WITH_TIMEOUT(show->player1().PlayState(), int(MediaPlayer::Stopped), 6000);
        QCOMPARE(show->player2().PlayState(), int(MediaPlayer::Playing));
        view.close();
        AppPaths::setAppDirForTesting({});
    }
};

VISTAMARE_TEST(MusicShowRealPlayerTest)
#include "MusicShowRealPlayerTest.moc"
