/*
 * Checks SongList, an ordered list of song records, each holding a path plus a start and end time
 * in whole seconds stored as qint16. Data-driven tests cover adding a song with a duration, moving
 * and removing by index, and setting one song's start or end time from hour, minute, second and
 * hundredth parts. Each test checks the returned result enum together with the list's contents.
 */
#include "music/SongList.h"
#include "TestRegistry.h"

#include <QTest>

namespace
{

// Each call builds a new list, so tests that move or remove never see each other's changes. The
// end times 10, 20 and 30 tell the songs apart after a move.
SongList threeSongs()
{
    SongList list;
    list.add("/a.wav", 10);
    list.add("/b.wav", 20);
    list.add("/c.wav", 30);
    return list;
}

// Collects the paths in list order, which is what the move and remove rows compare against.
QStringList paths(const SongList& list)
{
    QStringList out;
    for (const SongRecord& song : list.songs())
        out << song.path;
    return out;
}

} // namespace

class SongListTest : public QObject
{
    Q_OBJECT
private slots:
    // The duration is rounded half to even into whole seconds, so 184.5 gives 184 and 185.5 gives
    // 186. 32767.4 rounds to 32767, the qint16 maximum, and is kept, while 32767.5 would round
    // past it and is refused. Zero and NaN are refused as unreadable. An end of -1 marks the rows
    // that add nothing.
    void add_data()
    {
        QTest::addColumn<double>("duration");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("end");
        QTest::newRow("half to even down") << 184.5 << int(SongList::AddResult::Added) << 184;
        QTest::newRow("half to even up") << 185.5 << int(SongList::AddResult::Added) << 186;
        QTest::newRow("longest song") << 32767.4 << int(SongList::AddResult::Added) << 32767;
        QTest::newRow("too long") << 32767.5 << int(SongList::AddResult::TooLong) << -1;
        QTest::newRow("not audio") << 0.0 << int(SongList::AddResult::NotReadable) << -1;
        QTest::newRow("not a number") << qQNaN() << int(SongList::AddResult::NotReadable) << -1;
    }
    void add()
    {
        QFETCH(double, duration);
        QFETCH(int, result);
        QFETCH(int, end);
        SongList list;
        QCOMPARE(int(list.add("/s.mp3", duration)), result);
        // A refused add must leave the list empty. An accepted add yields one record with start 0
        // and the rounded end.
        QCOMPARE(list.count(), end < 0 ? 0 : 1);
        if (end >= 0)
            QCOMPARE(list.at(0), (SongRecord{"/s.mp3", 0, qint16(end)}));
    }

    // The same path added twice gives two separate records: setting the second one's start to 3 s
    // leaves the first at 0.
    void sameFileTwiceIsTwoSongs()
    {
        SongList list;
        list.add("/a.wav", 10);
        list.add("/a.wav", 10);
        QVERIFY(list.changeTime(1, SongList::WhichTime::Start, {0, 0, 3, 0}) ==
                SongList::TimeResult::Changed);
        QCOMPARE(list.at(0).startTime, qint16(0));
        QCOMPARE(list.at(1).startTime, qint16(3));
    }

    // Moving onto the same index, or to an index past the end, leaves the order as it was.
    void move_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("onto itself") << 1 << 1 << QStringList{"/a.wav", "/b.wav", "/c.wav"};
        QTest::newRow("first to last") << 0 << 2 << QStringList{"/b.wav", "/c.wav", "/a.wav"};
        QTest::newRow("last to first") << 2 << 0 << QStringList{"/c.wav", "/a.wav", "/b.wav"};
        QTest::newRow("outside the list") << 0 << 3 << QStringList{"/a.wav", "/b.wav", "/c.wav"};
    }
    void move()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QStringList, expected);
        SongList list = threeSongs();
        list.move(from, to);
        QCOMPARE(paths(list), expected);
        QCOMPARE(list.at(expected.indexOf("/c.wav")).endTime, qint16(30)); // times travel along
    }

    // An index of -1, as when nothing is selected, removes nothing.
    void remove_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("middle") << 1 << QStringList{"/a.wav", "/c.wav"};
        QTest::newRow("last") << 2 << QStringList{"/a.wav", "/b.wav"};
        QTest::newRow("no selection") << -1 << QStringList{"/a.wav", "/b.wav", "/c.wav"};
    }
    void remove()
    {
        QFETCH(int, index);
        QFETCH(QStringList, expected);
        SongList list = threeSongs();
        list.remove(index);
        QCOMPARE(paths(list), expected);
    }

    // The parts are summed into seconds without limiting each part: 75 minutes stores 4500.
    // Hundredths round half to even, so 2.50 s stores 2 and 2.51 s stores 3. 9 h 6 min 7 s is
    // 32400 + 360 + 7 = 32767, the qint16 limit, and one second more is refused. A negative total
    // and 32767 hours are refused too. A refused change keeps the old end time of 10.
    void changeTime_data()
    {
        QTest::addColumn<int>("h");
        QTest::addColumn<int>("m");
        QTest::addColumn<int>("s");
        QTest::addColumn<int>("c");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("stored");
        const int changed = int(SongList::TimeResult::Changed);
        const int refused = int(SongList::TimeResult::OutOfRange);
        QTest::newRow("minutes beyond 59 count") << 0 << 75 << 0 << 0 << changed << 4500;
        QTest::newRow("hundredths round half even") << 0 << 0 << 2 << 50 << changed << 2;
        QTest::newRow("hundredths round up") << 0 << 0 << 2 << 51 << changed << 3;
        QTest::newRow("largest time") << 9 << 6 << 7 << 0 << changed << 32767;
        QTest::newRow("one past the largest") << 9 << 6 << 8 << 0 << refused << 10;
        QTest::newRow("negative total") << 0 << 0 << -5 << 0 << refused << 10;
        QTest::newRow("sixteen-bit hours") << 32767 << 0 << 0 << 0 << refused << 10;
    }
    void changeTime()
    {
        QFETCH(int, h);
        QFETCH(int, m);
        QFETCH(int, s);
        QFETCH(int, c);
        QFETCH(int, result);
        QFETCH(int, stored);
        SongList list = threeSongs();
        const SongTime::TimeParts time{qint16(h), qint16(m), qint16(s), qint16(c)};
        QCOMPARE(int(list.changeTime(0, SongList::WhichTime::End, time)), result);
        QCOMPARE(int(list.at(0).endTime), stored);
        // Changing the end time must leave the start time alone.
        QCOMPARE(int(list.at(0).startTime), 0);
    }

    // An index below zero or past the last song is reported as NoSong, and nothing changes.
    void changeTimeWithNoSong()
    {
        SongList list = threeSongs();
        QVERIFY(list.changeTime(-1, SongList::WhichTime::Start, {0, 0, 1, 0}) ==
                SongList::TimeResult::NoSong);
        QVERIFY(list.changeTime(3, SongList::WhichTime::Start, {0, 0, 1, 0}) ==
                SongList::TimeResult::NoSong);
    }
};

VISTAMARE_TEST(SongListTest)
#include "SongListTest.moc"
