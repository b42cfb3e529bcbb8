/*
 * Exercises PictureFiles renaming, numbered renaming, moving, removing and trashing on real files
 * in a temporary folder. Each case checks that thumbnails follow their pictures, that a refused
 * operation leaves every file as it was and reports the system's reason, and that names held as
 * raw bytes are handled by those bytes. init gives every test function and data row a fresh
 * folder. makePictures lays out pictures with matching thumbnails, and paths turns bare names into
 * picture paths for the calls under test. The last case checks the NameRules favorite names
 * derived from folder paths.
 */
#include "organise/PictureFiles.h"
#include "OrganiseFixture.h"
#include "TestRegistry.h"
#include "browser/ThumbnailCache.h"
#include "common/FileNames.h"
#include "organise/NameRules.h"

#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

using namespace OrganiseFixture;

namespace
{

// Files named by raw bytes, as an old archive may leave them.
bool writeBytesAt(const QByteArray& path, const QByteArray& content)
{
    // O_EXCL makes creation fail if the name already exists. The path bytes go to the system
    // unchanged, with no Qt name encoding in between.
    const int fd = ::open(path.constData(), O_CREAT | O_EXCL | O_WRONLY, 0600);
    if (fd < 0)
        return false;
    // A short write counts as failure, just like an error return.
    const bool written = ::write(fd, content.constData(), content.size()) == content.size();
    // A failed close also fails the helper, even when the write succeeded.
    return ::close(fd) == 0 && written;
}

QByteArray readBytesAt(const QByteArray& path)
{
    const int fd = ::open(path.constData(), O_RDONLY);
    if (fd < 0)
        return {};
    // Reads only once, at most 4096 bytes, which is enough for the short contents these tests
    // write.
    QByteArray content(4096, Qt::Uninitialized);
    const ssize_t read = ::read(fd, content.data(), content.size());
    ::close(fd);
    // Trims the buffer to the bytes actually read. A read error gives an empty array, the same as
    // a missing file.
    return read < 0 ? QByteArray() : content.left(read);
}

} // namespace

// Each case works in a fresh folder "pics" with a thumbnail folder "thumbs" beside it; every
// picture in "pics" starts with a thumbnail of its name.
class PictureFilesTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;
    QString pics_;
    QString thumbs_;

    // Each picture gets a thumbnail with the same name and the content "thumb of NAME". An empty
    // thumbs argument makes pictures without thumbnails.
    void makePictures(const QStringList& names, const QString& folder, const QString& thumbs)
    {
        QDir().mkpath(folder);
        if (!thumbs.isEmpty())
            QDir().mkpath(thumbs);
        for (const QString& name : names) {
            QVERIFY(writePicture(folder + '/' + name));
            if (!thumbs.isEmpty())
                QVERIFY(writeText(thumbs + '/' + name, "thumb of " + name.toUtf8()));
        }
    }
    QStringList paths(const QStringList& names) const
    {
        QStringList all;
        for (const QString& name : names)
            all << pics_ + '/' + name;
        return all;
    }

