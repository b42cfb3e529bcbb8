#include "TestRegistry.h"
#include "common/AppPaths.h"
#include "common/TextFile.h"
#include "common/Twips.h"
#include "shell/MainWindow.h"
#include "shell/SavedWindowPlace.h"
#include "viewer/ViewerWindow.h"

#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

// Under a real window manager the window gets its frame (title bar and borders) only after it is
// shown. What is written at exit must be what the next start shows: three starts and exits under
// twm, a window manager from Debian that frames every window, write the same settings, those of
// the first start's window.
class WindowPlaceRoadTest : public QObject
{
    Q_OBJECT

    // Starts, waits until the window manager has framed the window, exits; the settings written.
    static QStringList startAndExit()
    {
        QStringList lines;
        MainWindow mainWindow;
        if (!mainWindow.startUp({0, false}))
            return lines;
        mainWindow.show();
        if (!QTest::qWaitForWindowExposed(&mainWindow))
            return lines;
        // Framed: the outer geometry holds more than the window itself. Then a moment for the
        // configure events that follow the framing.
        if (!QTest::qWaitFor([&] { return mainWindow.frameGeometry() != mainWindow.geometry(); },
                             5000))
            return lines;
        QTest::qWait(500);
        mainWindow.runExitSteps();
        TextFile::readLines(AppPaths::settingsFile(), lines);
        return lines;
    }

    struct EndProcess {
        void operator()(QProcess* process) const
        {
            process->terminate();
            process->waitForFinished();
            delete process;
        }
    };
    using WindowManager = std::unique_ptr<QProcess, EndProcess>;

    // twm, started on the display for one test and ended with it; null (the test skipped or
    // failed) when it cannot run.
    static WindowManager startWindowManager(const QTemporaryDir& dir)
    {
        const QString twm = QStandardPaths::findExecutable(QStringLiteral("twm"));
        if (twm.isEmpty()) {
            QTest::qSkip("twm is needed for a framed window (scripts/install-deps.sh)", __FILE__,
                         __LINE__);
            return {};
        }
        // twm's own start-up file asks for fonts a bare X server lacks: only "fixed" is sure.
        const QString twmrc = dir.filePath("twmrc");
        QFile config(twmrc);
        if (!config.open(QIODevice::WriteOnly))
            return {};
        for (const char* font :
             {"TitleFont", "ResizeFont", "MenuFont", "IconFont", "IconManagerFont"})
            config.write(QByteArray(font) + " \"fixed\"\n");
        config.close();
        WindowManager windowManager(new QProcess);
        windowManager->setStandardOutputFile(QProcess::nullDevice());
        windowManager->setStandardErrorFile(QProcess::nullDevice());
        windowManager->start(twm, {QStringLiteral("-f"), twmrc});
        if (!windowManager->waitForStarted())
            return {};
        QTest::qWait(500);
        if (windowManager->state() != QProcess::Running) {
            QTest::qFail("another window manager already runs on this display", __FILE__, __LINE__);
            return {};
        }
        return windowManager;
    }

    static bool framed(QWidget& window)
    {
        return QTest::qWaitForWindowExposed(&window) &&
               QTest::qWaitFor([&] { return window.frameGeometry() != window.geometry(); }, 5000);
    }

private slots:
    void threeStartsWriteTheSameSettings()
    {
        QTemporaryDir dir;
        WindowManager windowManager = startWindowManager(dir);
        if (!windowManager)
            return;
        AppPaths::setAppDirForTesting(dir.filePath("app"));
        QVERIFY(AppPaths::ensureFolders());
        QList<QStringList> written;
        for (int start = 0; start < 3; ++start)
            written << startAndExit();
        AppPaths::setAppDirForTesting({});

        // The first start, without settings, stands at its comfortable share of the screen.
        const QRect first =
            SavedWindowPlace::firstStart(QGuiApplication::primaryScreen()->availableGeometry(),
                                         Twips::toPixelRect(QRectF(165, 525, 9570, 6345)).size());
        const auto number = [](int pixels) {
            return QStringLiteral(" %1 ").arg(Twips::fromPixels(pixels));
        };
        QCOMPARE(written[0].size(), 7);
        QCOMPARE(written[0],
                 (QStringList{number(first.top()), number(first.left()), number(first.width()),
                              number(first.height()), " 1 ", " 1 ", " 0 "}));
        QCOMPARE(written[1], written[0]);
        QCOMPARE(written[2], written[0]);
    }

    // The viewer opens over the main window, frame for frame: with the main window at the top
    // of the screen its title bar and toolbar must still be on the screen.
    void viewerOpensWhollyOnTheScreen()
    {
        QTemporaryDir dir;
        WindowManager windowManager = startWindowManager(dir);
        if (!windowManager)
            return;
        AppPaths::setAppDirForTesting(dir.filePath("app"));
        QVERIFY(AppPaths::ensureFolders());
        MainWindow mainWindow;
        QVERIFY(mainWindow.startUp({0, false}));
        mainWindow.show();
        QVERIFY(framed(mainWindow));
        mainWindow.move(40, 0);
        QTRY_COMPARE(mainWindow.frameGeometry().topLeft(), QPoint(40, 0));

        ViewerWindow& viewer = mainWindow.viewer();
        viewer.startFromMainWindow({});
        QVERIFY(framed(viewer));
        QTest::qWait(300); // the configure events that follow the framing
        const QRect screen = viewer.screen()->availableGeometry();
        QVERIFY2(screen.contains(viewer.frameGeometry()),
                 qPrintable(QString("the viewer's frame %1,%2 %3x%4 leaves the screen")
                                .arg(viewer.frameGeometry().x())
                                .arg(viewer.frameGeometry().y())
                                .arg(viewer.frameGeometry().width())
                                .arg(viewer.frameGeometry().height())));
        QCOMPARE(viewer.frameGeometry(), mainWindow.frameGeometry());
        viewer.close();
        AppPaths::setAppDirForTesting({});
    }
};

VISTAMARE_TEST(WindowPlaceRoadTest)
#include "WindowPlaceRoadTest.moc"
