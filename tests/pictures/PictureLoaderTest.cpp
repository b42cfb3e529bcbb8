#include "pictures/PictureLoader.h"
#include "PictureFixtures.h"
#include "SlowPipe.h"
#include "TestRegistry.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QtConcurrent>
#include <cstdlib>
#include <memory>

namespace
{

// The test binary doubles as a program that quits while its pictures are read: started with
// VISTAMARE_QUIT_WHILE_READING=<picture> it asks for the picture a dozen times, leaves as soon as
// the first answer is in, and exits.
int quitWhileReadingWhenAsked()
{
    const char* picture = std::getenv("VISTAMARE_QUIT_WHILE_READING");
    if (!picture)
        return 0;
    static int argc = 1;
    static char name[] = "quitting";
    static char* argv[] = {name, nullptr};
    {
        QGuiApplication app(argc, argv);
        PictureLoader loader;
        QEventLoop firstAnswer;
        QObject::connect(&loader, &PictureLoader::decoded, &firstAnswer, &QEventLoop::quit);
        for (int key = 0; key < 12; ++key)
            loader.decode(key, {QString::fromLocal8Bit(picture), QSize(1440, 1080)});
        firstAnswer.exec();
    }
    std::exit(0);
}

[[maybe_unused]] const int quitWhileReading = quitWhileReadingWhenAsked();

} // namespace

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

    // Quitting while pictures are still being read ends the program cleanly: the pictures not
    // yet started are dropped, and the program waits for those being read before it takes down
    // what they use. It used to crash now and then inside Qt's image reader as it exited.
    void quittingWhilePicturesAreReadExitsCleanly()
    {
        const QString picture = dir_.filePath("photo.jpg");
        QImage noise(3000, 2000, QImage::Format_RGB32);
        auto* random = QRandomGenerator::global();
        for (int y = 0; y < noise.height(); ++y) {
            auto* line = reinterpret_cast<quint32*>(noise.scanLine(y));
            for (int x = 0; x < noise.width(); ++x)
                line[x] = random->generate() | 0xFF000000u;
        }
        QVERIFY(noise.save(picture, "JPEG", 90));
        for (int run = 0; run < 6; ++run) {
            QProcess program;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert("VISTAMARE_QUIT_WHILE_READING", picture);
            env.insert("QT_QPA_PLATFORM", "offscreen");
            program.setProcessEnvironment(env);
            program.start(QCoreApplication::applicationFilePath(), {});
            QVERIFY(program.waitForFinished(30000));
            QVERIFY2(program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0,
                     qPrintable(QStringLiteral("run %1: %2, exit code %3\n%4")
                                    .arg(run)
                                    .arg(program.exitStatus() == QProcess::NormalExit
                                             ? QStringLiteral("exited")
                                             : QStringLiteral("crashed"))
                                    .arg(program.exitCode())
                                    .arg(QString::fromLocal8Bit(program.readAllStandardError()))));
        }
    }
};
VISTAMARE_TEST(PictureLoaderTest)
#include "PictureLoaderTest.moc"
