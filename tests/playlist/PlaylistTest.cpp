/*
 * Checks the play list model and the strip's auto-scroll logic without any window. Lists are built
 * from letters, so each expectation is a string. The tests cover placing a picture from outside or
 * an entry from the strip under each insertion option, the entry limit, and the strip's scroll
 * maximum for a count. They also cover how a drag near a slot's top or bottom edge scrolls one row
 * each time the scroll timer arms.
 */
#include "playlist/Playlist.h"
#include "InsertionOptionMetaType.h"
#include "TestRegistry.h"
#include "playlist/StripAutoScroll.h"

#include <QTest>

namespace
{

// Entries named by letters: "abc" is a play list of three pictures a, b and c.
Playlist make(const QString& letters)
{
    Playlist list;
    for (QChar c : letters)
        list.append({QString(c), QString(c)});
    return list;
}

QString letters(const Playlist& list)
{
    QString out;
    for (const PictureRef& e : list.entries())
        out += e.path;
    return out;
}

} // namespace

class PlaylistTest : public QObject
{
    Q_OBJECT
private slots:
    void placeFromOutside_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("target");
        QTest::addColumn<InsertionOption>("option");
        QTest::addColumn<QString>("after");
        QTest::newRow("insert onto entry 3 of 5")
            << "abcde" << 3 << InsertionOption::Insert << "abcXde";
        QTest::newRow("insert onto the first entry")
            << "abc" << 0 << InsertionOption::Insert << "Xabc";
        // Copy over replaces the entry at 3 and keeps the count at five.
        QTest::newRow("copy over") << "abcde" << 3 << InsertionOption::CopyOver << "abcXe";
        // With no strip entry to send back, a swap from outside just replaces the target.
        QTest::newRow("swap from outside replaces") << "abc" << 1 << InsertionOption::Swap << "aXc";
        // A target equal to the count, the first free index, appends whatever the option is.
        QTest::newRow("first free index appends, insert")
            << "ab" << 2 << InsertionOption::Insert << "abX";
        QTest::newRow("first free index appends, copy over")
            << "ab" << 2 << InsertionOption::CopyOver << "abX";
        QTest::newRow("first free index appends, swap")
            << "ab" << 2 << InsertionOption::Swap << "abX";
        QTest::newRow("empty list appends") << "" << 0 << InsertionOption::CopyOver << "X";
        // A target past the first free index leaves the list unchanged.
        QTest::newRow("second free index does nothing")
            << "ab" << 3 << InsertionOption::Insert << "ab";
    }
    void placeFromOutside()
    {
        QFETCH(QString, before);
        QFETCH(int, target);
        QFETCH(InsertionOption, option);
        QFETCH(QString, after);
        Playlist list = make(before);
        list.place(target, {"X", "X"}, option);
        QCOMPARE(letters(list), after);
    }

    void placeFromStrip_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("target");
        QTest::addColumn<InsertionOption>("option");
        QTest::addColumn<QString>("after");
        QTest::newRow("copy over 0 onto 2")
            << "abcd" << 0 << 2 << InsertionOption::CopyOver << "abad";
        QTest::newRow("swap 0 and 2") << "abcd" << 0 << 2 << InsertionOption::Swap << "cbad";
        QTest::newRow("insert before the dragged entry")
            << "abcde" << 3 << 1 << InsertionOption::Insert << "adbcde";
        // The dragged "b" is copied before the entry at 3 and also stays at index 1, giving
        // "abcbde".
        QTest::newRow("insert after the dragged entry")
            << "abcde" << 1 << 3 << InsertionOption::Insert << "abcbde";
        // Inserting an entry onto its own index puts a second copy beside it.
        QTest::newRow("insert onto itself duplicates")
            << "abc" << 1 << 1 << InsertionOption::Insert << "abbc";
        // Swapping onto the first free index has nothing to swap with, so it appends a copy,
        // giving "abca".
        QTest::newRow("swap onto the first free index copies")
            << "abc" << 0 << 3 << InsertionOption::Swap << "abca";
        QTest::newRow("copy onto the first free index")
            << "abc" << 1 << 3 << InsertionOption::CopyOver << "abcb";
    }
    void placeFromStrip()
    {
        QFETCH(QString, before);
        QFETCH(int, source);
        QFETCH(int, target);
        QFETCH(InsertionOption, option);
        QFETCH(QString, after);
        Playlist list = make(before);
        list.placeEntry(target, source, option);
        QCOMPARE(letters(list), after);
    }

    // Entries removed or cleared must leave nothing behind that a later drop could land on.
    void appendAfterDeleteAndClear()
    {
        Playlist list = make("abc");
        list.remove(2);
        // After a removal the freed index is the first free one again, so a copy over there
        // appends.
        QCOMPARE(list.place(2, {"X", "X"}, InsertionOption::CopyOver), Playlist::Placed::Appended);
        QCOMPARE(letters(list), QString("abX"));
        list.clear();
        QCOMPARE(list.place(0, {"Y", "Y"}, InsertionOption::CopyOver), Playlist::Placed::Appended);
        QCOMPARE(letters(list), QString("Y"));
        list.remove(0);
        QVERIFY(list.isEmpty());
    }

    void refusesToPassTheSixteenBitCount()
    {
        Playlist list;
        QVERIFY(list.appendRun(QList<PictureRef>(Playlist::MaxEntries - 1, {"a", "a"})));
        // Two more would pass the limit by one, and none of the run is added.
        QVERIFY(!list.appendRun(QList<PictureRef>(2, {"b", "b"})));
        QCOMPARE(list.playlistCount(), Playlist::MaxEntries - 1);
        QVERIFY(list.append({"c", "c"}));
        QVERIFY(!list.append({"d", "d"}));
        // At the limit, an insert from outside or from the strip is refused with Full.
        QCOMPARE(list.place(0, {"e", "e"}, InsertionOption::Insert), Playlist::Placed::Full);
        QCOMPARE(list.placeEntry(0, 1, InsertionOption::Insert), Playlist::Placed::Full);
        // Copy over keeps the count, so it still succeeds at the limit.
        QCOMPARE(list.place(0, {"e", "e"}, InsertionOption::CopyOver),
                 Playlist::Placed::CopiedOver);
        QCOMPARE(list.playlistCount(), Playlist::MaxEntries);
        QCOMPARE(list.entry(Playlist::MaxEntries - 1).path, QString("c"));
    }

    void stripMax_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("max");
        // The expected values follow Round(count / 7) - 1, e.g. 18 / 7 = 2.57 rounds to 3, giving
        // 2; 13 returns -1, leaving the maximum as it is.
        QTest::newRow("13 leaves it") << 13 << -1;
        QTest::newRow("14") << 14 << 1;
        QTest::newRow("17") << 17 << 1;
        QTest::newRow("18") << 18 << 2;
        QTest::newRow("21") << 21 << 2;
        QTest::newRow("24") << 24 << 2;
        QTest::newRow("25") << 25 << 3;
        // 32767 / 7 = 4681 exactly, so the maximum is 4680.
        QTest::newRow("largest") << 32767 << 4680;
    }
    void stripMax()
    {
        QFETCH(int, count);
        QFETCH(int, max);
        QCOMPARE(Playlist::stripMax(count), max);
    }

    void autoScroll_data()
    {
        QTest::addColumn<bool>("topRow");
        QTest::addColumn<double>("y");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("rowDelta");
        QTest::addColumn<int>("shift");
        // Slot height 100: the edge zones are y < 20 (top row) and y > 80 (bottom row).
        QTest::newRow("top fifth of a top slot") << true << 19.0 << 1 << -1 << 1;
        QTest::newRow("top slot below its fifth") << true << 20.0 << 1 << 0 << 0;
        // Already at the first row, so there is nothing above to scroll to.
        QTest::newRow("top slot at the first row") << true << 5.0 << 0 << 0 << 0;
        QTest::newRow("bottom fifth of a bottom slot") << false << 81.0 << 1 << 1 << -1;
        QTest::newRow("bottom slot above its fifth") << false << 80.0 << 1 << 0 << 0;
        // Already at the maximum of 2, so there is nothing below.
        QTest::newRow("bottom slot at Max") << false << 95.0 << 2 << 0 << 0;
        QTest::newRow("bottom fifth of a top slot") << true << 95.0 << 1 << 0 << 0;
    }
    void autoScroll()
    {
        QFETCH(bool, topRow);
        QFETCH(double, y);
        QFETCH(int, value);
        QFETCH(int, rowDelta);
        QFETCH(int, shift);
        StripAutoScroll scroll;
        // Arguments: whether the slot is in the top row, the pointer's y, the slot height 100, the
        // current scroll value and the maximum 2.
        const StripAutoScroll::Step step = scroll.dragOver(topRow, y, 100, value, 2);
        QCOMPARE(step.rowDelta, rowDelta);
        QCOMPARE(scroll.dragRowShift, shift);
        // The scroll stays armed only while no row has been scrolled.
        QCOMPARE(scroll.stripScrollArmed, rowDelta == 0);
    }

    // One row per arming: after a scroll nothing moves until ScrollTimer has ticked again.
    void autoScrollRearmsOnTheTimer()
    {
        StripAutoScroll scroll;
        QCOMPARE(scroll.dragOver(false, 99, 100, 0, 5).timer, StripAutoScroll::Timer::Stop);
        // One row further down waits: the previous scroll used the arming, so the timer starts
        // instead.
        const StripAutoScroll::Step waiting = scroll.dragOver(false, 99, 100, 1, 5);
        QCOMPARE(waiting.rowDelta, 0);
        QCOMPARE(waiting.timer, StripAutoScroll::Timer::Start);
        // The tick re-arms the scroll; returning false keeps the timer running.
        QVERIFY(!scroll.tick()); // armed again, timer keeps running
        QCOMPARE(scroll.dragOver(false, 99, 100, 1, 5).rowDelta, 1);
        // The shift of -2 counts two rows scrolled down, this call and the first one.
        QCOMPARE(scroll.dragRowShift, -2);
        QVERIFY(!scroll.tick());
        // A tick while still armed and unused disarms the scroll and reports that the timer should
        // stop.
        QVERIFY(scroll.tick()); // armed and unused: disarms and stops
        QVERIFY(!scroll.stripScrollArmed);
    }
};

VISTAMARE_TEST(PlaylistTest)
#include "PlaylistTest.moc"
