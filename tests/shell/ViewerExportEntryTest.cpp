/*
 * Checks two things: the viewer's ExportVideo action leads to a modal dialog named
 * ExportVideoDialog, and a running ExportProgressDialog leaves the program usable while making
 * closing the main window ask first. init and cleanup give each test a fresh temporary folder and
 * app folder, one 64×48 picture and a started main window. A modal dialog is answered by a
 * zero-delay timer armed just before the call that opens it, because that call does not return
 * until the dialog closes.
 */
#include "TestRegistry.h"
#include "common/AppPaths.h"
#include "export/ExportProgressDialog.h"
#include "export/VideoFileWriter.h"
#include "playlist/PlaylistFile.h"
#include "shell/MainWindow.h"
#include "viewer/ViewerWindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QImage>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

// The viewer asks for an export and the main window answers it with the export dialog: the
// viewer itself knows nothing of the export. The export then runs beside the rest of the
// program, which asks before quitting over it.
class ViewerExportEntryTest : public QObject
{
    Q_OBJECT
    // Each test starts the main window afresh, in a folder of its own with one picture.
    std::unique_ptr<QTemporaryDir> dir_;
    // Destroyed in cleanup before the app folder and temporary directory it uses.
    std::unique_ptr<MainWindow> mainWindow_;

private slots:
    void init()
    {
        dir_ = std::make_unique<QTemporaryDir>();
        AppPaths::setAppDirForTesting(dir_->filePath("app"));
        QVERIFY(AppPaths::ensureFolders());
        QImage picture(64, 48, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        QVERIFY(picture.save(dir_->filePath("hills.jpg")));
        mainWindow_ = std::make_unique<MainWindow>();
        QVERIFY(mainWindow_->startUp({0, false}));
        mainWindow_->show();
    }
    void cleanup()
    {
        // The window goes first, while the app folder still points at an existing directory; only
        // then is the folder cleared and deleted.
        mainWindow_.reset();
        AppPaths::setAppDirForTesting({});
        dir_.reset();
    }

    void exportVideoOpensTheExportDialog()
    {
        const QString list = dir_->filePath("Holiday.lst");
        QVERIFY(PlaylistFile::writePlain(list, {dir_->filePath("hills.jpg")}));
        ViewerWindow& viewer = mainWindow_->viewer();
        viewer.startFromMainWindow(list);

        QString seen;
        // Fires inside the modal dialog's own event loop started by trigger(): it records the
        // dialog's name and rejects it so trigger() returns. With no modal dialog up, seen stays
        // empty and the comparison fails.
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
    }

    void anExportRunsBesideTheProgramAndQuittingAsks_data()
    {
        // Whether the user answers Yes to the quit question.
        QTest::addColumn<bool>("stop");
        QTest::newRow("the user keeps the export") << false;
        QTest::newRow("the user stops it and quits") << true;
    }
    void anExportRunsBesideTheProgramAndQuittingAsks()
    {
        QFETCH(bool, stop);

        // A show long enough to be still exporting when the user quits.
        ViewerState show;
        show.showPictures = {{dir_->filePath("hills.jpg"), 0, {}, 0.0}};
        show.pictureCount = 1;
        ExportSettings settings;
        settings.width = 64;
        settings.height = 48;
        settings.look.paceSeconds = 3600;
        settings.outputPath = dir_->filePath("long.mp4");
        // Parented to the main window, so Qt deletes it when mainWindow_ is reset below.
        auto* progress = new ExportProgressDialog(show, settings, mainWindow_.get());
        progress->show();
        progress->start();
        QVERIFY(!progress->isModal());
        // The export runs beside the program: nothing modal blocks the rest of it.
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(ExportProgressDialog::anyRunning());
        // Waits until the writer has made its temporary file, so the export has really begun
        // writing before the quit.
        QTRY_VERIFY(QFileInfo::exists(VideoFileWriter::temporaryPathOf(settings.outputPath)));

        QString asked;
        // Answers the quit question with Yes when stop is true and No otherwise, keeping its text
        // for the check below.
        QTimer::singleShot(0, this, [&asked, stop] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                asked = box->text();
                box->button(stop ? QMessageBox::Yes : QMessageBox::No)->click();
            }
        });
        // close() returns whether the window accepted closing, which should follow the user's
        // answer.
        const bool closed = mainWindow_->close();
        QVERIFY2(asked.contains("still being exported"), qPrintable(asked));
        QCOMPARE(closed, stop);
        if (!stop) {
            QVERIFY(ExportProgressDialog::anyRunning());
            QVERIFY(mainWindow_->isVisible());
        }
        // In both rows the window is destroyed; afterwards no export may still run, and neither
        // the output nor its temporary file may be left.
        mainWindow_.reset();
        QVERIFY(!ExportProgressDialog::anyRunning());
        QVERIFY(!QFileInfo::exists(settings.outputPath));
        QVERIFY(!QFileInfo::exists(VideoFileWriter::temporaryPathOf(settings.outputPath)));
    }
};

VISTAMARE_TEST(ViewerExportEntryTest)
#include "ViewerExportEntryTest.moc"
