#include "pictures/PictureLoader.h"
#include "PictureFixtures.h"
#include "SlowPipe.h"
#include "TestRegistry.h"

#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QtConcurrent>
#include <memory>

class PictureLoaderTest : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir dir_;

private slots:
    // Only regular files are opened: anything else is refused at once with its reason.
    void onlyRegularFilesAreRead_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        QTest::newRow("named pipe") << "pipe.jpg"
                                    << "It is not a regular file.";
        QTest::newRow("folder") << "folder.jpg"
                                << "It is not a regular file.";
        QTest::newRow("missing file") << "gone.jpg"
                                      << "The file no longer exists.";
        QTest::newRow("deleted folder") << "deleted/p.jpg"
                                        << "Its folder no longer exists.";
    }
    void onlyRegularFilesAreRead()
    {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        const SlowPipe pipe(dir_.filePath("pipe.jpg"));
        QDir(dir_.path()).mkpath("folder.jpg");
        const PictureDecode::Result result =
            PictureDecode::decode({dir_.filePath(name), QSize(40, 30)});
        QVERIFY(result.image.isNull());
        QCOMPARE(result.error, reason);
        QCOMPARE(pipe.opened(), 0);
        QVERIFY(!PictureDecode::sizeOf(dir_.filePath(name)).isValid());
        QFile::remove(dir_.filePath("pipe.jpg"));
    }

    // A request that does not come back in time (its thread stuck on a hung mount) is answered
    // as unreadable; its late result is dropped and the loader serves the next one.
    void slowRequestIsGivenUp()
    {
        const QString picture = dir_.filePath("slow.jpg");
        QVERIFY(PictureFixtures::writePicture(picture));
        QThreadPool pool;
        pool.setMaxThreadCount(1);
        QSemaphore release;
        QFuture<void> stuck = QtConcurrent::run(&pool, [&release] { release.acquire(); });
        const auto unblock = qScopeGuard([&] {
            release.release();
            stuck.waitForFinished();
        });
        PictureLoader loader(nullptr, &pool);
        loader.setTimeLimit(200);
        QSignalSpy decoded(&loader, &PictureLoader::decoded);
        loader.decode(7, {picture, QSize()});
        QTRY_COMPARE_WITH_TIMEOUT(decoded.size(), 1, 2000);
        const auto result = decoded.at(0).at(1).value<PictureDecode::Result>();
        QCOMPARE(decoded.at(0).at(0).toInt(), 7);
        QCOMPARE(result.path, picture);
        QVERIFY(result.image.isNull());
        QCOMPARE(result.error, PictureLoader::tooSlowText());
        QCOMPARE(loader.pending(), 0);
        QVERIFY(!loader.isPending(7));

        release.release();
        stuck.waitForFinished();
        pool.waitForDone();
        QTest::qWait(50);
        QCOMPARE(decoded.size(), 1);
        loader.decode(7, {picture, QSize()});
        QTRY_COMPARE(decoded.size(), 2);
        QVERIFY(!decoded.at(1).at(1).value<PictureDecode::Result>().image.isNull());
    }

    // On a slow disk the pictures queue for the few threads; each one's time limit counts from
    // when it is read, so a picture that waited behind the others is read, not marked broken.
    void queuedRequestsOfAMovingPoolAreAllRead()
    {
        QThreadPool pool;
        pool.setMaxThreadCount(1);
        PictureLoader loader(nullptr, &pool);
        loader.setTimeLimit(300);
        QList<int> answers;
        for (int key = 0; key < 4; ++key)
            loader.run<int>(
                key,
                [key] {
                    QThread::msleep(150);
                    return key;
                },
                -1, [&answers](int, const int& answer) { answers << answer; });
        QTRY_COMPARE_WITH_TIMEOUT(answers.size(), 4, 5000);
        QCOMPARE(answers, QList<int>({0, 1, 2, 3}));
        pool.waitForDone();
    }
};
VISTAMARE_TEST(PictureLoaderTest)
#include "PictureLoaderTest.moc"
