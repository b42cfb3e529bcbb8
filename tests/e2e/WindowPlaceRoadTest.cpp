#include "TestRegistry.h"
#include "common/AppPaths.h"
#include "common/TextFile.h"
#include "shell/MainWindow.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// Under a real window manager the window gets its frame (title bar and borders) only after it is
// shown. What is written at exit must be what the next start shows: three starts and exits under
// twm, a window manager from Debian that frames every window, write the same settings.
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

private slots:
    void threeStartsWriteTheSameSettings()
    {
        const QString twm = QStandardPaths::findExecutable(QStringLiteral("twm"));
        if (twm.isEmpty())
            QSKIP("twm is needed for a framed window (scripts/install-deps.sh)");
        QTemporaryDir dir;
        // twm's own start-up file asks for fonts a bare X server lacks: only "fixed" is sure.
        const QString twmrc = dir.filePath("twmrc");
        QFile config(twmrc);
        QVERIFY(config.open(QIODevice::WriteOnly));
        for (const char* font :
             {"TitleFont", "ResizeFont", "MenuFont", "IconFont", "IconManagerFont"})
            config.write(QByteArray(font) + " \"fixed\"\n");
        config.close();
        QProcess windowManager;
        windowManager.setStandardOutputFile(QProcess::nullDevice());
        windowManager.setStandardErrorFile(QProcess::nullDevice());
        windowManager.start(twm, {QStringLiteral("-f"), twmrc});
        QVERIFY(windowManager.waitForStarted());
        QTest::qWait(500);
        QVERIFY2(windowManager.state() == QProcess::Running,
                 "another window manager already runs on this display");

        AppPaths::setAppDirForTesting(dir.filePath("app"));
        QVERIFY(AppPaths::ensureFolders());
        QList<QStringList> written;
        for (int start = 0; start < 3; ++start)
            written << startAndExit();
        AppPaths::setAppDirForTesting({});
        windowManager.terminate();
        windowManager.waitForFinished();

        QCOMPARE(written[0].size(), 7);
        QCOMPARE(written[0],
                 (QStringList{" 525 ", " 165 ", " 9570 ", " 6345 ", " 1 ", " 1 ", " 0 "}));
        QCOMPARE(written[1], written[0]);
        QCOMPARE(written[2], written[0]);
    }
};

VISTAMARE_TEST(WindowPlaceRoadTest)
#include "WindowPlaceRoadTest.moc"
