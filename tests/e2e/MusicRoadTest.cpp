#include "Screenshot.h"
#include "TestRegistry.h"
#include "WavWriter.h"
#include "browser/BrowserController.h"
#include "common/AppPaths.h"
#include "widgets/FolderList.h"
#include "common/PictureDrag.h"
#include "finder/Find.h"
#include "finder/MusicSearch.h"
#include "music/Music.h"
#include "music/PictureStripPanel.h"
#include "platform/MpvMediaPlayer.h"
#include "playlist/PlaylistController.h"
#include "playlist/PlaylistFile.h"
#include "shell/Form1.h"
#include "viewer/MusicSlideShow.h"
#include "viewer/ViewForm.h"
#include "viewer/ViewerState.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// The music road through the real windows: pictures put from the grid onto the strip, the Music
// button, two real songs added (one found by the music finder), the pictures spread evenly,
// "Save Changes/Exit", and the viewer playing what the editor wrote, each picture at its time.
class MusicRoadTest : public QObject {
    Q_OBJECT

    // "Find Music", the folder, a "Contains" search and "Add All To Playlist".
    static void addThroughTheFinder(Music& music, const QString& folder, const QString& word)
    {
        QTest::mouseClick(music.Command9, Qt::LeftButton);
        Find* find = music.findChild<Find*>();
        QVERIFY(find && find->isVisible());
        find->findChild<QCheckBox*>("SubFoldersCheck")->setChecked(false);
        find->findChild<FolderList*>("Dir1")->setPath(folder);
        QTest::mouseClick(find->findChild<QPushButton*>("AddButton"), Qt::LeftButton);
        find->findChild<QRadioButton*>("Contains")->setChecked(true);
        find->findChild<QComboBox*>("SearchString")->setEditText(word);
        QSignalSpy finished(&find->search(), &MusicSearch::finished);
        QTest::mouseClick(find->findChild<QPushButton*>("SearchButton"), Qt::LeftButton);
        if (find->search().isRunning())
            QVERIFY(finished.wait(10000));
        QCOMPARE(find->findChild<QListWidget*>("SearchResults")->count(), 1);
        QTest::mouseClick(find->findChild<QPushButton*>("AddToPlaylist"), Qt::LeftButton);
        QTest::mouseClick(find->findChild<QPushButton*>("Command4"), Qt::LeftButton); // Exit
    }

private slots:
    void playListSetToMusicPlaysEachPictureOnTime()
    {
        QTemporaryDir app;
        QTemporaryDir photos;
        AppPaths::setAppDirForTesting(app.path());
        QVERIFY(AppPaths::ensureFolders());
        MpvMediaPlayer::setDefaultAudioOutput(MpvMediaPlayer::AudioOutput::Null);

        for (int i = 1; i <= 3; ++i) {
            QVERIFY(QFile::copy(QStringLiteral(VISTAMARE_SAMPLES "/sample0%1.jpg").arg(i + 3),
                                photos.filePath(QStringLiteral("photo%1.jpg").arg(i))));
        }
        const QString song1 = photos.filePath("first.wav");
        const QString song2 = photos.filePath("second.wav");
        // Short songs: the show is played in real time to the third picture.
        QVERIFY(WavWriter::write(song1, 6.0));
        QVERIFY(WavWriter::write(song2, 8.0));

        const QString previous = QDir::currentPath();
        QDir::setCurrent(photos.path());
        Form1 form;
        QVERIFY(form.startUp({0, false}));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));

        BrowserController& browser = form.browser();
        for (int cell = 1; cell <= 3; ++cell) {
            const QString path = browser.state().cellPicture(cell - 1).Path;
            QVERIFY(path.endsWith(QStringLiteral("photo%1.jpg").arg(cell)));
            form.playlist().DropOnSlot(PictureDrag{cell, path}, cell - 1);
        }
        QCOMPARE(form.playlist().PlaylistCount(), 3);
        QCheckBox* allRows = form.canvas()->findChild<QCheckBox*>("Check6");
        QVERIFY(allRows);
        allRows->click();

        form.playlist().openMusicEditor();
        Music& music = form.music();
        QVERIFY(music.isVisible());
        music.AddSongFromAnywhere(song1);
        addThroughTheFinder(music, photos.path(), "second");
        QCOMPARE(music.songFileNames().size(), 2);
        Screenshot::save(music, "music-editor");

        const QString saved = AppPaths::joinPath(AppPaths::playlistsDir(), "evening.lst");
        music.chooseSaveFile = [saved](const QString&) { return saved; };
        // Without the cross-fade, whose twelve-second overlap would not fit these short songs.
        auto* fade = music.findChild<QCheckBox*>("FadeTransitionCheck");
        QVERIFY(fade && fade->isChecked());
        fade->click();
        music.strip().setCurrentTab(PictureStripPanel::EvenlySpaceEntire);
        music.SaveExit();
        QCOMPARE(form.playlist().GetPlayListName(), saved);
        QVERIFY(form.playlist().PlayListHasMusic());

        PlaylistDocument doc;
        QVERIFY(PlaylistFile::read(saved, doc));
        QVERIFY(doc.HasMusic);
        QCOMPARE(doc.Songs.size(), 2);
        QCOMPARE(doc.Songs.at(0).Path, song1);
        QCOMPARE(doc.PicturePaths.size(), 3);
        QVERIFY(!doc.EvenForm); // spread evenly: every picture got a song and a time
        QCOMPARE(doc.PictureTimes.size(), 3);

        form.viewForm().startFromMainWindow(saved);
        const ViewerState& state = form.viewForm().state();
        QCOMPARE(int(state.PictureLimit), 3);
        QCOMPARE(state.ShowPictures.at(0).PicturePath, doc.PicturePaths.at(0));
        QCOMPARE(state.ShowSongs.at(1).Path, song2);

        // Played: each picture comes on its song at its time, the third after the hand-over.
        ViewForm& view = form.viewForm();
        auto* show = view.findChild<MusicSlideShow*>();
        QVERIFY(show);
        struct Seen {
            QString picture;
            QString song;
            double position;
        };
        QList<Seen> seen;
        connect(show, &MusicSlideShow::pictureChanged, this, [&](const QString& picture) {
            MediaPlayer& player = show->player2().Enabled() ? show->player2() : show->player1();
            seen << Seen{picture, player.FileName(), player.CurrentPosition()};
        });
        view.findChild<QAbstractButton*>("Play")->click();
        QTRY_VERIFY_WITH_TIMEOUT(seen.size() >= 3, 20000);
        QCOMPARE(doc.PictureTimes.at(2).SongPath, song2); // the last comes on the second song
        for (int i = 0; i < 3; ++i) {
            const PictureTimeRecord& due = doc.PictureTimes.at(i);
            QCOMPARE(seen.at(i).picture, due.PicturePath);
            QCOMPARE(seen.at(i).song, due.SongPath);
            QVERIFY2(seen.at(i).position >= due.Time - 0.005 && seen.at(i).position < due.Time + 0.15,
                     qPrintable(QStringLiteral("picture %1 due at %2 came at %3")
                                    .arg(i).arg(due.Time).arg(seen.at(i).position)));
        }
        Screenshot::save(view, "viewer-music");
        view.close();

        form.runExitSteps();
        QDir::setCurrent(previous);
        AppPaths::setAppDirForTesting({});
    }
};

VISTAMARE_TEST(MusicRoadTest)
#include "MusicRoadTest.moc"
