/*
 * Checks three things in AppPaths: where the program's data folder is chosen for an installed
 * copy, a portable copy and a build tree; how a path is split into folder and file name; and that
 * a file dialog's remembered folder is written into the program's Settings folder.
 */
#include "common/AppPaths.h"
#include "TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

// Where an installed program and a portable copy keep their files.
class AppPathsTest : public QObject
{
    Q_OBJECT
private slots:
    // Each layout builds a different folder tree under a temporary root; installed says whether
    // the user data folder or the program's own folder is expected.
    void appDirOfAnInstalledOrPortableCopy_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<bool>("installed");
        QTest::newRow("portable copy: a writable folder of its own") << "portable" << false;
        QTest::newRow("installed: the desktop entry beside the program") << "prefix" << true;
        QTest::newRow("installed: a folder that cannot be written") << "missing" << true;
        // A clean or a fresh build deletes the build folder: nothing of the user's may live there.
        QTest::newRow("run from the CMake build tree") << "build" << true;
    }
    void appDirOfAnInstalledOrPortableCopy()
    {
        QFETCH(QString, layout);
        QFETCH(bool, installed);
        QTemporaryDir root;
        QDir dir(root.path());
        // For "missing" nothing is created, so the program folder does not exist and cannot be
        // written to.
        QString exeDir = root.filePath(layout + "/bin");
        if (layout == "prefix") {
            QVERIFY(dir.mkpath("prefix/bin") && dir.mkpath("prefix/share/applications"));
            QFile entry(root.filePath("prefix/share/applications/vistamare.desktop"));
            QVERIFY(entry.open(QIODevice::WriteOnly));
        } else if (layout == "portable") {
            QVERIFY(dir.mkpath("portable/bin"));
        } else if (layout == "build") {
            QVERIFY(dir.mkpath("build/bin"));
            // A CMakeCache.txt beside the program marks a build tree, which is treated as
            // installed.
            QFile cache(root.filePath("build/bin/CMakeCache.txt"));
            QVERIFY(cache.open(QIODevice::WriteOnly));
        }
        const QString userData = root.filePath("home/.local/share/Vistamare/Vistamare");
        // Both folders are passed with a trailing slash, while the chosen one is compared without
        // it.
        QCOMPARE(AppPaths::chooseAppDir(exeDir + "/", userData + "/"),
                 installed ? userData : exeDir);
    }

    void splitPath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("name");
        // The folder keeps its trailing slash: "/music/" with "a b.mp3", and "/" for a file in the
        // root.
        QTest::newRow("file in folder") << "/music/a b.mp3"
                                        << "/music/"
                                        << "a b.mp3";
        QTest::newRow("root") << "/x.wav"
                              << "/"
                              << "x.wav";
        // With no slash at all, the folder part is empty and the whole text is the name.
        QTest::newRow("no folder") << "x.wav"
                                   << ""
                                   << "x.wav";
    }
    void splitPath()
    {
        QFETCH(QString, path);
        QFETCH(QString, folder);
        QFETCH(QString, name);
        const AppPaths::PathParts parts = AppPaths::splitPath(path);
        QCOMPARE(parts.folder, folder);
        QCOMPARE(parts.fileName, name);
    }

    // A file dialog remembers its last folder in the toolkit's settings when it closes; that file
    // belongs with the program's own, never in the user's configuration folder.
    void fileDialogMemoryStaysInTheSettingsFolder()
    {
        QTemporaryDir appDir;
        AppPaths::setAppDirForTesting(appDir.path());
        QVERIFY(AppPaths::ensureFolders());
        // The settings file name is taken while AppPaths points at the temporary folder.
        const QString remembered = QSettings(QSettings::UserScope, "QtProject").fileName();
        // Creating and destroying a dialog makes it store its last folder in the QtProject
        // settings.
        delete new QFileDialog(nullptr, "Open", appDir.path());
        AppPaths::setAppDirForTesting(QString());
        QCOMPARE(QFileInfo(remembered).absolutePath(),
                 AppPaths::joinPath(appDir.path(), "Settings"));
        QFile written(remembered);
        QVERIFY(written.open(QIODevice::ReadOnly));
        // The stored settings hold the dialog's starting folder, as UTF-8.
        QVERIFY(written.readAll().contains(appDir.path().toUtf8()));
    }
};

VISTAMARE_TEST(AppPathsTest)
#include "AppPathsTest.moc"
