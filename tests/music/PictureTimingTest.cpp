/*
 * Checks how PictureTiming places pictures over a list of songs. Each case sets pictures, runs an
 * even or an interval spread over songs built by the helpers below, and reads back each picture's
 * song index and time through at(), allTimed() and hasTime(). The tables fix the expected result
 * codes and the carry of time from one song into the next. They also fix the 12 seconds a
 * cross-fade takes from each song's end, the fallback to even spacing, nudging by a tenth of a
 * second, and how stored times follow their pictures when the list changes.
 */
#include "music/PictureTiming.h"
#include "TestRegistry.h"

#include <QTest>

namespace
{

// Builds count distinct paths /pics/0.jpg, /pics/1.jpg and so on, so a picture's number is also
// its index in the list.
QStringList pictures(int count)
{
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << QStringLiteral("/pics/%1.jpg").arg(i);
    return out;
}

// Each song starts at 0 and ends at the given second, and is named by its position (/s0.wav,
// /s1.wav, ...); the end is cast to qint16.
QList<SongRecord> songsEnding(const QList<int>& ends)
{
    QList<SongRecord> songs;
    for (int end : ends)
        songs.append(SongRecord{QStringLiteral("/s%1.wav").arg(songs.size()), 0, qint16(end)});
    return songs;
}

// One expected placement: the song index and the seconds from that song's start.
struct Placed {
    int song;
    double time;
};

} // namespace

