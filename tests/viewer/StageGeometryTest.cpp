/*
 * Checks the box layouts of StageGeometry against fixed numbers on a 12000 x 9000 twip stage:
 * where each style puts each box with and without the whole frame, how many boxes and columns each
 * style has, the offset between neighbouring boxes, how a picture is fitted into a box, and where
 * a picture at its natural size is placed. Each check is data driven, so a changed layout shows up
 * as a failing row with its own name.
 */
#include "viewer/StageGeometry.h"
#include "TestRegistry.h"

#include <QTest>
#include <cmath>

using namespace StageGeometry;

// Registering these types lets QTest columns and QFETCH carry them.
Q_DECLARE_METATYPE(PictureSize)
Q_DECLARE_METATYPE(StageGeometry::Style)

class StageGeometryTest : public QObject
{
    Q_OBJECT
private slots:
    void boxSlots_data()
    {
        QTest::addColumn<Style>("style");
        QTest::addColumn<int>("box");
        QTest::addColumn<bool>("wholeFrame");
        QTest::addColumn<QRectF>("expected");
        // A stage of 12000 x 9000 twips: the viewer's, below its toolbar, or a video frame's.
        QTest::newRow("1 one box") << OneBox << 1 << false << QRectF(0, 440, 12000, 8575);
        // Side-by-side boxes split the width evenly: 12000 / 2 = 6000 each here, and 12000 / 3 =
        // 4000 for style 4.
        QTest::newRow("2 left") << TwoSideBySide << 1 << false << QRectF(0, 445, 6000, 8130);
        QTest::newRow("2 right") << TwoSideBySide << 2 << false << QRectF(6000, 445, 6000, 8130);
        // Stacked boxes share the height below 445 evenly: (9000 - 445) / 2 = 4277.5, so the lower
        // one starts at 445 + 4277.5 = 4722.5 and ends at the stage's foot.
        QTest::newRow("3 upper") << TwoStacked << 1 << false << QRectF(0, 445, 12000, 4277.5);
        QTest::newRow("3 lower") << TwoStacked << 2 << false << QRectF(0, 4722.5, 12000, 4277.5);
        QTest::newRow("4 first") << ThreeSideBySide << 1 << false << QRectF(0, 445, 4000, 8140);
        QTest::newRow("4 second") << ThreeSideBySide << 2 << false << QRectF(4000, 445, 4000, 8140);
        QTest::newRow("4 third") << ThreeSideBySide << 3 << false << QRectF(8000, 445, 4000, 8140);
        // In two rows of boxes the second row starts at 445 + 4282.5 = 4727.5.
        QTest::newRow("5 top right")
            << FourInTwoRows << 2 << false << QRectF(6000, 445, 6000, 4282.5);
        QTest::newRow("5 bottom left")
            << FourInTwoRows << 3 << false << QRectF(0, 4727.5, 6000, 4282.5);
        QTest::newRow("5 bottom right")
            << FourInTwoRows << 4 << false << QRectF(6000, 4727.5, 6000, 4282.5);
        QTest::newRow("6 first") << EightInTwoRows << 1 << false << QRectF(0, 445, 3000, 4282.5);
        QTest::newRow("6 fourth") << EightInTwoRows << 4 << false
                                  << QRectF(9000, 445, 3000, 4282.5);
        QTest::newRow("6 fifth") << EightInTwoRows << 5 << false << QRectF(0, 4727.5, 3000, 4282.5);
        QTest::newRow("6 eighth") << EightInTwoRows << 8 << false
                                  << QRectF(9000, 4727.5, 3000, 4282.5);
        // In a video the boxes share the whole frame: no toolbar band, no margin at the foot,
        // so a picture of the frame's proportions fills style 1.
        QTest::newRow("video 1") << OneBox << 1 << true << QRectF(0, 0, 12000, 9000);
        // With the whole frame the rows split the full 9000 twips: 4500 each.
        QTest::newRow("video 2 right") << TwoSideBySide << 2 << true << QRectF(6000, 0, 6000, 9000);
        QTest::newRow("video 3 lower") << TwoStacked << 2 << true << QRectF(0, 4500, 12000, 4500);
        QTest::newRow("video 4 third")
            << ThreeSideBySide << 3 << true << QRectF(8000, 0, 4000, 9000);
        QTest::newRow("video 5 bottom left")
            << FourInTwoRows << 3 << true << QRectF(0, 4500, 6000, 4500);
        QTest::newRow("video 6 eighth")
            << EightInTwoRows << 8 << true << QRectF(9000, 4500, 3000, 4500);
    }
    void boxSlots()
    {
        QFETCH(Style, style);
        QFETCH(int, box);
        QFETCH(bool, wholeFrame);
        QFETCH(QRectF, expected);
        // The braces give the stage's width, its height and whether the boxes share the whole
        // frame.
        QCOMPARE(slot(style, box, {12000, 9000, wholeFrame}), expected);
    }

