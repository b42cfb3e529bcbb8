#include "viewer/ViewerWindow.h"
#include "TestRegistry.h"
#include "common/AppPaths.h"
#include "common/TextFile.h"
#include "common/Twips.h"
#include "playlist/PlaylistFile.h"
#include "shell/MainWindow.h"
#include "viewer/ShowLookFile.h"
#include "viewer/StageView.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QSignalBlocker>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

// The viewer window driven as the user drives it: a saved play list of JPEGs, the orientation
// dialog, the play panel and the speed slider.
class ViewerWindowTest : public QObject
{
    Q_OBJECT
    QTemporaryDir dir_;
    std::unique_ptr<MainWindow> mainWindow_;
    QString playlist_;

    ViewerWindow& view() { return mainWindow_->viewer(); }
    template <typename T = QAbstractButton> T* control(const QString& name)
    {
        return view().findChild<T*>(name);
    }
    void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }
    // Box k of the style as the stage shows it; null while it is not shown.
    const StageBox* box(int k) { return view().stageView().box(k); }
    QString pathIn(int k) { return box(k) ? box(k)->path : QString(); }
    QImage pictureIn(int k) { return box(k) ? view().stageView().pictureOf(*box(k)) : QImage(); }

private slots:
    void initTestCase()
    {
        AppPaths::setAppDirForTesting(dir_.path());
        AppPaths::ensureFolders();
        QStringList paths;
        // Wide and tall pictures, so that Best Fit shapes differ from the slots.
        for (int i = 0; i < 5; ++i) {
            QImage image(i % 2 ? QSize(160, 90) : QSize(90, 160), QImage::Format_RGB32);
            image.fill(QColor::fromHsv(i * 60, 200, 220));
            paths << dir_.filePath(QString("picture%1.jpg").arg(i));
            QVERIFY(image.save(paths.last(), "JPEG"));
        }
        playlist_ = dir_.filePath("show.lst");
        QVERIFY(PlaylistFile::writePlain(playlist_, paths));
        mainWindow_ = std::make_unique<MainWindow>();
    }
    void cleanupTestCase()
    {
        mainWindow_.reset();
        AppPaths::setAppDirForTesting({});
    }

    void opensOnThePlaylist()
    {
        view().startFromMainWindow(playlist_);
        QVERIFY(view().isVisible());
        QCOMPARE(int(view().state().pictureCount), 5);
        QCOMPARE(view().windowTitle(), QString("View"));
    }

    // At the designed width the bubble help is narrow: a text that does not fit at first is set
    // smaller or narrower, and one too long even then shows its beginning.
    void bubbleHelpShowsTheStartOfItsText_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("missingPlayList");
        QTest::addColumn<bool>("fitsWhole");
        QTest::newRow("orientation") << "Orientation" << QString() << true;
        QTest::newRow("a play list that cannot be opened")
            << QString() << "/no/such/folder/" + QString(30, 'x') + ".lst" << false;
    }
    void bubbleHelpShowsTheStartOfItsText()
    {
        QFETCH(QString, control);
        QFETCH(QString, missingPlayList);
        QFETCH(bool, fitsWhole);
        view().resize(Twips::toPixels(9435), view().height());
        auto* bubble = this->control<QLineEdit>("BubbleHelp");
        if (!control.isEmpty())
            QTest::mouseMove(this->control(control));
        else
            view().startFromMainWindow(missingPlayList);
        QVERIFY(bubble->text().startsWith(control.isEmpty() ? missingPlayList : "Click"));
        const int room = bubble->width() - 4;
        const int needed = QFontMetrics(bubble->font()).horizontalAdvance(bubble->text());
        QCOMPARE(needed <= room, fitsWhole);
        QVERIFY(bubble->font().pointSizeF() < 8.25 ||
                bubble->font().stretch() < QFont::Unstretched);
        // A text box shows the part of its text around its cursor.
        QCOMPARE(bubble->cursorPosition(), 0);
        view().startFromMainWindow(playlist_);
    }

    void lineUnderTheToolbarIsFivePixelsThick()
    {
        auto* line = control<QWidget>("TopLine2");
        QCOMPARE(Twips::rectOf(line).height(), 75.0);
        QCOMPARE(line->height(), Twips::toPixels(75));
        QCOMPARE(Twips::rectOf(line).center().y(), 440.0);
    }

    void speedSlider_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("interval");
        QTest::addColumn<QString>("text");
        QTest::newRow("fastest") << 0 << 1 << "Current Speed is: 0.001 seconds.";
        QTest::newRow("one and a half") << 15 << 1500 << "Current Speed is: 1.5 seconds.";
        QTest::newRow("slowest") << 600 << 60000 << "Current Speed is: 60 seconds.";
    }
    void speedSlider()
    {
        QFETCH(int, value);
        QFETCH(int, interval);
        QFETCH(QString, text);
        click(control("Speed"));
        auto* slider = control<QSlider>("SpeedSlider");
        QVERIFY(slider->isVisible());
        QVERIFY(!control("Play")->isVisible());
        QCOMPARE(control<QLabel>("Label1")->text(), QString("Speed"));
        slider->setValue(value);
        QCOMPARE(view().timerInterval(), interval);
        QCOMPARE(control<QLineEdit>("BubbleHelp")->text(), text);
        // The mouse over the slider applies its value too, and its help and tooltip say it.
        {
            const QSignalBlocker quiet(slider);
            slider->setValue(value == 15 ? 600 : 15);
        }
        control<QLineEdit>("BubbleHelp")->clear();
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(slider, &enter);
        const QString moved =
            value == 15 ? "Current Speed is: 60 seconds." : "Current Speed is: 1.5 seconds.";
        QCOMPARE(view().timerInterval(), value == 15 ? 60000 : 1500);
        QCOMPARE(control<QLineEdit>("BubbleHelp")->text(), moved);
        QCOMPARE(slider->toolTip(), moved);
        click(control("PlayClick")); // back to the play buttons, without playing
        QVERIFY(!slider->isVisible());
        QVERIFY(control("Play")->isVisible());
        QVERIFY(!view().isPlaying());
    }

    void style4BestFitSlidesPicturesOn()
    {
        click(control("Orientation"));
        auto* dialog = view().findChild<QWidget*>("OrientationForm");
        QVERIFY(dialog);
        click(dialog->findChild<QWidget*>("SizeImage2"));
        click(dialog->findChild<QWidget*>("OrientMain4"));
        click(dialog->findChild<QAbstractButton*>("DoneClick"));
        QCOMPARE(int(view().state().orientationStyle), 4);
        QCOMPARE(view().state().size, StageGeometry::Size::BestFit);

        click(control("Speed"));
        control<QSlider>("SpeedSlider")->setValue(1);
        click(control("PlayClick"));
        click(control("Play"));
        QVERIFY(view().isPlaying());
        QTRY_VERIFY_WITH_TIMEOUT(!pictureIn(1).isNull() && !pictureIn(3).isNull(), 5000);
        // Each box takes its picture's proportions inside its slot.
        for (const int k : {1, 3}) {
            const QRect shown = view().stageView().pixelRectOf(*box(k));
            const double aspect = double(shown.width()) / shown.height();
            const double picture = double(pictureIn(k).width()) / pictureIn(k).height();
            QVERIFY2(std::abs(aspect - picture) < 0.05, qPrintable(pathIn(k)));
        }
        const QString entering = pathIn(3);
        QTRY_COMPARE_WITH_TIMEOUT(pathIn(2), entering, 5000);

        click(control("Pause"));
        QVERIFY(!view().isPlaying());
        const int next = view().state().pictureIndex;
        click(control("Play"));
        QTRY_VERIFY_WITH_TIMEOUT(box(3), 5000);
        QCOMPARE(pathIn(3), dir_.filePath(QString("picture%1.jpg").arg(next)));
        if (qEnvironmentVariableIsSet("VISTAMARE_VIEWER_SHOT"))
            view().grab().save(qEnvironmentVariable("VISTAMARE_VIEWER_SHOT"));
        QTest::keyClick(&view(), Qt::Key_Escape);
        QVERIFY(!view().isPlaying());
        QVERIFY(!view().isFullScreen());
    }

    // A screen reader says what each button does, not its caption or its icon.
    void buttonsAreNamedForWhatTheyDo_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("name");
        QTest::newRow("play options") << "PlayClick"
                                      << "Play options";
        QTest::newRow("play") << "Play"
                              << "Play";
        QTest::newRow("stop") << "Stop1"
                              << "Stop";
        QTest::newRow("back one") << "Rewind1"
                                  << "Back one picture";
        QTest::newRow("back five") << "Rewind5"
                                   << "Back five pictures";
        QTest::newRow("forward five") << "Forward5"
                                      << "Forward five pictures";
        QTest::newRow("forward one") << "Forward"
                                     << "Forward one picture";
    }
    void buttonsAreNamedForWhatTheyDo()
    {
        QFETCH(QString, button);
        QFETCH(QString, name);
        QCOMPARE(control(button)->accessibleName(), name);
    }

    void blankLineIsAnEmptyBoxInItsTurn()
    {
        const QString first = dir_.filePath("picture0.jpg");
        const QString last = dir_.filePath("picture1.jpg");
        const QString list = dir_.filePath("blank.lst");
        QVERIFY(PlaylistFile::writePlain(list, {first, QString(), last}));
        view().startFromMainWindow(list);
        QCOMPARE(int(view().state().pictureCount), 3);
        click(control("Speed"));
        control<QSlider>("SpeedSlider")->setValue(5);
        click(control("PlayClick"));
        click(control("Play"));
        QTRY_COMPARE_WITH_TIMEOUT(pathIn(1), first, 5000);
        // The blank line's turn: box 1 is shown, empty and black.
        QTRY_VERIFY_WITH_TIMEOUT(box(1) && box(1)->path.isEmpty(), 5000);
        QVERIFY(pictureIn(1).isNull());
        QTRY_COMPARE_WITH_TIMEOUT(pathIn(1), last, 5000);
        QTest::keyClick(&view(), Qt::Key_Escape);
    }

    // F11 takes the viewer to full screen and back, a running show going on. During a full-screen
    // show the toolbar gives way to the pictures; it comes back, as it was, while the pointer
    // moves, goes again after a short still time, and stays once the show is paused.
    void fullScreenShowHidesTheToolbarUntilThePointerMoves_data()
    {
        QTest::addColumn<bool>("speedPanel");
        QTest::newRow("play panel") << false;
        QTest::newRow("speed slider") << true;
    }
    void fullScreenShowHidesTheToolbarUntilThePointerMoves()
    {
        QFETCH(bool, speedPanel);
        view().startFromMainWindow(playlist_);
        const QRect windowed = view().geometry();
        QTest::keyClick(&view(), Qt::Key_F11);
        QVERIFY(view().state().fullScreenOn);
        QCOMPARE(view().geometry(), view().screen()->geometry());
        QTest::keyClick(&view(), Qt::Key_F11);
        QVERIFY(!view().state().fullScreenOn);
        QCOMPARE(view().geometry(), windowed);

        if (speedPanel)
            click(control("Speed"));
        QWidget* shownPanel = speedPanel ? control<QWidget>("SpeedSlider") : control("Play");
        QWidget* hiddenPanel = speedPanel ? control("Play") : control<QWidget>("SpeedSlider");
        QTest::keyClick(&view(), Qt::Key_Space);
        QVERIFY(view().isPlaying());
        const QStringList toolbar{"BackDrop1", "ViewPlayList", "Orientation", "BubbleHelp"};
        const auto toolbarShown = [&] {
            for (const QString& name : toolbar) {
                if (!control<QWidget>(name)->isVisible())
                    return false;
            }
            return shownPanel->isVisible() && !hiddenPanel->isVisible();
        };
        QVERIFY(!control<QWidget>("BackDrop1")->isVisible());
        QVERIFY(!shownPanel->isVisible());

        QTest::mouseMove(&view(), view().rect().center());
        QVERIFY(toolbarShown());
        QTRY_VERIFY_WITH_TIMEOUT(!control<QWidget>("BackDrop1")->isVisible(), 5000);
        QVERIFY(view().isPlaying());

        // Out of full screen the show goes on with its toolbar.
        QTest::keyClick(&view(), Qt::Key_F11);
        QVERIFY(view().isPlaying());
        QVERIFY(toolbarShown());
        QTest::keyClick(&view(), Qt::Key_F11);
        QTest::mouseMove(&view(), view().rect().center() + QPoint(5, 5));
        QTRY_VERIFY_WITH_TIMEOUT(!control<QWidget>("BackDrop1")->isVisible(), 5000);
        QTest::keyClick(&view(), Qt::Key_Space);
        QVERIFY(!view().isPlaying());
        QVERIFY(toolbarShown());
        QTest::keyClick(&view(), Qt::Key_Escape);
        if (speedPanel)
            click(control("PlayClick"));
    }

    // The stage is black wherever no picture stands: idle, and in a full-screen show before its
    // first picture, where the toolbar has stepped aside too.
    void theStageIsBlack_data()
    {
        QTest::addColumn<bool>("playing");
        QTest::newRow("idle") << false;
        QTest::newRow("playing, toolbar aside") << true;
    }
    void theStageIsBlack()
    {
        QFETCH(bool, playing);
        // A viewer of its own: the shared one still shows the pictures of earlier shows.
        ViewerWindow viewer(*mainWindow_);
        viewer.startFromMainWindow(playlist_);
        if (playing) {
            QTest::keyClick(&viewer, Qt::Key_Space);
            QVERIFY(!viewer.findChild<QWidget*>("BackDrop1")->isVisible());
        }
        const QImage stage = viewer.grab().toImage();
        QList<QPoint> points{stage.rect().center(), {stage.width() / 4, stage.height() - 3}};
        if (playing)
            points << QPoint(stage.width() / 2, 3); // where the toolbar stood
        for (const QPoint& point : points)
            QVERIFY2(stage.pixelColor(point) == Qt::black,
                     qPrintable(QString("(%1, %2) is %3")
                                    .arg(point.x())
                                    .arg(point.y())
                                    .arg(stage.pixelColor(point).name())));
    }

    // A show's look travels with its list in the file beside it: the viewer takes it with the
    // list, keeps the user's new choice there, and writes none for a list played as it stands.
    void theLookTravelsWithItsList()
    {
        const QString list = dir_.filePath("looked.lst");
        QVERIFY(QFile::copy(playlist_, list));
        QVERIFY(TextFile::writeLines(ShowLookFile::pathBeside(list),
                                     {"style=4", "transition=dissolve", "motion=on", "pace=2.5"}));
        ViewerWindow viewer(*mainWindow_);
        viewer.startFromMainWindow(list);
        QCOMPARE(int(viewer.state().orientationStyle), 4);
        QCOMPARE(viewer.state().pictureTransition, ShowLook::Transition::Dissolve);
        QVERIFY(viewer.state().motion);
        QCOMPARE(viewer.timerInterval(), 2500);

        click(viewer.findChild<QAbstractButton*>("Orientation"));
        auto* dialog = viewer.findChild<QWidget*>("OrientationForm");
        QVERIFY(dialog);
        auto* kind = dialog->findChild<QComboBox*>("TransitionKind");
        QCOMPARE(kind->currentText(), QString("Dissolve")); // the show's own, not the default
        kind->setCurrentIndex(kind->findText("Push"));
        click(dialog->findChild<QAbstractButton*>("DoneClick"));
        const ShowLook kept = ShowLookFile::readBeside(list, {});
        QCOMPARE(kept.transition, ShowLook::Transition::Push);
        QVERIFY(kept.motion);
        QCOMPARE(kept.paceSeconds, 2.5);

        const QString plainList = dir_.filePath("plain.lst");
        QVERIFY(QFile::copy(playlist_, plainList));
        ViewerWindow plain(*mainWindow_);
        plain.startFromMainWindow(plainList);
        QCOMPARE(plain.state().pictureTransition, ShowLook::Transition::None);
        QTest::keyClick(&plain, Qt::Key_Space);
        QTest::keyClick(&plain, Qt::Key_Escape);
        QVERIFY(!QFile::exists(ShowLookFile::pathBeside(plainList)));
    }
};

VISTAMARE_TEST(ViewerWindowTest)
#include "ViewerWindowTest.moc"
