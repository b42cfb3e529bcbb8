#include "browser/ThumbnailCache.h"
#include "PictureFixtures.h"
#include "TestRegistry.h"
#include "common/AppPaths.h"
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
    QTemporaryDir app_;
    QString thumbs() const { return AppPaths::thumbsRoot() + "/"; }

    static void setModified(const QString& path, const QDateTime& when)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(when, QFileDevice::FileModificationTime));
    }

private slots:
    void init()
    {
        AppPaths::setAppDirForTesting(app_.path());
        QDir(AppPaths::thumbsRoot()).removeRecursively();
        QFile::remove(AppPaths::thumbsDirectoriesFile());
        QVERIFY(AppPaths::ensureFolders());
    }
    void cleanupTestCase() { AppPaths::setAppDirForTesting(QString()); }

    void folderNames_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("name");
        QTest::newRow("nested") << "/Photos/2001"
                                << "Photos2001/";
        QTest::newRow("trailing slash") << "/Photos/2001/"
                                        << "Photos2001/";
        QTest::newRow("colon removed") << "/mnt/c:/pics"
                                       << "mntcpics/";
        QTest::newRow("root gets a fixed name") << "/"
                                                << "RootFolder/";
        QTest::newRow("separators fall differently: ab/c") << "/ab/c"
                                                           << "abc/";
        QTest::newRow("separators fall differently: a/bc") << "/a/bc"
                                                           << "abc/";
        QTest::newRow("dot-dot is resolved first") << "/a/b/.."
                                                   << "a/";
    }
    void folderNames()
    {
        QFETCH(QString, folder);
        QFETCH(QString, name);
        const QString mapped = ThumbnailCache::createThumbnailEquivalent(folder);
        QCOMPARE(mapped, thumbs() + name);
        QVERIFY(mapped != thumbs());
    }

    void pictureNames_data()
    {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("thumb");
        QTest::newRow("jpg keeps its name") << "/Photos/2001/beach.jpg"
                                            << "Photos2001/beach.jpg";
        QTest::newRow("gif") << "/a/b.gif"
                             << "a/b.gif";
        QTest::newRow("picture in the root") << "/top.bmp"
                                             << "RootFolder/top.bmp";
        QTest::newRow("same name shares a file (1)") << "/ab/c/x.jpg"
                                                     << "abc/x.jpg";
        QTest::newRow("same name shares a file (2)") << "/a/bc/x.jpg"
                                                     << "abc/x.jpg";
    }
    void pictureNames()
    {
        QFETCH(QString, picture);
        QFETCH(QString, thumb);
        QCOMPARE(ThumbnailCache::thumbnailPathOf(picture), thumbs() + thumb);
    }

    void thumbnailLookupFollowsOptionAndAge()
    {
        QTemporaryDir pictures;
        const QString picture = pictures.filePath("p.jpg");
        QVERIFY(PictureFixtures::writePicture(picture));
        const PictureRef ref{picture, picture};
        QCOMPARE(ThumbnailCache::createThumbnailDirectory(ref, true), picture);
        QCOMPARE(ThumbnailCache::thumbnailOrPicture(picture), picture);

        QVERIFY(ThumbnailCache::prepareThumbnailFolder(pictures.path()));
        const QString thumb = ThumbnailCache::thumbnailPathOf(picture);
        QVERIFY(PictureFixtures::writePicture(thumb, QSize(8, 8), Qt::green, "BMP"));
        const QDateTime now = QDateTime::currentDateTime();
        setModified(picture, now.addSecs(-60));
        setModified(thumb, now);
        QCOMPARE(ThumbnailCache::createThumbnailDirectory(ref, true), thumb);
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
        QVERIFY(ThumbnailCache::prepareThumbnailFolder("/x/y"));
        QVERIFY(ThumbnailCache::prepareThumbnailFolder("/x/y"));
        QVERIFY(QFileInfo(thumbs() + "xy").isDir());
        QStringList lines;
        QVERIFY(TextFile::readLines(AppPaths::thumbsDirectoriesFile(), lines));
        QCOMPARE(lines, QStringList{"\"@@@" + thumbs() + "xy/\""});

        QVERIFY(ThumbnailCache::deleteAllSaved());
        QVERIFY(ThumbnailCache::prepareThumbnailFolder("/x/y"));
        QVERIFY(ThumbnailCache::prepareThumbnailFolder("/x/z"));
        QVERIFY(TextFile::readLines(AppPaths::thumbsDirectoriesFile(), lines));
        const QStringList once{"\"@@@" + thumbs() + "xy/\"", "\"@@@" + thumbs() + "xz/\""};
        QCOMPARE(lines, once);

        // A record that grew at every start shrinks back to one line a folder.
        QVERIFY(TextFile::writeLines(AppPaths::thumbsDirectoriesFile(), once + once + once));
        QVERIFY(ThumbnailCache::deleteAllSaved());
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
        QVERIFY(PictureFixtures::writePicture(thumbs() + "p/a.jpg", QSize(4, 4), Qt::red, "BMP"));
        QVERIFY(QFile::link(outside.path(), thumbs() + "link"));
        QVERIFY(QFile::link(precious, thumbs() + "p/filelink.jpg"));

        QVERIFY(ThumbnailCache::deleteAllSaved());
        QVERIFY(QFileInfo(AppPaths::thumbsRoot()).isDir());
        QVERIFY(
            QDir(AppPaths::thumbsRoot())
                .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)
                .isEmpty());
        QVERIFY(QFile::exists(precious));
    }
};
VISTAMARE_TEST(ThumbnailCacheTest)
#include "ThumbnailCacheTest.moc"
