#include "BrowserClicks.h"
#include "TestRegistry.h"
#include "browser/BrowserController.h"
#include "browser/BrowserMenus.h"
#include "browser/MakeThumbnails.h"
#include "browser/ThumbnailGrid.h"
#include "common/AppPaths.h"
#include "organise/FileCommands.h"
#include "organise/MoveDialog.h"
#include "organise/OrganiseController.h"
#include "shell/MainMenus.h"
#include "shell/MainWindow.h"
#include "widgets/FolderList.h"

#include <QAction>
#include <QCheckBox>
#include <QImage>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

// A long job in one panel keeps every panel of the main window from taking input, and each
// panel takes input again when the job ends: the browser's lists and pictures, the play list's
// buttons and strip, the favourites' drop-down.
class MainWindowBusyTest : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir dir_;
    std::unique_ptr<MainWindow> mainWindow_;

    static QStringList stillControls()
    {
        return {"Dir1",   "File1",        "Image35",         "MakeList", "ViewPlayList", "Image1",
                "Image2", "EditPlaylist", "FavoritesCombo1", "Image21",  "Image34",      "Check1",
                "Check2", "Check6",       "Scroll",          "Next5",    "Previous5"};
    }
    // The controls among stillControls() that take input.
    QStringList enabledControls() const
    {
        QStringList enabled;
        for (const QString& name : stillControls()) {
            QWidget* control = mainWindow_->canvas()->findChild<QWidget*>(name);
            if (control && control->isEnabled())
                enabled << name;
        }
        return enabled;
    }

private slots:
    void init()
    {
        AppPaths::setAppDirForTesting(dir_.filePath("app"));
        QVERIFY(AppPaths::ensureFolders());
        const QString pictures = dir_.filePath("pictures");
        QVERIFY(QDir().mkpath(pictures));
        for (const char* name : {"a.jpg", "b.jpg"}) {
            QImage picture(40, 30, QImage::Format_RGB32);
            picture.fill(Qt::darkCyan);
            QVERIFY(picture.save(pictures + '/' + name));
        }
        QDir::setCurrent(pictures);
        mainWindow_ = std::make_unique<MainWindow>();
        QVERIFY(mainWindow_->startUp({0, false}));
        mainWindow_->show();
        QVERIFY(QTest::qWaitForWindowExposed(mainWindow_.get()));
        mainWindow_->browser().folderList()->setPath(pictures);
        mainWindow_->menus().thumbnailLoadingAction->setChecked(false);
        // The first row shows the folder's two pictures.
        QCheckBox* firstRow = mainWindow_->canvas()->findChild<QCheckBox*>("Check1");
        QVERIFY(firstRow);
        firstRow->click();
    }
    void cleanup()
    {
        mainWindow_.reset();
        AppPaths::setAppDirForTesting(QString());
    }

    void everyPanelWaitsForALongJob_data()
    {
        QTest::addColumn<QString>("job");
        QTest::newRow("making the folder's thumbnails") << "thumbnails";
        QTest::newRow("moving a grid picture") << "move";
    }
    void everyPanelWaitsForALongJob()
    {
        QFETCH(QString, job);
        const QStringList before = enabledControls();
        for (const char* name : {"Dir1", "File1", "MakeList", "EditPlaylist", "FavoritesCombo1",
                                 "Image1", "Image2", "Check2"})
            QVERIFY2(before.contains(name), name);

        QStringList during;
        if (job == "thumbnails") {
            MakeThumbnails& make = mainWindow_->browser().makeThumbnails();
            // Looked at as the run starts, after every panel has heard of it, and once the grid
            // has filled again meanwhile (rows ticked again by code, not by the user).
            connect(&make, &MakeThumbnails::started, this, [&] {
                mainWindow_->browser().grid().reloadCheckedRows();
                mainWindow_->browser().grid().fillGrid();
                during = enabledControls();
            });
            QSignalSpy finished(&make, &MakeThumbnails::finished);
            make.makeThumbnailsButton()->click();
            QTRY_COMPARE(finished.size(), 1);
        } else {
            BrowserClicks::rightClickListed(mainWindow_->browser(),
                                            dir_.filePath("pictures/a.jpg"));
            mainWindow_->browser().menus().pictureCommands.moveAction->trigger();
            during = enabledControls();
            mainWindow_->organise().files().movingFiles()->cancelButton()->click();
        }
        QVERIFY2(during.isEmpty(), qPrintable(during.join(' ')));
        QTRY_COMPARE(enabledControls().join(' '), before.join(' '));
    }
};

VISTAMARE_TEST(MainWindowBusyTest)
#include "MainWindowBusyTest.moc"
