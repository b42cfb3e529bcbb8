/*
 * Runs the whole music path as one slot against a throwaway program folder and photo folder, with
 * mpv set to its null audio output. Pictures reach the strip through direct dropOnSlot calls, and
 * a lambda replaces the editor's save dialog. The saved file is then read back both by
 * PlaylistFile and by the viewer, so each stage checks what the stage before it wrote. The current
 * folder and the AppPaths override are set at the start and restored after the exit steps.
 */
#include "Screenshot.h"
#include "TestRegistry.h"
#include "WavWriter.h"
#include "browser/BrowserController.h"
#include "common/AppPaths.h"
#include "common/PictureDrag.h"
#include "finder/MusicFinderWindow.h"
#include "finder/MusicSearch.h"
#include "music/MusicEditorWindow.h"
#include "music/PictureStripPanel.h"
#include "platform/MpvMediaPlayer.h"
#include "playlist/PlaylistController.h"
#include "playlist/PlaylistFile.h"
#include "shell/MainWindow.h"
#include "viewer/MusicSlideShow.h"
#include "viewer/ViewerState.h"
#include "viewer/ViewerWindow.h"
#include "widgets/FolderList.h"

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
class MusicRoadTest : public QObject
{
    Q_OBJECT

    // "Find Music", the folder, a "Contains" search and "Add All To Playlist".
    static void addThroughTheFinder(MusicEditorWindow& music, const QString& folder,
                                    const QString& word)
    {
        QTest::mouseClick(music.findMusicButton, Qt::LeftButton);
        MusicFinderWindow* find = music.findChild<MusicFinderWindow*>();
        QVERIFY(find && find->isVisible());
        find->findChild<QCheckBox*>("SubFoldersCheck")->setChecked(false);
        find->findChild<FolderList*>("Dir1")->setPath(folder);
        QTest::mouseClick(find->findChild<QPushButton*>("AddButton"), Qt::LeftButton);
        find->findChild<QRadioButton*>("Contains")->setChecked(true);
        find->findChild<QComboBox*>("SearchString")->setEditText(word);
        // The spy is made before Search is clicked, so a finished signal sent during the click is
        // not missed. When the search is already over, that signal has gone, and waiting for
        // another would only time out.
        QSignalSpy finished(&find->search(), &MusicSearch::finished);
        QTest::mouseClick(find->findChild<QPushButton*>("SearchButton"), Qt::LeftButton);
        if (find->search().isRunning())
            QVERIFY(finished.wait(10000));
        // The caller's word must match exactly one file in the folder.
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
            // Putting i + 3 after the literal 0 copies sample04 to sample06 into photo1 to photo3.
            QVERIFY(QFile::copy(QStringLiteral(VISTAMARE_SAMPLES "/sample0%1.jpg").arg(i + 3),
                                photos.filePath(QStringLiteral("photo%1.jpg").arg(i))));
        }
        const QString song1 = photos.filePath("first.wav");
        const QString song2 = photos.filePath("second.wav");
        // Short songs: the show is played in real time to the third picture.
        QVERIFY(WavWriter::write(song1, 6.0));
        QVERIFY(WavWriter::write(song2, 8.0));

