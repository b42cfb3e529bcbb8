/*
 * Drives PictureZoom directly, with no widgets. reset sets a picture size, a view size, a scale
 * and an optional offset, after which zoomIn, zoomOut, zoomTo, fit, pan and scrollTo change the
 * scale and offset. Each case checks the resulting scale and, where the zoom should keep it, that
 * pictureAt still maps the anchor to the same picture point. The offset is the view's top-left in
 * scaled-picture pixels, and it must keep a larger picture covering the view and centre a smaller
 * one.
 */
#include "browser/PictureZoom.h"
#include "TestRegistry.h"

#include <QTest>

// Zooming keeps the picture's point under the pointer where it is, and the picture covers the
// view (or sits in its middle when smaller) whatever the user does.
class PictureZoomTest : public QObject
{
    Q_OBJECT
private:
    // Runs a space-separated script such as "in in" or "pan-50" against one zoom. Every zoom step
    // uses the same anchor, and pan moves only horizontally by the number written after "pan".
    static void run(PictureZoom& zoom, const QString& actions, QPointF anchor)
    {
        for (const QString& action : actions.split(' ', Qt::SkipEmptyParts)) {
            if (action == "in")
                zoom.zoomIn(anchor);
            else if (action == "out")
                zoom.zoomOut(anchor);
            else if (action == "fit")
                zoom.fit();
            else if (action == "actual")
                zoom.zoomTo(1, anchor);
            else if (action.startsWith("pan"))
                zoom.pan(QPointF(action.mid(3).toDouble(), 0));
            else
                QFAIL(qPrintable("unknown action " + action));
        }
    }

private slots:
    void zoomAboutThePointer_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("view");
        QTest::addColumn<double>("startScale");
        QTest::addColumn<QString>("actions");
        QTest::addColumn<QPointF>("anchor");
        QTest::addColumn<double>("scale");
        QTest::addColumn<bool>("stays"); // the point under the anchor stays under it
        const QSize photo(1600, 1200);
        const QSize window(800, 600);
        // Each zoom in multiplies the scale by 1.25: 0.5 gives 0.625, and twice gives 0.78125.
        QTest::newRow("in from fitted, about the middle")
            << photo << window << 0.5 << "in" << QPointF(400, 300) << 0.625 << true;
        QTest::newRow("in from fitted, about a corner")
            << photo << window << 0.5 << "in" << QPointF(700, 100) << 0.625 << true;
        QTest::newRow("in twice about the top-left corner")
            << photo << window << 0.5 << "in in" << QPointF(0, 0) << 0.78125 << true;
        QTest::newRow("actual size about a point")
            << photo << window << 0.5 << "actual" << QPointF(200, 450) << 1.0 << true;
        QTest::newRow("in and out again")
            << photo << window << 1.0 << "in out" << QPointF(321, 123) << 1.0 << true;
        // Fit takes the smaller of view width over picture width and view height over picture
        // height, at most 1: 800/1600 and 600/1200 both give 0.5, and a 40 × 30 picture stays at
        // 1.
        QTest::newRow("fit a large picture")
            << photo << window << 2.0 << "fit" << QPointF(10, 10) << 0.5 << false;
        QTest::newRow("fit never enlarges a small one")
            << QSize(40, 30) << window << 4.0 << "fit" << QPointF(10, 10) << 1.0 << false;
        QTest::newRow("fit a tall picture by its height")
            << QSize(300, 1200) << window << 1.0 << "fit" << QPointF(10, 10) << 0.5 << false;
        // Smaller than the view, the picture moves to the middle instead.
        QTest::newRow("out below the view's size")
            << photo << window << 0.5 << "out" << QPointF(700, 100) << 0.4 << false;
        // Scales are held within 1/64 to 32: 30 × 1.25 is 37.5, cut to 32, and 1/60 ÷ 1.25 is
        // 1/75, raised to 1/64.
        QTest::newRow("no closer than the largest scale")
            << QSize(40, 30) << window << 30.0 << "in in" << QPointF(400, 300) << 32.0 << true;
        QTest::newRow("no farther than the smallest scale")
            << photo << window << 1.0 / 60 << "out out" << QPointF(400, 300) << 1.0 / 64 << false;
    }
    void zoomAboutThePointer()
    {
        QFETCH(QSize, picture);
        QFETCH(QSize, view);
        QFETCH(double, startScale);
        QFETCH(QString, actions);
        QFETCH(QPointF, anchor);
        QFETCH(double, scale);
        QFETCH(bool, stays);
        PictureZoom zoom;
        zoom.reset(picture, view, startScale);
        // Records the picture point under the anchor before the actions, to compare against
        // afterwards.
        const QPointF held = zoom.pictureAt(anchor);
        run(zoom, actions, anchor);
        QCOMPARE(zoom.scale(), scale);
        if (stays) {
            QVERIFY2((zoom.pictureAt(anchor) - held).manhattanLength() < 1e-6,
                     qPrintable(QString("%1,%2 moved to %3,%4")
                                    .arg(held.x())
                                    .arg(held.y())
                                    .arg(zoom.pictureAt(anchor).x())
                                    .arg(zoom.pictureAt(anchor).y())));
        }
        // No edge of the view is left empty by a picture larger than it; a smaller one is
        // centred.
        const QSizeF scaled = QSizeF(picture) * zoom.scale();
        const QPointF offset = zoom.offset();
        // A picture wider than the view needs an offset from 0 to its scaled width less the view
        // width; the 1e-9 allowance absorbs rounding from the scale.
        if (scaled.width() > view.width()) {
            QVERIFY(offset.x() >= 0 && offset.x() + view.width() <= scaled.width() + 1e-9);
        } else {
            // At 0.4, a 1600 × 1200 picture is 640 × 480, so in an 800 × 600 view the offset is
            // (−80, −60) and the anchor's point moves; that is why such rows do not expect it to
            // stay.
            QCOMPARE(offset.x(), -(view.width() - scaled.width()) / 2);
        }
        if (scaled.height() > view.height()) {
            QVERIFY(offset.y() >= 0 && offset.y() + view.height() <= scaled.height() + 1e-9);
        } else {
            QCOMPARE(offset.y(), -(view.height() - scaled.height()) / 2);
        }
    }

    // Dragging moves the picture with the pointer, up to its edges.
    void panning_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("startX");
        QTest::addColumn<QString>("actions");
        QTest::addColumn<double>("x"); // the view's left edge in scaled-picture pixels
        // Panning subtracts the drag from the offset, so 100 − (−50) = 150, and the result is
        // clamped to 0 through 1600 − 800 = 800.
        QTest::newRow("drag left shows more of the right") << 1.0 << 100.0 << "pan-50" << 150.0;
        QTest::newRow("drag right shows more of the left") << 1.0 << 100.0 << "pan30" << 70.0;
        QTest::newRow("no farther than the left edge") << 1.0 << 100.0 << "pan500" << 0.0;
        QTest::newRow("no farther than the right edge") << 1.0 << 100.0 << "pan-5000" << 800.0;
        // At 0.25 the picture is 400 wide, so it stays at −(800 − 400) / 2 = −200 whatever the
        // drag.
        QTest::newRow("a picture that fits stays centred") << 0.25 << 0.0 << "pan-50" << -200.0;
    }
    void panning()
    {
        QFETCH(double, scale);
        QFETCH(double, startX);
        QFETCH(QString, actions);
        QFETCH(double, x);
        PictureZoom zoom;
        // Starts at the given scale with a left edge of startX and the top at 0.
        zoom.reset(QSize(1600, 1200), QSize(800, 600), scale, QPointF(startX, 0));
        run(zoom, actions, {});
        QCOMPARE(zoom.offset().x(), x);
    }

    // The scroll view opens as it always did: a picture smaller than the view at its top-left;
    // its bars move only the directions in which the picture is larger.
    void scrollBarsMoveOnlyWhatOverflows()
    {
        PictureZoom zoom;
        // The height of 300 is under the view's 600, so scrollTo keeps y at 0 rather than centring
        // it, while x is clamped to 0 through 800.
        zoom.reset(QSize(1600, 300), QSize(800, 600), 1);
        zoom.scrollTo(QPointF(250, 40));
        QCOMPARE(zoom.offset(), QPointF(250, 0));
        zoom.scrollTo(QPointF(5000, 0));
        QCOMPARE(zoom.offset(), QPointF(800, 0));
    }

    void percent_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("percent");
        QTest::newRow("half") << 0.5 << 50;
        QTest::newRow("actual") << 1.0 << 100;
        QTest::newRow("a quarter more") << 1.25 << 125;
        QTest::newRow("rounded") << 0.78125 << 78;
        // Percent is the scale times 100, rounded but at least 1: 1/64 is 1.5625, which gives 2,
        // and 0.001 gives 1 rather than 0.
        QTest::newRow("never 0") << 1.0 / 64 << 2;
        QTest::newRow("tiny") << 0.001 << 1;
    }
    void percent()
    {
        QFETCH(double, scale);
        QFETCH(int, percent);
        PictureZoom zoom;
        zoom.reset(QSize(100, 100), QSize(100, 100), scale);
        QCOMPARE(zoom.percent(), percent);
    }
};

VISTAMARE_TEST(PictureZoomTest)
#include "PictureZoomTest.moc"