    void boxCounts()
    {
        // The table is indexed by style - 1, so it lists the styles from OneBox through LastStyle
        // in order.
        const int expected[] = {1, 2, 2, 3, 4, 8};
        for (int style = OneBox; style <= LastStyle; ++style)
            QCOMPARE(boxCount(style), expected[style - 1]);
    }

    // The dialog draws each style's tile with columnCount boxes a row: as many as share the
    // stage's first row.
    void columnCountsMatchTheStage()
    {
        // Both stage kinds are checked, since the band and foot margin change each box's top but
        // must not change which boxes share a row.
        for (const bool wholeFrame : {false, true}) {
            const Stage stage{12000, 9000, wholeFrame};
            for (int style = OneBox; style <= LastStyle; ++style) {
                // Boxes are grouped into the first row by exact comparison of their tops, so every
                // box of one row must get an identical top.
                const double firstRowTop = slot(style, 1, stage).top();
                int firstRow = 0;
                for (int box = 1; box <= boxCount(style); ++box)
                    firstRow += slot(style, box, stage).top() == firstRowTop ? 1 : 0;
                QCOMPARE(columnCount(style), firstRow);
            }
        }
    }

    // On a 900 x 600 stage the box height comes out as zero, not negative, while the left edge
    // still follows the even split: box 2 of three starts at 900 / 3 = 300.
    void tinyStageGivesEmptyBoxesNotNegativeOnes()
    {
        const QRectF box = slot(4, 2, {900, 600});
        QCOMPARE(box.height(), 0.0);
        QCOMPARE(box.left(), 300.0);
    }

