#include "TestRegistry.h"
#include "organise/FavoritesStore.h"
#include "playlist/PlaylistFile.h"
#include "shell/SettingsFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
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

namespace {

QStringList playlistVersion(int version)
{
    QStringList paths;
    paths.reserve(10000);
    for (int i = 0; i < 10000; ++i)
        paths << QStringLiteral("/home/user/Pictures/%1/IMG_%2.jpg")
                     .arg(version == 0 ? "summer" : "winter")
                     .arg(i, 5, 10, QLatin1Char('0'));
    return paths;
}

AppSettings settingsVersion(int version)
{
    AppSettings s;
    s.Top = version == 0 ? 525 : 1200;
    s.Width = version == 0 ? 9570 : 14355;
    s.ThumbnailSaving = version == 0;
    return s;
}

// A favourite of 2,000 pictures; the new version has one more, added and removed in turn as the
// user does from the pop-up menus. For favourites the path is the favourites folder.
const QString kFavorite = QStringLiteral("Holiday");
const QString kAddedPicture = QStringLiteral("/home/user/Pictures/added.jpg");

QStringList favoriteVersion(int version)
{
    QStringList pictures;
    for (int i = 0; i < 2000; ++i)
        pictures << QStringLiteral("/home/user/Pictures/beach/IMG_%1.jpg").arg(i, 4, 10, QLatin1Char('0'));
    if (version == 1)
        pictures << kAddedPicture;
    return pictures;
}

bool saveVersion(const QString& kind, const QString& path, int version)
{
    if (kind == QLatin1String("playlist"))
        return PlaylistFile::writePlain(path, playlistVersion(version));
    if (kind == QLatin1String("settings"))
        return SettingsFile::write(path, settingsVersion(version));
    if (kind == QLatin1String("favorite")) {
        const FavoritesStore store(path);
        return version == 1 ? store.AddPictureToFavorite(kAddedPicture, kFavorite)
                            : store.RemovePictureFromFavorite(kAddedPicture, kFavorite);
    }
    return false;
}

// The first version on disk; returns the file that the saves rewrite.
QString prepare(const QString& kind, const QString& path)
{
    if (kind != QLatin1String("favorite"))
        return saveVersion(kind, path, 0) ? path : QString();
    const FavoritesStore store(path);
    if (!store.CreateFavorite(kFavorite) || !store.AddPicturesToFavorite(favoriteVersion(0), kFavorite))
        return {};
    return store.categoryFile(kFavorite);
}

QByteArray expectedBytes(const QString& kind, int version)
{
    const QStringList lines = kind == QLatin1String("playlist")
                                  ? PlaylistFile::plainLines(playlistVersion(version))
                              : kind == QLatin1String("favorite")
                                  ? favoriteVersion(version)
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
        saveVersion(kind, path, i % 2);
}

[[maybe_unused]] const int saveLoop = runSaveLoopWhenAsked();

} // namespace

class CrashSafetyTest : public QObject {
    Q_OBJECT
private slots:
    void killedMidSaveLeavesOldOrNew_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("play list of 10,000 entries") << "playlist";
        QTest::newRow("settings") << "settings";
        QTest::newRow("favourite of 2,000 pictures") << "favorite";
    }
    void killedMidSaveLeavesOldOrNew()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString path = dir.filePath("target");
        const QString target = prepare(kind, path);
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

    void fullDiskFailsTheSaveAndKeepsTheOldFile()
    {
        if (geteuid() != 0)
            QSKIP("mounting a small file system needs root");
        QTemporaryDir dir;
        if (mount("tmpfs", dir.path().toLocal8Bit().constData(), "tmpfs", 0, "size=64k") != 0)
            QSKIP("cannot mount a small file system here");
        const QString path = dir.filePath("play.lst");
        const QStringList old{"/pictures/one.jpg", "/pictures/two.jpg"};
        QVERIFY(PlaylistFile::writePlain(path, old));

        QString error;
        const bool saved = PlaylistFile::writePlain(path, playlistVersion(1), &error);
        PlaylistDocument doc;
        const bool readBack = PlaylistFile::read(path, doc);
        umount(dir.path().toLocal8Bit().constData());

        QVERIFY(!saved);
        QVERIFY(!error.isEmpty()); // the caller has the system's reason to tell the user
        QVERIFY(readBack);
        QCOMPARE(doc.PicturePaths, old);
    }
};

VISTAMARE_TEST(CrashSafetyTest)
#include "CrashSafetyTest.moc"
