#include "TestRegistry.h"
#include "organise/FavoritesStore.h"
#include "pictures/ThumbnailMaker.h"
#include "playlist/PlaylistFile.h"
#include "shell/SettingsFile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QImageWriter>
#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <cstdlib>
#include <sys/mount.h>
#include <unistd.h>

// The program's own files must never be left half-written: a save that is interrupted at any
// moment leaves either the previous file or the new one. The test binary doubles as the saving
// process: started with VISTAMARE_SAVE_LOOP=<kind>:<path> it saves two versions of a file in
// turn until it is killed.

namespace
{

// Sizes of the saved lists: the crash rounds use long ones, the full-disk rows also short ones,
// whose whole content fits in the save's own buffer.
constexpr int kLongPlaylist = 10000;
constexpr int kLongFavorite = 2000;

QStringList playlistVersion(int version, int entries = kLongPlaylist)
{
    QStringList paths;
    paths.reserve(entries);
    for (int i = 0; i < entries; ++i)
        paths << QStringLiteral("/home/user/Pictures/%1/IMG_%2.jpg")
                     .arg(version == 0 ? "summer" : "winter")
                     .arg(i, 5, 10, QLatin1Char('0'));
    return paths;
}

AppSettings settingsVersion(int version)
{
    AppSettings s;
    s.top = version == 0 ? 525 : 1200;
    s.width = version == 0 ? 9570 : 14355;
    s.thumbnailSaving = version == 0;
    return s;
}

// A favourite of 2,000 pictures; the new version has one more, added and removed in turn as the
// user does from the pop-up menus. For favourites the path is the favourites folder.
const QString kFavorite = QStringLiteral("Holiday");
const QString kAddedPicture = QStringLiteral("/home/user/Pictures/added.jpg");

QStringList favoriteVersion(int version, int entries = kLongFavorite)
{
    QStringList pictures;
    for (int i = 0; i < entries; ++i)
        pictures << QStringLiteral("/home/user/Pictures/beach/IMG_%1.jpg")
                        .arg(i, 4, 10, QLatin1Char('0'));
    if (version == 1)
        pictures << kAddedPicture;
    return pictures;
}

// A thumbnail is a cache file, written without waiting for the disk, but as whole as the rest:
// its width stands for the entries, the two versions differ in colour.
constexpr int kWideThumbnail = 600;

QImage thumbnailVersion(int version, int width)
{
    QImage thumbnail(width, width * 3 / 4, QImage::Format_RGB32);
    thumbnail.fill(version == 0 ? Qt::darkGreen : Qt::darkMagenta);
    // The file records the resolution, whose default differs between the saving process, which
    // has no screen, and this one.
    thumbnail.setDotsPerMeterX(3780);
    thumbnail.setDotsPerMeterY(3780);
    return thumbnail;
}

// How many entries the crash rounds' lists hold (the settings have none).
int longEntries(const QString& kind)
{
    if (kind == QLatin1String("thumbnail"))
        return kWideThumbnail;
    return kind == QLatin1String("favorite") ? kLongFavorite : kLongPlaylist;
}

bool saveVersion(const QString& kind, const QString& path, int version, int entries,
                 QString* error = nullptr)
{
    if (kind == QLatin1String("playlist"))
        return PlaylistFile::writePlain(path, playlistVersion(version, entries), error);
    if (kind == QLatin1String("settings"))
        return SettingsFile::write(path, settingsVersion(version), error);
    if (kind == QLatin1String("thumbnail"))
        return ThumbnailMaker::save(thumbnailVersion(version, entries), path, error);
    if (kind == QLatin1String("favorite")) {
        const FavoritesStore store(path);
        return version == 1 ? store.addPictureToFavorite(kAddedPicture, kFavorite, error)
                            : store.removePictureFromFavorite(kAddedPicture, kFavorite, error);
    }
    return false;
}

// The first version on disk; returns the file that the saves rewrite.
QString prepare(const QString& kind, const QString& path, int entries)
{
    if (kind != QLatin1String("favorite"))
        return saveVersion(kind, path, 0, entries) ? path : QString();
    const FavoritesStore store(path);
    if (!store.createFavorite(kFavorite) ||
        !store.addPicturesToFavorite(favoriteVersion(0, entries), kFavorite))
        return {};
    return store.categoryFile(kFavorite);
}

QByteArray expectedBytes(const QString& kind, int version)
{
    if (kind == QLatin1String("thumbnail")) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter(&buffer, "bmp").write(thumbnailVersion(version, kWideThumbnail));
        return bytes;
    }
    const QStringList lines =
        kind == QLatin1String("playlist")   ? PlaylistFile::plainLines(playlistVersion(version))
        : kind == QLatin1String("favorite") ? favoriteVersion(version)
                                            : SettingsFile::toLines(settingsVersion(version));
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += line.toLocal8Bit() + "\r\n";
    return bytes;
}

