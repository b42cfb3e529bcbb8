/*
 * Checks how ThumbnailCache maps picture folders and pictures to paths under the thumbnails root.
 * It also checks when a lookup returns a thumbnail rather than the picture, and how thumbnail
 * folders are recorded and deleted. Each test runs against a private application folder. Before
 * each test, init points AppPaths at that folder and empties both the thumbnails root and the
 * folder list, so no test sees another's files. Thumbnails are small BMP images written through
 * PictureFixtures. File times are set by hand, so a thumbnail can be made newer or older than its
 * picture on purpose.
 */
#include "browser/ThumbnailCache.h"
#include "PictureFixtures.h"
#include "TestRegistry.h"
#include "common/AppPaths.h"
#include "common/FileNames.h"
#include "common/TextFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class ThumbnailCacheTest : public QObject
{
    Q_OBJECT
private:
    // One temporary folder serves as the application folder for every test of this object and is
    // removed when the object is destroyed.
    QTemporaryDir app_;
    // The trailing slash makes the startsWith checks stop at a folder boundary, so a sibling whose
    // name merely begins with the root's name does not pass.
    QString thumbs() const { return AppPaths::thumbsRoot() + "/"; }

    // QFile::setFileTime works only on an open file, so the file is opened read-write first;
    // QVERIFY here ends the helper, not the calling test.
    static void setModified(const QString& path, const QDateTime& when)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(when, QFileDevice::FileModificationTime));
    }

