/*
 * Checks FolderListing's static helpers against real temporary folders: list returns a folder's
 * picture files as names, and withTrailingSlash formats a folder path. Fixture files are written
 * through PictureFixtures or raw POSIX calls, so names can hold bytes that are not UTF-8. One test
 * reads a listed file back through PictureDecode to prove that the name reaches the same file.
 */
#include "browser/FolderListing.h"
#include "PictureFixtures.h"
#include "TestRegistry.h"
#include "common/FileNames.h"
#include "pictures/PictureDecode.h"

#include <QTemporaryDir>
#include <QTest>
#include <fcntl.h>
#include <unistd.h>

class FolderListingTest : public QObject
{
    Q_OBJECT
private slots:
    // The listed extensions are jpg, gif, bmp, png, webp, tif and tiff, in any letter case. Files
    // ending jpeg, svg or txt are left out, as is a folder named like a picture. Hidden files stay
    // in, and the order ignores case, so C.bmp follows b.JPG.
    void listsPicturesOnlyInNameOrder()
    {
        QTemporaryDir dir;
        for (const char* name : {"b.JPG", "a.jpg", ".hidden.gif", "C.bmp", "notes.txt", "d.jpeg",
                                 "e.png", "f.WebP", "g.tif", "h.tiff", "i.svg"})
            QVERIFY(PictureFixtures::writeBytes(dir.filePath(name), "x"));
        // A directory with a picture extension must not be listed.
        QVERIFY(QDir(dir.path()).mkdir("folder.jpg"));
        QCOMPARE(FolderListing::list(dir.path()),
                 (QStringList{".hidden.gif", "a.jpg", "b.JPG", "C.bmp", "e.png", "f.WebP", "g.tif",
                              "h.tiff"}));
    }

    // A picture whose name is no UTF-8 text (Latin-1 from an old archive) is listed in its place,
    // and the listed name opens that very file, not one whose name reads alike.
    void namesThatAreNoText()
    {
        QTemporaryDir dir;
        const QByteArray folder = QFile::encodeName(dir.path());
        for (const QByteArray& name :
             {QByteArray("a.jpg"), QByteArray("caf\xE9.jpg"), QByteArray("caf\xE8.JPG"),
              QByteArray("caf\xEF\xBF\xBD.jpg"), QByteArray("d\xE9.txt")}) {
            // Raw open() is given the bytes as they are, so the name on disk is exactly these
            // bytes.
            const int fd = ::open(folder + '/' + name, O_CREAT | O_WRONLY, 0600);
            QVERIFY(fd >= 0);
            ::close(fd);
        }
        QVERIFY(PictureFixtures::writePicture(dir.filePath("picture.jpg"), QSize(6, 4), Qt::red));
        // Replaces one of the empty files with a real 6 × 4 picture, so only the file the listed
        // name truly reaches can decode.
        QVERIFY(::rename(folder + "/picture.jpg", folder + "/caf\xE9.jpg") == 0);

        const QStringList listed = FolderListing::list(dir.path());
        QStringList bytes;
        for (const QString& name : listed)
            bytes << QString::fromLatin1(FileNames::encode(name).toHex());
        QCOMPARE(bytes, (QStringList{QByteArray("a.jpg").toHex(), QByteArray("caf\xE8.JPG").toHex(),
                                     QByteArray("caf\xE9.jpg").toHex(),
                                     QByteArray("caf\xEF\xBF\xBD.jpg").toHex()}));
        // Entry 2 is the renamed picture; decoding it with an empty size must yield its 6 × 4
        // pixels.
        const PictureDecode::Result decoded =
            PictureDecode::decode({dir.path() + '/' + listed.at(2), QSize()});
        QVERIFY2(!decoded.image.isNull(), qPrintable(decoded.error));
        QCOMPARE(decoded.image.size(), QSize(6, 4));
    }

    void missingOrUnreadableFolderListsNothing()
    {
        // A missing folder and an empty path both give an empty list.
        QCOMPARE(FolderListing::list("/no/such/folder"), QStringList{});
        QCOMPARE(FolderListing::list(QString()), QStringList{});
        QTemporaryDir dir;
        QVERIFY(PictureFixtures::writeBytes(dir.filePath("a.jpg"), "x"));
        // Leaving only the write bit makes the folder unreadable and unsearchable, though a.jpg is
        // in it.
        QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::WriteOwner));
        {
            // ObeyPermissions is held only around this listing call.
            const PictureFixtures::ObeyPermissions obey;
            QCOMPARE(FolderListing::list(dir.path()), QStringList{});
        }
        // Restores read, write and search so QTemporaryDir can remove the folder and its file.
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ExeOwner);
    }

    void currentFolderEndsWithASlash()
    {
        // The root keeps its single slash; any other path gains one.
        QCOMPARE(FolderListing::withTrailingSlash("/"), QString("/"));
        QCOMPARE(FolderListing::withTrailingSlash("/a"), QString("/a/"));
    }
};
VISTAMARE_TEST(FolderListingTest)
#include "FolderListingTest.moc"
