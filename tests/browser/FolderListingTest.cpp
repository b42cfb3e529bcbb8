#include "browser/FolderListing.h"
#include "PictureFixtures.h"
#include "TestRegistry.h"

#include <QTemporaryDir>
#include <QTest>

class FolderListingTest : public QObject
{
    Q_OBJECT
private slots:
    void listsPicturesOnlyInNameOrder()
    {
        QTemporaryDir dir;
        for (const char* name : {"b.JPG", "a.jpg", ".hidden.gif", "C.bmp", "notes.txt", "d.jpeg",
                                 "e.png", "f.WebP", "g.tif", "h.tiff", "i.svg"})
            QVERIFY(PictureFixtures::writeBytes(dir.filePath(name), "x"));
        QVERIFY(QDir(dir.path()).mkdir("folder.jpg"));
        QCOMPARE(FolderListing::list(dir.path()),
                 (QStringList{".hidden.gif", "a.jpg", "b.JPG", "C.bmp", "e.png", "f.WebP", "g.tif",
                              "h.tiff"}));
    }

    void missingOrUnreadableFolderListsNothing()
    {
        QCOMPARE(FolderListing::list("/no/such/folder"), QStringList{});
        QCOMPARE(FolderListing::list(QString()), QStringList{});
        QTemporaryDir dir;
        QVERIFY(PictureFixtures::writeBytes(dir.filePath("a.jpg"), "x"));
        QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::WriteOwner));
        {
            const PictureFixtures::ObeyPermissions obey;
            QCOMPARE(FolderListing::list(dir.path()), QStringList{});
        }
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ExeOwner);
    }

    void currentFolderEndsWithASlash()
    {
        QCOMPARE(FolderListing::withTrailingSlash("/"), QString("/"));
        QCOMPARE(FolderListing::withTrailingSlash("/a"), QString("/a/"));
    }
};
VISTAMARE_TEST(FolderListingTest)
#include "FolderListingTest.moc"