        const QString previous = QDir::currentPath();
        // The window starts in the current folder's pictures, which is why grid cells 0 to 2 are
        // expected to hold photo1 to photo3.
        QDir::setCurrent(photos.path());
        MainWindow mainWindow;
        QVERIFY(mainWindow.startUp({0, false}));
        mainWindow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));

        BrowserController& browser = mainWindow.browser();
        for (int cell = 0; cell < 3; ++cell) {
            const QString path = browser.state().cellPicture(cell).path;
            QVERIFY(path.endsWith(QStringLiteral("photo%1.jpg").arg(cell + 1)));
            // No pointer is involved: the drag is built from the grid cell's source number and the
            // picture's path, and cell k goes onto slot k.
            mainWindow.playlist().dropOnSlot(PictureDrag{PictureDrag::sourceOfGridCell(cell), path},
                                             cell);
        }
        QCOMPARE(mainWindow.playlist().playlistCount(), 3);
        QCheckBox* allRows = mainWindow.canvas()->findChild<QCheckBox*>("Check6");
        QVERIFY(allRows);
        allRows->click();

        mainWindow.playlist().openMusicEditor();
        MusicEditorWindow& music = mainWindow.musicEditor();
        QVERIFY(music.isVisible());
        music.addSongFromAnywhere(song1);
        addThroughTheFinder(music, photos.path(), "second");
        // Each song is listed once the player has measured it.
        QTRY_COMPARE_WITH_TIMEOUT(music.songFileNames().size(), 2, 10000);
        Screenshot::save(music, "music-editor");

        const QString saved = AppPaths::joinPath(AppPaths::playlistsDir(), "evening.lst");
        // Replaces the save dialog with a fixed path in the play-list folder, so saveExit writes
        // without asking.
        music.chooseSaveFile = [saved](const QString&) { return saved; };
        // Without the cross-fade, whose twelve-second overlap would not fit these short songs.
        auto* fade = music.findChild<QCheckBox*>("FadeTransitionCheck");
        // The cross-fade is expected to be on by default, and one click turns it off.
        QVERIFY(fade && fade->isChecked());
        fade->click();
        // This tab is chosen before saveExit, so the saved times spread the three pictures over
        // both songs.
        music.strip().setCurrentTab(PictureStripPanel::EvenlySpaceEntire);
        music.saveExit();
        QCOMPARE(mainWindow.playlist().playlistName(), saved);
        QVERIFY(mainWindow.playlist().playlistHasMusic());

        PlaylistDocument doc;
        QVERIFY(PlaylistFile::read(saved, doc));
        QVERIFY(doc.hasMusic);
        QCOMPARE(doc.songs.size(), 2);
        QCOMPARE(doc.songs.at(0).path, song1);
        QCOMPARE(doc.picturePaths.size(), 3);
        QVERIFY(!doc.evenForm); // spread evenly: every picture got a song and a time
        QCOMPARE(doc.pictureTimes.size(), 3);

        mainWindow.viewer().startFromMainWindow(saved);
        const ViewerState& state = mainWindow.viewer().state();
        QCOMPARE(int(state.pictureCount), 3);
        QCOMPARE(state.showPictures.at(0).picturePath, doc.picturePaths.at(0));
        // Song order is kept: the song added directly comes first and the one found by the finder
        // comes second.
        QCOMPARE(state.showSongs.at(1).path, song2);

        // Played: each picture comes on its song at its time, the third after the hand-over.
        ViewerWindow& view = mainWindow.viewer();
        auto* show = view.findChild<MusicSlideShow*>();
        QVERIFY(show);
        struct Seen {
            QString picture;
            QString song;
            double position;
        };
        QList<Seen> seen;
        connect(show, &MusicSlideShow::pictureChanged, this, [&](const QString& picture) {
            // Reads the song and the position from player2 when it is enabled and from player1
            // otherwise, at the moment each picture comes on.
            MediaPlayer& player = show->player2().isEnabled() ? show->player2() : show->player1();
            seen << Seen{picture, player.fileName(), player.currentPosition()};
        });
        view.findChild<QAbstractButton*>("Play")->click();
        // Twenty seconds leaves room for the fourteen seconds of music.
        QTRY_VERIFY_WITH_TIMEOUT(seen.size() >= 3, 20000);
        QCOMPARE(doc.pictureTimes.at(2).songPath, song2); // the last comes on the second song
        for (int i = 0; i < 3; ++i) {
            const PictureTimeRecord& due = doc.pictureTimes.at(i);
            QCOMPARE(seen.at(i).picture, due.picturePath);
            QCOMPARE(seen.at(i).song, due.songPath);
            // A picture may come at most 5 ms early and less than 150 ms late, so one due at 4.0 s
            // passes from 3.995 s up to just under 4.15 s.
            QVERIFY2(seen.at(i).position >= due.time - 0.005 &&
                         seen.at(i).position < due.time + 0.15,
                     qPrintable(QStringLiteral("picture %1 due at %2 came at %3")
                                    .arg(i)
                                    .arg(due.time)
                                    .arg(seen.at(i).position)));
        }
        Screenshot::save(view, "viewer-music");
        view.close();

        // Restores the current folder and the program-folder override, so later tests start from
        // the defaults.
        mainWindow.runExitSteps();
        QDir::setCurrent(previous);
        AppPaths::setAppDirForTesting({});
    }
};

VISTAMARE_TEST(MusicRoadTest)
#include "MusicRoadTest.moc"
