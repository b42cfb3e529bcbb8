#include "BrowserFixtures.h"
#include "../organise/DialogAnswers.h"
#include "SlowPipe.h"
#include "StallWatch.h"
#include "TestRegistry.h"
#include "browser/BrokenPicture.h"
#include "browser/BackgroundThumbnails.h"
#include "browser/BrowserController.h"
#include "browser/BrowserMenus.h"
#include "browser/FileList.h"
#include "widgets/FolderList.h"
#include "browser/MakeThumbnails.h"
#include "browser/PicForm.h"
#include "browser/PictureCanvas.h"
#include "widgets/PictureControl.h"
#include "browser/ThumbnailCache.h"
#include "browser/ThumbnailGrid.h"
#include "common/AppPaths.h"
#include "playlist/PlaylistController.h"
#include "playlist/PlaylistPanel.h"
#include "playlist/PlaylistFile.h"
#include "playlist/PlaylistStrip.h"
#include "playlist/StripSlot.h"
#include "widgets/BubbleHelp.h"
#include "shell/Form1.h"
#include "shell/MainMenus.h"
#include "viewer/PictureDecoder.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QImageReader>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScopeGuard>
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

QColor colourOf(int i)
{
    return QColor::fromHsv((i * 37) % 360, 255, 255);
}

// A folder of count distinctly coloured pictures named p00.jpg, p01.jpg ...
void writeFolder(const QString& folder, int count)
{
    QDir().mkpath(folder);
    for (int i = 0; i < count; ++i)
        BrowserFixtures::writePicture(
            QStringLiteral("%1/p%2.jpg").arg(folder).arg(i, 2, 10, QChar('0')), QSize(120, 90),
            colourOf(i));
}

QColor centreOf(const QPixmap& pixmap)
{
    const QImage image = pixmap.toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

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
    QTemporaryDir app_;
    QTemporaryDir pictures_;
    std::unique_ptr<Form1> form_;

    BrowserController& browser() { return form_->browser(); }
    void openFolder(const QString& folder)
    {
        browser().Dir1()->setPath(folder);
        browser().LoadFolder();
    }
    void waitIdle()
    {
        QTRY_VERIFY(browser().grid().pendingLoads() == 0 &&
                    browser().backgroundThumbnails().pending() == 0 &&
                    !browser().backgroundThumbnails().isActive());
    }
    // Clicks the first file of the list and waits for the preview.
    void previewFirstFile()
    {
        QSignalSpy done(&browser(), &BrowserController::previewDone);
        FileList* list = browser().File1();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(0)).center());
        QTRY_COMPARE(done.size(), 1);
        QVERIFY(done.at(0).at(0).toBool());
    }
    bool showsBrokenMark(int k)
    {
        const PictureControl* cell = browser().grid().cell(k);
        return cell->pixmap().toImage() ==
               BrokenPicture::make(cell->devicePixelSize()).toImage();
    }
    void tick(int row)
    {
        QCheckBox* box = browser().grid().check(row);
        QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
    }

