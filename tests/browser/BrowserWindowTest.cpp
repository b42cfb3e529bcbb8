/*
 * Drives the picture browser of a full MainWindow through its own widgets. Each test writes a
 * folder of coloured pictures and opens it through the folder list. It then checks the file list,
 * the 20-cell thumbnail grid, the preview, the picture window, the thumbnail cache on disk and the
 * play list against that folder. init makes a fresh MainWindow for every test, and initTestCase
 * points the app's folders into a temporary folder. Thumbnails one test made stay on disk, but its
 * window is gone. Loading is asynchronous, so tests settle with waitIdle or QTRY before reading a
 * cell. A cell's colour is matched by its centre pixel, within a margin.
 */
#include "../organise/DialogAnswers.h"
#include "../organise/OrganiseFixture.h"
#include "PictureFixtures.h"
#include "SlowPipe.h"
#include "StallWatch.h"
#include "TestRegistry.h"
#include "browser/BackgroundThumbnails.h"
#include "browser/BrowserController.h"
#include "browser/BrowserMenus.h"
#include "browser/BrowsingState.h"
#include "browser/FileList.h"
#include "browser/MakeThumbnails.h"
#include "browser/PictureCanvas.h"
#include "browser/PictureWindow.h"
#include "browser/ThumbnailCache.h"
#include "browser/ThumbnailGrid.h"
#include "common/AppPaths.h"
#include "organise/FavoritesListBox.h"
#include "organise/FavoritesView.h"
#include "organise/OrganiseController.h"
#include "pictures/BrokenPicture.h"
#include "playlist/PlaylistController.h"
#include "playlist/PlaylistFile.h"
#include "playlist/PlaylistPanel.h"
#include "playlist/PlaylistStrip.h"
#include "playlist/StripSlot.h"
#include "shell/MainMenus.h"
#include "shell/MainWindow.h"
#include "viewer/BoxPictures.h"
#include "widgets/FolderList.h"
#include "widgets/HoverHelp.h"
#include "widgets/PictureControl.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QImageReader>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QTimer>
#include <QtConcurrent>
#include <memory>

namespace
{

// Hues step by 37 degrees. 37 and 360 share no factor, so the first 360 indexes all get different
// hues: 0 is red, 1 is hue 37, and 10 is hue 10.
QColor colourOf(int i)
{
    return QColor::fromHsv((i * 37) % 360, 255, 255);
}

// A folder of count distinctly coloured pictures named p00.jpg, p01.jpg ...
void writeFolder(const QString& folder, int count)
{
    QDir().mkpath(folder);
    // Numbers get two digits with a leading zero (p07.jpg), so up to 100 pictures their names sort
    // in the order of i. The grid checks expect that order.
    for (int i = 0; i < count; ++i)
        PictureFixtures::writePicture(
            QStringLiteral("%1/p%2.jpg").arg(folder).arg(i, 2, 10, QChar('0')), QSize(120, 90),
            colourOf(i));
}

QColor centreOf(const QPixmap& pixmap)
{
    // For a 120 × 90 picture this is pixel (60, 45).
    const QImage image = pixmap.toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

// Each channel may differ by up to 39, since JPEG compression and scaling shift colours a little.
// Adjacent indexes, 37 degrees of hue apart, still differ by far more in one channel.
bool near(const QColor& a, const QColor& b)
{
    return qAbs(a.red() - b.red()) < 40 && qAbs(a.green() - b.green()) < 40 &&
           qAbs(a.blue() - b.blue()) < 40;
}

} // namespace

class BrowserWindowTest : public QObject
{
    Q_OBJECT
private:
    // AppPaths points here for the whole run, so the folders it makes are removed along with this
    // one.
    QTemporaryDir app_;
    // Holds every test's picture folder, each under its own name, and is made the current folder
    // by init.
    QTemporaryDir pictures_;
    std::unique_ptr<MainWindow> mainWindow_;

    BrowserController& browser() { return mainWindow_->browser(); }
    void openFolder(const QString& folder)
    {
        // loadFolder takes no folder of its own, so the folder list's path must be set first.
        browser().folderList()->setPath(folder);
        browser().loadFolder();
    }
    void waitIdle()
    {
        // Polls, letting events run, until the grid has no loads in flight and the background
        // thumbnail queue is both empty and stopped. A check made earlier could still see a cell's
        // old picture.
        QTRY_VERIFY(browser().grid().pendingLoads() == 0 &&
                    browser().backgroundThumbnails().pending() == 0 &&
                    !browser().backgroundThumbnails().isActive());
    }
    // Clicks the first file of the list and waits for the preview.
    void previewFirstFile()
    {
        // The spy is made before the click so that a preview finishing at once is still counted.
        QSignalSpy done(&browser(), &BrowserController::previewDone);
        FileList* list = browser().fileList();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(0)).center());
        QTRY_COMPARE(done.size(), 1);
        QVERIFY(done.at(0).at(0).toBool());
    }
    bool showsBrokenMark(int k)
    {
        const PictureControl* cell = browser().grid().cell(k);
        // The mark is made at the cell's own device-pixel size, so the images are compared pixel
        // for pixel with what the grid draws for a broken picture.
        return cell->pixmap().toImage() == BrokenPicture::make(cell->devicePixelSize()).toImage();
    }
    void tick(int row)
    {
        // A click toggles the row's box, so ticking a row twice turns it off again. While ticked,
        // a row loads its cells' pictures.
        QCheckBox* box = browser().grid().check(row);
        QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
    }

