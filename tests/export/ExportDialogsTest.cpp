/*
 * Checks the export dialogs and the first settings an export is given. The video dialog is tested
 * for how the size option and the orientation style move together, for its size presets and frame
 * rates, and for its file-size estimate. Other tests check how the viewer's look and the
 * remembered last choices fill in the initial settings. Each dialog test builds an
 * ExportVideoDialog or ExportProgressDialog directly, finds its widgets by object name and drives
 * them as a user would. Results are read back through settings(), estimateText() or the files left
 * on disk. The last two tests run a real export of the MusicShow fixture, so they wait on the
 * writer's temporary file.
 */
#include "ExportFixture.h"
#include "TestRegistry.h"
#include "common/AppPaths.h"
#include "export/ExportProgressDialog.h"
#include "export/ExportVideoDialog.h"
#include "export/VideoFileWriter.h"
#include "export/ViewerVideoExport.h"
#include "viewer/ShowLookFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QtTest>
#include <memory>

using namespace ExportFixture;

// QtTest runs each private slot. A slot with a _data twin runs once per row of that table, and
// reads the row's columns with QFETCH.
class ExportDialogsTest : public QObject
{
    Q_OBJECT

private slots:
    void fullSizeCenteredGoesWithStyleOne();
    void videoSizeAndRate_data();
    void videoSizeAndRate();
    void estimateFollowsTheChoices();
    void viewerLookOverTheLookFile_data();
    void viewerLookOverTheLookFile();
    void lastChoicesAreRemembered_data();
    void lastChoicesAreRemembered();
    void cancelRemovesThePartialFile();
    void quittingDuringAnExportLeavesNoFile();
};

void ExportDialogsTest::fullSizeCenteredGoesWithStyleOne()
{
    // It starts from a three-box style with Best Fit, so choosing Full Size Centered has to change
    // both the style and the size.
    ExportSettings initial;
    initial.look.style = StageGeometry::ThreeSideBySide;
    initial.look.size = StageGeometry::Size::BestFit;
    initial.outputPath = QStringLiteral("/tmp/show.mp4");
    ExportVideoDialog dialog(initial, nullptr);
    // findChild looks widgets up by object name. A renamed widget gives null, and the QVERIFY
    // below then stops the test before anything is dereferenced.
    auto* style = dialog.findChild<QSpinBox*>(QStringLiteral("ExportStyle"));
    auto* size = dialog.findChild<QComboBox*>(QStringLiteral("ExportSize"));
    QVERIFY(style && size);
    QCOMPARE(dialog.settings().look.style, StageGeometry::ThreeSideBySide);
    QCOMPARE(dialog.settings().look.size, StageGeometry::Size::BestFit);

    // Choosing Full Size Centered takes style 1 with it; another style then leaves it.
    size->setCurrentIndex(size->findText(QStringLiteral("Full Size Centered")));
    QCOMPARE(dialog.settings().look.style, StageGeometry::OneBox);
    QCOMPARE(dialog.settings().look.size, StageGeometry::Size::FullSizeCentered);
    // Moving to a two-box style while Full Size Centered is chosen must switch the size to Fit To
    // Orientation Style by itself, and problem() must stay empty afterwards.
    style->setValue(StageGeometry::TwoStacked);
    QCOMPARE(dialog.settings().look.size, StageGeometry::Size::FitToOrientationStyle);
    QVERIFY(dialog.settings().problem().isEmpty());
}

// Steps: "preset LABEL", "width N", "fps TEXT". The dialog's settings after them.
void ExportDialogsTest::videoSizeAndRate_data()
{
    // Each row holds the starting rate as text, the steps to apply, and the preset label, size and
    // rate text expected afterwards. A step names its widget by its first word. Any step that is
    // not preset, width or height is treated as a frame rate.
    QTest::addColumn<QString>("initialRate");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("preset");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("rate");
    QTest::newRow("opens on its size's preset")
        << "30" << QStringList{} << "1080p (1920 x 1080)" << QSize(1920, 1080) << "30";
    QTest::newRow("a preset sets the size") << "30" << QStringList{"preset 4K (3840 x 2160)"}
                                            << "4K (3840 x 2160)" << QSize(3840, 2160) << "30";
    // Vertical sets 1080 x 1920. Changing only the width to 1000 gives 1000 x 1920, which matches
    // no preset, so the combo must show Free size.
    QTest::newRow("a size typed in is a free size")
        << "30" << QStringList{"preset Vertical (1080 x 1920)", "width 1000"} << "Free size"
        << QSize(1000, 1920) << "30";
    // Once both spin boxes are set, 1280 x 720 matches a preset's size, so the combo must leave
    // Free size without being chosen.
    QTest::newRow("a size typed in finds its preset")
        << "30" << QStringList{"preset Free size", "width 1280", "height 720"}
        << "720p (1280 x 720)" << QSize(1280, 720) << "30";
    QTest::newRow("the NTSC rates are offered")
        << "30" << QStringList{"fps 29.97"} << "1080p (1920 x 1080)" << QSize(1920, 1080)
        << "29.97";
    // An opening rate of 15 must come back unchanged, with no step applied.
    QTest::newRow("a rate from elsewhere is kept")
        << "15" << QStringList{} << "1080p (1920 x 1080)" << QSize(1920, 1080) << "15";
}

