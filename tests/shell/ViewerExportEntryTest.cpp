#include "TestRegistry.h"
#include "common/AppPaths.h"
#include "playlist/PlaylistFile.h"
#include "shell/MainWindow.h"
#include "viewer/ViewerWindow.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

// The viewer asks for an export and the main window answers it with the export dialog: the
// viewer itself knows nothing of the export.
class ViewerExportEntryTest : public QObject
{
    Q_OBJECT
private slots:
    void exportVideoOpensTheExportDialog()
    {
        QTemporaryDir dir;
        AppPaths::setAppDirForTesting(dir.filePath("app"));
        QVERIFY(AppPaths::ensureFolders());
        QImage picture(60, 40, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        QVERIFY(picture.save(dir.filePath("hills.jpg")));
        const QString list = dir.filePath("Holiday.lst");
        QVERIFY(PlaylistFile::writePlain(list, {dir.filePath("hills.jpg")}));
        auto mainWindow = std::make_unique<MainWindow>();
        QVERIFY(mainWindow->startUp({0, false}));
        mainWindow->show();
        ViewerWindow& viewer = mainWindow->viewer();
        viewer.startFromMainWindow(list);

        QString seen;
        QTimer::singleShot(0, this, [&seen] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                seen = dialog->objectName();
                dialog->reject();
            }
        });
        auto* exportVideo = viewer.findChild<QAction*>(QStringLiteral("ExportVideo"));
        QVERIFY(exportVideo);
        exportVideo->trigger();
        QCOMPARE(seen, QStringLiteral("ExportVideoDialog"));
        mainWindow.reset();
        AppPaths::setAppDirForTesting({});
    }
};

VISTAMARE_TEST(ViewerExportEntryTest)
#include "ViewerExportEntryTest.moc"
