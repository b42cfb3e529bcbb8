/*
 * Tests GridPaging, which keeps a 20-slot window of PictureRef records for a picture grid that
 * scrolls four pictures a row, together with FolderListing::scrollMax. The cases pin down how a
 * scroll step is classified and how the slots are shifted or refilled through a read callback.
 * They also fix which of five rows is redrawn from which source, which heavy rows are unticked by
 * size, and where the page buttons land.
 */
#include "browser/GridPaging.h"
#include "TestRegistry.h"
#include "browser/FolderListing.h"

#include <QTest>

namespace
{

using Records = GridPaging::Records;
using Flags = GridPaging::RowFlags;

// Builds a distinct picture and thumbnail path from an index, so records can be compared by value.
PictureRef item(int i)
{
    return {QStringLiteral("/p/%1.jpg").arg(i), QStringLiteral("/t/%1.jpg").arg(i)};
}

// Fills the 20 slots with pictures from first onwards, stopping at the folder's count; slots past
// the end stay default, e.g. recordsFrom(18, 20) fills slots 0 and 1 only.
Records recordsFrom(int first, int count)
{
    Records records{};
    for (int i = 0; i < 20 && first + i < count; ++i)
        records[i] = item(first + i);
    return records;
}

} // namespace

class GridPagingTest : public QObject
{
    Q_OBJECT
private slots:
    void scrollMax_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("max");
        // The maximum is the count less 20, never below 0: 23 pictures give 3.
        QTest::newRow("none") << 0 << 0;
        QTest::newRow("19") << 19 << 0;
        QTest::newRow("20") << 20 << 0;
        QTest::newRow("21") << 21 << 1;
        QTest::newRow("23") << 23 << 3;
    }
    void scrollMax()
    {
        QFETCH(int, count);
        QFETCH(int, max);
        QCOMPARE(FolderListing::scrollMax(count), max);
    }

    void classify_data()
    {
        QTest::addColumn<int>("delta");
        QTest::addColumn<int>("change");
        // Only a step of exactly one row of four is a shift; any other distance, including none,
        // refills.
        QTest::newRow("one row on") << 4 << int(GridPaging::Change::Forward);
        QTest::newRow("one row back") << -4 << int(GridPaging::Change::Back);
        // With 23 pictures the scroll range ends at 3, so a step of 3 is not a row and must
        // refill.
        QTest::newRow("23 pictures: 0 to 3 is no row step") << 3 << int(GridPaging::Change::Refill);
        QTest::newRow("five rows") << 20 << int(GridPaging::Change::Refill);
        QTest::newRow("none") << 0 << int(GridPaging::Change::Refill);
    }
    void classify()
    {
        QFETCH(int, delta);
        QFETCH(int, change);
        QCOMPARE(int(GridPaging::classify(delta)), change);
    }

    void shiftsReadOnlyTheNewRow()
    {
        int reads = 0;
        const auto read = [&reads](int i) {
            ++reads;
            return item(i);
        };
        // Moving from 0 to 4 drops the first row and reads only the four new pictures, 20 to 23;
        // moving back reads 0 to 3 again.
        Records records = recordsFrom(0, 40);
        GridPaging::shiftForward(records, 4, 40, read);
        QCOMPARE(reads, 4);
        QCOMPARE(records, recordsFrom(4, 40));
        GridPaging::shiftBack(records, 0, 40, read);
        QCOMPARE(reads, 8);
        QCOMPARE(records, recordsFrom(0, 40));
    }

    void refillKeepsRecordsBeyondTheSource()
    {
        Records records = recordsFrom(100, 200);
        // Refilling at 0 with only 3 pictures rewrites slots 0 to 2 and leaves slot 3 onward as
        // they were, still holding 103.
        GridPaging::refill(records, 0, 3, item);
        QCOMPARE(records[2], item(2));
        QCOMPARE(records[3], item(103));
        Records big{};
        // With 23 pictures starting from 3, all 20 slots get pictures 3 to 22.
        GridPaging::refill(big, 3, 23, item);
        QCOMPARE(big, recordsFrom(3, 23));
    }

    void shiftPlan_data()
    {
        using S = GridPaging::RowSource;
        QTest::addColumn<bool>("forward");
        QTest::addColumn<Flags>("ticked");
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<QList<int>>("sources");
        // Going forward, each row takes its neighbour's contents and the last row is read from the
        // records; going back, the same runs from row 4 down to row 0.
        QTest::newRow("forward, all ticked")
            << true << Flags{true, true, true, true, true} << QList<int>{0, 1, 2, 3, 4}
            << QList<int>{int(S::FromNeighbour), int(S::FromNeighbour), int(S::FromNeighbour),
                          int(S::FromNeighbour), int(S::FromRecords)};
        // An unticked row is hidden, and a ticked row whose neighbour is unticked cannot copy it,
        // so it reads from the records instead.
        QTest::newRow("forward, row 2 unticked: row 1 loads from file")
            << true << Flags{true, false, true, false, false} << QList<int>{0, 1, 2, 3, 4}
            << QList<int>{int(S::FromRecords), int(S::Hidden), int(S::FromRecords), int(S::Hidden),
                          int(S::Hidden)};
        QTest::newRow("back, all ticked")
            << false << Flags{true, true, true, true, true} << QList<int>{4, 3, 2, 1, 0}
            << QList<int>{int(S::FromNeighbour), int(S::FromNeighbour), int(S::FromNeighbour),
                          int(S::FromNeighbour), int(S::FromRecords)};
    }
    void shiftPlan()
    {
        QFETCH(bool, forward);
        QFETCH(Flags, ticked);
        QFETCH(QList<int>, rows);
        QFETCH(QList<int>, sources);
        const auto plan = GridPaging::shiftPlan(forward, ticked);
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(plan[i].row, rows[i]);
            QCOMPARE(int(plan[i].source), sources[i]);
        }
    }

    void sizeRule_data()
    {
        using Bytes = std::array<qint64, 5>;
        QTest::addColumn<Bytes>("bytes");
        QTest::addColumn<Flags>("ticked");
        QTest::addColumn<Flags>("untick");
        const Flags all{true, true, true, true, true};
        // The row labels put the limits at a total above 500000 bytes and a single row above
        // 307200 bytes; values equal to a limit keep every row.
        QTest::newRow("exactly 500000 unticks nothing")
            << Bytes{100000, 100000, 100000, 100000, 100000} << all << Flags{};
        QTest::newRow("row of exactly 307200 stays")
            << Bytes{0, 307200, 307200, 0, 0} << all << Flags{};
        // Rows 1 and 3 are over 307200 and are unticked, while index 0 stays although it is the
        // heaviest at 900000.
        QTest::newRow("heavy rows go, row 1 never") << Bytes{900000, 307201, 10, 400000, 0} << all
                                                    << Flags{false, true, false, true, false};
        // Only ticked rows add to the total: row 0 alone is 100000, so nothing is unticked.
        QTest::newRow("unticked rows do not count")
            << Bytes{100000, 400000, 400000, 0, 0} << Flags{true, false, false, false, false}
            << Flags{};
    }
    void sizeRule()
    {
        using Bytes = std::array<qint64, 5>;
        QFETCH(Bytes, bytes);
        QFETCH(Flags, ticked);
        QFETCH(Flags, untick);
        QCOMPARE(GridPaging::rowsToUntick(bytes, ticked), untick);
    }

    void pageButtons_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("next");
        QTest::addColumn<int>("previous");
        // Next is value + 20 capped at max, and previous is value − 20 floored at 0; for example,
        // 85 gives 100 and 65.
        QTest::newRow("middle") << 40 << 100 << 60 << 20;
        QTest::newRow("near the end") << 85 << 100 << 100 << 65;
        QTest::newRow("at 20 goes to 0") << 20 << 100 << 40 << 0;
        QTest::newRow("small folder") << 0 << 3 << 3 << 0;
    }
    void pageButtons()
    {
        QFETCH(int, value);
        QFETCH(int, max);
        QFETCH(int, next);
        QFETCH(int, previous);
        QCOMPARE(GridPaging::nextPage(value, max), next);
        QCOMPARE(GridPaging::previousPage(value), previous);
    }
};
VISTAMARE_TEST(GridPagingTest)
#include "GridPagingTest.moc"
