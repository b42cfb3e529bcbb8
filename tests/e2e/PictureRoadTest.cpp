#include "Screenshot.h"
#include "TestRegistry.h"
#include "browser/BrowserController.h"
#include "common/AppPaths.h"
#include "common/TextFile.h"
#include "common/Twips.h"
#include "playlist/PlaylistController.h"
#include "playlist/PlaylistFile.h"
#include "playlist/PlaylistStrip.h"
#include "playlist/StripSlot.h"
#include "shell/MainMenus.h"
#include "shell/MainWindow.h"
#include "viewer/OrientationDialog.h"
#include "viewer/StageGeometry.h"
#include "viewer/StageLayer.h"
#include "viewer/StageView.h"
#include "viewer/ViewerWindow.h"
#include "widgets/FolderList.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// The picture road through the real windows: browse into a folder of photos, tick rows, drag six
// pictures onto the strip with the real pointer (xdotool moves the X server's pointer, so Qt runs
// its own drag and drop), save, view with style 4 and Best Fit, play, and check on the screen that
// the three boxes show the expected pictures fitted to their slots.
class PictureRoadTest : public QObject
{
    Q_OBJECT

    struct Photo {
        const char* name;
        QSize size;
    };
    // Landscape and portrait shapes, so that Best Fit has something to fit in both directions.
    const QList<Photo> photos_{
        {"a-harbour.jpg", {640, 360}}, {"b-tower.jpg", {300, 500}}, {"c-square.jpg", {480, 480}},
        {"d-coast.jpg", {800, 300}},   {"e-door.jpg", {360, 640}},  {"f-field.jpg", {400, 300}},
        {"g-hill.jpg", {640, 480}},    {"h-lake.jpg", {640, 480}},
    };

    // Photo k is the project's sample picture k + 1 cut to the photo's shape.
    static QImage makePhoto(int k, QSize size)
    {
        const QImage sample(
            QStringLiteral(VISTAMARE_SAMPLES "/sample%1.jpg").arg(k + 1, 2, 10, QChar('0')));
        const QImage covered =
            sample.scaled(size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        return covered.copy(QRect(
            QPoint((covered.width() - size.width()) / 2, (covered.height() - size.height()) / 2),
            size));
    }

    static bool near(QColor a, QColor b)
    {
        return qAbs(a.red() - b.red()) < 24 && qAbs(a.green() - b.green()) < 24 &&
               qAbs(a.blue() - b.blue()) < 24;
    }

    // Runs xdotool on the X server's pointer without waiting, so that the event loop (and a drag's
    // own loop) goes on while it moves.
    static bool pointer(const QStringList& commands)
    {
        const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
        return !xdotool.isEmpty() && QProcess::startDetached(xdotool, commands);
    }

    // The X server counts device pixels; Qt's global positions are logical ones.
    static QStringList at(QPoint p)
    {
        const QPoint device = p * QGuiApplication::primaryScreen()->devicePixelRatio();
        return {"mousemove", QString::number(device.x()), QString::number(device.y()), "sleep",
                "0.2"};
    }

    // Presses on from, moves in steps and releases on to.
    static bool dragWithPointer(QPoint from, QPoint to)
    {
        return pointer(at(from) + QStringList{"mousedown", "1", "sleep", "0.2"} +
                       at(from + QPoint(12, 12)) + at((from + to) / 2) + at(to) +
                       at(to + QPoint(1, 1)) + QStringList{"mouseup", "1"});
    }

    static QPoint centreOnScreen(const QWidget* widget)
    {
        return widget->mapToGlobal(widget->rect().center());
    }

private slots:
    void sixDraggedPicturesPlayFittedInStyleFour()
    {
        QTemporaryDir app;
        QTemporaryDir home;
        AppPaths::setAppDirForTesting(app.path());
        QVERIFY(AppPaths::ensureFolders());
        QVERIFY(QDir(home.path()).mkdir("photos"));
        const QString photoFolder = home.filePath("photos");
        for (int k = 0; k < photos_.size(); ++k) {
            const QImage photo = makePhoto(k, photos_[k].size);
            QVERIFY(!photo.isNull());
            QVERIFY(photo.save(QDir(photoFolder).filePath(photos_[k].name), "JPG", 95));
        }

        const QString previous = QDir::currentPath();
        QDir::setCurrent(home.path());
        MainWindow mainWindow;
        QVERIFY(mainWindow.startUp({0, false}));
        mainWindow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));