void ExportDialogsTest::videoSizeAndRate()
{
    QFETCH(QString, initialRate);
    QFETCH(QStringList, steps);
    QFETCH(QString, preset);
    QFETCH(QSize, size);
    QFETCH(QString, rate);
    ExportSettings initial;
    // Every rate in the table is one that parse accepts, so its result is dereferenced directly.
    initial.fps = *ExportSettings::FrameRate::parse(initialRate);
    initial.outputPath = QStringLiteral("/tmp/show.mp4");
    ExportVideoDialog dialog(initial, nullptr);
    auto* presets = dialog.findChild<QComboBox*>(QStringLiteral("ExportPreset"));
    auto* width = dialog.findChild<QSpinBox*>(QStringLiteral("ExportWidth"));
    auto* height = dialog.findChild<QSpinBox*>(QStringLiteral("ExportHeight"));
    auto* fps = dialog.findChild<QComboBox*>(QStringLiteral("ExportFps"));
    QVERIFY(presets && width && height && fps);
    for (const QString& step : steps) {
        // section(' ', 1) returns every field from the second to the end, so a label with spaces
        // such as "4K (3840 x 2160)" stays whole.
        const QString value = step.section(' ', 1);
        // findText gives -1 for a label the combo lacks, and setCurrentIndex(-1) clears the
        // selection; the currentText comparison below would then fail.
        if (step.startsWith("preset"))
            presets->setCurrentIndex(presets->findText(value));
        else if (step.startsWith("width"))
            width->setValue(value.toInt());
        else if (step.startsWith("height"))
            height->setValue(value.toInt());
        else
            fps->setCurrentIndex(fps->findText(value));
    }
    QCOMPARE(presets->currentText(), preset);
    const ExportSettings chosen = dialog.settings();
    QCOMPARE(QSize(chosen.width, chosen.height), size);
    QCOMPARE(chosen.fps.text(), rate);
    // An empty problem() is taken to mean the settings can be exported, so every row must end on
    // an acceptable combination.
    QVERIFY(chosen.problem().isEmpty());
}

// The estimate grows with what makes a file larger, and is told for the whole show when its
// length is known.
void ExportDialogsTest::estimateFollowsTheChoices()
{
    ExportSettings initial;
    initial.outputPath = QStringLiteral("/tmp/show.mp4");
    double length = 0;
    // The lambda captures length by reference, so the show length the dialog asks for is whatever
    // length holds at that moment: zero at first, 600 later.
    ExportVideoDialog dialog(
        initial, nullptr, [&length](const ExportSettings&) { return length; }, true);
    auto* quality = dialog.findChild<QComboBox*>(QStringLiteral("ExportQuality"));
    auto* presets = dialog.findChild<QComboBox*>(QStringLiteral("ExportPreset"));
    auto* motion = dialog.findChild<QCheckBox*>(QStringLiteral("ExportMotion"));
    QVERIFY(quality && presets && motion);
    // With a length of zero, the estimate text must end in "a minute".
    QVERIFY2(dialog.estimateText().endsWith("a minute"), qPrintable(dialog.estimateText()));
    QCOMPARE(quality->currentText(), QStringLiteral("High"));

    // Every call passes the same arguments, so only the dialog's own choices can change the
    // result.
    const auto bytes = [&dialog] { return dialog.settings().estimatedBytes(60, true); };
    qint64 before = bytes();
    // grows applies one change, requires the estimate to rise strictly, and keeps the new value as
    // the baseline. The three changes are therefore checked as a chain: Best quality, then 4K,
    // then motion.
    const auto grows = [&](auto change, const char* what) {
        change();
        const qint64 after = bytes();
        QVERIFY2(after > before, what);
        before = after;
    };
    grows([&] { quality->setCurrentIndex(quality->findText("Best (largest file)")); }, "quality");
    grows([&] { presets->setCurrentIndex(presets->findText("4K (3840 x 2160)")); }, "size");
    grows([&] { motion->setChecked(true); }, "motion");

    // The new length shows up once a choice changes, and the Draft selection below provides that
    // change. With a known length, the text must start "about " and must no longer speak of
    // minutes.
    length = 600;
    quality->setCurrentIndex(quality->findText("Draft (smallest file)"));
    QVERIFY2(!dialog.estimateText().contains("minute"), qPrintable(dialog.estimateText()));
    QVERIFY2(dialog.estimateText().startsWith("about "), qPrintable(dialog.estimateText()));
}