private slots:
    void initTestCase()
    {
        AppPaths::setAppDirForTesting(app_.path());
        QVERIFY(AppPaths::ensureFolders());
    }
    void cleanupTestCase() { AppPaths::setAppDirForTesting(QString()); }

    void init()
    {
        form_ = std::make_unique<Form1>();
        QDir::setCurrent(pictures_.path());
        browser().showBrowser(form_->playlist().panel().makeThumbnailsPlace());
        form_->show();
    }
    void cleanup()
    {
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        form_.reset();
    }

    void loadFolderEdgeCases_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("max");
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
        BrowserFixtures::writeBytes(folder + "/readme.txt", "not a picture");
        browser().editableState().setPreviewPicture("/old/preview.jpg");
        openFolder(folder);
        QCOMPARE(browser().state().currentFolder(), folder + "/");
        QCOMPARE(browser().grid().Scroll()->maximum(), max);
        QCOMPARE(browser().File1()->count(), count);
        for (int i = 0; i < 20; ++i) {
            const QString expected =
                i < count ? QStringLiteral("%1/p%2.jpg").arg(folder).arg(i, 2, 10, QChar('0'))
                          : QString();
            QCOMPARE(browser().state().cellPicture(i).Path, expected);
        }
        QVERIFY(browser().state().previewPicture().isEmpty());
        QCOMPARE(QFileInfo(ThumbnailCache::CreateThumbnailEquivalent(folder)).isDir(), count > 0);
    }

    void unreadableFolderShowsNothing()
    {
        const QString folder = pictures_.filePath("locked");
        writeFolder(folder, 3);
        QVERIFY(QFile::setPermissions(folder, QFileDevice::WriteOwner));
        {
            const BrowserFixtures::ObeyPermissions obey;
            openFolder(folder);
        }
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner);
        QCOMPARE(browser().File1()->count(), 0);
        QVERIFY(browser().state().cellPicture(0).Path.isEmpty());
    }

    void tickedRowsGetCachedThumbnailsAndPagingMovesRows()
    {
        const QString folder = pictures_.filePath("paging");
        writeFolder(folder, 25);
        form_->menus().thumbloading->setChecked(true);
        openFolder(folder);
        tick(0);
        tick(1);
        waitIdle();
        for (int k = 0; k < 8; ++k) {
            const PictureRef& record = browser().state().cellPicture(k);
            QCOMPARE(record.ThumbPath, ThumbnailCache::ThumbnailPathOf(record.Path));
            QVERIFY(QFile::exists(record.ThumbPath));
            QVERIFY(near(centreOf(browser().grid().cell(k)->pixmap()), colourOf(k)));
        }
        QVERIFY(!QFile::exists(ThumbnailCache::ThumbnailPathOf(browser().state().cellPicture(8).Path)));

        // One row on: row 1 takes row 2's pictures as they are, row 2 reads the new pictures.
        const qint64 row2Key = browser().grid().cell(4)->pixmap().cacheKey();
        browser().grid().Scroll()->setValue(4);
        QCOMPARE(browser().grid().cell(0)->pixmap().cacheKey(), row2Key);
        QCOMPARE(browser().state().cellPicture(0).Path, folder + "/p04.jpg");
        QCOMPARE(browser().state().cellPicture(19).Path, folder + "/p23.jpg");
        waitIdle();
        QVERIFY(near(centreOf(browser().grid().cell(4)->pixmap()), colourOf(8)));

        // A jump that is not one row refills the whole grid.
        browser().grid().Scroll()->setValue(5);
        QCOMPARE(browser().state().cellPicture(0).Path, folder + "/p05.jpg");
        waitIdle();
        QVERIFY(near(centreOf(browser().grid().cell(0)->pixmap()), colourOf(5)));

        // A restart finds the thumbnails in the cache.
        openFolder(folder);
        QCOMPARE(browser().state().cellPicture(0).ThumbPath,
                 ThumbnailCache::ThumbnailPathOf(folder + "/p00.jpg"));
    }

    void draggingTheThumbNamesPicturesAndLoadsOnRelease()
    {
        const QString folder = pictures_.filePath("dragging");
        writeFolder(folder, 40);
        openFolder(folder);
        tick(0);
        waitIdle();
        QScrollBar* scroll = browser().grid().Scroll();
        const QLineEdit* line2 = form_->bubbleHelp().line(2);

        scroll->setSliderDown(true);
        for (const int position : {9, 14, 17}) {
            scroll->setSliderPosition(position);
            QCOMPARE(line2->text(), QStringLiteral("p%1.jpg").arg(position, 2, 10, QChar('0')));
            // The grid stays where it was until the thumb is let go.
            QCOMPARE(browser().state().cellPicture(0).Path, folder + "/p00.jpg");
        }
        scroll->setSliderDown(false);
        QCOMPARE(scroll->value(), 17);
        QCOMPARE(browser().state().cellPicture(0).Path, folder + "/p17.jpg");
        QCOMPARE(browser().state().cellPicture(19).Path, folder + "/p36.jpg");
        waitIdle();
        QVERIFY(near(centreOf(browser().grid().cell(0)->pixmap()), colourOf(17)));
    }

    // A picture that cannot be read is marked, never left looking like the cell's old picture.
    void badPicturesAreMarked()
    {
        const QString folder = pictures_.filePath("bad");
        writeFolder(folder, 1);
        BrowserFixtures::writeBytes(folder + "/q1.jpg", BrowserFixtures::truncatedJpeg());
        BrowserFixtures::writeBytes(folder + "/q2.jpg", {});
        BrowserFixtures::writePicture(folder + "/q3.jpg", QSize(40, 40), Qt::yellow, "BMP");
        BrowserFixtures::writeBytes(folder + "/q4.gif", BrowserFixtures::hugeGif());
        form_->menus().thumbloading->setChecked(true);
        openFolder(folder);
        tick(0);
        tick(1);
        waitIdle();
        // p00, q1 (truncated: partly decoded), q2 (empty: nothing), q3 (a BMP: decoded), q4 ...
        QVERIFY(!browser().grid().cell(0)->pixmap().isNull());
        QVERIFY(showsBrokenMark(2));
        QVERIFY(near(centreOf(browser().grid().cell(3)->pixmap()), Qt::yellow));
        QVERIFY(showsBrokenMark(4));
        QCOMPARE(browser().state().cellPicture(2).ThumbPath, browser().state().cellPicture(2).Path);
        QVERIFY(!browser().backgroundThumbnails().isActive());
    }

    // A named pipe among the pictures is never opened: the window keeps answering, the pipe's
    // cell is marked broken and the background thumbnails finish.
    void namedPipeInTheFolder()
    {
        const QString folder = pictures_.filePath("pipe");
        writeFolder(folder, 1);
        const SlowPipe pipe(folder + "/pipe.jpg");
        QVERIFY(pipe.made());
        form_->menus().thumbloading->setChecked(true);
        StallWatch watch;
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
        QCOMPARE(browser().state().cellPicture(1).Path, folder + "/pipe.jpg");
        QVERIFY(near(centreOf(browser().grid().cell(0)->pixmap()), colourOf(0)));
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
        form_->hide(); // its painting would wait for Qt's pool
        QThreadPool* qtPool = QThreadPool::globalInstance();
        QSemaphore release;
        QList<QFuture<void>> blockers;
        for (int i = 0; i < qtPool->maxThreadCount(); ++i)
            blockers << QtConcurrent::run(qtPool, [&release] { release.acquire(); });
        const auto unblock = qScopeGuard([&] {
            release.release(int(blockers.size()));
            for (QFuture<void>& blocker : blockers)
                blocker.waitForFinished();
        });
        form_->menus().thumbloading->setChecked(false);
        openFolder(folder);
        tick(0);
        QTRY_VERIFY_WITH_TIMEOUT(browser().grid().pendingLoads() == 0, 3000);
        QVERIFY(near(centreOf(browser().grid().cell(1)->pixmap()), colourOf(1)));
    }

    void previewFollowsClicksAndRefusesBadPictures()
    {
        const QString folder = pictures_.filePath("preview");
        writeFolder(folder, 2);
        BrowserFixtures::writeBytes(folder + "/z.jpg", {});
        openFolder(folder);
        FileList* list = browser().File1();
        QSignalSpy done(&browser(), &BrowserController::previewDone);

        const QRect first = list->visualItemRect(list->item(0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, first.center());
        QTRY_COMPARE(done.size(), 1);
        QCOMPARE(done.takeFirst().at(0).toBool(), true);
        QCOMPARE(browser().state().previewPicture(), folder + "/p00.jpg");
        const qint64 shown = browser().Image35()->pixmap().cacheKey();

        const QRect bad = list->visualItemRect(list->item(2));
        QTest::mouseClick(list->viewport(), Qt::RightButton, {}, bad.center());
        QTRY_COMPARE(done.size(), 1);
        QCOMPARE(done.takeFirst().at(0).toBool(), false);
        QCOMPARE(browser().Image35()->pixmap().cacheKey(), shown);
        QVERIFY(!QApplication::activePopupWidget());

        const QRect second = list->visualItemRect(list->item(1));
        QTest::mouseClick(list->viewport(), Qt::RightButton, {}, second.center());
        QTRY_COMPARE(done.size(), 1);
        QCOMPARE(browser().state().clickedPicture(), folder + "/p01.jpg");
        QTRY_VERIFY(browser().menus().mnuFile1->isVisible());
    }

    // The space bar after a folder change shows the picture the preview came from, read from
    // its file and titled with its path, not the preview's small copy.
    void spaceBarAfterAFolderChange()
    {
        const QString folder = pictures_.filePath("spacechange");
        QDir().mkpath(folder);
        const QSize main = form_->frameGeometry().size();
        const QSize size(main.width() * 2, main.height());
        const QString big = folder + "/big.jpg";
        QVERIFY(BrowserFixtures::writePicture(big, size));
        openFolder(folder);
        previewFirstFile();
        const QString other = pictures_.filePath("spaceother");
        writeFolder(other, 1);
        openFolder(other);
        QVERIFY(browser().state().previewPicture().isEmpty());

        QTest::keyClick(browser().File1(), Qt::Key_Space);
        QTRY_VERIFY(browser().picForm() && browser().picForm()->isVisible());
        const PicForm& window = *browser().picForm();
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
        DialogAnswers answers({"OK"});
        QTest::keyClick(browser().File1(), Qt::Key_Space);
        QTRY_VERIFY(answers.finished());
        QCOMPARE(answers.seen.size(), 1);
        QVERIFY(answers.seen.at(0).contains(folder + "/p00.jpg"));
        QVERIFY(answers.seen.at(0).contains("Its folder no longer exists."));
        QVERIFY(!browser().picForm() || browser().picForm()->isHidden());
    }

    void keysOfTheFileList()
    {
        const QString folder = pictures_.filePath("keys");
        writeFolder(folder, 1);
        openFolder(folder);
        QSignalSpy deletes(&browser(), &BrowserController::deleteKeyPressed);
        QTest::keyClick(browser().File1(), 'D');
        QCOMPARE(deletes.size(), 0);
        QTest::keyClick(browser().File1(), 'd');
        QCOMPARE(deletes.size(), 1);
    }

    void makeThumbnailsCoversTheFolder()
    {
        const QString folder = pictures_.filePath("make");
        writeFolder(folder, 7);
        BrowserFixtures::writeBytes(folder + "/broken.jpg", {});
        form_->menus().thumbloading->setChecked(false);
        openFolder(folder);
        MakeThumbnails& make = browser().makeThumbnails();
        QSignalSpy finished(&make, &MakeThumbnails::finished);
        QTest::mouseClick(make.MakeThumbnailsButton(), Qt::LeftButton);
        QVERIFY(make.isRunning());
        QVERIFY(!browser().File1()->isEnabled());
        QVERIFY(make.StopThumbs()->isVisible());
        QCOMPARE(make.total(), 8);
        QTRY_COMPARE(finished.size(), 1);
        QCOMPARE(make.made(), 8);
        for (int i = 0; i < 7; ++i)
            QVERIFY(QFile::exists(ThumbnailCache::ThumbnailPathOf(
                QStringLiteral("%1/p%2.jpg").arg(folder).arg(i, 2, 10, QChar('0')))));
        QVERIFY(browser().File1()->isEnabled());
        QVERIFY(make.StopThumbs()->isHidden());
    }

    void recreateThumbnailDeletesAndRemakes()
    {
        const QString folder = pictures_.filePath("recreate");
        writeFolder(folder, 4);
        form_->menus().thumbloading->setChecked(true);
        openFolder(folder);
        tick(0);
        waitIdle();
        const QString thumb = browser().state().cellPicture(1).ThumbPath;
        QVERIFY(thumb != browser().state().cellPicture(1).Path);
        PictureControl* cell = browser().grid().cell(1);
        QTest::mouseClick(cell, Qt::RightButton, {}, cell->rect().center());
        QMenu* menu = browser().menus().mnuFile3;
        QTRY_VERIFY(menu->isVisible());
        QCOMPARE(browser().state().clickedPicture(), folder + "/p01.jpg");
        browser().menus().mnuReCreateThumb->trigger();
        menu->close();
        QTRY_COMPARE(browser().state().cellPicture(1).ThumbPath, browser().state().cellPicture(1).Path);
        QVERIFY(!browser().RecreateRequested);
        waitIdle();
        QCOMPARE(browser().state().cellPicture(1).ThumbPath, thumb);
        QVERIFY(QFile::exists(thumb));
    }

    void pictureWindowViews()
    {
        const QString folder = pictures_.filePath("window");
        QDir().mkpath(folder);
        const QSize main = form_->frameGeometry().size();
        const QString wide = folder + "/wide.jpg";
        BrowserFixtures::writePicture(wide, QSize(main.width() * 2, main.height() / 2 * 3 / 2));
        const QString small = folder + "/small.jpg";
        BrowserFixtures::writePicture(small, QSize(40, 30));

        browser().showPictureWindow({wide, wide});
        QVERIFY(browser().picForm());
        PicForm& window = *browser().picForm();
        QSignalSpy shown(&window, &PicForm::pictureShown);
        QTRY_VERIFY(window.windowTitle().startsWith(" 50%"));
        QVERIFY(window.windowTitle().contains("Modified Size"));
        QVERIFY(window.windowTitle().endsWith(QString("  %1 × %2 pixels")
                                                  .arg(main.width() * 2)
                                                  .arg(main.height() / 2 * 3 / 2)));
        // Centred on the main window's screen.
        const QRect screen = form_->screen()->availableGeometry();
        QVERIFY(qAbs(window.frameGeometry().center().x() - screen.center().x()) <= 1);
        QVERIFY(qAbs(window.frameGeometry().center().y() - screen.center().y()) <= 1);
        // Esc closes it.
        QTest::keyClick(&window, Qt::Key_Escape);
        QVERIFY(!window.isVisible());

        browser().showPictureWindow({small, small});
        QTRY_COMPARE(window.windowTitle(), "Picture - Actual Size -  40 × 30 pixels");
        // A click on a picture shown at actual size does nothing.
        QTest::mouseClick(window.Image1(), Qt::LeftButton);
        QVERIFY(window.Picture1()->isHidden());

        // From the menu: the scroll view; a second time changes nothing.
        window.mnuFullScreen->trigger();
        const QString caption = window.windowTitle();
        QVERIFY(caption.endsWith("- Actual Size -"));
        QVERIFY(!window.HScroll1()->isEnabled());
        QVERIFY(!window.VScroll1()->isEnabled());
        window.mnuFullScreen->trigger();
        QCOMPARE(window.windowTitle(), caption);
        // Esc closes the screen-covering view too.
        QTest::keyClick(window.Picture1(), Qt::Key_Escape);
        QVERIFY(!window.isVisible());
    }

    void deleteAllThumbnailsForgetsThem()
    {
        const QString folder = pictures_.filePath("deleteall");
        writeFolder(folder, 2);
        form_->menus().thumbloading->setChecked(true);
        openFolder(folder);
        tick(0);
        waitIdle();
        QVERIFY(browser().state().cellPicture(0).ThumbPath != browser().state().cellPicture(0).Path);
        QTimer::singleShot(0, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->button(QMessageBox::Ok)->click();
        });
        form_->menus().DeleteSavedThumbnails->trigger();
        QVERIFY(!form_->menus().thumbloading->isChecked());
        QCOMPARE(browser().state().cellPicture(0).ThumbPath, browser().state().cellPicture(0).Path);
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
        form_->menus().thumbloading->setChecked(true);
        openFolder(folder);
        QVERIFY(form_->playlist().openForEditing(list));
        browser().startThumbnails();
        waitIdle();
        const Playlist& playlist = form_->playlist().playlist();
        const auto thumbnailed = [&playlist] {
            for (const PictureRef& entry : playlist.entries())
                if (entry.ThumbPath == entry.Path || !QFile::exists(entry.ThumbPath))
                    return false;
            return true;
        };
        QVERIFY(thumbnailed());

        QTimer::singleShot(0, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->button(QMessageBox::Ok)->click();
        });
        form_->menus().DeleteSavedThumbnails->trigger();
        for (const PictureRef& entry : playlist.entries())
            QCOMPARE(entry.ThumbPath, entry.Path);

        form_->menus().thumbloading->setChecked(true);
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
        QVERIFY2(BrowserFixtures::writePicture(path, QSize(90, 60), colour, format.constData()),
                 "the image-format plugins are missing");

        form_->menus().thumbloading->setChecked(true);
        openFolder(folder);
        QCOMPARE(browser().File1()->count(), 1);
        QCOMPARE(browser().state().cellPicture(0).Path, path);
        tick(0);
        waitIdle();
        QVERIFY(near(centreOf(browser().grid().cell(0)->pixmap()), colour));
        const QString thumb = ThumbnailCache::ThumbnailPathOf(path);
        QCOMPARE(QImageReader::imageFormat(thumb), QByteArray("bmp"));
        // The next visit reads the thumbnail, whatever the picture's name says it is.
        openFolder(folder);
        tick(0);
        waitIdle();
        QCOMPARE(browser().state().cellPicture(0).ThumbPath, thumb);
        QVERIFY(near(centreOf(browser().grid().cell(0)->pixmap()), colour));

        form_->playlist().DropFilesOnSlot({path}, 0);
        QCOMPARE(form_->playlist().PlaylistCount(), 1);
        QTRY_VERIFY(near(centreOf(form_->playlist().strip().slot(0)->pixmap()), colour));

        browser().showPictureWindow({path, path});
        QVERIFY(browser().picForm());
        QTRY_VERIFY(browser().picForm()->windowTitle().endsWith("90 × 60 pixels"));
        browser().picForm()->close();

        const DecodedPicture shown = decodePicture({path, 2, QSizeF(3000, 3000), 15});
        QCOMPARE(shown.check.fitSize, (PictureSize{90, 60}));
        QVERIFY(!shown.image.isNull());
        QVERIFY(near(shown.image.pixelColor(shown.image.rect().center()), colour));
    }
};
VISTAMARE_TEST(BrowserWindowTest)
#include "BrowserWindowTest.moc"