        // Browse into the photos by a double click in the folder list.
        auto* folders = mainWindow.canvas()->findChild<FolderList*>("Dir1");
        QVERIFY(folders);
        const QList<QListWidgetItem*> found = folders->findItems("photos", Qt::MatchContains);
        QCOMPARE(found.size(), 1);
        folders->scrollToItem(found.first());
        const QRect item = folders->visualItemRect(found.first());
        QVERIFY2(pointer(at(folders->viewport()->mapToGlobal(item.center())) +
                         QStringList{"click", "--repeat", "2", "--delay", "80", "1"}),
                 "xdotool is needed to use the X pointer (scripts/install-deps.sh)");
        QTRY_COMPARE_WITH_TIMEOUT(folders->path(), QDir(photoFolder).canonicalPath(), 10000);

        // Tick the first two rows: eight thumbnails.
        for (const char* row : {"Check1", "Check2"}) {
            auto* box = mainWindow.canvas()->findChild<QCheckBox*>(row);
            QVERIFY(box && box->isVisible());
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
            QVERIFY(box->isChecked());
        }
        BrowserController& browser = mainWindow.browser();
        for (int cell = 0; cell < 6; ++cell)
            QVERIFY(browser.state().cellPicture(cell).path.endsWith(photos_[cell].name));
        Screenshot::save(mainWindow, "main-window");

        // Six drags, grid cell k onto strip slot k.
        PlaylistController& playlist = mainWindow.playlist();
        for (int k = 0; k < 6; ++k) {
            auto* cell =
                mainWindow.canvas()->findChild<QWidget*>(QStringLiteral("Image%1").arg(k + 1));
            QVERIFY(cell);
            QTRY_VERIFY(cell->isVisible() && cell->isEnabled());
            QVERIFY(
                dragWithPointer(centreOnScreen(cell), centreOnScreen(playlist.strip().slot(k))));
            QTRY_COMPARE_WITH_TIMEOUT(playlist.playlistCount(), k + 1, 10000);
        }
        Screenshot::save(mainWindow, "strip");

        // Save, then View Playlist on the file just written.
        const QString saved = AppPaths::joinPath(AppPaths::playlistsDir(), "road.lst");
        playlist.chooseFile = [saved](PlaylistController::FileDialog, const QString&) {
            return saved;
        };
        QTest::mouseClick(mainWindow.canvas()->findChild<QPushButton*>("SavePlayList"),
                          Qt::LeftButton);
        QCOMPARE(playlist.playlistName(), saved);
        QStringList lines;
        QVERIFY(TextFile::readLines(saved, lines));
        PlaylistDocument document;
        QVERIFY(PlaylistFile::read(saved, document));
        QCOMPARE(document.picturePaths.size(), 6);
        for (int k = 0; k < 6; ++k)
            QVERIFY(document.picturePaths.at(k).endsWith(photos_[k].name));

        QTest::mouseClick(mainWindow.canvas()->findChild<QPushButton*>("ViewPlayList"),
                          Qt::LeftButton);
        ViewerWindow& viewer = mainWindow.viewer();
        QVERIFY(QTest::qWaitForWindowExposed(&viewer));