Q_DECLARE_METATYPE(QList<Placed>)
Q_DECLARE_METATYPE(QList<SongRecord>)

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
        QTest::addColumn<bool>("spacedEvenly"); // the interval gave way to even spacing

        QList<Placed> evenOff;
        for (int i = 0; i < 12; ++i)
            evenOff.append({0, 9.7 * i});
        QTest::newRow("even, fade off") << 12 << QList<int>{120} << false << 0 << evenOff << false;
        QList<Placed> evenOn;
        for (int i = 0; i < 12; ++i)
            evenOn.append({0, 8.75 * i});
        QTest::newRow("even, fade on") << 12 << QList<int>{120} << true << 0 << evenOn << false;
        // The step carries across the song boundary: the third picture, at 2 × 16.975 = 33.95 s,
        // lands 33.95 − 30 = 3.95 s into song 1.
        QTest::newRow("even over two songs")
            << 4 << QList<int>{30, 40} << false << 0
            << QList<Placed>{{0, 0}, {0, 16.975}, {1, 3.95}, {1, 20.925}} << false;
        // With the cross-fade, each song gives up its last 12 seconds; the step leaves room for
        // that in every song, so the last picture is not left out.
        QTest::newRow("even over the two sample songs, fade on")
            << 6 << QList<int>{32, 34} << true << 0
            << QList<Placed>{{0, 0}, {0, 6.5}, {0, 13}, {0, 19.5}, {1, 6}, {1, 12.5}} << false;
        // Each 20-s song keeps 8 s before its fade; 2 × 4.2 = 8.4 passes the first song's 8 and
        // gives 0.4 in song 1, and 4 × 4.2 = 16.8 gives 0.8 in song 2.
        QTest::newRow("even over three songs, fade on")
            << 5 << QList<int>{20, 20, 20} << true << 0
            << QList<Placed>{{0, 0}, {0, 4.2}, {1, 0.4}, {1, 4.6}, {2, 0.8}} << false;
        // Interval spacing starts one interval in, at 10 s, not at 0.
        QTest::newRow("interval") << 5 << QList<int>{60} << false << 10
                                  << QList<Placed>{{0, 10}, {0, 20}, {0, 30}, {0, 40}, {0, 50}}
                                  << false;
        // Seven pictures at 10 s would need 70 s of a 60-s song, so the spread switches to even
        // spacing and reports SpacedEvenly.
        QTest::newRow("interval too long falls back to even")
            << 7 << QList<int>{60} << false << 10
            << QList<Placed>{{0, 0},       {0, 8.3143},  {0, 16.6286}, {0, 24.9429},
                             {0, 33.2571}, {0, 41.5714}, {0, 49.8857}}
            << true;
        // The third picture, at 30 s, reaches the first song's end and becomes 0 s into song 1.
        QTest::newRow("interval carries into the next song")
            << 4 << QList<int>{30, 40} << false << 10
            << QList<Placed>{{0, 10}, {0, 20}, {1, 0}, {1, 10}} << false;
        // Only three fit before the fade at 18 s: all four are spaced evenly instead.
        QTest::newRow("interval that runs past the last song")
            << 4 << QList<int>{30} << true << 5
            << QList<Placed>{{0, 0}, {0, 3.75}, {0, 7.5}, {0, 11.25}} << true;
    }
    void spread()
    {
        QFETCH(int, pictureCount);
        QFETCH(QList<int>, ends);
        QFETCH(bool, fade);
        QFETCH(int, interval);
        QFETCH(QList<Placed>, expected);
        QFETCH(bool, spacedEvenly);

        PictureTiming timing;
        timing.setPictures(pictures(pictureCount));
        // An interval of 0 in the table selects the even spread; any other value is passed as the
        // interval in seconds.
        const auto result = interval == 0
                                ? timing.computeEvenTimes(songsEnding(ends), fade)
                                : timing.computeIntervalTimes(songsEnding(ends), fade, interval);
        QVERIFY(result == (spacedEvenly ? PictureTiming::SpreadResult::SpacedEvenly
                                        : PictureTiming::SpreadResult::Done));
        for (int i = 0; i < pictureCount; ++i) {
            const PictureTimeRecord& r = timing.at(i);
            if (i >= expected.size()) { // left over: keeps its record, here none
                QVERIFY(r.picturePath.isEmpty());
                continue;
            }
            // Placed pictures must keep their own path and their order in the list.
            QCOMPARE(r.picturePath, pictures(pictureCount).at(i));
            QCOMPARE(int(r.songIndex), expected.at(i).song);
            // Times are compared within a thousandth of a second, since expected values such as
            // 8.3143 are rounded.
            QVERIFY2(qAbs(r.time - expected.at(i).time) < 1e-3,
                     qPrintable(QString::number(r.time)));
        }
        // allTimed() must hold exactly when every picture got a placement.
        QCOMPARE(timing.allTimed(), expected.size() == pictureCount);
    }

    void totalsThatDoNotFitAreRefused()
    {
        PictureTiming timing;
        timing.setPictures(pictures(3));
        // Each end fits a qint16 alone, but together they make 60000 s, past its 32767 maximum;
        // both spreads must refuse with TotalTooLong and leave no picture timed.
        const QList<SongRecord> songs = songsEnding({30000, 30000});
        QVERIFY(timing.computeEvenTimes(songs, false) == PictureTiming::SpreadResult::TotalTooLong);
        QVERIFY(timing.computeIntervalTimes(songs, true, 5) ==
                PictureTiming::SpreadResult::TotalTooLong);
        QVERIFY(!timing.allTimed());
    }

    void everyPictureGetsATimeInsideTheMusic_data()
    {
        QTest::addColumn<QList<SongRecord>>("songs");
        QTest::addColumn<int>("pictureCount");
        QTest::addColumn<bool>("fade");
        const QList<SongRecord> samples{{"/s0.wav", 0, 32}, {"/s1.wav", 0, 34}};
        const QList<SongRecord> trimmed{
            {"/s0.wav", 20, 95}, {"/s1.wav", 40, 64}, {"/s2.wav", 3, 30}};
        // 3000 + 29000 = 32000 s stays inside the qint16 range, so all 12000 pictures must still
        // be placed.
        const QList<SongRecord> many{{"/s0.wav", 0, 3000}, {"/s1.wav", 0, 29000}};
        for (bool fade : {true, false}) {
            const char* f = fade ? "fade on" : "fade off";
            QTest::addRow("two short songs, 6 pictures, %s", f) << samples << 6 << fade;
            QTest::addRow("two short songs, 40 pictures, %s", f) << samples << 40 << fade;
            QTest::addRow("songs trimmed at both ends, %s", f) << trimmed << 17 << fade;
            QTest::addRow("long songs, 12000 pictures, %s", f) << many << 12000 << fade;
        }
    }
    void everyPictureGetsATimeInsideTheMusic()
    {
        QFETCH(QList<SongRecord>, songs);
        QFETCH(int, pictureCount);
        QFETCH(bool, fade);
        PictureTiming timing;
        timing.setPictures(pictures(pictureCount));
        // Only the even spread is checked here, and every picture must land inside some song.
        QVERIFY(timing.computeEvenTimes(songs, fade) == PictureTiming::SpreadResult::Done);
        QVERIFY(timing.allTimed());
        for (int i = 0; i < pictureCount; ++i) {
            const PictureTimeRecord& r = timing.at(i);
            const SongRecord& song = songs.at(r.songIndex);
            // From the song's start to where its cross-fade begins.
            QVERIFY2(
                r.time >= song.startTime && r.time < song.endTime - (fade ? 12 : 0),
                qPrintable(
                    QString("picture %1 at %2 in song %3").arg(i).arg(r.time).arg(r.songIndex)));
        }
    }

    void musicTakenByTheFadeLeavesNoRoom()
    {
        PictureTiming timing;
        timing.setPictures(pictures(2));
        // With a 12-s fade, songs of 10 and 12 s leave nothing to show pictures in, which must
        // give NoRoom rather than Done.
        QVERIFY(timing.computeEvenTimes(songsEnding({10, 12}), true) ==
                PictureTiming::SpreadResult::NoRoom);
        QVERIFY(!timing.allTimed());
    }

    void noPicturesOrNoSongsPlaceNothing()
    {
        PictureTiming timing;
        // With no pictures, the even spread has nothing to place and still reports Done.
        QVERIFY(timing.computeEvenTimes(songsEnding({60}), true) ==
                PictureTiming::SpreadResult::Done);
        timing.setPictures(pictures(2));
        // No songs leave both pictures untimed; the result code is not checked here.
        timing.computeIntervalTimes({}, false, 0);
        QVERIFY(!timing.allTimed());
    }

    void nudge_data()
    {
        QTest::addColumn<double>("time");
        QTest::addColumn<bool>("later");
        QTest::addColumn<double>("expected");
        // Each nudge moves a time by 0.1 s.
        QTest::newRow("raise") << 12.0 << true << 12.1;
        QTest::newRow("lower") << 12.0 << false << 11.9;
        // Lowering clamps at zero instead of going negative.
        QTest::newRow("lower stops at zero") << 0.05 << false << 0.0;
        // A time of 0 counts as no time, so raising it leaves it at 0.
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
        QVERIFY(qAbs(timing.at(0).time - expected) < 1e-9);
    }

    void timesFollowTheirPictures_data()
    {
        QTest::addColumn<QList<int>>("before"); // pictures by number; each is timed at its number
        QTest::addColumn<QList<int>>("after");
        QTest::addColumn<QList<int>>("times"); // the time each picture then has, -1 for none
        QTest::newRow("last one removed")
            << QList<int>{0, 1, 2} << QList<int>{0, 1} << QList<int>{0, 1};
        QTest::newRow("middle one removed")
            << QList<int>{0, 1, 2, 3} << QList<int>{0, 1, 3} << QList<int>{0, 1, 3};
        QTest::newRow("moved") << QList<int>{0, 1, 2} << QList<int>{2, 0, 1} << QList<int>{2, 0, 1};
        QTest::newRow("new one has none")
            << QList<int>{0, 1} << QList<int>{0, 5, 1} << QList<int>{0, -1, 1};
        // The two records for /pics/4.jpg hold 40 and 42, so either surviving one gives 4 after
        // dividing by 10.
        QTest::newRow("listed twice, one removed")
            << QList<int>{4, 1, 4} << QList<int>{1, 4} << QList<int>{1, 4};
    }
    void timesFollowTheirPictures()
    {
        QFETCH(QList<int>, before);
        QFETCH(QList<int>, after);
        QFETCH(QList<int>, times);
        const auto paths = [](const QList<int>& numbers) {
            QStringList out;
            for (int n : numbers)
                out << QStringLiteral("/pics/%1.jpg").arg(n);
            return out;
        };
        PictureTiming timing;
        timing.setPictures(paths(before));
        // Each time is number × 10 + index, so int(time / 10) gives the picture's number back
        // while the index stays below 10.
        for (int i = 0; i < before.size(); ++i)
            timing.setRecord(
                i, PictureTimeRecord{paths(before).at(i), 0, "/s0.wav", before.at(i) * 10.0 + i});
        // Setting a new list keeps the times of paths still present, matched by path rather than
        // by position.
        timing.setPictures(paths(after));
        QCOMPARE(timing.pictureTimes().size(), after.size());
        for (int i = 0; i < after.size(); ++i) {
            QCOMPARE(timing.hasTime(i), times.at(i) >= 0);
            if (times.at(i) >= 0)
                QCOMPARE(int(timing.at(i).time / 10), times.at(i));
        }
        // resetPictures, unlike setPictures, drops every stored time.
        timing.resetPictures(paths(after));
        QVERIFY(!timing.hasTime(0));
    }
};

VISTAMARE_TEST(PictureTimingTest)
#include "PictureTimingTest.moc"
