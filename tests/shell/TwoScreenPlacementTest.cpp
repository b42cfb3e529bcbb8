/*
 * Checks that windows opened from a main window sitting on the second screen stay on that screen.
 * initTestCase builds one shared setup for every test: an app folder in a temporary directory, a
 * media-player maker that hands out simulated players, and a main window moved onto screens.at(1),
 * remembered in right_. Each test opens a window through the program's own commands and measures
 * it, mostly with checkOver. The tests share the main window and the pictures folder, so files
 * written by one are still listed in the next. cleanupTestCase undoes the shared setup in reverse.
 */
#include "TestRegistry.h"
#include "browser/BrowserController.h"
#include "browser/BrowserMenus.h"
#include "browser/FileList.h"
#include "browser/PictureWindow.h"
#include "common/AppPaths.h"
#include "common/WindowPlacement.h"
#include "finder/MusicFinderWindow.h"
#include "music/MusicEditorWindow.h"
#include "music/MusicSongPanel.h"
#include "music/SongTimeDialog.h"
#include "organise/FileCommands.h"
#include "organise/MoveDialog.h"
#include "organise/OrganiseController.h"
#include "platform/MediaPlayerFactory.h"
#include "platform/SimulatedMediaPlayer.h"
#include "playlist/PlaylistController.h"
#include "playlist/PlaylistFile.h"
#include "shell/MainWindow.h"
#include "viewer/ViewerWindow.h"

#include <QAction>
#include <QGuiApplication>
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

// With the main window on the second of two screens, every window and dialog opens on that
// screen: the picture window centred on it, the others centred over the window they belong to.
// Needs two screens: CTest's "two-screens" runs it on a two-screen offscreen desk
// (shell/two-screens.json).
class TwoScreenPlacementTest : public QObject
{
    Q_OBJECT

    QTemporaryDir dir_;
    // Created once in initTestCase and used by every test; destroyed in cleanupTestCase before the
    // media-player maker and app folder are reset.
    std::unique_ptr<MainWindow> mainWindow_;
    // Stays null when there are fewer than two screens, which is what init() tests to skip each
    // function.
    QScreen* right_ = nullptr;

    // Writes a solid picture of the given size under pictures/, letting QImage::save pick the
    // format from the name's extension, and returns its path.
    QString picture(const QString& name, QSize size)
    {
        const QString path = dir_.filePath("pictures/" + name);
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        image.save(path);
        return path;
    }
    // Centred over owner, and wholly on the main window's screen.
    void checkOver(const QWidget* window, const QWidget* owner, const char* what)
    {
        QVERIFY2(window && window->isVisible(), what);
        const QRect area = right_->availableGeometry();
        QVERIFY2(area.contains(window->frameGeometry()), what);
        // An exact match against WindowPlacement::centred for the same size, owner frame and
        // screen area, so even a one-pixel difference in placement fails.
        QCOMPARE(window->frameGeometry(), WindowPlacement::centred(window->frameGeometry().size(),
                                                                   owner->frameGeometry(), area));
    }

private slots:
    void initTestCase()
    {
        // Skipped test by test, not here: a class skipped as a whole leaves Qt Test skipping
        // every function of the classes that run after it in the same program, unseen.
        const QList<QScreen*> screens = QGuiApplication::screens();
        if (screens.size() < 2)
            return;
        right_ = screens.at(1);
        QVERIFY(dir_.isValid());
        // Settings and folders go inside the temporary directory, away from the user's own.
        AppPaths::setAppDirForTesting(dir_.filePath("app"));
        QVERIFY(AppPaths::ensureFolders());
        QVERIFY(QDir().mkpath(dir_.filePath("pictures")));
        const QString song = dir_.filePath("song.wav");
        // Every player the program asks for is simulated and knows the song path added in
        // musicEditorFinderAndChangeTime; no file is written at that path.
        MediaPlayerFactory::setMaker([song](QObject* parent) -> std::unique_ptr<MediaPlayer> {
            auto player = std::make_unique<SimulatedMediaPlayer>(parent);
            player->registerFile(song, 200);
            return player;
        });
        mainWindow_ = std::make_unique<MainWindow>();
        QVERIFY(mainWindow_->startUp({0, false}));
        const QRect area = right_->availableGeometry();
        // Moves the window 900 right of and 300 below the right screen's available top-left, so
        // its centre lies on that screen, as the next check requires.
        mainWindow_->move(area.left() + 900, area.top() + 300);
        mainWindow_->show();
        QVERIFY(QTest::qWaitForWindowExposed(mainWindow_.get()));
        QCOMPARE(QGuiApplication::screenAt(mainWindow_->frameGeometry().center()), right_);
    }
    void init()
    {
        if (!right_)
            QSKIP("needs two screens (CTest's two-screens runs it on two)");
    }
    void cleanupTestCase()
    {
        mainWindow_.reset();
        MediaPlayerFactory::setMaker({});
        AppPaths::setAppDirForTesting({});
    }

