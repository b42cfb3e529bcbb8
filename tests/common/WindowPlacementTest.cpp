#include "common/WindowPlacement.h"
#include "TestRegistry.h"

#include <QTest>

// Where a window opens over the window it belongs to: centred, yet wholly on that one screen.
class WindowPlacementTest : public QObject
{
    Q_OBJECT
private slots:
    void centred_data()
    {
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QRect>("over");
        QTest::addColumn<QRect>("placed");
        // The screen on the right of a two-screen desk: 1920 × 1080 from x = 1280.
        QTest::newRow("centred over the owner")
            << QSize(400, 300) << QRect(1600, 200, 1000, 700) << QRect(1900, 400, 400, 300);
        QTest::newRow("owner at the right edge: kept on the screen")
            << QSize(800, 600) << QRect(2900, 300, 300, 200) << QRect(2400, 100, 800, 600);
        QTest::newRow("owner partly on the screen to the left: not pushed over to it")
            << QSize(600, 400) << QRect(1000, 500, 400, 300) << QRect(1280, 450, 600, 400);
        QTest::newRow("owner hanging below the screen")
            << QSize(400, 500) << QRect(1400, 800, 400, 600) << QRect(1400, 580, 400, 500);
        QTest::newRow("larger than the screen: its top-left corner stays on it")
            << QSize(2400, 1300) << QRect(1600, 200, 1000, 700) << QRect(1280, 0, 2400, 1300);
    }
    void centred()
    {
        QFETCH(QSize, frame);
        QFETCH(QRect, over);
        QFETCH(QRect, placed);
        QCOMPARE(WindowPlacement::centred(frame, over, QRect(1280, 0, 1920, 1080)), placed);
    }
};
VISTAMARE_TEST(WindowPlacementTest)
#include "WindowPlacementTest.moc"
