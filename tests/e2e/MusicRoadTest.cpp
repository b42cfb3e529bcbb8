#include "TestRegistry.h"
#include "WavWriter.h"
#include "browser/BrowserController.h"
#include "common/AppPaths.h"
#include "browser/FolderList.h"
#include "common/PictureDrag.h"
#include "finder/Find.h"
#include "finder/MusicSearch.h"
#include "music/Music.h"
#include "music/PictureStripPanel.h"
#include "platform/MpvMediaPlayer.h"
#include "playlist/PlaylistController.h"
#include "playlist/PlaylistFile.h"
#include "shell/Form1.h"
#include "viewer/ViewForm.h"
#include "viewer/ViewerState.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

// The music road through the real windows: pictures dragged from the grid onto the strip, the
// Music button, two real songs added (one found by the music finder), the pictures spread evenly, "Save Changes/Exit", and the
// viewer reading back what the editor wrote.
class MusicRoadTest : public QObject {
    Q_OBJECT

    // scripts/screenshots.sh sets VISTAMARE_SCREENSHOTS to a folder to collect the README's pictures.
    static void saveShot(QWidget& window, const char* name)
    {
        const QString folder = qEnvironmentVariable("VISTAMARE_SCREENSHOTS");
        if (folder.isEmpty())
            return;
        QTest::qWait(300); // let pictures decoded in the pool arrive
        window.grab().save(QDir(folder).filePath(QString::fromLatin1(name) + ".png"));
    }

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
    void playListSetToMusicReachesTheViewer()
    {
        QTemporaryDir app;
        QTemporaryDir photos;
        AppPaths::setAppDirForTesting(app.path());
        QVERIFY(AppPaths::ensureFolders());
        MpvMediaPlayer::setDefaultAudioOutput(MpvMediaPlayer::AudioOutput::Null);

        const QColor colours[3] = {Qt::red, Qt::green, Qt::blue};
        for (int i = 0; i < 3; ++i) {
            QImage picture(320, 240, QImage::Format_RGB32);
            picture.fill(colours[i]);
            QVERIFY(picture.save(photos.filePath(QStringLiteral("photo%1.jpg").arg(i + 1))));
        }
        const QString song1 = photos.filePath("first.wav");
        const QString song2 = photos.filePath("second.wav");
        QVERIFY(WavWriter::write(song1, 30.0));
        QVERIFY(WavWriter::write(song2, 40.0));

        const QString previous = QDir::currentPath();
        QDir::setCurrent(photos.path());
        Form1 form;
        QVERIFY(form.startUp({0, false}));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));

        BrowserController& browser = form.browser();
        for (int cell = 1; cell <= 3; ++cell) {
            const QString path = browser.GridPictures[cell - 1].Path;
            QVERIFY(path.endsWith(QStringLiteral("photo%1.jpg").arg(cell)));
            form.playlist().DropOnSlot(PictureDrag{cell, path}, cell - 1);
        }
        QCOMPARE(form.playlist().PlaylistCount(), 3);
        QCheckBox* allRows = form.canvas()->findChild<QCheckBox*>("Check6");
        QVERIFY(allRows);
        allRows->click();
        saveShot(form, "strip");

        form.playlist().openMusicEditor();
        Music& music = form.music();
        QVERIFY(music.isVisible());
        music.AddSongFromAnywhere(song1);
        addThroughTheFinder(music, photos.path(), "second");
        QCOMPARE(music.songFileNames().size(), 2);
        saveShot(music, "music-editor");

        const QString saved = AppPaths::joinPath(AppPaths::playlistsDir(), "evening.lst");
        music.chooseSaveFile = [saved] { return saved; };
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
        saveShot(form.viewForm(), "viewer");
        form.viewForm().close();

        form.runExitSteps();
        QDir::setCurrent(previous);
        AppPaths::setAppDirForTesting({});
    }
};

VISTAMARE_TEST(MusicRoadTest)
#include "MusicRoadTest.moc"
