#include "music/PictureTiming.h"
#include "TestRegistry.h"

#include <QTest>

namespace
{

QStringList pictures(int count)
{
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << QStringLiteral("/pics/%1.jpg").arg(i);
    return out;
}

QList<SongRecord> songsEnding(const QList<int>& ends)
{
    QList<SongRecord> songs;
    for (int end : ends)
        songs.append(SongRecord{QStringLiteral("/s%1.wav").arg(songs.size()), 0, qint16(end)});
    return songs;
}

struct Placed {
    int song;
    double time;
};

} // namespace

Q_DECLARE_METATYPE(QList<Placed>)

class PictureTimingTest : public QObject
{
    Q_OBJECT
private slots:
    void spread_data()
    {
        QTest::addColumn<int>("pictureCount");
        QTest::addColumn<QList<int>>("ends");
        QTest::addColumn<bool>("fade");
        QTest::addColumn<int>("interval"); // 0: evenly
        QTest::addColumn<QList<Placed>>("expected");

        QList<Placed> evenOff;
        for (int i = 0; i < 12; ++i)
            evenOff.append({0, 9.7 * i});
        QTest::newRow("even, fade off") << 12 << QList<int>{120} << false << 0 << evenOff;
        QList<Placed> evenOn;
        for (int i = 0; i < 12; ++i)
            evenOn.append({0, 8.75 * i});
        QTest::newRow("even, fade on") << 12 << QList<int>{120} << true << 0 << evenOn;
        QTest::newRow("even over two songs")
            << 4 << QList<int>{30, 40} << false << 0
            << QList<Placed>{{0, 0}, {0, 16.975}, {1, 3.95}, {1, 20.925}};
        QTest::newRow("interval") << 5 << QList<int>{60} << false << 10
                                  << QList<Placed>{{0, 10}, {0, 20}, {0, 30}, {0, 40}, {0, 50}};
        QTest::newRow("interval too long falls back to even")
            << 7 << QList<int>{60} << false << 10
            << QList<Placed>{{0, 0},       {0, 8.3143},  {0, 16.6286}, {0, 24.9429},
                             {0, 33.2571}, {0, 41.5714}, {0, 49.8857}};
        QTest::newRow("interval carries into the next song")
            << 4 << QList<int>{30, 40} << false << 10
            << QList<Placed>{{0, 10}, {0, 20}, {1, 0}, {1, 10}};
        QTest::newRow("interval stops after the last song")
            << 4 << QList<int>{30} << true << 5 << QList<Placed>{{0, 5}, {0, 10}, {0, 15}};
    }
    void spread()
    {
        QFETCH(int, pictureCount);
        QFETCH(QList<int>, ends);
        QFETCH(bool, fade);
        QFETCH(int, interval);
        QFETCH(QList<Placed>, expected);

        PictureTiming timing;
        timing.setPictures(pictures(pictureCount));
        const auto result = interval == 0
                                ? timing.ComputeEvenTimes(songsEnding(ends), fade)
                                : timing.ComputeIntervalTimes(songsEnding(ends), fade, interval);
        QVERIFY(result == PictureTiming::SpreadResult::Done);
        for (int i = 0; i < pictureCount; ++i) {
            const PictureTimeRecord& r = timing.at(i);
            if (i >= expected.size()) { // left over: keeps its record, here none
                QVERIFY(r.PicturePath.isEmpty());
                continue;
            }
            QCOMPARE(r.PicturePath, pictures(pictureCount).at(i));
            QCOMPARE(int(r.SongIndex), expected.at(i).song);
            QVERIFY2(qAbs(r.Time - expected.at(i).time) < 1e-3,
                     qPrintable(QString::number(r.Time)));
        }
        QCOMPARE(timing.allTimed(), expected.size() == pictureCount);
    }

    void totalsThatDoNotFitAreRefused()
    {
        PictureTiming timing;
        timing.setPictures(pictures(3));
        const QList<SongRecord> songs = songsEnding({30000, 30000});
        QVERIFY(timing.ComputeEvenTimes(songs, false) == PictureTiming::SpreadResult::TotalTooLong);
        QVERIFY(timing.ComputeIntervalTimes(songs, true, 5) ==
                PictureTiming::SpreadResult::TotalTooLong);
        QVERIFY(!timing.allTimed());
    }

    void noPicturesOrNoSongsPlaceNothing()
    {
        PictureTiming timing;
        QVERIFY(timing.ComputeEvenTimes(songsEnding({60}), true) ==
                PictureTiming::SpreadResult::Done);
        timing.setPictures(pictures(2));
        timing.ComputeIntervalTimes({}, false, 0);
        QVERIFY(!timing.allTimed());
    }

    void nudge_data()
    {
        QTest::addColumn<double>("time");
        QTest::addColumn<bool>("later");
        QTest::addColumn<double>("expected");
        QTest::newRow("raise") << 12.0 << true << 12.1;
        QTest::newRow("lower") << 12.0 << false << 11.9;
        QTest::newRow("lower stops at zero") << 0.05 << false << 0.0;
        QTest::newRow("no time stays") << 0.0 << true << 0.0;
    }
    void nudge()
    {
        QFETCH(double, time);
        QFETCH(bool, later);
        QFETCH(double, expected);
        PictureTiming timing;
        timing.setPictures(pictures(1));
        timing.setRecord(0, PictureTimeRecord{"/pics/0.jpg", 0, "/s0.wav", time});
        timing.nudge(0, later);
        QVERIFY(qAbs(timing.at(0).Time - expected) < 1e-9);
    }

    void refreshKeepsTimesAtRemainingIndices()
    {
        PictureTiming timing;
        timing.setPictures(pictures(3));
        timing.setRecord(1, PictureTimeRecord{"/pics/1.jpg", 0, "/s0.wav", 4.0});
        timing.setPictures(pictures(2));
        QCOMPARE(timing.at(1).Time, 4.0);
        timing.setPictures(pictures(4));
        QCOMPARE(timing.PictureTimes().size(), 4);
        QVERIFY(timing.at(3).PicturePath.isEmpty());
        timing.resetPictures(pictures(4));
        QVERIFY(timing.at(1).PicturePath.isEmpty());
    }
};

VISTAMARE_TEST(PictureTimingTest)
#include "PictureTimingTest.moc"
