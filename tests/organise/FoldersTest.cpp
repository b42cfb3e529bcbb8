/*
 * Checks the folder operations of Folders (protectionOf, remove, rename, create, move) and the
 * moving and emptying of SafeMove and SafeRemove against a throwaway fixture. The fixture is a
 * temporary folder holding "app", registered through AppPaths as the program's folder, and
 * "photos/2001" with one picture. Every slot gets that fixture new from init(), adds the links,
 * mounts or locks it needs, and calls one operation. It then checks both the returned text, which
 * is empty on success and names a path on refusal, and what is left on disk. Slots that need root,
 * a second file system, or a file system that honours permissions skip themselves instead of
 * failing.
 */
#include "organise/Folders.h"
#include "OrganiseFixture.h"
#include "TestRegistry.h"
#include "common/AppPaths.h"
#include "common/SafeRemove.h"
#include "organise/SafeMove.h"

#include <QFuture>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QtConcurrent>
#include <sys/stat.h>

using namespace OrganiseFixture;

class FoldersTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;
    QString root_; // the fixture's folder

private slots:
    // QtTest runs init() before every slot and every data row, so each gets a new temporary
    // folder. Assigning dir_ destroys the previous QTemporaryDir, which deletes the previous
    // fixture along with the links and folders a slot made in it.
    void init()
    {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        root_ = dir_->path();
        QVERIFY(QDir().mkpath(root_ + "/app/Settings"));
        AppPaths::setAppDirForTesting(root_ + "/app");
        QVERIFY(QDir().mkpath(root_ + "/photos/2001"));
        // a.jpg is the file whose survival or removal most slots check.
        QVERIFY(writePicture(root_ + "/photos/2001/a.jpg"));
    }
    // Runs once after the last slot, so the app folder set in init() does not outlive this test
    // class.
    void cleanupTestCase() { AppPaths::setAppDirForTesting({}); }

    // The rows say "<fixture>" because QtTest calls this function before init(), when root_ does
    // not yet hold the new fixture's path; protectedFolders swaps root_ in.
    void protectedFolders_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("refused");
        QTest::newRow("root") << "/" << true;
        QTest::newRow("home") << QDir::homePath() << true;
        // The home folder must be matched however it is spelled, here with a separator appended.
        QTest::newRow("home with a trailing separator") << QDir::homePath() + "/" << true;
        QTest::newRow("AppDir") << "<fixture>/app" << true;
        // The fixture holds AppDir, and removing it would take the program's folder with it.
        QTest::newRow("above AppDir") << "<fixture>" << true;
        // The ".." has to be resolved before comparing, since photos/../app is AppDir itself.
        QTest::newRow("AppDir by a detour") << "<fixture>/photos/../app" << true;
        // The program's own folders hold its settings, favourites and thumbnails.
        QTest::newRow("Settings") << "<fixture>/app/Settings" << true;
        QTest::newRow("Thumbs") << "<fixture>/app/Thumbs" << true;
        QTest::newRow("Playlists") << "<fixture>/app/Playlists" << true;
        QTest::newRow("Settings by a detour") << "<fixture>/app/Thumbs/../Settings" << true;
        // "shortcut" is made in protectedFolders as a link to the fixture, so this path ends in
        // app/Settings.
        QTest::newRow("Settings through a link")
            << "<fixture>/photos/shortcut/app/Settings" << true;
        QTest::newRow("the favourites inside Settings")
            << "<fixture>/app/Settings/Favorites" << true;
        QTest::newRow("a link to Settings") << "<fixture>/photos/settings" << true;
        // "Playlists" is a link to a folder elsewhere; what holds that folder holds the program's.
        QTest::newRow("Playlists' real folder") << "<fixture>/lists/real" << true;
        QTest::newRow("above Playlists' real folder") << "<fixture>/lists" << true;
        // Playlists is a link to lists/real, so this resolves to lists/real/Trips. A folder inside
        // it is accepted, as is one inside Thumbs, while one inside Settings (Favorites above) is
        // refused.
        QTest::newRow("a folder of play lists")
            << "<fixture>/app/Thumbs/../Playlists/Trips" << false;
        QTest::newRow("a thumbnail folder") << "<fixture>/app/Thumbs/photos2001" << false;
        QTest::newRow("an ordinary folder") << "<fixture>/photos/2001" << false;
        // "shortcut" is a link to the fixture, the folder above AppDir.
        QTest::newRow("a link to above AppDir") << "<fixture>/photos/shortcut" << true;
        QTest::newRow("AppDir through a link") << "<fixture>/photos/shortcut/app" << true;
        QTest::newRow("an ordinary folder through a link")
            << "<fixture>/photos/shortcut/photos/2001" << false;
        // "top" is a link to "/", so it is refused as the root is.
        QTest::newRow("a link to the root") << "<fixture>/photos/top" << true;
    }
    // The links and folders are made for each row, because init() gave a new fixture;
    // app/Playlists is a link, so only its target lists/real exists on disk. The last check takes
    // canonicalFilePath of the folder as given, so a refusal reached through a link must name the
    // link's target: for "<fixture>/photos/settings" that is the canonical
    // "<fixture>/app/Settings". Every row's folder exists, so that path is never empty.
    void protectedFolders()
    {
        QFETCH(QString, folder);
        QFETCH(bool, refused);
        QVERIFY(QFile::link(root_, root_ + "/photos/shortcut"));
        QVERIFY(QFile::link("/", root_ + "/photos/top"));
        QVERIFY(QFile::link(root_ + "/app/Settings", root_ + "/photos/settings"));
        QVERIFY(QDir().mkpath(root_ + "/app/Settings/Favorites"));
        QVERIFY(QDir().mkpath(root_ + "/app/Thumbs/photos2001"));
        QVERIFY(QDir().mkpath(root_ + "/lists/real/Trips"));
        QVERIFY(QFile::link(root_ + "/lists/real", root_ + "/app/Playlists"));
        folder.replace("<fixture>", root_);
        const QString refusal = Folders::protectionOf(folder);
        QCOMPARE(!refusal.isEmpty(), refused);
        // The refusal names where the folder really is.
        if (refused)
            QVERIFY2(refusal.contains(QFileInfo(folder).canonicalFilePath()), qPrintable(refusal));
    }

    // Remove Folder through a link to the folder above the program's never reaches its files.
    void removeThroughALinkKeepsTheProgram()
    {
        QVERIFY(writeText(root_ + "/app/Settings/Settings.dat", "settings"));
        QVERIFY(QFile::link(root_, root_ + "/photos/shortcut"));
        // The link itself and a path through it are both refused.
        for (const QString& folder : {root_ + "/photos/shortcut", root_ + "/photos/shortcut/app"})
            QVERIFY2(!Folders::remove(folder).isEmpty(), qPrintable(folder));
        QCOMPARE(readAll(root_ + "/app/Settings/Settings.dat"), QByteArray("settings"));
        // The refusal also leaves the link itself in place.
        QVERIFY(QFileInfo(root_ + "/photos/shortcut").isSymLink());
    }

    // Remove Folder on the program's own folders, directly or through a link, deletes nothing.
    void removeKeepsTheProgramsFolders_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("Settings") << "<fixture>/app/Settings";
        QTest::newRow("Settings through a link") << "<fixture>/photos/settings";
        QTest::newRow("Thumbs") << "<fixture>/app/Thumbs";
    }
    // For the row through a link the error must name the canonical app/Settings, not
    // photos/settings. Each row then checks that neither folder's file changed and that the link
    // is still there.
    void removeKeepsTheProgramsFolders()
    {
        QFETCH(QString, folder);
        QVERIFY(QDir().mkpath(root_ + "/app/Thumbs/photos2001"));
        QVERIFY(writeText(root_ + "/app/Settings/Settings.dat", "settings"));
        QVERIFY(writeText(root_ + "/app/Thumbs/photos2001/a.jpg", "thumb"));
        QVERIFY(QFile::link(root_ + "/app/Settings", root_ + "/photos/settings"));
        folder.replace("<fixture>", root_);
        const QString error = Folders::remove(folder);
        QVERIFY(!error.isEmpty());
        QVERIFY2(error.contains(QFileInfo(folder).canonicalFilePath()), qPrintable(error));
        QCOMPARE(readAll(root_ + "/app/Settings/Settings.dat"), QByteArray("settings"));
        QCOMPARE(readAll(root_ + "/app/Thumbs/photos2001/a.jpg"), QByteArray("thumb"));
        QVERIFY(QFileInfo(root_ + "/photos/settings").isSymLink());
    }

    // Another file system mounted inside a folder: Remove Folder refuses the whole folder and
    // names the mount point; emptying a folder (the thumbnail cache's way) leaves it whole.
    void removeNeverCrossesIntoAnotherFileSystem()
    {
        // The small file system is mounted on a folder inside photos/2001, so removing 2001 would
        // have to descend into it.
        const QString card = root_ + "/photos/2001/card";
        SmallFileSystem mount(card, "64k");
        if (!mount.mounted())
            QSKIP("mounting a small file system needs root");
        QVERIFY(writePicture(card + "/keep.jpg"));
        // The refusal comes before anything is deleted: a.jpg, outside the mount, is still there
        // too.
        const QString error = Folders::remove(root_ + "/photos/2001");
        QVERIFY2(error.contains(card), qPrintable(error));
        QVERIFY(QFileInfo::exists(root_ + "/photos/2001/a.jpg"));
        QVERIFY(QFileInfo::exists(card + "/keep.jpg"));

        QString failed;
        // emptyFolder takes the other course. It returns false and reports the mount point through
        // failed, yet deletes what it can, so a.jpg is gone while the card's picture stays.
        QVERIFY(!SafeRemove::emptyFolder(root_ + "/photos", &failed));
        QCOMPARE(failed, card);
        QVERIFY(QFileInfo::exists(card + "/keep.jpg"));
        QVERIFY(!QFileInfo::exists(root_ + "/photos/2001/a.jpg"));
    }

    void aVolumeRootIsProtected()
    {
        // Only the first mounted volume other than "/" whose root is a folder is checked; the slot
        // returns after it and skips when there is none.
        for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
            if (volume.rootPath() != "/" && QFileInfo(volume.rootPath()).isDir()) {
                QVERIFY2(!Folders::protectionOf(volume.rootPath()).isEmpty(),
                         qPrintable(volume.rootPath()));
                return;
            }
        }
        QSKIP("no volume besides the root is mounted");
    }

    void removeRefusesAndKeeps()
    {
        // root_ holds AppDir, so the whole fixture is refused, as the "above AppDir" row expects.
        const QString error = Folders::remove(root_);
        QVERIFY(!error.isEmpty());
        QVERIFY(QFileInfo::exists(root_ + "/photos/2001/a.jpg"));
    }

    // The link points at a folder outside photos/2001. Removing 2001 succeeds and takes the link
    // with it as an entry, but outside/keep.jpg surviving shows the link was not followed.
    void removeNeverFollowsLinks()
    {
        QVERIFY(QDir().mkpath(root_ + "/outside"));
        QVERIFY(writePicture(root_ + "/outside/keep.jpg"));
        QVERIFY(QFile::link(root_ + "/outside", root_ + "/photos/2001/link"));
        QVERIFY(Folders::remove(root_ + "/photos/2001").isEmpty());
        QVERIFY(!QFileInfo::exists(root_ + "/photos/2001"));
        QVERIFY(QFileInfo::exists(root_ + "/outside/keep.jpg"));
    }

    // The lock leaves 2001 read-only, and immutable too when run as root, so deleting a.jpg inside
    // it fails. The error must name that file, and a.jpg must survive.
    void removeInAFolderThatRefuses()
    {
        FolderLock lock(root_ + "/photos/2001");
        if (!lock.holds())
            QSKIP("this file system cannot refuse changes here");
        const QString error = Folders::remove(root_ + "/photos/2001");
        lock.unlock();
        QVERIFY(error.contains(root_ + "/photos/2001/a.jpg"));
        QVERIFY(QFileInfo::exists(root_ + "/photos/2001/a.jpg"));
    }

    void typedNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("plain") << "Summer" << true;
        QTest::newRow("spaces inside") << "Summer 2001" << true;
        QTest::newRow("climbing out") << "../out" << false;
        QTest::newRow("dot dot") << ".." << false;
        QTest::newRow("dot") << "." << false;
        QTest::newRow("slash") << "a/b" << false;
        QTest::newRow("backslash") << "a\\b" << false;
        QTest::newRow("blank") << " " << false;
        // "2001" is taken in both places: photos/2001 is in the fixture and other/2001 is made by
        // typedNames.
        QTest::newRow("taken") << "2001" << false;
    }
    // Each name is tried twice: once renaming photos/old and once creating a folder in other. The
    // snapshot of root_ taken before lets the last comparison catch a name that climbed out, as
    // "../out" would make root_/out from either folder.
    void typedNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        QVERIFY(QDir().mkpath(root_ + "/photos/old"));
        QVERIFY(QDir().mkpath(root_ + "/other/2001"));
        const QStringList before = entries(root_);
        QString renamed;
        // On success renamed receives the folder's new path, photos/<name>.
        QCOMPARE(Folders::rename(root_ + "/photos/old", name, &renamed).isEmpty(), accepted);
        QCOMPARE(QFileInfo::exists(root_ + "/photos/old"), !accepted);
        QCOMPARE(Folders::create(root_ + "/other", name).isEmpty(), accepted);
        if (accepted) {
            QCOMPARE(renamed, root_ + "/photos/" + name);
            QVERIFY(QFileInfo(root_ + "/other/" + name).isDir());
        }
        QCOMPARE(entries(root_), before); // nothing made beside the intended folders
    }

    void moveFolder()
    {
        QVERIFY(QDir().mkpath(root_ + "/dest/2001"));
        QString moved;
        // A folder of that name is there already: nothing replaced.
        QVERIFY(!Folders::move(root_ + "/photos/2001", root_ + "/dest", &moved).isEmpty());
        // Moving photos into its own subfolder is refused.
        QVERIFY(!Folders::move(root_ + "/photos", root_ + "/photos/2001", &moved).isEmpty());
        // A destination that does not exist, root_/gone, is refused too.
        QVERIFY(!Folders::move(root_ + "/photos/2001", root_ + "/gone", &moved).isEmpty());
        // After all three refusals the picture is still where it was.
        QVERIFY(QFileInfo::exists(root_ + "/photos/2001/a.jpg"));

        // With the empty dest/2001 gone the same move succeeds, and moved receives the folder's
        // new path.
        QVERIFY(QDir().rmdir(root_ + "/dest/2001"));
        QVERIFY(Folders::move(root_ + "/photos/2001", root_ + "/dest", &moved).isEmpty());
        QCOMPARE(moved, root_ + "/dest/2001");
        QVERIFY(QFileInfo::exists(root_ + "/dest/2001/a.jpg"));
        QVERIFY(!QFileInfo::exists(root_ + "/photos/2001"));
    }

    // Across file systems a move is a copy, checked, then a deletion.
    void moveAcrossFileSystems_data()
    {
        QTest::addColumn<bool>("folder");
        QTest::newRow("file") << false;
        QTest::newRow("folder") << true;
    }
    void moveAcrossFileSystems()
    {
        QFETCH(bool, folder);
        // /dev/shm serves as a second file system. The slot skips when the temporary folder cannot
        // be made there, or when it shares root_'s device so that the move would not cross file
        // systems.
        QTemporaryDir other(QStringLiteral("/dev/shm/organise-XXXXXX"));
        if (!other.isValid() || QStorageInfo(other.path()).device() == QStorageInfo(root_).device())
            QSKIP("no second file system to move to");
        const QString source = folder ? root_ + "/photos/2001" : root_ + "/photos/2001/a.jpg";
        const QString target = other.path() + (folder ? "/2001" : "/a.jpg");
        // The picture's bytes are read before the move so the moved copy can be compared
        // afterwards.
        const QByteArray picture = readAll(root_ + "/photos/2001/a.jpg");
        QString reason;
        QVERIFY2(SafeMove::move(source, target, &reason), qPrintable(reason));
        QVERIFY(!QFileInfo::exists(source));
        QCOMPARE(readAll(folder ? target + "/a.jpg" : target), picture);
    }

    // A named pipe among the pictures is no file to copy: opening it would wait for a writer for
    // good. Moving it to another disk is refused in words, and nothing is left half done.
    void pipesAreNotCopied_data()
    {
        QTest::addColumn<bool>("folder");
        QTest::newRow("a pipe") << false;
        QTest::newRow("a folder holding a pipe") << true;
    }
    void pipesAreNotCopied()
    {
        QFETCH(bool, folder);
        const QString pipe = root_ + "/photos/2001/pipe.jpg";
        // The pipe carries a picture's extension, so only its file type tells it apart from a.jpg.
        QVERIFY(::mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0);
        QVERIFY(QDir().mkpath(root_ + "/dest"));
        const QString source = folder ? root_ + "/photos/2001" : pipe;
        // copyThenRemove is called directly, so the copy is tried although dest shares the
        // source's file system.
        const QString target = root_ + "/dest/" + QFileInfo(source).fileName();
        QString reason;
        // The copy runs on another thread so that this one can give up after 5000 ms instead of
        // blocking with it. reason is written by that thread and read only after the future has
        // finished.
        QFuture<bool> copying =
            QtConcurrent::run([&] { return SafeMove::copyThenRemove(source, target, &reason); });
        if (!QTest::qWaitFor([&] { return copying.isFinished(); }, 5000)) {
            // Lets the waiting copy go on, so that the test can end.
            QFile writer(pipe);
            // Opening the pipe for writing and closing it again gives the blocked reader the end
            // of the file.
            QVERIFY(writer.open(QIODevice::WriteOnly));
            writer.close();
            copying.waitForFinished();
            QFAIL("the copy waited for someone to write into the pipe");
        }
        // The move is refused in words and nothing is left half done: the pipe and a.jpg stay, and
        // no target, file or folder, is left in dest.
        QVERIFY(!copying.result());
        QVERIFY2(reason.contains("not an ordinary file"), qPrintable(reason));
        QVERIFY(QFileInfo::exists(pipe));
        QVERIFY(QFileInfo::exists(root_ + "/photos/2001/a.jpg"));
        QVERIFY(!QFileInfo::exists(target));
    }

    // The lock is on the source's folder, so the copy into dest can be made but the source cannot
    // then be deleted. The call must report failure, keep the source and take the copy away again,
    // leaving exactly one file.
    void failedCrossingLeavesTheSource()
    {
        const QString target = root_ + "/dest/a.jpg";
        QVERIFY(QDir().mkpath(root_ + "/dest"));
        FolderLock lock(root_ + "/photos/2001"); // the source cannot be deleted
        if (!lock.holds())
            QSKIP("this file system cannot refuse changes here");
        QString reason;
        const bool moved = SafeMove::copyThenRemove(root_ + "/photos/2001/a.jpg", target, &reason);
        lock.unlock();
        QVERIFY(!moved);
        QVERIFY(!reason.isEmpty());
        QVERIFY(QFileInfo::exists(root_ + "/photos/2001/a.jpg"));
        QVERIFY(!QFileInfo::exists(target));
    }
};

VISTAMARE_TEST(FoldersTest)
#include "FoldersTest.moc"