        // Orientation: style 4 (three boxes) and Best Fit, then DONE.
        QTest::mouseClick(viewer.findChild<QAbstractButton*>("Orientation"), Qt::LeftButton);
        auto* orientation = viewer.findChild<OrientationDialog*>();
        QVERIFY(orientation && orientation->isVisible());
        QTest::mouseClick(orientation->findChild<QWidget*>("OrientMain4"), Qt::LeftButton);
        QTest::mouseClick(orientation->findChild<QWidget*>("SizeImage2"), Qt::LeftButton);
        QCOMPARE(orientation->choice().style(), 4);
        QCOMPARE(orientation->choice().size(), OrientationChoice::Size::BestFit);
        QTest::mouseClick(orientation->findChild<QPushButton*>("DoneClick"), Qt::LeftButton);

        // Play (the first click shows the play panel), until all three boxes hold a picture.
        QTest::mouseClick(viewer.findChild<QAbstractButton*>("PlayClick"), Qt::LeftButton);
        QTest::mouseClick(viewer.findChild<QAbstractButton*>("Play"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(viewer.isPlaying(), 5000);
        StageView& stageView = viewer.stageView();
        const auto shownBoxes = [&stageView] {
            QList<StageBox> shown;
            for (int k = 1; k <= 3; ++k) {
                const StageBox* box = stageView.box(k);
                if (box && !stageView.pictureOf(*box).isNull())
                    shown.append(*box);
            }
            return shown;
        };
        QTRY_COMPARE_WITH_TIMEOUT(shownBoxes().size(), 3, 15000);
        QTest::keyClick(&viewer, Qt::Key_Space); // pause, so the screen holds still
        QVERIFY(!viewer.isPlaying());
        QTest::qWait(200);

        // Three pictures that follow each other in the play list, in box order.
        QList<qsizetype> shownIndexes;
        for (const StageBox& box : shownBoxes())
            shownIndexes.append(document.picturePaths.indexOf(box.path));
        QCOMPARE(shownIndexes.size(), 3);
        QVERIFY(shownIndexes.at(0) >= 0);
        QCOMPARE(shownIndexes.at(1), (shownIndexes.at(0) + 1) % 6);
        QCOMPARE(shownIndexes.at(2), (shownIndexes.at(0) + 2) % 6);

        const QImage screen = viewer.grab().toImage();
        Screenshot::save(viewer, "viewer-style4");
        // The show covers the whole screen.
        const QSize stage = viewer.screen()->geometry().size();
        QCOMPARE(viewer.size(), stage);
        for (int k = 1; k <= 3; ++k) {
            const StageBox* box = stageView.box(k);
            QVERIFY(box);
            const QString path = box->path;
            const QImage picture = stageView.pictureOf(*box);
            const auto photo = std::find_if(photos_.begin(), photos_.end(),
                                            [&](const Photo& p) { return path.endsWith(p.name); });
            QVERIFY2(photo != photos_.end(), qPrintable(path));
            QVERIFY(document.picturePaths.contains(path));

            // Fitted: the box has the picture's proportions and fills its slot in one direction.
            const QRect slot = Twips::toPixelRect(StageGeometry::slot(
                4, k, {Twips::fromPixels(stage.width()), Twips::fromPixels(stage.height())}));
            const QRect fitted = stageView.pixelRectOf(*box);
            QVERIFY(slot.adjusted(-2, -2, 2, 2).contains(fitted));
            QVERIFY(qAbs(fitted.width() - slot.width()) <= 2 ||
                    qAbs(fitted.height() - slot.height()) <= 2);
            const double shape = double(photo->size.width()) / photo->size.height();
            QVERIFY2(qAbs(double(fitted.width()) / fitted.height() - shape) < 0.03,
                     qPrintable(QStringLiteral("%1: %2x%3")
                                    .arg(path)
                                    .arg(fitted.width())
                                    .arg(fitted.height())));

            // Decoded with as many pixels as the screen has there (twice as many at a scale of 2).
            QVERIFY(qAbs(picture.width() - fitted.width() * viewer.devicePixelRatioF()) <= 2);

            // On the screen: the picture itself across the fitted rectangle, up to its edges. A
            // point or two may fall on a sharp edge that scaling softens.
            const QImage original(path);
            const QRect inside = fitted.adjusted(3, 3, -3, -3);
            int alike = 0;
            for (int i = 0; i < 5; ++i) {
                for (int j = 0; j < 5; ++j) {
                    const QPoint p(inside.left() + inside.width() * i / 4,
                                   inside.top() + inside.height() * j / 4);
                    const QPoint q((p.x() - fitted.left()) * original.width() / fitted.width(),
                                   (p.y() - fitted.top()) * original.height() / fitted.height());
                    if (near(screen.pixelColor(p * screen.devicePixelRatio()),
                             original.pixelColor(q)))
                        ++alike;
                }
            }
            QVERIFY2(alike >= 23,
                     qPrintable(QStringLiteral("%1: %2 of 25 points alike").arg(path).arg(alike)));
        }

        // Esc stops the show and leaves full screen; the viewer closes.
        QTest::keyClick(&viewer, Qt::Key_Space); // and on again
        QVERIFY(viewer.isPlaying());
        QTest::keyClick(&viewer, Qt::Key_Escape);
        QVERIFY(!viewer.isPlaying());
        QVERIFY(viewer.size() != stage);

        // A dissolve with gentle motion, chosen in the orientation dialog: half way through a
        // change the stage shows both pictures, and a pause holds it there.
        QTest::mouseClick(viewer.findChild<QAbstractButton*>("Orientation"), Qt::LeftButton);
        orientation = viewer.findChild<OrientationDialog*>();
        QVERIFY(orientation && orientation->isVisible());
        auto* kind = orientation->findChild<QComboBox*>("TransitionKind");
        QVERIFY(kind);
        kind->setFocus();
        QTest::keyClick(kind, Qt::Key_Down); // Cut, then Dissolve
        QCOMPARE(orientation->choice().transition(), ShowLook::Transition::Dissolve);
        QTest::mouseClick(orientation->findChild<QCheckBox*>("Motion"), Qt::LeftButton);
        QVERIFY(orientation->choice().motion());
        QTest::mouseClick(orientation->findChild<QPushButton*>("DoneClick"), Qt::LeftButton);
        QTest::mouseClick(viewer.findChild<QAbstractButton*>("Play"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(viewer.isPlaying(), 5000);
        const auto halfWay = [&stageView] {
            const QList<StageLayer> layers = stageView.layers();
            return layers.size() == 2 && layers.last().opacity > 0.35 &&
                   layers.last().opacity < 0.65;
        };
        QTRY_VERIFY_WITH_TIMEOUT(halfWay(), 15000);
        QTest::keyClick(&viewer, Qt::Key_Space);
        QVERIFY(!viewer.isPlaying());
        const QList<StageLayer> held = stageView.layers();
        QTest::qWait(300);
        QCOMPARE(stageView.layers(), held);
        QCOMPARE(held.size(), 2);
        QVERIFY(held.first().box.path != held.last().box.path);
        QVERIFY(held.last().part != QRectF(0, 0, 1, 1)); // moving
        Screenshot::save(viewer, "viewer-dissolve");
        QTest::keyClick(&viewer, Qt::Key_Escape);
        viewer.close();
        QVERIFY(!viewer.isVisible());
        // File > Exit writes the settings (in the program it then leaves the event loop).
        QFile::remove(AppPaths::settingsFile());
        mainWindow.menus().exitAction->trigger();

        // The settings hold the window's place and size; the play list is as it was saved.
        QStringList settings;
        QVERIFY(TextFile::readLines(AppPaths::settingsFile(), settings));
        QVERIFY(settings.size() >= 7);
        const QRectF frame = mainWindow.frameTwips();
        QCOMPARE(settings.at(2).toDouble(), frame.width());
        QCOMPARE(settings.at(3).toDouble(), frame.height());
        QStringList again;
        QVERIFY(TextFile::readLines(saved, again));
        QCOMPARE(again, lines);

        QDir::setCurrent(previous);
        AppPaths::setAppDirForTesting({});
    }
};

VISTAMARE_TEST(PictureRoadTest)
#include "PictureRoadTest.moc"