int runSaveLoopWhenAsked()
{
    const char* request = std::getenv("VISTAMARE_SAVE_LOOP");
    if (!request)
        return 0;
    const QString asked = QString::fromLocal8Bit(request);
    const QString kind = asked.section(QLatin1Char(':'), 0, 0);
    const QString path = asked.section(QLatin1Char(':'), 1);
    for (int i = 0;; ++i)
        saveVersion(kind, path, i % 2, longEntries(kind));
}

[[maybe_unused]] const int saveLoop = runSaveLoopWhenAsked();

} // namespace

class CrashSafetyTest : public QObject
{
    Q_OBJECT
private slots:
    void killedMidSaveLeavesOldOrNew_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("play list of 10,000 entries") << "playlist";
        QTest::newRow("settings") << "settings";
        QTest::newRow("favourite of 2,000 pictures") << "favorite";
        QTest::newRow("thumbnail of 600 x 450") << "thumbnail";
    }
    void killedMidSaveLeavesOldOrNew()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString path = dir.filePath("target");
        const QString target = prepare(kind, path, longEntries(kind));
        QVERIFY(!target.isEmpty());
        const QByteArray versions[2] = {expectedBytes(kind, 0), expectedBytes(kind, 1)};

        auto* random = QRandomGenerator::global();
        for (int round = 0; round < 100; ++round) {
            QProcess saver;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert("VISTAMARE_SAVE_LOOP", kind + ":" + path);
            saver.setProcessEnvironment(env);
            saver.start(QCoreApplication::applicationFilePath(), {});
            QVERIFY(saver.waitForStarted());
            QThread::usleep(random->bounded(2000, 40000));
            saver.kill(); // SIGKILL: no chance to tidy up
            QVERIFY(saver.waitForFinished());

            QFile file(target);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray content = file.readAll();
            QVERIFY2(content == versions[0] || content == versions[1],
                     qPrintable(QStringLiteral("round %1: %2 bytes, neither version")
                                    .arg(round)
                                    .arg(content.size())));
        }
    }

    // On a full disk a save fails with the system's reason and leaves the old file whole,
    // however small the new content: below the save's own buffer size nothing is written before
    // the file is closed.
    void fullDiskFailsTheSaveAndKeepsTheOldFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("oldEntries");
        QTest::addColumn<int>("newEntries"); // a favourite gains one picture whatever is given
        QTest::newRow("play list of 10,000 saved over one of 2")
            << "playlist" << 2 << kLongPlaylist;
        QTest::newRow("play list of 3 saved over one of 2") << "playlist" << 2 << 3;
        QTest::newRow("settings at exit") << "settings" << 0 << 0;
        QTest::newRow("favourite of 3, one added") << "favorite" << 3 << 0;
        QTest::newRow("thumbnail of 40 x 30 saved over another") << "thumbnail" << 40 << 40;
    }
    void fullDiskFailsTheSaveAndKeepsTheOldFile()
    {
        QFETCH(QString, kind);
        QFETCH(int, oldEntries);
        QFETCH(int, newEntries);
        if (geteuid() != 0)
            QSKIP("mounting a small file system needs root");
        QTemporaryDir dir;
        const QByteArray mountPoint = dir.path().toLocal8Bit();
        if (mount("tmpfs", mountPoint.constData(), "tmpfs", 0, "size=256k") != 0)
            QSKIP("cannot mount a small file system here");
        const auto unmount = qScopeGuard([&] { umount2(mountPoint.constData(), MNT_DETACH); });

        const QString target = prepare(kind, dir.filePath("target"), oldEntries);
        QVERIFY(!target.isEmpty());
        const QByteArray old = contentOf(target);
        QVERIFY(!old.isEmpty());
        fillUp(dir.filePath("filler"));

        QString error;
        const bool saved = saveVersion(kind, dir.filePath("target"), 1, newEntries, &error);
        QVERIFY(!saved);
        QVERIFY(!error.isEmpty()); // the caller has the system's reason to tell the user
        QCOMPARE(contentOf(target), old);
    }

private:
    static QByteArray contentOf(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Writes until the file system has no room left.
    static void fillUp(const QString& path)
    {
        QFile filler(path);
        QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size()) {
        }
    }
};

VISTAMARE_TEST(CrashSafetyTest)
#include "CrashSafetyTest.moc"
