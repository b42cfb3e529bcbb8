#include "ExportFixture.h"
#include "TestRegistry.h"
#include "export/ExportProgressDialog.h"
#include "export/ExportVideoDialog.h"
#include "export/VideoFileWriter.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QSignalSpy>
#include <QSpinBox>
#include <QtTest>
#include <memory>

using namespace ExportFixture;

class ExportDialogsTest : public QObject
{
    Q_OBJECT

private slots:
    void fullSizeCenteredGoesWithStyleOne();
    void cancelRemovesThePartialFile();
    void quittingDuringAnExportLeavesNoFile();
};

void ExportDialogsTest::fullSizeCenteredGoesWithStyleOne()
{
    ExportSettings initial;
    initial.look.style = StageGeometry::ThreeSideBySide;
    initial.look.size = StageGeometry::Size::BestFit;
    initial.outputPath = QStringLiteral("/tmp/show.mp4");
    ExportVideoDialog dialog(initial, nullptr);
    auto* style = dialog.findChild<QSpinBox*>(QStringLiteral("ExportStyle"));
    auto* size = dialog.findChild<QComboBox*>(QStringLiteral("ExportSize"));
    QVERIFY(style && size);
    QCOMPARE(dialog.settings().look.style, StageGeometry::ThreeSideBySide);
    QCOMPARE(dialog.settings().look.size, StageGeometry::Size::BestFit);

    // Choosing Full Size Centered takes style 1 with it; another style then leaves it.
    size->setCurrentIndex(size->findText(QStringLiteral("Full Size Centered")));
    QCOMPARE(dialog.settings().look.style, StageGeometry::OneBox);
    QCOMPARE(dialog.settings().look.size, StageGeometry::Size::FullSizeCentered);
    style->setValue(StageGeometry::TwoStacked);
    QCOMPARE(dialog.settings().look.size, StageGeometry::Size::FitToOrientationStyle);
    QVERIFY(dialog.settings().problem().isEmpty());
}

void ExportDialogsTest::cancelRemovesThePartialFile()
{
    MusicShow fixture;
    const QString output = fixture.dir.filePath("show.mp4");
    ExportProgressDialog progress(fixture.show(), fixture.settings(output), nullptr);
    QSignalSpy ended(&progress, &ExportProgressDialog::exportEnded);
    progress.show();
    progress.start();
    // Cancel once the first frames are written: the file under way is there to be removed.
    QTRY_VERIFY(QFileInfo::exists(VideoFileWriter::temporaryPathOf(output)) || !ended.isEmpty());
    progress.reject();
    QVERIFY(ended.wait(10000) || !ended.isEmpty());
    QVERIFY(progress.result().cancelled);
    QVERIFY(!QFileInfo::exists(output));
    QVERIFY(!QFileInfo::exists(VideoFileWriter::temporaryPathOf(output)));
    QVERIFY(progress.isHidden());
}

// Quitting the program, or the end of the session, takes the dialog down with its window: the
// export under way stops and removes its unfinished file.
void ExportDialogsTest::quittingDuringAnExportLeavesNoFile()
{
    MusicShow fixture;
    const QString output = fixture.dir.filePath("show.mp4");
    auto progress =
        std::make_unique<ExportProgressDialog>(fixture.show(), fixture.settings(output), nullptr);
    QSignalSpy ended(progress.get(), &ExportProgressDialog::exportEnded);
    progress->show();
    progress->start();
    QTRY_VERIFY(QFileInfo::exists(VideoFileWriter::temporaryPathOf(output)));
    QVERIFY(ended.isEmpty());
    progress.reset();
    QVERIFY(!QFileInfo::exists(output));
    QVERIFY(!QFileInfo::exists(VideoFileWriter::temporaryPathOf(output)));
}

VISTAMARE_TEST(ExportDialogsTest)
#include "ExportDialogsTest.moc"
