/*
 * Runs OpenWith::open on a path under a temporary folder and checks the outcome. The checks cover
 * which folder the browser lists, which picture the picture window shows, whether the viewer plays
 * a play list, and the single message the user is told. init builds a "trip" folder holding three
 * pictures, a subfolder, a play list naming two of the pictures and an empty text file, then
 * starts and shows the main window. cleanup destroys the window before resetting the app paths and
 * deleting the folder. Rows with an empty browsed column expect the browser to stay where it
 * started.
 */
#include "shell/OpenWith.h"
#include "ModalAnswerer.h"
#include "TestRegistry.h"
#include "browser/BrowserController.h"
#include "browser/FileList.h"
#include "browser/PictureWindow.h"
#include "common/AppPaths.h"
#include "playlist/PlaylistController.h"
#include "playlist/PlaylistFile.h"
#include "shell/MainWindow.h"
#include "viewer/ViewerWindow.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

// "vistamare FILE" and "vistamare FOLDER", as a file manager's Open With starts the program.
class OpenWithTest : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        dir_ = std::make_unique<QTemporaryDir>();
        // The app folder is a subfolder, so the program's own folders sit apart from the trip
        // files.
        AppPaths::setAppDirForTesting(dir_->filePath("app"));
        QVERIFY(AppPaths::ensureFolders());
        const QString trip = dir_->filePath("trip");
        QVERIFY(QDir().mkpath(trip + "/day one"));
        // BOAT.BMP has an upper-case name and extension, so the row that opens it checks that type
        // detection ignores case.
        for (const char* name : {"harbour.jpg", "hills.jpg", "BOAT.BMP"}) {
            QImage picture(60, 40, QImage::Format_RGB32);
            picture.fill(Qt::darkCyan);
            QVERIFY(picture.save(trip + "/" + name));
        }
        // The play list names hills.jpg first and harbour.jpg second, both by full path.
        QVERIFY(PlaylistFile::writePlain(trip + "/Holiday.LST",
                                         {trip + "/hills.jpg", trip + "/harbour.jpg"}));
        QFile notes(trip + "/notes.txt");
        // Opening for writing creates the file empty; only its existence and its type matter.
        QVERIFY(notes.open(QIODevice::WriteOnly));
        mainWindow_ = std::make_unique<MainWindow>();
        QVERIFY(mainWindow_->startUp({0, false}));
        mainWindow_->show();
    }
    void cleanup()
    {
        mainWindow_.reset();
        AppPaths::setAppDirForTesting({});
        dir_.reset();
    }

    void opensWhatItIsGiven_data()
    {
        QTest::addColumn<QString>("argument"); // under the temporary folder
        QTest::addColumn<QString>("browsed");  // the folder the browser ends in
        QTest::addColumn<QString>("picture");  // in the picture window, or none
        QTest::addColumn<bool>("viewer");
        QTest::addColumn<QString>("message"); // part of what the user is told, or nothing
        QTest::newRow("a folder is browsed") << "trip/day one"
                                             << "trip/day one"
                                             << "" << false << "";
        QTest::newRow("a picture: shown, its folder browsed") << "trip/hills.jpg"
                                                              << "trip"
                                                              << "trip/hills.jpg" << false << "";
        QTest::newRow("a picture named in capitals") << "trip/BOAT.BMP"
                                                     << "trip"
                                                     << "trip/BOAT.BMP" << false << "";
        QTest::newRow("a play list plays in the viewer") << "trip/Holiday.LST"
                                                         << ""
                                                         << "" << true << "";
        QTest::newRow("a file it cannot show") << "trip/notes.txt"
                                               << ""
                                               << "" << false << "opens folders, pictures";
        QTest::newRow("nothing there") << "trip/gone.jpg"
                                       << ""
                                       << "" << false << "does not exist";
    }
    void opensWhatItIsGiven()
    {
        QFETCH(QString, argument);
        QFETCH(QString, browsed);
        QFETCH(QString, picture);
        QFETCH(bool, viewer);
        QFETCH(QString, message);
        BrowserController& browser = mainWindow_->browser();
        // The start folder is recorded before opening, so rows that should not browse can compare
        // against it.
        const QString startFolder = browser.fileList()->path();
        // Accepts every message box and records its text for the checks below.
        ModalAnswerer answerer({});

        OpenWith::open(*mainWindow_, dir_->filePath(argument));

        // Comparing QDir values rather than strings lets equal folders written differently still
        // match.
        QCOMPARE(QDir(browser.fileList()->path()),
                 QDir(browsed.isEmpty() ? startFolder : dir_->filePath(browsed)));
        if (picture.isEmpty()) {
            // The picture window may never have been made, or made and left hidden; both pass.
            QVERIFY(!browser.pictureWindow() || !browser.pictureWindow()->isVisible());
        } else {
            QVERIFY(browser.pictureWindow());
            QSignalSpy shown(browser.pictureWindow(), &PictureWindow::pictureShown);
            // The spy is created after open, so the signal may already have fired; only if it has
            // not does the test wait for it.
            QVERIFY(shown.count() > 0 || shown.wait());
            QCOMPARE(browser.pictureWindow()->picturePath, dir_->filePath(picture));
            QVERIFY(browser.pictureWindow()->isVisible());
            // The file list's focus moves to the picture's file name, for example "hills.jpg".
            QCOMPARE(browser.fileList()->focusedName(), QFileInfo(picture).fileName());
        }
        QCOMPARE(mainWindow_->viewer().isVisible(), viewer);
        // The viewer must be both visible and playing for a play list, and neither for every other
        // row.
        QCOMPARE(mainWindow_->viewer().isPlaying(), viewer);
        if (viewer)
            QCOMPARE(mainWindow_->playlist().playlistName(), dir_->filePath(argument));
        if (message.isEmpty()) {
            QVERIFY2(answerer.messages.isEmpty(), qPrintable(answerer.messages.join('|')));
        } else {
            // Exactly one message, containing both the row's text and the full path given, so the
            // user learns which file was refused.
            QCOMPARE(answerer.messages.size(), 1);
            QVERIFY2(answerer.messages.first().contains(message),
                     qPrintable(answerer.messages.first()));
            QVERIFY(answerer.messages.first().contains(dir_->filePath(argument)));
        }
        QVERIFY(mainWindow_->isVisible()); // the program goes on
    }

private:
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<MainWindow> mainWindow_;
};
VISTAMARE_TEST(OpenWithTest)
#include "OpenWithTest.moc"
