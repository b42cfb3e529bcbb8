#include "viewer/MusicShowBoxModel.h"
#include "TestRegistry.h"
#include "viewer/StageGeometry.h"

#include <QTest>

namespace
{

// The model on a fixed stage, the next picture read when the test says.
class StageBoxes : public MusicShowBoxModel
{
public:
    LoadResult preload(const QString& path) override
    {
        startPreload(path);
        return LoadResult::Loaded;
    }

protected:
    QSizeF stageSize() const override { return {12000, 9000}; }
};

QImage pixels(Qt::GlobalColor colour)
{
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

} // namespace

// The music show's boxes as both the live show and the video export keep them, while the next
// picture is read in the background.
class MusicShowBoxModelTest : public QObject
{
    Q_OBJECT
private slots:
    // A picture whose moment comes before it has been read: the box shows its name at once and
    // gets its pixels, and a Best Fit box its proportions, wherever the show has moved it since.
    void aPictureReadLateReachesTheBoxesThatTookIt_data()
    {
        QTest::addColumn<StageGeometry::Size>("size");
        QTest::newRow("fit to the style") << StageGeometry::Size::FitToOrientationStyle;
        QTest::newRow("best fit") << StageGeometry::Size::BestFit;
    }
    void aPictureReadLateReachesTheBoxesThatTookIt()
    {
        QFETCH(StageGeometry::Size, size);
        StageBoxes boxes;
        boxes.reset(4, size); // three boxes
        boxes.preload("a.jpg");
        boxes.showPreloaded(3);
        boxes.showBox(3);
        boxes.takeFromNext(2, false, false);
        QCOMPARE(boxes.box(2).path, QString("a.jpg"));
        QVERIFY(boxes.box(2).image.isNull());

        const PictureSize wide{400, 100};
        QVERIFY(boxes.finishPreload(true, wide, pixels(Qt::red)));
        for (int box : {2, 3}) {
            QCOMPARE(boxes.box(box).image, pixels(Qt::red));
            QCOMPARE(boxes.box(box).fitSize, wide);
            QCOMPARE(boxes.box(box).rect, size == StageGeometry::Size::BestFit
                                              ? StageGeometry::bestFit(boxes.slotOf(box), wide)
                                              : boxes.slotOf(box));
        }
        // The next picture read in time goes in as it is, and the boxes before keep theirs.
        boxes.preload("b.jpg");
        QVERIFY(!boxes.finishPreload(true, wide, pixels(Qt::blue)));
        boxes.showPreloaded(3);
        QCOMPARE(boxes.box(3).image, pixels(Qt::blue));
        QCOMPARE(boxes.box(2).image, pixels(Qt::red));
    }

    // A picture that cannot be shown leaves the one before it in the hidden box, also in the
    // box that took its name while it was being read.
    void anUnreadablePictureLeavesTheOneBefore()
    {
        StageBoxes boxes;
        boxes.reset(1, StageGeometry::Size::FitToOrientationStyle);
        boxes.preload("a.jpg");
        boxes.finishPreload(true, {}, pixels(Qt::red));
        boxes.preload("broken.jpg");
        boxes.showPreloaded(1);
        QVERIFY(boxes.finishPreload(false, {}));
        QCOMPARE(boxes.box(1).path, QString("a.jpg"));
        QCOMPARE(boxes.box(1).image, pixels(Qt::red));
        boxes.preload("broken.jpg");
        boxes.finishPreload(false, {});
        boxes.showPreloaded(1);
        QCOMPARE(boxes.box(1).path, QString("a.jpg"));
    }
};

VISTAMARE_TEST(MusicShowBoxModelTest)
#include "MusicShowBoxModelTest.moc"