private slots:
    void initTestCase()
    {
        // Set before any MainWindow exists, so everything a window makes lands in the test's
        // folder.
        AppPaths::setAppDirForTesting(app_.path());
        QVERIFY(AppPaths::ensureFolders());
    }
    void cleanupTestCase() { AppPaths::setAppDirForTesting(QString()); }

    void init()
    {
        // A new window for each test, so no list, selection or picture window is carried over
        // between tests.
        mainWindow_ = std::make_unique<MainWindow>();
        QDir::setCurrent(pictures_.path());
        browser().showBrowser(mainWindow_->playlist().panel().makeThumbnailsPlace());
        mainWindow_->show();
    }
    void cleanup()
    {
        // A menu left open by a test, such as one shown by a right click, is closed before the
        // window is destroyed.
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        mainWindow_.reset();
    }

    // What the other panels read of the list on show (its pictures, which are selected, which
    // has the focus) is the list the user sees: the folder's, or a favourite's in its place; a
    // change to the list not on show is not read.
    void stateFollowsTheListOnShow_data()
    {
        // favourite chooses which list is on show, selected the rows selected in it, and focus its
        // current row, where -1 is none.
        QTest::addColumn<bool>("favourite");
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<int>("focus");
        QTest::newRow("folder, none selected") << false << QList<int>{} << -1;
        QTest::newRow("folder, two apart") << false << QList<int>{0, 2} << 1;
        QTest::newRow("folder, focus on the selection") << false << QList<int>{1} << 1;
        QTest::newRow("favourite, none selected") << true << QList<int>{} << -1;
        QTest::newRow("favourite, two apart") << true << QList<int>{0, 2} << 2;
    }
    void stateFollowsTheListOnShow()
    {
        QFETCH(bool, favourite);
        QFETCH(QList<int>, selected);
        QFETCH(int, focus);
        const QString folder = pictures_.filePath("follow");
        writeFolder(folder, 3);
        openFolder(folder);
        QStringList paths;
        for (int i = 0; i < 3; ++i)
            paths << QStringLiteral("%1/p%2.jpg").arg(folder).arg(i, 2, 10, QChar('0'));
        QListWidget* shown = browser().fileList();
        QListWidget* other = mainWindow_->organise().favoritesView().favoritesList();
        if (favourite) {
            // For a favourite, the two lists swap roles. The favourites list is filled with the
            // same three paths in reverse order and shown in the folder list's place, so its rows
            // differ from the folder's.
            std::swap(shown, other);
            std::reverse(paths.begin(), paths.end());
            shown->addItems(paths);
            browser().showListedPictures(paths);
        }
        // The spy is made after the list is on show, so only the selection and focus changes below
        // are counted.
        QSignalSpy told(&browser().state(), &BrowsingState::selectionChanged);
        QStringList expected;
        for (int row : selected) {
            shown->item(row)->setSelected(true);
            expected << paths.at(row);
        }
        // NoUpdate moves the focus without touching the selection. In "folder, two apart", row 1
        // has the focus while only rows 0 and 2 are selected.
        shown->setCurrentRow(focus, QItemSelectionModel::NoUpdate);
        // Selects everything in the list that is not on show; none of it may reach the state or
        // the signal count.
        other->selectAll();

        const BrowsingState& state = browser().state();
        QCOMPARE(state.favouritesShown(), favourite);
        QCOMPARE(state.shownPictures(), paths);
        QCOMPARE(state.selectedPictures(), expected);
        QCOMPARE(state.focusedRow(), focus);
        // One signal per row selected, plus one for the focus when there is one. "folder, two
        // apart" expects 2 + 1 = 3; "none selected", with focus -1, expects 0.
        QCOMPARE(told.size(), int(selected.size()) + (focus >= 0 ? 1 : 0));
    }

    // A folder read into the file list is one change of the list on show, never an empty list
    // first.
    void folderIsToldOnce()
    {
        const QString folder = pictures_.filePath("told");
        writeFolder(folder, 2);
        QSignalSpy told(&browser().state(), &BrowsingState::shownPicturesChanged);
        QSignalSpy moved(&browser().state(), &BrowsingState::currentFolderChanged);
        openFolder(folder);
        QCOMPARE(told.size(), 1);
        QCOMPARE(moved.size(), 1);
        QCOMPARE(moved.at(0).at(0).toString(), folder);
        QCOMPARE(browser().state().shownPictures().size(), 2);
        // Reading the same folder again gives the same list, so no further change is signalled.
        browser().refreshFileList();
        QCOMPARE(told.size(), 1);
    }

    void loadFolderEdgeCases_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("max");
        // The grid shows 20 cells, and its scroll bar counts pictures. Its maximum is the number
        // of pictures past 20: 21 pictures give 1, and 20 or fewer give 0.
        QTest::newRow("no picture") << 0 << 0;
        QTest::newRow("19 pictures") << 19 << 0;
        QTest::newRow("20 pictures") << 20 << 0;
        QTest::newRow("21 pictures") << 21 << 1;
    }
    void loadFolderEdgeCases()
    {
        QFETCH(int, count);
        QFETCH(int, max);
        const QString folder = pictures_.filePath(QStringLiteral("count%1").arg(count));
        writeFolder(folder, count);
        // A file that is not a picture is never listed, so the list's count equals count.
        PictureFixtures::writeBytes(folder + "/readme.txt", "not a picture");
        // A preview set beforehand must be cleared by the folder change.
        browser().previewListedPicture("/old/preview.jpg", Qt::LeftButton, QPoint());
        openFolder(folder);
        QCOMPARE(browser().state().currentFolder(), folder + "/");
        QCOMPARE(browser().grid().scrollBar()->maximum(), max);
        QCOMPARE(browser().fileList()->count(), count);
        // Cells past the last picture have an empty path; with no pictures, all 20 are empty.
        for (int i = 0; i < 20; ++i) {
            const QString expected =
                i < count ? QStringLiteral("%1/p%2.jpg").arg(folder).arg(i, 2, 10, QChar('0'))
                          : QString();
            QCOMPARE(browser().state().cellPicture(i).path, expected);
        }
        QVERIFY(browser().state().previewPicture().isEmpty());
        // A thumbnail folder is made for the folder only when it has pictures.
        QCOMPARE(QFileInfo(ThumbnailCache::createThumbnailEquivalent(folder)).isDir(), count > 0);
    }

    void unreadableFolderShowsNothing()
    {
        const QString folder = pictures_.filePath("locked");
        writeFolder(folder, 3);
        // The owner may write to the folder but not read or enter it, so its contents cannot be
        // listed.
        QVERIFY(QFile::setPermissions(folder, QFileDevice::WriteOwner));
        {
            const PictureFixtures::ObeyPermissions obey;
            openFolder(folder);
        }
        // Permissions are restored before the checks, so a failing check still leaves the folder
        // removable along with pictures_.
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner);
        QCOMPARE(browser().fileList()->count(), 0);
        QVERIFY(browser().state().cellPicture(0).path.isEmpty());
    }

    void tickedRowsGetCachedThumbnailsAndPagingMovesRows()
    {
        const QString folder = pictures_.filePath("paging");
        writeFolder(folder, 25);
        // With thumbnail loading on, pictures loaded by the ticked rows also get thumbnails in the
        // cache.
        mainWindow_->menus().thumbnailLoadingAction->setChecked(true);
        openFolder(folder);
        tick(0);
        tick(1);
        waitIdle();
        // Rows 0 and 1 are cells 0 to 7. Each has its thumbnail on disk and shows its own colour.
        // Row 2 starts at cell 8 and was not ticked, so its picture gets no thumbnail.
        for (int k = 0; k < 8; ++k) {
            const PictureRef& record = browser().state().cellPicture(k);
            QCOMPARE(record.thumbPath, ThumbnailCache::thumbnailPathOf(record.path));
            QVERIFY(QFile::exists(record.thumbPath));
            QVERIFY(near(centreOf(browser().grid().cell(k)->pixmap()), colourOf(k)));
        }
        QVERIFY(
            !QFile::exists(ThumbnailCache::thumbnailPathOf(browser().state().cellPicture(8).path)));

        // One row on: row 1 takes row 2's pictures as they are, row 2 reads the new pictures.
        const qint64 row2Key = browser().grid().cell(4)->pixmap().cacheKey();
        // cacheKey identifies the pixmap, so an equal key shows that row 2's pixmap was moved up,
        // not decoded again. Value 4 is one row of four cells: cell 0 now holds p04 and cell 19
        // holds p23.
        browser().grid().scrollBar()->setValue(4);
        QCOMPARE(browser().grid().cell(0)->pixmap().cacheKey(), row2Key);
        QCOMPARE(browser().state().cellPicture(0).path, folder + "/p04.jpg");
        QCOMPARE(browser().state().cellPicture(19).path, folder + "/p23.jpg");
        waitIdle();
        // Cell 4 is now the first cell of row 1 and has read p08 afresh.
        QVERIFY(near(centreOf(browser().grid().cell(4)->pixmap()), colourOf(8)));

        // A jump that is not one row refills the whole grid.
        browser().grid().scrollBar()->setValue(5);
        // A step from 4 to 5 is not a whole row, so no cell can keep its picture and every cell
        // reads again.
        QCOMPARE(browser().state().cellPicture(0).path, folder + "/p05.jpg");
        waitIdle();
        QVERIFY(near(centreOf(browser().grid().cell(0)->pixmap()), colourOf(5)));

        // A restart finds the thumbnails in the cache.
        openFolder(folder);
        // Opening the folder afresh takes thumbPath from the cache straight away, before any
        // loading.
        QCOMPARE(browser().state().cellPicture(0).thumbPath,
                 ThumbnailCache::thumbnailPathOf(folder + "/p00.jpg"));
    }

    // Thumbnails deleted while the program runs (the user empties the thumbnail folder, another
    // copy of the program deletes them all) give way to the pictures themselves, and the grid
    // makes them again.
    void deletedThumbnailsGiveWayToThePictures_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<bool>("remade");
        // "tick" turns each loaded row off and on again; "reload" goes through reloadCheckedRows.
        QTest::newRow("rows ticked again") << "tick" << true;
        QTest::newRow("the ticked rows reloaded") << "reload" << true;
        // Row 1 reads the records row 2 had; back again, the rows hand their pictures on.
        QTest::newRow("one row on and back") << "page" << false;
    }
    void deletedThumbnailsGiveWayToThePictures()
    {
        QFETCH(QString, step);
        QFETCH(bool, remade);
        const QString folder = pictures_.filePath("gone-" + step);
        writeFolder(folder, 24);
        mainWindow_->menus().thumbnailLoadingAction->setChecked(true);
        openFolder(folder);
        tick(0);
        tick(1);
        tick(2);
        waitIdle();
        // Row 2 is ticked off again, so rows 0 and 1 stay loaded while all 12 cells' thumbnails
        // are on disk.
        tick(2);
        for (int k = 0; k < 12; ++k)
            QVERIFY(QFile::exists(browser().state().cellPicture(k).thumbPath));
        const QDir thumbnails(ThumbnailCache::createThumbnailEquivalent(folder));
        // Deletes every file in the folder's thumbnail folder while the cells still name those
        // thumbnails.
        for (const QString& name : thumbnails.entryList(QDir::Files))
            QVERIFY(QFile::remove(thumbnails.filePath(name)));

        const auto showsItsPicture = [this](int k, int index) {
            // A cell shows its picture when it is not the broken mark and its centre has the
            // colour of picture index.
            return !showsBrokenMark(k) &&
                   near(centreOf(browser().grid().cell(k)->pixmap()), colourOf(index));
        };
        if (step == "tick") {
            // Each of rows 0 and 1 is ticked off, then on.
            for (int row : {0, 0, 1, 1})
                tick(row);
        } else if (step == "reload") {
            browser().reloadCheckedRows();
        } else {
            browser().grid().scrollBar()->setValue(4);
            // One row on, cells 0 to 7 show pictures 4 to 11 even though the thumbnails are gone.
            waitIdle();
            for (int k = 0; k < 8; ++k)
                QVERIFY2(showsItsPicture(k, 4 + k), qPrintable(QString::number(k)));
            browser().grid().scrollBar()->setValue(0);
        }
        waitIdle();
        for (int k = 0; k < 8; ++k) {
            QVERIFY2(showsItsPicture(k, k), qPrintable(QString::number(k)));
            const PictureRef record = browser().state().cellPicture(k);
            // Only ticking or reloading makes the thumbnails again. Paging back only hands
            // pictures on, so thumbPath is not checked for that row.
            if (remade) {
                QCOMPARE(record.thumbPath, ThumbnailCache::thumbnailPathOf(record.path));
                QVERIFY(QFile::exists(record.thumbPath));
            }
        }
    }

    void draggingTheThumbNamesPicturesAndLoadsOnRelease()
    {
        const QString folder = pictures_.filePath("dragging");
        writeFolder(folder, 40);
        openFolder(folder);
        tick(0);
        waitIdle();
        QScrollBar* scroll = browser().grid().scrollBar();
        const auto* line2 = qobject_cast<const QLineEdit*>(mainWindow_->bubbleHelp().line(2));

        // While the thumb is held, each position shows only in the bubble help: position 9 shows
        // "p09.jpg".
        scroll->setSliderDown(true);
        for (const int position : {9, 14, 17}) {
            scroll->setSliderPosition(position);
            QCOMPARE(line2->text(), QStringLiteral("p%1.jpg").arg(position, 2, 10, QChar('0')));
            // The grid stays where it was until the thumb is let go.
            QCOMPARE(browser().state().cellPicture(0).path, folder + "/p00.jpg");
        }
        // Letting go sets the value to the last position, 17, and the grid shows p17 to p36 at
        // once.
        scroll->setSliderDown(false);
        QCOMPARE(scroll->value(), 17);
        QCOMPARE(browser().state().cellPicture(0).path, folder + "/p17.jpg");
        QCOMPARE(browser().state().cellPicture(19).path, folder + "/p36.jpg");
        waitIdle();
        QVERIFY(near(centreOf(browser().grid().cell(0)->pixmap()), colourOf(17)));
    }

    // A picture that cannot be read is marked, never left looking like the cell's old picture.
    void badPicturesAreMarked()
    {
        const QString folder = pictures_.filePath("bad");
        writeFolder(folder, 1);
        // In name order the cells are p00, q1, q2, q3 and q4.gif. q3.jpg holds a BMP and q4.gif a
        // huge GIF.
        PictureFixtures::writeBytes(folder + "/q1.jpg", PictureFixtures::truncatedJpeg());
        PictureFixtures::writeBytes(folder + "/q2.jpg", {});
        PictureFixtures::writePicture(folder + "/q3.jpg", QSize(40, 40), Qt::yellow, "BMP");
        PictureFixtures::writeBytes(folder + "/q4.gif", PictureFixtures::hugeGif());
        mainWindow_->menus().thumbnailLoadingAction->setChecked(true);
        openFolder(folder);
        tick(0);
        tick(1);
        waitIdle();
        // p00, q1 (truncated: partly decoded), q2 (empty: nothing), q3 (a BMP: decoded), q4 ...
        QVERIFY(!browser().grid().cell(0)->pixmap().isNull());
        QVERIFY(showsBrokenMark(2));
        QVERIFY(near(centreOf(browser().grid().cell(3)->pixmap()), Qt::yellow));
        QVERIFY(showsBrokenMark(4));
        // A picture that gives no thumbnail keeps its own path as thumbPath.
        QCOMPARE(browser().state().cellPicture(2).thumbPath, browser().state().cellPicture(2).path);
        // The background work has stopped instead of staying stuck on a picture it cannot read.
        QVERIFY(!browser().backgroundThumbnails().isActive());
    }

    // A named pipe among the pictures is never opened: the window keeps answering, the pipe's
    // cell is marked broken and the background thumbnails finish.
    void namedPipeInTheFolder()
    {
        const QString folder = pictures_.filePath("pipe");
        writeFolder(folder, 1);
        // "pipe.jpg" sorts after p00.jpg, so its cell is 1.
        const SlowPipe pipe(folder + "/pipe.jpg");
        QVERIFY(pipe.made());
        mainWindow_->menus().thumbnailLoadingAction->setChecked(true);
        StallWatch watch;
        // Runs the steps, then waits up to 5000 ms for the condition. The longest stall found
        // meanwhile must stay under 250 ms.
        const bool settled = watch.run(
            [&] {
                openFolder(folder);
                tick(0);
            },
            [&] {
                return showsBrokenMark(1) && browser().grid().pendingLoads() == 0 &&
                       browser().backgroundThumbnails().pending() == 0 &&
                       !browser().backgroundThumbnails().isActive();
            },
            5000);
        QVERIFY(settled);
        QCOMPARE(browser().state().cellPicture(1).path, folder + "/pipe.jpg");
        QVERIFY(near(centreOf(browser().grid().cell(0)->pixmap()), colourOf(0)));
        // The pipe was never opened, not even once.
        QCOMPARE(pipe.opened(), 0);
        QVERIFY2(watch.longestStallMs() < 250, qPrintable(QString::number(watch.longestStallMs())));
    }

    // Qt's own pool also serves its painter (a picture stuck on one of its threads stops the
    // window painting): pictures are read on threads of the program's own, so they still come
    // while every thread of Qt's is taken.
    void picturesComeWhileQtsPoolIsBusy()
    {
        const QString folder = pictures_.filePath("busy");
        writeFolder(folder, 2);
        mainWindow_->hide(); // its painting would wait for Qt's pool
        QThreadPool* qtPool = QThreadPool::globalInstance();
        QSemaphore release;
        QList<QFuture<void>> blockers;
        // Starts one task per thread of Qt's global pool, each waiting on the semaphore, so none
        // of its threads is free.
        for (int i = 0; i < qtPool->maxThreadCount(); ++i)
            blockers << QtConcurrent::run(qtPool, [&release] { release.acquire(); });
        // The guard releases every task and waits for all of them however the test ends, so the
        // tests after it get the whole pool back.
        const auto unblock = qScopeGuard([&] {
            release.release(int(blockers.size()));
            for (QFuture<void>& blocker : blockers)
                blocker.waitForFinished();
        });
        // With loading off, the grid reads the pictures themselves, not thumbnails.
        mainWindow_->menus().thumbnailLoadingAction->setChecked(false);
        openFolder(folder);
        tick(0);
        // Row 0's loads get 3 seconds, and they can only finish on threads outside Qt's pool.
        QTRY_VERIFY_WITH_TIMEOUT(browser().grid().pendingLoads() == 0, 3000);
        QVERIFY(near(centreOf(browser().grid().cell(1)->pixmap()), colourOf(1)));
    }

    void previewFollowsClicksAndRefusesBadPictures()
    {
        const QString folder = pictures_.filePath("preview");
        writeFolder(folder, 2);
        // z.jpg is empty and sorts after the two pictures, so it is row 2.
        PictureFixtures::writeBytes(folder + "/z.jpg", {});
        openFolder(folder);
        FileList* list = browser().fileList();
        QSignalSpy done(&browser(), &BrowserController::previewDone);

        const QRect first = list->visualItemRect(list->item(0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, first.center());
        QTRY_COMPARE(done.size(), 1);
        QCOMPARE(done.takeFirst().at(0).toBool(), true);
        QCOMPARE(browser().state().previewPicture(), folder + "/p00.jpg");
        // Keeps the preview's pixmap key, to show below that a bad picture leaves the preview
        // untouched.
        const qint64 shown = browser().preview()->pixmap().cacheKey();

        const QRect bad = list->visualItemRect(list->item(2));
        // A right click on the bad file: previewDone reports false, the preview keeps p00, and no
        // menu opens.
        QTest::mouseClick(list->viewport(), Qt::RightButton, {}, bad.center());
        QTRY_COMPARE(done.size(), 1);
        QCOMPARE(done.takeFirst().at(0).toBool(), false);
        QCOMPARE(browser().preview()->pixmap().cacheKey(), shown);
        QVERIFY(!QApplication::activePopupWidget());

        const QRect second = list->visualItemRect(list->item(1));
        // A right click on a good file previews it, makes it the clicked picture and opens the
        // file list menu.
        QTest::mouseClick(list->viewport(), Qt::RightButton, {}, second.center());
        QTRY_COMPARE(done.size(), 1);
        QCOMPARE(browser().state().clickedPicture(), folder + "/p01.jpg");
        QTRY_VERIFY(browser().menus().fileListMenu->isVisible());
    }

    // The space bar after a folder change shows the picture the preview came from, read from
    // its file and titled with its path, not the preview's small copy.
    void spaceBarAfterAFolderChange()
    {
        const QString folder = pictures_.filePath("spacechange");
        QDir().mkpath(folder);
        const QSize main = mainWindow_->frameGeometry().size();
        // Twice the main window's width, so the picture window shows it at 50%.
        const QSize size(main.width() * 2, main.height());
        const QString big = folder + "/big.jpg";
        QVERIFY(PictureFixtures::writePicture(big, size));
        openFolder(folder);
        previewFirstFile();
        const QString other = pictures_.filePath("spaceother");
        writeFolder(other, 1);
        // The new folder clears the preview, yet the space bar must still open big.jpg.
        openFolder(other);
        QVERIFY(browser().state().previewPicture().isEmpty());

        QTest::keyClick(browser().fileList(), Qt::Key_Space);
        QTRY_VERIFY(browser().pictureWindow() && browser().pictureWindow()->isVisible());
        const PictureWindow& window = *browser().pictureWindow();
        // The size of the full picture, not of the preview.
        QCOMPARE(window.picture().size(), size);
        QVERIFY2(window.windowTitle().startsWith(big + " - 50%"), qPrintable(window.windowTitle()));
        QVERIFY(window.windowTitle().contains("Modified Size"));
    }

    // The space bar on a picture whose folder was deleted tells why, and opens no empty window.
    void spaceBarAfterTheFolderWasDeleted()
    {
        const QString folder = pictures_.filePath("spacedeleted");
        writeFolder(folder, 1);
        openFolder(folder);
        previewFirstFile();
        QVERIFY(QDir(folder).removeRecursively());
        // Answers the message box with OK and keeps its text in seen.
        DialogAnswers answers({"OK"});
        QTest::keyClick(browser().fileList(), Qt::Key_Space);
        QTRY_VERIFY(answers.finished());
        QCOMPARE(answers.seen.size(), 1);
        QVERIFY(answers.seen.at(0).contains(folder + "/p00.jpg"));
        QVERIFY(answers.seen.at(0).contains("Its folder no longer exists."));
        QVERIFY(!browser().pictureWindow() || browser().pictureWindow()->isHidden());
    }

    void keysOfTheFileList()
    {
        const QString folder = pictures_.filePath("keys");
        writeFolder(folder, 1);
        openFolder(folder);
        QSignalSpy deletes(&browser(), &BrowserController::deleteKeyPressed);
        // Only the lower-case key is taken as delete.
        QTest::keyClick(browser().fileList(), 'D');
        QCOMPARE(deletes.size(), 0);
        QTest::keyClick(browser().fileList(), 'd');
        QCOMPARE(deletes.size(), 1);
    }

    void makeThumbnailsCoversTheFolder()
    {
        const QString folder = pictures_.filePath("make");
        writeFolder(folder, 7);
        // An empty .jpg: with the 7 pictures it makes a total of 8, and it still counts among the
        // made.
        PictureFixtures::writeBytes(folder + "/broken.jpg", {});
        mainWindow_->menus().thumbnailLoadingAction->setChecked(false);
        openFolder(folder);
        MakeThumbnails& make = browser().makeThumbnails();
        QSignalSpy finished(&make, &MakeThumbnails::finished);
        QTest::mouseClick(make.makeThumbnailsButton(), Qt::LeftButton);
        // Checked straight after the click: while the run lasts, the file list is off and Stop is
        // shown.
        QVERIFY(make.isRunning());
        QVERIFY(!browser().fileList()->isEnabled());
        QVERIFY(make.stopButton()->isVisible());
        QCOMPARE(make.total(), 8);
        QTRY_COMPARE(finished.size(), 1);
        QCOMPARE(make.made(), 8);
        for (int i = 0; i < 7; ++i)
            QVERIFY(QFile::exists(ThumbnailCache::thumbnailPathOf(
                QStringLiteral("%1/p%2.jpg").arg(folder).arg(i, 2, 10, QChar('0')))));
        QVERIFY(browser().fileList()->isEnabled());
        QVERIFY(make.stopButton()->isHidden());
    }

    // The cache on a disk that fills up: Make Thumbnails stops at the first thumbnail it cannot
    // write, says the disk is full, and keeps every thumbnail it made whole.
    void makeThumbnailsOntoAFullDisk()
    {
        const QString folder = pictures_.filePath("full");
        writeFolder(folder, 40);
        // Mounts a 96 KB file system over the thumbnail root, too small for 40 thumbnails. Without
        // root rights the test is skipped.
        OrganiseFixture::SmallFileSystem disk(AppPaths::thumbsRoot(), "96k");
        if (!disk.mounted())
            QSKIP("mounting a small file system needs root");
        mainWindow_->menus().thumbnailLoadingAction->setChecked(false);
        openFolder(folder);
        MakeThumbnails& make = browser().makeThumbnails();
        QSignalSpy finished(&make, &MakeThumbnails::finished);
        DialogAnswers answers({"OK"});
        QTest::mouseClick(make.makeThumbnailsButton(), Qt::LeftButton);
        QTRY_COMPARE(finished.size(), 1);
        QTRY_VERIFY(answers.finished());
        QCOMPARE(answers.seen.size(), 1);
        // The one message says the disk is full and how far the run got, as "made of 40".
        QVERIFY2(answers.seen.first().contains("full") &&
                     answers.seen.first().contains(QString::number(make.made()) + " of 40"),
                 qPrintable(answers.seen.first()));
        QVERIFY(make.made() > 0 && make.made() < 40);
        QVERIFY(browser().fileList()->isEnabled());
        QVERIFY(make.stopButton()->isHidden());

        // What was made is whole, and nothing half-written is left beside it.
        const QDir thumbnails(ThumbnailCache::createThumbnailEquivalent(folder));
        // Hidden files are listed too, so a hidden half-written file would be seen.
        const QStringList kept = thumbnails.entryList(QDir::Files | QDir::Hidden);
        QVERIFY(kept.contains(ThumbnailCache::FolderRecordName));
        // Besides the folder record, there are at least as many files as thumbnails made.
        QVERIFY(kept.size() - 1 >= make.made());
        for (const QString& name : kept) {
            if (name == ThumbnailCache::FolderRecordName)
                continue;
            // Every other file is named after a picture and reads as a whole image.
            QVERIFY2(name.startsWith('p'), qPrintable(name));
            QVERIFY2(!QImage(thumbnails.filePath(name)).isNull(), qPrintable(name));
        }
    }

    void recreateThumbnailDeletesAndRemakes()
    {
        const QString folder = pictures_.filePath("recreate");
        writeFolder(folder, 4);
        mainWindow_->menus().thumbnailLoadingAction->setChecked(true);
        openFolder(folder);
        tick(0);
        waitIdle();
        // The cell's thumbnail path, which differs from the picture's once the thumbnail is made.
        const QString thumb = browser().state().cellPicture(1).thumbPath;
        QVERIFY(thumb != browser().state().cellPicture(1).path);
        PictureControl* cell = browser().grid().cell(1);
        // A right click on cell 1 opens the picture menu and makes p01 the clicked picture.
        QTest::mouseClick(cell, Qt::RightButton, {}, cell->rect().center());
        QMenu* menu = browser().menus().pictureMenu;
        QTRY_VERIFY(menu->isVisible());
        QCOMPARE(browser().state().clickedPicture(), folder + "/p01.jpg");
        // The cell shows its picture until the thumbnail is made again, which may take only a
        // moment: every change of the grid is watched, so that the moment is not missed.
        bool forgotten = false;
        // Connected before the trigger, so the moment thumbPath falls back to the picture's path
        // is caught however short it is.
        const QMetaObject::Connection watch =
            connect(&browser().state(), &BrowsingState::gridChanged, this, [&] {
                const PictureRef record = browser().state().cellPicture(1);
                forgotten = forgotten || record.thumbPath == record.path;
            });
        browser().menus().recreateThumbnailAction->trigger();
        menu->close();
        QTRY_VERIFY(forgotten);
        disconnect(watch);
        // No recreate request is left pending once the cell has forgotten its thumbnail.
        QVERIFY(!browser().grid().recreateRequested());
        waitIdle();
        // After the wait, the thumbnail is made again under the same path.
        QCOMPARE(browser().state().cellPicture(1).thumbPath, thumb);
        QVERIFY(QFile::exists(thumb));
    }

    void pictureWindowViews()
    {
        const QString folder = pictures_.filePath("window");
        QDir().mkpath(folder);
        const QSize main = mainWindow_->frameGeometry().size();
        const QString wide = folder + "/wide.jpg";
        // Twice the main window's width, with height main.height() / 2 * 3 / 2. An 800 × 600
        // window gives a 1600 × 450 picture, shown at 50%.
        PictureFixtures::writePicture(wide, QSize(main.width() * 2, main.height() / 2 * 3 / 2));
        const QString small = folder + "/small.jpg";
        PictureFixtures::writePicture(small, QSize(40, 30));

        browser().showPictureWindow({wide, wide});
        QVERIFY(browser().pictureWindow());
        PictureWindow& window = *browser().pictureWindow();
        QSignalSpy shown(&window, &PictureWindow::pictureShown);
        QTRY_VERIFY(window.windowTitle().startsWith(" 50%"));
        QVERIFY(window.windowTitle().contains("Modified Size"));
        QVERIFY(window.windowTitle().endsWith(
            QString("  %1 × %2 pixels").arg(main.width() * 2).arg(main.height() / 2 * 3 / 2)));
        // Centred on the main window's screen.
        const QRect screen = mainWindow_->screen()->availableGeometry();
        // Within one pixel of the centre of the available screen area, allowing for odd sizes.
        QVERIFY(qAbs(window.frameGeometry().center().x() - screen.center().x()) <= 1);
        QVERIFY(qAbs(window.frameGeometry().center().y() - screen.center().y()) <= 1);
        // Esc closes it.
        QTest::keyClick(&window, Qt::Key_Escape);
        QVERIFY(!window.isVisible());

        browser().showPictureWindow({small, small});
        // A 40 × 30 picture is smaller than the screen, so it is shown at actual size.
        QTRY_COMPARE(window.windowTitle(), "Picture - Actual Size -  40 × 30 pixels");
        // A click on a picture shown at actual size does nothing.
        QTest::mouseClick(window.fittedView(), Qt::LeftButton);
        QVERIFY(window.actualSizeView()->isHidden());

        // From the menu: the scroll view; a second time changes nothing.
        window.fullScreenAction->trigger();
        const QString caption = window.windowTitle();
        QVERIFY(caption.endsWith("- Actual Size -"));
        // The small picture fits, so both scroll bars are off.
        QVERIFY(!window.horizontalScrollBar()->isEnabled());
        QVERIFY(!window.verticalScrollBar()->isEnabled());
        // Triggering a second time leaves the title as it was.
        window.fullScreenAction->trigger();
        QCOMPARE(window.windowTitle(), caption);
        // Esc closes the screen-covering view too.
        QTest::keyClick(window.actualSizeView(), Qt::Key_Escape);
        QVERIFY(!window.isVisible());
    }

    void deleteAllThumbnailsForgetsThem()
    {
        const QString folder = pictures_.filePath("deleteall");
        writeFolder(folder, 2);
        mainWindow_->menus().thumbnailLoadingAction->setChecked(true);
        openFolder(folder);
        tick(0);
        waitIdle();
        QVERIFY(browser().state().cellPicture(0).thumbPath !=
                browser().state().cellPicture(0).path);
        // Queued before the trigger, because the confirmation is modal and the trigger returns
        // only once it closes. The click therefore runs from inside the dialog's event loop.
        QTimer::singleShot(0, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->button(QMessageBox::Ok)->click();
        });
        mainWindow_->menus().deleteSavedThumbnailsAction->trigger();
        // Deleting the thumbnails also turns thumbnail loading off.
        QVERIFY(!mainWindow_->menus().thumbnailLoadingAction->isChecked());
        // Cells fall back to the pictures themselves, and the thumbnail root is left empty.
        QCOMPARE(browser().state().cellPicture(0).thumbPath, browser().state().cellPicture(0).path);
        QVERIFY(QDir(AppPaths::thumbsRoot()).isEmpty());
    }

    // The play list's entries lose their thumbnails with the grid's, and get new ones once
    // thumbnail loading is on again.
    void deleteAllThumbnailsForgetsThoseOfThePlayList()
    {
        const QString folder = pictures_.filePath("deleteplaylist");
        writeFolder(folder, 2);
        const QString list = pictures_.filePath("deleteplaylist.lst");
        QVERIFY(PlaylistFile::writePlain(list, {folder + "/p00.jpg", folder + "/p01.jpg"}));
        mainWindow_->menus().thumbnailLoadingAction->setChecked(true);
        openFolder(folder);
        QVERIFY(mainWindow_->playlist().openForEditing(list));
        // Starting thumbnails here covers the play list's entries as well as the grid.
        browser().startThumbnails();
        waitIdle();
        const Playlist& playlist = mainWindow_->playlist().playlist();
        // True when every entry has a thumbnail of its own that exists on disk.
        const auto thumbnailed = [&playlist] {
            for (const PictureRef& entry : playlist.entries())
                if (entry.thumbPath == entry.path || !QFile::exists(entry.thumbPath))
                    return false;
            return true;
        };
        QVERIFY(thumbnailed());

        QTimer::singleShot(0, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->button(QMessageBox::Ok)->click();
        });
        mainWindow_->menus().deleteSavedThumbnailsAction->trigger();
        for (const PictureRef& entry : playlist.entries())
            QCOMPARE(entry.thumbPath, entry.path);

        // With loading on again and started, the entries get new thumbnails.
        mainWindow_->menus().thumbnailLoadingAction->setChecked(true);
        browser().startThumbnails();
        waitIdle();
        QVERIFY(thumbnailed());
    }

    // The picture kinds of today's cameras and web pages open wherever the designed three do:
    // the file list, the grid and its thumbnail (still stored as a BMP), the strip, the picture
    // window and the show, where Best Fit needs the picture's size.
    void newerPictureKindsOpenEverywhere_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("format");
        QTest::newRow("png") << "photo.png" << QByteArray("png");
        QTest::newRow("webp") << "photo.webp" << QByteArray("webp");
        QTest::newRow("tiff") << "photo.tiff" << QByteArray("tiff");
        // A capitalised .TIF must be taken the same way as .tif.
        QTest::newRow("tif in capitals") << "PHOTO.TIF" << QByteArray("tiff");
    }
    void newerPictureKindsOpenEverywhere()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, format);
        const QString folder = pictures_.filePath("kinds-" + name);
        QDir().mkpath(folder);
        const QString path = folder + "/" + name;
        const QColor colour(30, 160, 220);
        QVERIFY2(PictureFixtures::writePicture(path, QSize(90, 60), colour, format.constData()),
                 "the image-format plugins are missing");

        mainWindow_->menus().thumbnailLoadingAction->setChecked(true);
        openFolder(folder);
        QCOMPARE(browser().fileList()->count(), 1);
        QCOMPARE(browser().state().cellPicture(0).path, path);
        tick(0);
        waitIdle();
        QVERIFY(near(centreOf(browser().grid().cell(0)->pixmap()), colour));
        const QString thumb = ThumbnailCache::thumbnailPathOf(path);
        // The thumbnail's content is BMP whatever kind the picture is.
        QCOMPARE(QImageReader::imageFormat(thumb), QByteArray("bmp"));
        // The next visit reads the thumbnail, whatever the picture's name says it is.
        openFolder(folder);
        tick(0);
        waitIdle();
        QCOMPARE(browser().state().cellPicture(0).thumbPath, thumb);
        QVERIFY(near(centreOf(browser().grid().cell(0)->pixmap()), colour));

        mainWindow_->playlist().dropFilesOnSlot({path}, 0);
        // Dropped on slot 0, the picture becomes the play list's only entry, and the strip shows
        // it.
        QCOMPARE(mainWindow_->playlist().playlistCount(), 1);
        QTRY_VERIFY(near(centreOf(mainWindow_->playlist().strip().slot(0)->pixmap()), colour));

        browser().showPictureWindow({path, path});
        QVERIFY(browser().pictureWindow());
        QTRY_VERIFY(browser().pictureWindow()->windowTitle().endsWith("90 × 60 pixels"));
        browser().pictureWindow()->close();

        // Best Fit works from the picture's own size, 90 × 60, read from the file.
        const BoxPicture shown =
            decodeForBox({path, StageGeometry::Size::BestFit, QSizeF(3000, 3000), 15});
        QCOMPARE(shown.check.fitSize, (PictureSize{90, 60}));
        QVERIFY(!shown.image.isNull());
        QVERIFY(near(shown.image.pixelColor(shown.image.rect().center()), colour));
    }
};
VISTAMARE_TEST(BrowserWindowTest)
#include "BrowserWindowTest.moc"
