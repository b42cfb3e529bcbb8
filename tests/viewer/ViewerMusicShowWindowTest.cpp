#include "TestRegistry.h"
#include "common/AppPaths.h"
#include "common/Twips.h"
#include "platform/MediaPlayerFactory.h"
#include "platform/SimulatedMediaPlayer.h"
#include "playlist/PlaylistFile.h"
#include "shell/MainWindow.h"
#include "viewer/MusicSlideShow.h"
#include "viewer/StageGeometry.h"
#include "viewer/StageView.h"
#include "viewer/ViewerWindow.h"

#include <QAbstractButton>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

// The music show in the viewer window on simulated players: the music moves only when the test
// moves it, so each picture comes when the test says.
class ViewerMusicShowWindowTest : public QObject
{
    Q_OBJECT
    QTemporaryDir dir_;
    std::unique_ptr<MainWindow> mainWindow_;
    QString list_;
    QStringList pictures_;

    ViewerWindow& view() { return mainWindow_->viewer(); }
    MusicSlideShow& show() { return *view().findChild<MusicSlideShow*>(); }
    SimulatedMediaPlayer& player1() { return static_cast<SimulatedMediaPlayer&>(show().player1()); }
    // Box k of the style as the stage shows it; null while it is not shown.
    const StageBox* box(int k) { return view().stageView().box(k); }
    QString pathIn(int k) { return box(k) ? box(k)->path : QString(); }
    void click(const char* name) { view().findChild<QAbstractButton*>(name)->click(); }

    // Style 4 (three boxes side by side), playing, pictures 0, 1 and 2 shown; picture 3 waits.
    void playThreePictures()
    {
        view().startFromMainWindow(list_);
        view().state().orientationStyle = 4;
        click("Play");
        QTRY_COMPARE(player1().playState(), int(MediaPlayer::Playing));
        for (int i = 0; i < 3; ++i) {
            player1().setCurrentPosition(i + 1.0);
            QTRY_COMPARE(pathIn(3), pictures_.at(i));
        }
        QCOMPARE(show().engine().pictureIndex(), 3);
    }

private slots:
    void initTestCase()
    {
        AppPaths::setAppDirForTesting(dir_.path());
        AppPaths::ensureFolders();
        const QString song = dir_.filePath("song.wav");
        MediaPlayerFactory::setMaker([song](QObject* parent) -> std::unique_ptr<MediaPlayer> {
            auto player = std::make_unique<SimulatedMediaPlayer>(parent);
            player->registerFile(song, 300);
            return player;
        });
        PlaylistDocument document;
        document.hasMusic = true;
        document.songs << SongRecord{song, 0, 300};
        for (int i = 0; i < 5; ++i) {
            QImage image(40, 30, QImage::Format_RGB32);
            image.fill(QColor::fromHsv(i * 70, 255, 255));
            pictures_ << dir_.filePath(QString("p%1.png").arg(i));
            QVERIFY(image.save(pictures_.last()));
            document.picturePaths << pictures_.last();
            document.pictureTimes << PictureTimeRecord{pictures_.last(), 0, song, i + 1.0};
        }
        list_ = dir_.filePath("Playlists/music.lst");
        QVERIFY(PlaylistFile::writeMusic(list_, document));
        mainWindow_ = std::make_unique<MainWindow>();
    }
    void cleanupTestCase()
    {
        mainWindow_.reset();
        MediaPlayerFactory::setMaker({});
        AppPaths::setAppDirForTesting({});
    }

    void resizingKeepsThePicturesInTheirBoxes_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("paused") << "Pause";
        QTest::newRow("stopped") << "Stop1";
    }
    void resizingKeepsThePicturesInTheirBoxes()
    {
        QFETCH(QString, button);
        playThreePictures();
        click(qPrintable(button));
        QVERIFY(!view().isPlaying());
        view().setGeometry(QRect(10, 10, 600, 400));
        QTRY_COMPARE(view().size(), QSize(600, 400));
        QCoreApplication::processEvents();
        for (int k = 1; k <= 3; ++k) {
            QVERIFY2(box(k), qPrintable(QString::number(k)));
            QCOMPARE(box(k)->path, pictures_.at(k - 1));
            QCOMPARE(view().stageView().pixelRectOf(*box(k)),
                     Twips::toPixelRect(view().engine().slotOf(k)));
        }
    }

    // Evenly spread pictures give the first one the moment 0: its box is shown at once, before
    // its picture is decoded, and the show asks for the next picture in the same breath. The
    // first picture must still reach the screen as soon as it is decoded, in every style,
    // without the music moving on.
    void theFirstPictureDueAtOnceIsShown_data()
    {
        QTest::addColumn<int>("style");
        for (int style = StageGeometry::OneBox; style <= StageGeometry::LastStyle; ++style)
            QTest::addRow("style %d", style) << style;
    }
    void theFirstPictureDueAtOnceIsShown()
    {
        QFETCH(int, style);
        PlaylistDocument document;
        QVERIFY(PlaylistFile::read(list_, document));
        for (int i = 0; i < document.pictureTimes.size(); ++i)
            document.pictureTimes[i].time = i * 6.5;
        const QString list = dir_.filePath("Playlists/from-the-start.lst");
        QVERIFY(PlaylistFile::writeMusic(list, document));

        view().startFromMainWindow(list);
        view().state().orientationStyle = qint16(style);
        click("Play");
        const int newest = StageGeometry::boxCount(style);
        QTRY_VERIFY2(pathIn(newest) == pictures_.at(0) &&
                         !view().stageView().pictureOf(*box(newest)).isNull(),
                     "the first picture never came");
        QCOMPARE(player1().currentPosition(), 0.0);
        click("Stop1");
    }

    // Paused, the step buttons and the arrow keys move the show's index as without music.
    void stepsWhilePaused_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("index");
        QTest::newRow("Forward") << "Forward" << 0 << 4;
        QTest::newRow("right arrow") << QString() << int(Qt::Key_Right) << 4;
        QTest::newRow("Rewind1") << "Rewind1" << 0 << 2;
        QTest::newRow("left arrow") << QString() << int(Qt::Key_Left) << 2;
        QTest::newRow("Rewind5") << "Rewind5" << 0 << 0;
    }
    void stepsWhilePaused()
    {
        QFETCH(QString, button);
        QFETCH(int, key);
        QFETCH(int, index);
        playThreePictures();
        click("Pause");
        if (key)
            QTest::keyClick(&view(), Qt::Key(key));
        else
            click(qPrintable(button));
        QCOMPARE(show().engine().pictureIndex(), index);
        QCOMPARE(player1().currentPosition(), 3.0);
        click("Stop1");
    }
};

VISTAMARE_TEST(ViewerMusicShowWindowTest)
#include "ViewerMusicShowWindowTest.moc"