private slots:
    // Qt Test calls init before every test function and every data row, so no case sees another's
    // files.
    void init()
    {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        pics_ = dir_->path() + "/pics";
        thumbs_ = dir_->path() + "/thumbs";
    }

    void numberedRename_data()
    {
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QStringList>("renamed");
        QTest::addColumn<QStringList>("after");
        // Numbering starts at 0001 and keeps the original extension.
        QTest::newRow("three pictures")
            << QStringList{"a.jpg", "b.jpg", "c.jpg"} << QStringList{"a.jpg", "b.jpg", "c.jpg"}
            << QStringList{"Trip0001.jpg", "Trip0002.jpg", "Trip0003.jpg"};
        // Trip0001.jpg already exists, so the three pictures take 0002 to 0004 and the existing
        // file is kept.
        QTest::newRow("first number taken")
            << QStringList{"Trip0001.jpg", "a.jpg", "b.jpg", "c.jpg"}
            << QStringList{"a.jpg", "b.jpg", "c.jpg"}
            << QStringList{"Trip0001.jpg", "Trip0002.jpg", "Trip0003.jpg", "Trip0004.jpg"};
        // Both pictures get 0001 because the names still differ by extension.
        QTest::newRow("extensions differ")
            << QStringList{"a.jpg", "b.gif"} << QStringList{"a.jpg", "b.gif"}
            << QStringList{"Trip0001.gif", "Trip0001.jpg"};
        // z.jpg is not passed in, so it keeps its name.
        QTest::newRow("only part of the folder")
            << QStringList{"a.jpg", "b.jpg", "z.jpg"} << QStringList{"a.jpg", "b.jpg"}
            << QStringList{"Trip0001.jpg", "Trip0002.jpg", "z.jpg"};
    }
    void numberedRename()
    {
        QFETCH(QStringList, existing);
        QFETCH(QStringList, renamed);
        QFETCH(QStringList, after);
        makePictures(existing, pics_, thumbs_);
        // Read before the rename, so the thumbnail's content can be compared after it has moved.
        const QByteArray firstThumb = readAll(thumbs_ + '/' + renamed.first());

        const auto outcome = PictureFiles::renameNumbered(paths(renamed), "Trip", thumbs_);
        QVERIFY2(outcome.ok(), qPrintable(outcome.detail));
        QCOMPARE(entries(pics_), after);
        // Thumbnails follow their pictures under the new names.
        QCOMPARE(entries(thumbs_), after);
        // Turns the new picture path into its thumbnail path by swapping the pictures folder for
        // the thumbnails folder; thumbnails here share the picture's name.
        QCOMPARE(readAll(QString(outcome.newPaths.first()).replace(pics_, thumbs_)), firstThumb);
    }

    void renameOne_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("problem");
        QTest::addColumn<QStringList>("after");
        const QStringList untouched{"a.jpg", "b.jpg"};
        // The answer gives only the base name; the picture's extension is kept, so "Beach" becomes
        // Beach.jpg.
        QTest::newRow("plain") << "Beach" << int(PictureFiles::Problem::None)
                               << QStringList{"Beach.jpg", "b.jpg"};
        QTest::newRow("taken") << "b" << int(PictureFiles::Problem::NameInUse) << untouched;
        // Renaming a picture to its own current name is refused as a name in use.
        QTest::newRow("itself") << "a" << int(PictureFiles::Problem::NameInUse) << untouched;
        // Names with separators, "..", or nothing but blanks are refused before any file is
        // touched.
        QTest::newRow("climbing out")
            << "../escape" << int(PictureFiles::Problem::InvalidName) << untouched;
        QTest::newRow("slash") << "x/y" << int(PictureFiles::Problem::InvalidName) << untouched;
        QTest::newRow("backslash")
            << "x\\y" << int(PictureFiles::Problem::InvalidName) << untouched;
        QTest::newRow("dot dot") << ".." << int(PictureFiles::Problem::InvalidName) << untouched;
        QTest::newRow("blank") << "  " << int(PictureFiles::Problem::InvalidName) << untouched;
    }
    void renameOne()
    {
        QFETCH(QString, answer);
        QFETCH(int, problem);
        QFETCH(QStringList, after);
        makePictures({"a.jpg", "b.jpg"}, pics_, thumbs_);
        const auto outcome = PictureFiles::rename(pics_ + "/a.jpg", answer, thumbs_);
        QCOMPARE(int(outcome.problem), problem);
        QCOMPARE(entries(pics_), after);
        QCOMPARE(entries(thumbs_), after);
        // Confirms nothing was created beside the two folders, for example by "../escape".
        QCOMPARE(entries(dir_->path()), (QStringList{"pics", "thumbs"}));
    }

    void renameReplacesALeftoverThumbnail()
    {
        makePictures({"a.jpg"}, pics_, thumbs_);
        // A thumbnail already sits under the target name before the rename.
        QVERIFY(writeText(thumbs_ + "/Beach.jpg", "stale"));
        QVERIFY(PictureFiles::rename(pics_ + "/a.jpg", "Beach", thumbs_).ok());
        // The leftover is replaced by a.jpg's thumbnail, not kept.
        QCOMPARE(readAll(thumbs_ + "/Beach.jpg"), QByteArray("thumb of a.jpg"));
    }

    void readOnlyPictures()
    {
        makePictures({"a.jpg", "b.jpg", "c.jpg"}, pics_, thumbs_);
        // On POSIX, renaming and deleting depend on the folder's write permission rather than the
        // file's, and the test expects both to succeed on read-only files.
        QFile::setPermissions(pics_ + "/a.jpg", QFile::ReadOwner);
        QFile::setPermissions(pics_ + "/c.jpg", QFile::ReadOwner);
        QVERIFY(PictureFiles::rename(pics_ + "/c.jpg", "Sea", thumbs_).ok());
        QVERIFY(PictureFiles::remove(paths({"a.jpg", "b.jpg"}), thumbs_).ok());
        QCOMPARE(entries(pics_), QStringList{"Sea.jpg"});
        QCOMPARE(entries(thumbs_), QStringList{"Sea.jpg"});
    }

    void deleteStopsAtAFolderThatRefuses()
    {
        makePictures({"a.jpg", "b.jpg"}, pics_, thumbs_);
        FolderLock lock(pics_);
        // Skipped where the fixture's lock cannot make the folder refuse changes.
        if (!lock.holds())
            QSKIP("this file system cannot refuse changes here");
        const auto outcome = PictureFiles::remove(paths({"a.jpg", "b.jpg"}), thumbs_);
        // Unlocked straight after the call, before any check can return from the test.
        lock.unlock();
        QCOMPARE(outcome.problem, PictureFiles::Problem::FileSystem);
        // The detail must name the first picture that could not be removed.
        QVERIFY(outcome.detail.contains(pics_ + "/a.jpg"));
        // Neither picture nor any thumbnail is gone, so the failed removal deleted nothing.
        QCOMPARE(entries(pics_), (QStringList{"a.jpg", "b.jpg"}));
        QCOMPARE(entries(thumbs_), (QStringList{"a.jpg", "b.jpg"}));
    }

    void moveNeverOverwrites_data()
    {
        QTest::addColumn<QStringList>("inDestination");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("free") << QStringList{} << QStringList{"beach.jpg"};
        // A taken name gets a "0" appended to its base name, once per clash: beach.jpg, then
        // beach0.jpg, then beach00.jpg.
        QTest::newRow("same name")
            << QStringList{"beach.jpg"} << QStringList{"beach.jpg", "beach0.jpg"};
        QTest::newRow("name0 too") << QStringList{"beach.jpg", "beach0.jpg"}
                                   << QStringList{"beach.jpg", "beach0.jpg", "beach00.jpg"};
        // A file with the same base name but another extension is no clash.
        QTest::newRow("other extension only")
            << QStringList{"beach.gif"} << QStringList{"beach.gif", "beach.jpg"};
    }
    void moveNeverOverwrites()
    {
        QFETCH(QStringList, inDestination);
        QFETCH(QStringList, after);
        const QString dest = dir_->path() + "/dest";
        // The destination thumbnail folder does not exist beforehand.
        const QString destThumbs = dir_->path() + "/destthumbs"; // made by the move
        makePictures({"beach.jpg"}, pics_, thumbs_);
        // The destination holds pictures only, with no thumbnails.
        makePictures(inDestination, dest, {});
        const QByteArray before = readAll(pics_ + "/beach.jpg");

        const auto outcome = PictureFiles::move(paths({"beach.jpg"}), dest, thumbs_, destThumbs);
        QVERIFY2(outcome.ok(), qPrintable(outcome.detail));
        QCOMPARE(entries(dest), after);
        QCOMPARE(readAll(outcome.newPaths.first()), before);
        QVERIFY(entries(pics_).isEmpty());
        QVERIFY(entries(thumbs_).isEmpty());
        // The moved thumbnail carries the picture's new name, such as beach0.jpg.
        QCOMPARE(entries(destThumbs), QStringList{QFileInfo(outcome.newPaths.first()).fileName()});
    }

    void moveToAFolderThatDisappeared()
    {
        makePictures({"a.jpg"}, pics_, thumbs_);
        const auto outcome = PictureFiles::move(paths({"a.jpg"}), dir_->path() + "/gone", thumbs_,
                                                dir_->path() + "/gonethumbs");
        QCOMPARE(outcome.problem, PictureFiles::Problem::FileSystem);
        // The detail names the missing destination, and both the picture and its thumbnail stay
        // where they were.
        QVERIFY(outcome.detail.contains(dir_->path() + "/gone"));
        QCOMPARE(entries(pics_), QStringList{"a.jpg"});
        QCOMPARE(entries(thumbs_), QStringList{"a.jpg"});
    }

    // A move onto a disk without room for the picture says the system's reason and keeps it
    // whole: a disk smaller than the picture, and one filled but for a little.
    void moveOntoAFullDisk_data()
    {
        QTest::addColumn<int>("fillerKb");
        QTest::addColumn<int>("pictureKb");
        // Each row needs more room than the 64k disk has: 256 KB alone, 40+48 = 88 KB, 64+8 = 72
        // KB, 56+12 = 68 KB.
        QTest::newRow("picture larger than the disk") << 0 << 256;
        QTest::newRow("disk nearly full") << 40 << 48;
        QTest::newRow("disk full") << 64 << 8;
        QTest::newRow("small picture, little room") << 56 << 12;
    }
    void moveOntoAFullDisk()
    {
        QFETCH(int, fillerKb);
        QFETCH(int, pictureKb);
        const QString card = dir_->path() + "/card";
        SmallFileSystem mount(card, "64k");
        if (!mount.mounted())
            QSKIP("mounting a small file system needs root");
        if (fillerKb > 0) {
            // The QFile closes when this block ends, so the filler is written out before the move
            // starts.
            QFile filler(card + "/filler");
            QVERIFY(filler.open(QIODevice::WriteOnly));
            filler.write(QByteArray(fillerKb * 1024, 'f'));
        }
        // Taken after the filler is written, so any file left on the card by the failed move would
        // show up as an extra entry.
        const QStringList before = entries(card);
        makePictures({"a.jpg"}, pics_, thumbs_);
        QByteArray big(pictureKb * 1024, '\0');
        // A varying byte pattern, so a truncated or shifted copy would not compare equal to the
        // original.
        for (qsizetype i = 0; i < big.size(); ++i)
            big[i] = char(i * 7919 % 251);
        QVERIFY(writeText(pics_ + "/big.jpg", big));
        const auto outcome =
            PictureFiles::move(paths({"big.jpg"}), card, thumbs_, dir_->path() + "/cardthumbs");
        QCOMPARE(outcome.problem, PictureFiles::Problem::FileSystem);
        // The detail must contain the system's text for ENOSPC, read in the local encoding.
        QVERIFY2(outcome.detail.contains(QString::fromLocal8Bit(std::strerror(ENOSPC))),
                 qPrintable(outcome.detail));
        QCOMPARE(readAll(pics_ + "/big.jpg"), big);
        QCOMPARE(entries(card), before);
    }

    void moveIntoItsOwnFolderChangesNothing()
    {
        makePictures({"a.jpg"}, pics_, thumbs_);
        // Moving into the picture's own folder counts as success and does not rename the picture
        // to a0.jpg.
        QVERIFY(PictureFiles::move(paths({"a.jpg"}), pics_, thumbs_, thumbs_).ok());
        QCOMPARE(entries(pics_), QStringList{"a.jpg"});
    }

    // A picture whose name is no UTF-8 text (Latin-1 from an old archive) is renamed, moved and
    // deleted by its own bytes, its thumbnail with it, and never the picture whose name merely
    // reads alike.
    void pictureNamedInLatin1_data()
    {
        QTest::addColumn<QString>("command");
        for (const char* command : {"rename", "numbered", "move", "remove", "trash"})
            QTest::newRow(command) << command;
    }
    void pictureNamedInLatin1()
    {
        QFETCH(QString, command);
        QVERIFY(QDir().mkpath(pics_) && QDir().mkpath(thumbs_) &&
                QDir().mkpath(dir_->path() + "/dest"));
        // The folder part is encoded the way Qt would, and the file name bytes are appended as
        // they are.
        const QByteArray raw = QFile::encodeName(pics_) + "/caf\xE9.jpg";
        // A second file whose bytes differ from the first; it must survive every command.
        const QByteArray alike = QFile::encodeName(pics_) + "/caf\xEF\xBF\xBD.jpg";
        QVERIFY(writeBytesAt(raw, "latin-1 picture"));
        QVERIFY(writeBytesAt(alike, "look-alike"));
        // FileNames::decode gives the QString the code under test receives and must map back to
        // these exact bytes.
        const QString picture = FileNames::decode(raw);
        const QString name = QFileInfo(picture).fileName();
        const QString thumb = thumbs_ + '/' + ThumbnailCache::thumbnailNameOf(name);
        QVERIFY(writeText(thumb, "thumb"));

        QString landed; // where the picture is afterwards, empty when gone
        PictureFiles::Outcome outcome;
        if (command == "rename") {
            outcome = PictureFiles::rename(picture, "Sea", thumbs_);
            landed = pics_ + "/Sea.jpg";
        } else if (command == "numbered") {
            outcome = PictureFiles::renameNumbered({picture}, "Trip", thumbs_);
            landed = pics_ + "/Trip0001.jpg";
        } else if (command == "move") {
            outcome = PictureFiles::move({picture}, dir_->path() + "/dest", thumbs_,
                                         dir_->path() + "/destthumbs");
            landed = dir_->path() + "/dest/" + name;
        } else if (command == "remove") {
            outcome = PictureFiles::remove({picture}, thumbs_);
        } else {
            // The Trash cannot hold such a name: the picture stays, and the user is told why.
            const QByteArray home = qgetenv("HOME");
            qputenv("HOME", QFile::encodeName(dir_->path() + "/home"));
            PictureFiles::Untrashable untrashable;
            outcome = PictureFiles::trash({picture}, thumbs_, &untrashable);
            qputenv("HOME", home);
            // The picture is reported as untrashable with a reason and not touched, so it is
            // expected to stay where it was.
            QCOMPARE(untrashable.pictures, QStringList{picture});
            QVERIFY2(untrashable.reason.contains("not readable text"),
                     qPrintable(untrashable.reason));
            landed = picture;
        }
        QVERIFY2(outcome.ok(), qPrintable(outcome.detail));
        QCOMPARE(readBytesAt(alike), QByteArray("look-alike"));
        // Only remove leaves landed empty; the picture and its thumbnail must both be gone.
        if (landed.isEmpty()) {
            QVERIFY(!FileNames::exists(picture));
            QVERIFY(!QFileInfo::exists(thumb));
            return;
        }
        // The landed path is read through FileNames::encode, so the file is found by its bytes.
        QCOMPARE(readBytesAt(FileNames::encode(landed)), QByteArray("latin-1 picture"));
        // Trash leaves the picture in place, so newPaths and the thumbnail are checked only when
        // the picture moved.
        if (landed != picture) {
            QCOMPARE(outcome.newPaths, QStringList{landed});
            QVERIFY(!FileNames::exists(picture));
            // Only move sends the thumbnail to the destination thumbnail folder; both renames keep
            // it in thumbs_.
            const QString landedThumbs = command == "move" ? dir_->path() + "/destthumbs" : thumbs_;
            QCOMPARE(readAll(landedThumbs + '/' +
                             ThumbnailCache::thumbnailNameOf(QFileInfo(landed).fileName())),
                     QByteArray("thumb"));
        }
    }

    void nameRules_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("favorite");
        // The favorite name is "DIR_" plus the folder's last component. A trailing separator is
        // ignored, and the root gives just "DIR_".
        QTest::newRow("plain") << "/photos/Summer"
                               << "DIR_Summer";
        QTest::newRow("trailing separator") << "/photos/Summer/"
                                            << "DIR_Summer";
        QTest::newRow("root") << "/"
                              << "DIR_";
    }
    void nameRules()
    {
        QFETCH(QString, folder);
        QFETCH(QString, favorite);
        QCOMPARE(NameRules::folderFavoriteName(folder), favorite);
        // Each derived name must also pass refusalOf, where an empty answer means accepted.
        QVERIFY(NameRules::refusalOf(favorite).isEmpty());
    }
};

VISTAMARE_TEST(PictureFilesTest)
#include "PictureFilesTest.moc"