    void shifts_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("box");
        QTest::addColumn<double>("SW");
        QTest::addColumn<QPointF>("expected");
        // Each expected shift is the offset from the slot of box + 1 to the slot of box: in style
        // 2, from box 2 at 6000 to box 1 at 0 gives -6000.
        QTest::newRow("2") << 2 << 1 << 12000.0 << QPointF(-6000, 0);
        QTest::newRow("3 up one row") << 3 << 1 << 12000.0 << QPointF(0, -4277.5);
        // The box width is rounded to whole twips: 12001 / 3 = 4000.33 gives 4000.
        QTest::newRow("4 third rounded to a twip") << 4 << 1 << 12001.0 << QPointF(-4000, 0);
        QTest::newRow("5 same row") << 5 << 3 << 12000.0 << QPointF(-6000, 0);
        QTest::newRow("5 to the row above") << 5 << 2 << 12000.0 << QPointF(6000, -4282.5);
        // Halves round to even: 12002 / 4 = 3000.5 gives 3000, while 12006 / 4 = 3001.5 gives
        // 3002.
        QTest::newRow("6 half down to even") << 6 << 1 << 12002.0 << QPointF(-3000, 0);
        QTest::newRow("6 half up to even") << 6 << 2 << 12006.0 << QPointF(-3002, 0);
        // Box 5 opens the lower row at (0, 4727.5) and box 4 ends the upper row at (9000, 445), so
        // the shift is (9000, -4282.5).
        QTest::newRow("6 from the lower row to the upper")
            << 6 << 4 << 12000.0 << QPointF(9000, -4282.5);
    }
    void shifts()
    {
        QFETCH(int, style);
        QFETCH(int, box);
        QFETCH(double, SW);
        QFETCH(QPointF, expected);
        // Only the stage width varies between rows; the height stays 9000.
        QCOMPARE(shiftToBox(style, box, {SW, 9000}), expected);
    }

    void bestFit_data()
    {
        QTest::addColumn<QRectF>("slot");
        QTest::addColumn<PictureSize>("picture");
        QTest::addColumn<QRectF>("expected");
        const QRectF one(0, 440, 12000, 8575);
        // The slot is wider in proportion than 4:3, so its height limits the picture: 8575 * 4 / 3
        // = 11433.33 wide, centred at (12000 - 11433.33) / 2 = 283.33.
        QTest::newRow("landscape narrower than the slot")
            << one << PictureSize{640, 480} << QRectF(283.33, 440, 11433.33, 8575);
        // Portrait: 8575 * 3 / 4 = 6431.25 wide, with its left edge at (12000 - 6431.25) / 2 =
        // 2784.38.
        QTest::newRow("portrait") << one << PictureSize{480, 640}
                                  << QRectF(2784.38, 440, 6431.25, 8575);
        // Here the width limits: 4000 wide and 400 high, centred vertically at 445 + (8140 - 400)
        // / 2 = 4315.
        QTest::newRow("wide picture in a tall slot")
            << QRectF(0, 445, 4000, 8140) << PictureSize{1000, 100} << QRectF(0, 4315, 4000, 400);
        QTest::newRow("same proportions")
            << QRectF(0, 0, 12000, 9000) << PictureSize{400, 300} << QRectF(0, 0, 12000, 9000);
        // A default size, like a negative height below, leaves the slot as it is.
        QTest::newRow("unknown size keeps the slot") << one << PictureSize{} << one;
        QTest::newRow("negative height keeps the slot") << one << PictureSize{100, -50} << one;
    }
    void bestFit()
    {
        QFETCH(QRectF, slot);
        QFETCH(PictureSize, picture);
        QFETCH(QRectF, expected);
        const QRectF box = StageGeometry::bestFit(slot, picture);
        // The expected values are rounded to two decimals, so each edge gets a 0.05 twip
        // tolerance; on failure the message prints the box actually returned.
        QVERIFY2(std::abs(box.left() - expected.left()) < 0.05 &&
                     std::abs(box.top() - expected.top()) < 0.05 &&
                     std::abs(box.width() - expected.width()) < 0.05 &&
                     std::abs(box.height() - expected.height()) < 0.05,
                 qPrintable(QString("%1 %2 %3 %4")
                                .arg(box.left())
                                .arg(box.top())
                                .arg(box.width())
                                .arg(box.height())));
    }

    void fullSizeOrigin_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QPoint>("expected");
        // The picture is centred in a 300 x 200 area: (300 - 100) / 2 = 100 and (200 - 50) / 2 =
        // 75.
        QTest::newRow("smaller, centred") << QSize(100, 50) << QPoint(100, 75);
        // A larger picture gets a negative origin, so its centre lands in the middle: (300 - 400)
        // / 2 = -50.
        QTest::newRow("larger shows its centre") << QSize(400, 300) << QPoint(-50, -50);
        // Odd leftovers halve to .5 and round to even: 199 / 2 = 99.5 gives 100, and 149 / 2 =
        // 74.5 gives 74.
        QTest::newRow("halves to even, up") << QSize(101, 51) << QPoint(100, 74);
        // Likewise 197 / 2 = 98.5 gives 98, and 147 / 2 = 73.5 gives 74.
        QTest::newRow("halves to even, down") << QSize(103, 53) << QPoint(98, 74);
    }
    void fullSizeOrigin()
    {
        QFETCH(QSize, picture);
        QFETCH(QPoint, expected);
        QCOMPARE(StageGeometry::fullSizeOrigin(picture, QSize(300, 200)), expected);
    }
};

VISTAMARE_TEST(StageGeometryTest)
#include "StageGeometryTest.moc"