private slots:
    // QTest runs this before every test function. The application folder must be set first so that
    // thumbsRoot and thumbsDirectoriesFile resolve inside the temporary folder before anything is
    // removed; ensureFolders then recreates the layout.
    void init()
    {
        AppPaths::setAppDirForTesting(app_.path());
        QDir(AppPaths::thumbsRoot()).removeRecursively();
        QFile::remove(AppPaths::thumbsDirectoriesFile());
        QVERIFY(AppPaths::ensureFolders());
    }
    // Runs once after the last test and hands AppPaths an empty folder again.
    void cleanupTestCase() { AppPaths::setAppDirForTesting(QString()); }

    // Two picture folders share a thumbnail folder only when they are the same folder.
    void folderNames_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("other");
        QTest::addColumn<bool>("same");
        QTest::newRow("trailing slash") << "/Photos/2001/"
                                        << "/Photos/2001" << true;
        QTest::newRow("dot-dot is resolved first") << "/a/b/.."
                                                   << "/a" << true;
        // The readable part of a name joins the folder parts without slashes (see
        // folderNamesStayReadable), so both of these read "abc"; something else in the name must
        // keep them apart.
        QTest::newRow("separators fall differently") << "/ab/c"
                                                     << "/a/bc" << false;
        // Both of these read "p2023112" once the slashes are dropped, the same clash a camera's
        // year/month/day folders produce.
        QTest::newRow("camera days") << "/p/2023/1/12"
                                     << "/p/2023/11/2" << false;
        QTest::newRow("a colon") << "/mnt/c:/pics"
                                 << "/mnt/c/pics" << false;
        QTest::newRow("a colon for a separator") << "/mnt/c:/pics"
                                                 << "/mnt/c/:pics" << false;
        QTest::newRow("letter case") << "/Photos"
                                     << "/photos" << false;
        // The root's readable name is "RootFolder", which is also what "/RootFolder" reads as.
        QTest::newRow("the root and a folder") << "/"
                                               << "/RootFolder" << false;
        // With 300 characters the readable part must be cut to fit the name limit, and the two
        // paths share that whole tail; the names must still differ.
        QTest::newRow("long paths alike at the end")
            << "/a/" + QString(300, 'x') << "/b/" + QString(300, 'x') << false;
    }
    // Checks that two folders map to equal names exactly when the row says they are the same, then
    // checks the shape of the first folder's name.
    void folderNames()
    {
        QFETCH(QString, folder);
        QFETCH(QString, other);
        QFETCH(bool, same);
        const QString mapped = ThumbnailCache::createThumbnailEquivalent(folder);
        QCOMPARE(mapped == ThumbnailCache::createThumbnailEquivalent(other), same);
        // One folder right under the cache, never the cache itself, with a name the system takes.
        QVERIFY(mapped.startsWith(thumbs()) && mapped.endsWith('/'));
        // The part between the root's slash and the trailing slash, with chopped(1) dropping that
        // trailing slash.
        const QString name = mapped.mid(thumbs().size()).chopped(1);
        QVERIFY(!name.isEmpty() && !name.contains('/'));
        // 255 bytes is the usual limit for a single file name; encodeName gives the bytes the
        // system would store.
        QVERIFY2(QFile::encodeName(name).size() <= 255, qPrintable(name));
        // Creating the folder proves the system accepts the name.
        QVERIFY(QDir().mkpath(mapped));
    }

    // The folder's name still tells a reader which picture folder it stands for.
    void folderNamesStayReadable()
    {
        // For "/Photos/2001" the name starts with "Photos2001", so a reader can still tell which
        // folder it belongs to.
        QVERIFY(ThumbnailCache::createThumbnailEquivalent("/Photos/2001")
                    .startsWith(thumbs() + "Photos2001"));
        QVERIFY(ThumbnailCache::createThumbnailEquivalent("/").startsWith(thumbs() + "RootFolder"));
    }

    void pictureNames_data()
    {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("folder");
        QTest::newRow("jpg keeps its name") << "/Photos/2001/beach.jpg"
                                            << "/Photos/2001";
        QTest::newRow("gif") << "/a/b.gif"
                             << "/a";
        QTest::newRow("picture in the root") << "/top.bmp"
                                             << "/";
    }
    // A thumbnail keeps its picture's file name unchanged inside the folder's thumbnail folder:
    // "/a/b.gif" becomes the mapping of "/a" plus "b.gif".
    void pictureNames()
    {
        QFETCH(QString, picture);
        QFETCH(QString, folder);
        QCOMPARE(ThumbnailCache::thumbnailPathOf(picture),
                 ThumbnailCache::createThumbnailEquivalent(folder) + QFileInfo(picture).fileName());
    }

    // Pictures whose names are no UTF-8 text get thumbnails of their own, under names the
    // thumbnail writer spells as they are: two Latin-1 names never meet in one thumbnail file.
    void namesThatAreNoText()
    {
        // Two names are decoded from bytes that are not UTF-8; the other two are the replacement
        // character and the accented letter as real text. All four must land in different
        // thumbnail files.
        const QString pictures[] = {FileNames::decode("/p/caf\xE9.jpg"),
                                    FileNames::decode("/p/caf\xE8.jpg"),
                                    QString("/p/caf\uFFFD.jpg"), QString("/p/caf\u00E9.jpg")};
        QSet<QByteArray> written;
        for (const QString& picture : pictures) {
            const QString thumb = ThumbnailCache::thumbnailPathOf(picture);
            // The thumbnail path itself must be plain text, even when the picture's name holds raw
            // bytes.
            QVERIFY(!FileNames::holdsRawBytes(thumb));
            QVERIFY(thumb.startsWith(ThumbnailCache::createThumbnailEquivalent("/p")));
            // Collects the bytes the file would be written under, since two paths that differ as
            // text could still encode to the same bytes.
            written.insert(QFile::encodeName(thumb));
        }
        // One entry for each of the four pictures means no two of them share a thumbnail file.
        QCOMPARE(written.size(), int(std::size(pictures)));
    }

    // Cameras name their pictures alike in every folder: each folder's picture gets its own
    // thumbnail, and one folder's thumbnail is never shown for the other's picture.
    void sameNamesInFoldersAlike()
    {
        QTemporaryDir pictures;
        const QString first = pictures.path() + "/2023/1/12/IMG_0001.JPG";
        const QString second = pictures.path() + "/2023/11/2/IMG_0001.JPG";
        for (const QString& picture : {first, second}) {
            QVERIFY(QDir().mkpath(QFileInfo(picture).path()));
            QVERIFY(PictureFixtures::writePicture(picture));
            // Pictures are dated a minute back so that a thumbnail written afterwards counts as
            // newer than its picture.
            setModified(picture, QDateTime::currentDateTime().addSecs(-60));
        }
        QVERIFY(ThumbnailCache::prepareThumbnailFolder(pictures.path() + "/2023/1/12"));
        QVERIFY(ThumbnailCache::prepareThumbnailFolder(pictures.path() + "/2023/11/2"));
        const QString thumb = ThumbnailCache::thumbnailPathOf(first);
        // Only the first folder's picture gets a thumbnail.
        QVERIFY(PictureFixtures::writePicture(thumb, QSize(8, 8), Qt::green, "BMP"));
        QVERIFY(ThumbnailCache::thumbnailPathOf(second) != thumb);
        QCOMPARE(ThumbnailCache::thumbnailOrPicture(first), thumb);
        // The second picture has no thumbnail of its own, so the lookup falls back to the picture
        // itself rather than borrowing the first one's.
        QCOMPARE(ThumbnailCache::thumbnailOrPicture(second), second);
        QCOMPARE(ThumbnailCache::createThumbnailDirectory({second, second}, true), second);
    }

    // A thumbnail folder that does not say which picture folder it stands for (one made by hand,
    // or whose record names another folder) is not trusted: its thumbnails are made again.
    void foreignThumbnailsAreNotShown_data()
    {
        QTest::addColumn<QByteArray>("record"); // "<none>": no record at all
        QTest::newRow("no record") << QByteArray("<none>");
        QTest::newRow("another folder's record") << QByteArray("/somewhere/else");
        QTest::newRow("an empty record") << QByteArray();
    }
    void foreignThumbnailsAreNotShown()
    {
        QFETCH(QByteArray, record);
        QTemporaryDir pictures;
        const QString picture = pictures.filePath("p.jpg");
        QVERIFY(PictureFixtures::writePicture(picture));
        setModified(picture, QDateTime::currentDateTime().addSecs(-60));
        const QString folder = ThumbnailCache::createThumbnailEquivalent(pictures.path());
        QVERIFY(QDir().mkpath(folder));
        const QString thumb = ThumbnailCache::thumbnailPathOf(picture);
        QVERIFY(PictureFixtures::writePicture(thumb, QSize(8, 8), Qt::green, "BMP"));
        // The record is a file named FolderRecordName inside the thumbnail folder, made here by
        // hand in place of prepareThumbnailFolder.
        if (record != "<none>") {
            QFile file(folder + ThumbnailCache::FolderRecordName);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(record), record.size());
        }
        // Without a matching record, both lookups ignore the thumbnail even though it exists and
        // is newer.
        QCOMPARE(ThumbnailCache::thumbnailOrPicture(picture), picture);
        QCOMPARE(ThumbnailCache::createThumbnailDirectory({picture, picture}, true), picture);

        // Showing the folder clears what it cannot vouch for, and new thumbnails are trusted.
        QVERIFY(ThumbnailCache::prepareThumbnailFolder(pictures.path()));
        QVERIFY(!QFile::exists(thumb));
        QVERIFY(PictureFixtures::writePicture(thumb, QSize(8, 8), Qt::green, "BMP"));
        QCOMPARE(ThumbnailCache::thumbnailOrPicture(picture), thumb);
    }

    void thumbnailLookupFollowsOptionAndAge()
    {
        QTemporaryDir pictures;
        const QString picture = pictures.filePath("p.jpg");
        QVERIFY(PictureFixtures::writePicture(picture));
        const PictureRef ref{picture, picture};
        // No thumbnail folder has been prepared yet, so the picture itself comes back.
        QCOMPARE(ThumbnailCache::createThumbnailDirectory(ref, true), picture);
        QCOMPARE(ThumbnailCache::thumbnailOrPicture(picture), picture);

        QVERIFY(ThumbnailCache::prepareThumbnailFolder(pictures.path()));
        const QString thumb = ThumbnailCache::thumbnailPathOf(picture);
        QVERIFY(PictureFixtures::writePicture(thumb, QSize(8, 8), Qt::green, "BMP"));
        const QDateTime now = QDateTime::currentDateTime();
        // Picture a minute older than its thumbnail: the thumbnail is fresh.
        setModified(picture, now.addSecs(-60));
        setModified(thumb, now);
        QCOMPARE(ThumbnailCache::createThumbnailDirectory(ref, true), thumb);
        // With the flag off, the picture is returned even though a fresh thumbnail exists.
        QCOMPARE(ThumbnailCache::createThumbnailDirectory(ref, false), picture);
        QCOMPARE(ThumbnailCache::thumbnailOrPicture(picture), thumb);

        // The picture changed after its thumbnail was made: the thumbnail is stale.
        setModified(picture, now.addSecs(60));
        QCOMPARE(ThumbnailCache::createThumbnailDirectory(ref, true), picture);
        QCOMPARE(ThumbnailCache::thumbnailOrPicture(picture), picture);
    }

    // The folder made again after an exit removed it empty (at every start, for the folder shown
    // first) is not recorded again.
    void preparedFoldersAreRecordedOnce()
    {
        // Preparing the same folder twice must leave only one line in the list.
        QVERIFY(ThumbnailCache::prepareThumbnailFolder("/x/y"));
        QVERIFY(ThumbnailCache::prepareThumbnailFolder("/x/y"));
        const QString xy = ThumbnailCache::createThumbnailEquivalent("/x/y");
        const QString xz = ThumbnailCache::createThumbnailEquivalent("/x/z");
        QVERIFY(QFileInfo(xy).isDir());
        QStringList lines;
        QVERIFY(TextFile::readLines(AppPaths::thumbsDirectoriesFile(), lines));
        // Each line is the thumbnail folder's path in double quotes, preceded by "@@@".
        QCOMPARE(lines, QStringList{"\"@@@" + xy + "\""});

        // deleteAllSaved removes the thumbnail folders; preparing /x/y again must not add a second
        // /x/y line.
        QVERIFY(ThumbnailCache::deleteAllSaved());
        QVERIFY(ThumbnailCache::prepareThumbnailFolder("/x/y"));
        QVERIFY(ThumbnailCache::prepareThumbnailFolder("/x/z"));
        QVERIFY(TextFile::readLines(AppPaths::thumbsDirectoriesFile(), lines));
        const QStringList once{"\"@@@" + xy + "\"", "\"@@@" + xz + "\""};
        QCOMPARE(lines, once);

        // A record that grew at every start shrinks back to one line a folder.
        QVERIFY(TextFile::writeLines(AppPaths::thumbsDirectoriesFile(), once + once + once));
        QVERIFY(ThumbnailCache::deleteAllSaved());
        // After deleteAllSaved and a single prepare, the list holds each folder once, in its first
        // order, including /x/z, which was not prepared again.
        QVERIFY(ThumbnailCache::prepareThumbnailFolder("/x/y"));
        QVERIFY(TextFile::readLines(AppPaths::thumbsDirectoriesFile(), lines));
        QCOMPARE(lines, once);
    }

    void deleteAllStaysInsideTheCache()
    {
        QTemporaryDir outside;
        const QString precious = outside.filePath("precious.jpg");
        QVERIFY(PictureFixtures::writePicture(precious));
        QVERIFY(ThumbnailCache::prepareThumbnailFolder("/p"));
        const QString p = ThumbnailCache::createThumbnailEquivalent("/p");
        QVERIFY(PictureFixtures::writePicture(p + "a.jpg", QSize(4, 4), Qt::red, "BMP"));
        // A link at the top of the thumbnails root points at a folder outside it.
        QVERIFY(QFile::link(outside.path(), thumbs() + "link"));
        // A link inside a thumbnail folder points at a picture outside it.
        QVERIFY(QFile::link(precious, p + "filelink.jpg"));

        QVERIFY(ThumbnailCache::deleteAllSaved());
        // The root itself survives and is left with no entries at all, hidden and system ones
        // included.
        QVERIFY(QFileInfo(AppPaths::thumbsRoot()).isDir());
        QVERIFY(
            QDir(AppPaths::thumbsRoot())
                .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)
                .isEmpty());
        // The links are removed, not followed: the file they point at is still there.
        QVERIFY(QFile::exists(precious));
    }
};
VISTAMARE_TEST(ThumbnailCacheTest)
#include "ThumbnailCacheTest.moc"