    void pictureWindowCentredOnTheScreen()
    {
        const QString big = picture("big.jpg", QSize(3000, 2000));
        mainWindow_->browser().showPictureWindow({big, big});
        PictureWindow* window = mainWindow_->browser().pictureWindow();
        QSignalSpy shown(window, &PictureWindow::pictureShown);
        // Waits for pictureShown before measuring, so the title and geometry belong to the shown
        // picture; the title ending with 3000 × 2000 shows the big file was the one shown.
        QVERIFY(shown.wait());
        QVERIFY(window->windowTitle().endsWith("3000 × 2000 pixels"));
        QCOMPARE(window->frameGeometry().center(), right_->availableGeometry().center());
        window->close();
    }

    void movingFilesOverTheMainWindow()
    {
        picture("a.jpg", QSize(40, 30));
        mainWindow_->browser().browseTo(dir_.filePath("pictures"));
        // Row 0 is whichever file the list shows first; any one serves, since only where the
        // dialog opens is checked.
        mainWindow_->browser().fileList()->setCurrentRow(0);
        mainWindow_->browser().menus().fileListCommands.moveAction->trigger();
        MoveDialog* dialog = mainWindow_->organise().files().movingFiles();
        checkOver(dialog, mainWindow_.get(), "Moving Files");
        dialog->close();
    }

    void musicEditorFinderAndChangeTime()
    {
        MusicEditorWindow& music = mainWindow_->musicEditor();
        music.openFromMainWindow();
        checkOver(&music, mainWindow_.get(), "music editor");

        // The button named Command9 is the one that opens the finder checked next.
        music.findChild<QPushButton*>("Command9")->click();
        checkOver(music.findChild<MusicFinderWindow*>(), &music, "finder");
        music.findChild<MusicFinderWindow*>()->close();

        music.addSongFromAnywhere(dir_.filePath("song.wav"));
        MusicSongPanel& songs = music.songPanel();
        // Row 0 of list 1 holds the song just added; its end-time button opens the dialog measured
        // below.
        songs.songLists[1]->setCurrentRow(0);
        songs.changeEndTimeButtons[1]->click();
        checkOver(songs.timeDialog(), &music, "Change Time");
        songs.timeDialog()->close();
        music.exitNoSave();
    }

    void orientationOverTheViewer()
    {
        // Written into the Playlists folder that ensureFolders made under the app folder.
        const QString list = dir_.filePath("app/Playlists/show.lst");
        QVERIFY(PlaylistFile::writePlain(list, {picture("b.jpg", QSize(40, 30))}));
        mainWindow_->playlist().viewFile(list);
        ViewerWindow& viewer = mainWindow_->viewer();
        QVERIFY(viewer.isVisible());
        // The viewer is centred on the right screen rather than over an owner, so only its screen
        // is checked here.
        QCOMPARE(QGuiApplication::screenAt(viewer.frameGeometry().center()), right_);
        QTest::mouseClick(viewer.findChild<QAbstractButton*>("Orientation"), Qt::LeftButton);
        checkOver(viewer.findChild<QWidget*>("OrientationForm"), &viewer, "orientation");
        viewer.close();
    }
};
VISTAMARE_TEST(TwoScreenPlacementTest)
#include "TwoScreenPlacementTest.moc"