// The look file says Dissolve for 2 s without motion. The viewer took it with the list and
// holds what the user changed since: the export starts from the look on screen, even a cut the
// user chose over the file's dissolve.
void ExportDialogsTest::viewerLookOverTheLookFile_data()
{
    // Transitions are carried as ints to suit the int column. Each row differs from the file's
    // two-second Dissolve in at least one field, so settings taken from the file would fail the
    // row.
    QTest::addColumn<int>("viewerTransition");
    QTest::addColumn<double>("viewerSeconds");
    QTest::addColumn<bool>("viewerMotion");
    const int none = int(ShowLook::Transition::None);
    const int push = int(ShowLook::Transition::Push);
    QTest::newRow("the cut chosen in the viewer") << none << 1.0 << false;
    QTest::newRow("push chosen in the viewer") << push << 0.5 << false;
    QTest::newRow("motion chosen in the viewer") << none << 1.0 << true;
}

void ExportDialogsTest::viewerLookOverTheLookFile()
{
    QFETCH(int, viewerTransition);
    QFETCH(double, viewerSeconds);
    QFETCH(bool, viewerMotion);
    QTemporaryDir dir;
    const QString list = dir.filePath("walk.lst");
    ShowLook look;
    look.transition = ShowLook::Transition::Dissolve;
    look.transitionSeconds = 2;
    // The same list path goes to initialSettings below, so the file's Dissolve can be found there.
    // The comparisons then show the viewer's values win.
    QVERIFY(ShowLookFile::writeBeside(list, look));
    ViewerState show;
    show.pictureTransition = ShowLook::Transition(viewerTransition);
    show.transitionSeconds = viewerSeconds;
    show.motion = viewerMotion;
    const ShowLook initial = ViewerVideoExport::initialSettings(show, 1000, list).look;
    QCOMPARE(int(initial.transition), viewerTransition);
    QCOMPARE(initial.transitionSeconds, viewerSeconds);
    QCOMPARE(initial.motion, viewerMotion);
}

// stored: the lines of the remembered choices (none: the last export's are written first).
void ExportDialogsTest::lastChoicesAreRemembered_data()
{
    // An empty stored list means the test saves a real previous export through remember().
    // Otherwise the lines are written as they stand into Export.ini.
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("quality");
    QTest::addColumn<bool>("inLastFolder");
    QTest::newRow("the last export's choices") << QStringList{} << QSize(1080, 1920) << "23.976"
                                               << "draft" << true;
    // Every value here is unusable: an odd width, a negative height, a rate that is not a number,
    // an unknown quality and a folder that does not exist. Each must fall back to its default.
    QTest::newRow("a damaged file keeps the defaults")
        << QStringList{"[General]", "width=641",     "height=-2",
                       "fps=fast",  "quality=ultra", "folder=/no/such/folder"}
        << QSize(1920, 1080) << "30"
        << "high" << false;
    // A rate of 1000 is refused, and the default 30 stays.
    QTest::newRow("a rate past the last")
        << QStringList{"[General]", "fps=1000"} << QSize(1920, 1080) << "30"
        << "high" << false;
}

