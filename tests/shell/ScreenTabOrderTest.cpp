#include "shell/ScreenTabOrder.h"
#include "TestRegistry.h"

#include <QTest>

// Controls placed by hand read band by band from the top, column by column within a band.
class ScreenTabOrderTest : public QObject
{
    Q_OBJECT
private slots:
    void readingOrder_data()
    {
        QTest::addColumn<QList<QRect>>("places");
        QTest::addColumn<QList<int>>("order");
        QTest::newRow("nothing") << QList<QRect>{} << QList<int>{};
        QTest::newRow("a row, made right to left")
            << QList<QRect>{{200, 10, 50, 20}, {100, 10, 50, 20}, {0, 10, 50, 20}}
            << QList<int>{2, 1, 0};
        QTest::newRow("two rows, the lower made first")
            << QList<QRect>{{0, 100, 50, 20}, {60, 100, 50, 20}, {60, 10, 50, 20}, {0, 10, 50, 20}}
            << QList<int>{3, 2, 0, 1};
        // A tall list beside a column of three: the column reads down before the list.
        QTest::newRow("a column beside a tall list")
            << QList<QRect>{{100, 0, 80, 200}, {0, 150, 80, 20}, {0, 10, 80, 20}, {0, 60, 80, 80}}
            << QList<int>{2, 3, 1, 0};
        QTest::newRow("slightly uneven tops stay one row")
            << QList<QRect>{{100, 14, 50, 20}, {0, 10, 50, 20}, {200, 12, 50, 20}}
            << QList<int>{1, 0, 2};
        QTest::newRow("overlapping by a pixel joins the band")
            << QList<QRect>{{0, 29, 50, 20}, {100, 10, 50, 20}} << QList<int>{0, 1};
        QTest::newRow("touching bands stay apart")
            << QList<QRect>{{0, 30, 50, 20}, {100, 10, 50, 20}} << QList<int>{1, 0};
    }
    void readingOrder()
    {
        QFETCH(QList<QRect>, places);
        QFETCH(QList<int>, order);
        QCOMPARE(ScreenTabOrder::readingOrder(places), order);
    }
};

VISTAMARE_TEST(ScreenTabOrderTest)
#include "ScreenTabOrderTest.moc"
