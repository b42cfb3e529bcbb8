/*
 * Table-driven checks of SavedWindowPlace's two placement rules. usable takes a saved frame, the
 * screens with the primary first and the designed rect, and keeps or replaces the frame.
 * firstStart takes a screen's free area and the designed size and gives the place for a start with
 * nothing saved.
 */
#include "shell/SavedWindowPlace.h"
#include "TestRegistry.h"

#include <QTest>

class SavedWindowPlaceTest : public QObject
{
    Q_OBJECT
private slots:
    void usable_data()
    {
        // The one-screen rows that reject a frame expect this rect back unchanged; with two
        // screens it moves by the primary screen's origin.
        const QRect designed(11, 35, 638, 423);
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QList<QRect>>("screens");
        QTest::addColumn<QRect>("placed");
        const QList<QRect> one{QRect(0, 0, 1920, 1080)};
        // The primary screen stands right of a smaller one.
        const QList<QRect> two{QRect(1280, 0, 1920, 1080), QRect(0, 0, 1280, 1024)};
        QTest::newRow("on the screen")
            << QRect(100, 80, 800, 600) << one << QRect(100, 80, 800, 600);
        QTest::newRow("the whole screen")
            << QRect(0, 0, 1920, 1080) << one << QRect(0, 0, 1920, 1080);
        QTest::newRow("no size at the corner, as an empty file gives")
            << QRect(0, 0, 0, 0) << one << QRect(0, 0, 0, 0);
        // 1800 plus 800 reaches 2600 on a 1920-wide screen, so 120 pixels and the top stay visible
        // and the frame is kept.
        QTest::newRow("partly past the right edge, top still shows")
            << QRect(1800, 500, 800, 600) << one << QRect(1800, 500, 800, 600);
        QTest::newRow("600,000 twips wide") << QRect(11, 35, 40000, 423) << one << designed;
        QTest::newRow("taller than the screen") << QRect(11, 35, 638, 1200) << one << designed;
        QTest::newRow("far right of every screen") << QRect(5000, 35, 638, 423) << one << designed;
        QTest::newRow("above the screen") << QRect(100, -400, 638, 423) << one << designed;
        QTest::newRow("only 20 pixels show at the right edge")
            << QRect(1900, 100, 638, 423) << one << designed;
        QTest::newRow("on the second screen")
            << QRect(100, 100, 800, 600) << two << QRect(100, 100, 800, 600);
        QTest::newRow("across both screens")
            << QRect(100, 100, 1500, 600) << two << QRect(100, 100, 1500, 600);
        // x from -3000 to -2200 lies left of both screens, so the designed rect moves by the
        // primary's corner (1280, 0), giving (1291, 35).
        QTest::newRow("off both: back onto the primary")
            << QRect(-3000, 100, 800, 600) << two << designed.translated(1280, 0);
    }
    void usable()
    {
        QFETCH(QRect, frame);
        QFETCH(QList<QRect>, screens);
        QFETCH(QRect, placed);
        QCOMPARE(SavedWindowPlace::usable(frame, screens, screens.first(), QRect(11, 35, 638, 423)),
                 placed);
    }

    // Without saved settings: two thirds of the free height, the designed proportions, centred;
    // never smaller than designed, nor wider than most of a narrow screen.
    void firstStart_data()
    {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("placed");
        // Two thirds of 1080 is 720, and 720 × 638 / 423 ≈ 1086; centring gives (1920 − 1086) / 2
        // = 417 and (1080 − 720) / 2 = 180.
        QTest::newRow("1920 x 1080") << QRect(0, 0, 1920, 1080) << QRect(417, 180, 1086, 720);
        QTest::newRow("under a panel 32 pixels high")
            << QRect(0, 32, 1920, 1048) << QRect(433, 206, 1054, 699);
        QTest::newRow("a second screen right of the first")
            << QRect(1920, 0, 2560, 1440) << QRect(2476, 240, 1448, 960);
        // Two thirds of 1920 would need about 1931 pixels of width, so the width is 972, nine
        // tenths of 1080, and 644 follows from the proportions.
        QTest::newRow("portrait: most of its width")
            << QRect(0, 0, 1080, 1920) << QRect(54, 638, 972, 644);
        QTest::newRow("smaller than two thirds would need: designed, centred")
            << QRect(0, 0, 800, 600) << QRect(81, 88, 638, 423);
    }
    void firstStart()
    {
        QFETCH(QRect, available);
        QFETCH(QRect, placed);
        QCOMPARE(SavedWindowPlace::firstStart(available, QSize(638, 423)), placed);
    }
};

VISTAMARE_TEST(SavedWindowPlaceTest)
#include "SavedWindowPlaceTest.moc"