void ExportDialogsTest::lastChoicesAreRemembered()
{
    QFETCH(QStringList, stored);
    QFETCH(QSize, size);
    QFETCH(QString, rate);
    QFETCH(QString, quality);
    QFETCH(bool, inLastFolder);

    QTemporaryDir home;
    // This sends the program's folders into the temporary home. The scope guard restores them even
    // when a QVERIFY returns early, so later tests do not read this home.
    AppPaths::setAppDirForTesting(home.path());
    const auto back = qScopeGuard([] { AppPaths::setAppDirForTesting({}); });
    QVERIFY(AppPaths::ensureFolders());
    const QString videos = home.filePath("videos");
    // The last export's folder is made real, so the first row can expect the output to land in it.
    QVERIFY(QDir().mkpath(videos));
    if (stored.isEmpty()) {
        ExportSettings last;
        last.width = 1080;
        last.height = 1920;
        last.fps = *ExportSettings::FrameRate::parse("23.976");
        last.quality = ExportSettings::Quality::Draft;
        last.outputPath = QDir(videos).filePath("old.mp4");
        // remember stores these choices, and initialSettings reads them below.
        ViewerVideoExport::remember(last);
    } else {
        QFile file(AppPaths::joinPath(AppPaths::settingsDir(), "Export.ini"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The lines are joined with newlines. The QFile closes when this block ends, which is
        // before initialSettings reads it.
        file.write(stored.join('\n').toUtf8());
    }

    // The look is the viewer's, as on screen.
    const QString list = home.filePath("holiday.lst");
    ViewerState show;
    show.orientationStyle = StageGeometry::TwoStacked;
    show.size = StageGeometry::Size::BestFit;
    show.pictureTransition = ShowLook::Transition::Dissolve;
    show.motion = true;

    // 2500 comes back as paceSeconds 2.5, so the second argument is the pace in thousandths of a
    // second.
    const ExportSettings initial = ViewerVideoExport::initialSettings(show, 2500, list);
    QCOMPARE(QSize(initial.width, initial.height), size);
    QCOMPARE(initial.fps.text(), rate);
    QCOMPARE(initial.quality, *ExportSettings::qualityNamed(quality));
    // The name comes from the list, so holiday.lst gives holiday.mp4, whatever the remembered
    // output was called (old.mp4 in the first row).
    QCOMPARE(QFileInfo(initial.outputPath).fileName(), QStringLiteral("holiday.mp4"));
    // The comparison is a bool: it is true only when the remembered folder was kept.
    QCOMPARE(QFileInfo(initial.outputPath).absolutePath() == QFileInfo(videos).absoluteFilePath(),
             inLastFolder);
    QCOMPARE(initial.look.style, StageGeometry::TwoStacked);
    QCOMPARE(initial.look.size, StageGeometry::Size::BestFit);
    QCOMPARE(initial.look.transition, ShowLook::Transition::Dissolve);
    QVERIFY(initial.look.motion);
    QCOMPARE(initial.look.paceSeconds, 2.5);
}

void ExportDialogsTest::cancelRemovesThePartialFile()
{
    // This runs the fixture's real show through the progress dialog, so the test lasts as long as
    // the first frames take to encode.
    MusicShow fixture;
    const QString output = fixture.dir.filePath("show.mp4");
    ExportProgressDialog progress(fixture.show(), fixture.settings(output), nullptr);
    QSignalSpy ended(&progress, &ExportProgressDialog::exportEnded);
    progress.show();
    progress.start();
    // Cancel once the first frames are written: the file under way is there to be removed.
    QTRY_VERIFY(QFileInfo::exists(VideoFileWriter::temporaryPathOf(output)) || !ended.isEmpty());
    // reject() cancels the export. The wait below also accepts a signal already caught, since
    // exportEnded may fire before wait() starts.
    progress.reject();
    QVERIFY(ended.wait(10000) || !ended.isEmpty());
    QVERIFY(progress.result().cancelled);
    QVERIFY(!QFileInfo::exists(output));
    QVERIFY(!QFileInfo::exists(VideoFileWriter::temporaryPathOf(output)));
    // Once the cancelled export has ended, the dialog must be hidden.
    QVERIFY(progress.isHidden());
}

// Quitting the program, or the end of the session, takes the dialog down with its window: the
// export under way stops and removes its unfinished file.
void ExportDialogsTest::quittingDuringAnExportLeavesNoFile()
{
    MusicShow fixture;
    const QString output = fixture.dir.filePath("show.mp4");
    // The dialog is held in a unique_ptr, so reset() can destroy it in the middle of an export.
    auto progress =
        std::make_unique<ExportProgressDialog>(fixture.show(), fixture.settings(output), nullptr);
    QSignalSpy ended(progress.get(), &ExportProgressDialog::exportEnded);
    progress->show();
    progress->start();
    QTRY_VERIFY(QFileInfo::exists(VideoFileWriter::temporaryPathOf(output)));
    // The export must still be running when the dialog goes, or the test would only check a
    // finished run.
    QVERIFY(ended.isEmpty());
    // Destroying the dialog must stop the export and remove the partial file before it returns,
    // because the checks follow with no wait.
    progress.reset();
    QVERIFY(!QFileInfo::exists(output));
    QVERIFY(!QFileInfo::exists(VideoFileWriter::temporaryPathOf(output)));
}

// This hands the class to the macro from TestRegistry.h. The moc include after it brings in the
// Q_OBJECT code generated for a class declared in this .cpp file.
VISTAMARE_TEST(ExportDialogsTest)
#include "ExportDialogsTest.moc"
