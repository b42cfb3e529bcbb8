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
    StageGeometry::Stage stageArea() const override { return {12000, 9000}; }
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
        QVERIFY(boxes.finishPreload("a.jpg", true, wide, pixels(Qt::red)));
        for (int box : {2, 3}) {
            QCOMPARE(boxes.box(box).image, pixels(Qt::red));
            QCOMPARE(boxes.box(box).fitSize, wide);
            QCOMPARE(boxes.box(box).rect, size == StageGeometry::Size::BestFit
                                              ? StageGeometry::bestFit(boxes.slotOf(box), wide)
                                              : boxes.slotOf(box));
        }
        // The next picture read in time goes in as it is, and the boxes before keep theirs.
        boxes.preload("b.jpg");
        QVERIFY(!boxes.finishPreload("b.jpg", true, wide, pixels(Qt::blue)));
        boxes.showPreloaded(3);
        QCOMPARE(boxes.box(3).image, pixels(Qt::blue));
        QCOMPARE(boxes.box(2).image, pixels(Qt::red));
    }

    // The first picture of a music show is due at once: its box takes its name before it is
    // decoded, and the show asks at once for the picture after it. Whichever order the decodes
    // then come back in, each box gets the pixels of its own picture.
    void aBoxGetsItsPictureWhenTheNextIsAlreadyBeingRead_data()
    {
        QTest::addColumn<bool>("nextDecodedFirst");
        QTest::newRow("the first picture's decode comes back first") << false;
        QTest::newRow("the next picture's decode comes back first") << true;
    }
    void aBoxGetsItsPictureWhenTheNextIsAlreadyBeingRead()
    {
        QFETCH(bool, nextDecodedFirst);
        StageBoxes boxes;
        boxes.reset(1, StageGeometry::Size::FitToOrientationStyle);
        boxes.preload("first.jpg");
        boxes.showPreloaded(1);
        boxes.showBox(1);
        boxes.preload("second.jpg");
        QCOMPARE(boxes.awaitedPaths(), QStringList{"first.jpg"});

        if (nextDecodedFirst)
            QVERIFY(!boxes.finishPreload("second.jpg", true, {}, pixels(Qt::blue)));
        QVERIFY(boxes.finishPreload("first.jpg", true, {}, pixels(Qt::red)));
        QCOMPARE(boxes.box(1).path, QString("first.jpg"));
        QCOMPARE(boxes.box(1).image, pixels(Qt::red));
        QVERIFY(boxes.awaitedPaths().isEmpty());
        if (!nextDecodedFirst)
            QVERIFY(!boxes.finishPreload("second.jpg", true, {}, pixels(Qt::blue)));
        // The next picture still waits, whole, in the hidden box for its own moment.
        boxes.showPreloaded(1);
        QCOMPARE(boxes.box(1).path, QString("second.jpg"));
        QCOMPARE(boxes.box(1).image, pixels(Qt::blue));
    }

    // A picture that cannot be shown leaves the one before it in the hidden box, also in the
    // box that took its name while it was being read.
    void anUnreadablePictureLeavesTheOneBefore()
    {
        StageBoxes boxes;
        boxes.reset(1, StageGeometry::Size::FitToOrientationStyle);
        boxes.preload("a.jpg");
        boxes.finishPreload("a.jpg", true, {}, pixels(Qt::red));
        boxes.preload("broken.jpg");
        boxes.showPreloaded(1);
        QVERIFY(boxes.finishPreload("broken.jpg", false, {}));
        QCOMPARE(boxes.box(1).path, QString("a.jpg"));
        QCOMPARE(boxes.box(1).image, pixels(Qt::red));
        boxes.preload("broken.jpg");
        boxes.finishPreload("broken.jpg", false, {});
        boxes.showPreloaded(1);
        QCOMPARE(boxes.box(1).path, QString("a.jpg"));
    }
};

VISTAMARE_TEST(MusicShowBoxModelTest)
#include "MusicShowBoxModelTest.moc"
