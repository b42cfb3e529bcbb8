/*
 * Checks BeatPlacement, which moves picture times held in a PictureTiming onto the beat times of
 * songs. Each case builds SongRecords from start and end seconds, plus a callback that returns a
 * song's beat list, or nullptr while its beats are unknown. It then calls snap on times already
 * placed, or placeEvery with a beat count on untimed pictures, and reads back each picture's song
 * and time. proposedEvery and fitting are checked against a single long song, and snapClick on its
 * own.
 */
#include "music/BeatPlacement.h"
#include "TestRegistry.h"
#include "music/PictureTiming.h"

#include <QTest>

namespace
{

// One picture's song index and time. The defaulted == lets QCOMPARE compare whole lists. In the
// expected column, {-1, 0} marks a case where placeEvery must fail.
struct Timed {
    int song;
    double time;
    bool operator==(const Timed&) const = default;
};

// A song from start to end time, and its beats; known false while they are being found.
struct Song {
    // Start and end are whole seconds, narrowed to qint16 when the SongRecord is built in place().
    int start;
    int end;
    QList<double> beats;
    bool known = true;
};

// Beats every step seconds from first to before last.
QList<double> beatsEvery(double step, double first, double last)
{
    // The small margin keeps a beat that lands on last out of the list. beatsEvery(0.5, 0.25, 60)
    // gives 0.25, 0.75 … 59.75, which is 120 beats. beatsEvery(1, 0.5, 30) gives 0.5 … 29.5, which
    // is 30 beats.
    QList<double> beats;
    for (double t = first; t < last - 1e-9; t += step)
        beats.append(t);
    return beats;
}

} // namespace

// Both list types are stored in test columns, so each needs a metatype.
Q_DECLARE_METATYPE(QList<Timed>)
Q_DECLARE_METATYPE(QList<Song>)

// Pictures put on the songs' beats: each picture on a beat of its own, in its song's time, out of
// the cross-fade's seconds; and a clicked time taken to a beat only when one is near.
class BeatPlacementTest : public QObject
{
    Q_OBJECT
private slots:
    void place_data()
    {
        QTest::addColumn<QList<Song>>("songs");
        QTest::addColumn<bool>("fade");
        QTest::addColumn<QList<Timed>>("before"); // the computed times; empty: placeEvery
        QTest::addColumn<int>("every");
        QTest::addColumn<QList<Timed>>("expected");

        // Beats every half second, a quarter second off the whole seconds.
        const QList<double> half = beatsEvery(0.5, 0.25, 60);
        // 10.1 goes to 10.25. 20.4 is 0.15 from 20.25 and 0.35 from 20.75, so it takes 20.25. 0
        // has no earlier beat and takes 0.25.
        QTest::newRow("each time to its nearest beat")
            << QList<Song>{{0, 60, half}} << false
            << QList<Timed>{{0, 0}, {0, 10.1}, {0, 20.4}, {0, 30.74}} << 0
            << QList<Timed>{{0, 0.25}, {0, 10.25}, {0, 20.25}, {0, 30.75}};
        // Both times are nearest beat 3. The first takes it, and the second moves on to the next
        // beat, 9, rather than back to 1, so no two pictures share a beat and their order is kept.
        QTest::newRow("two times nearest one beat take two beats")
            << QList<Song>{{0, 60, {1, 3, 9}}} << false << QList<Timed>{{0, 2.9}, {0, 3.1}} << 0
            << QList<Timed>{{0, 3}, {0, 9}};
        // 9.9 is nearer to 10 but lies before the song's start time of 10, so the picture goes to
        // 10.6.
        QTest::newRow("no beat before the song's start time")
            << QList<Song>{{10, 60, {9.9, 10.6, 20}}} << false << QList<Timed>{{0, 10}} << 0
            << QList<Timed>{{0, 10.6}};
        // With the fade on, 48.5 and 49 fall in the cross-fade's last FadeTail seconds. 47
        // therefore takes 40. 47.5 then finds no free usable beat and keeps its own time.
        QTest::newRow("no beat in the cross-fade's seconds")
            << QList<Song>{{0, 60, {40, 48.5, 49}}} << true << QList<Timed>{{0, 47}, {0, 47.5}} << 0
            << QList<Timed>{{0, 40}, {0, 47.5}};
        // With no fade, 48.5 is usable. 59.9 is not moved to 60, because a beat at the song's end
        // does not count.
        QTest::newRow("without the fade the song's end is the limit")
            << QList<Song>{{0, 60, {40, 48.5, 60}}} << false << QList<Timed>{{0, 47}, {0, 59.9}}
            << 0 << QList<Timed>{{0, 48.5}, {0, 59.9}};
        QTest::newRow("a song whose beats are not known keeps its times")
            << QList<Song>{{0, 30, half}, {0, 30, {}, false}} << false
            << QList<Timed>{{0, 3.1}, {1, 3.1}} << 0 << QList<Timed>{{0, 3.25}, {1, 3.1}};
        QTest::newRow("each song's own beats")
            << QList<Song>{{0, 30, half}, {0, 30, {2, 4}}} << false
            << QList<Timed>{{0, 29.9}, {1, 0}} << 0 << QList<Timed>{{0, 29.75}, {1, 2}};

        // Thirty beats at 0.5, 1.5 … 29.5.
        const QList<double> second = beatsEvery(1, 0.5, 30);
        QTest::newRow("every 4 beats from the first")
            << QList<Song>{{0, 30, second}} << false << QList<Timed>{} << 4
            << QList<Timed>{{0, 0.5}, {0, 4.5}, {0, 8.5}};
        // Eight pictures in the first song's 30 beats; the count runs on two beats into the
        // second, whose first usable beat is after its start time.
        QList<Timed> runOn;
        // Song 0's beats at indices 0, 4 … 28 end at 28.5. Counting on, 29.5 is one. Song 1's
        // beats before its start of 5 are skipped, so 5.5, 6.5 and 7.5 make two, three and four,
        // which puts the ninth picture at 7.5 and the tenth at 11.5.
        for (int i = 0; i < 8; ++i)
            runOn.append({0, 0.5 + 4 * i});
        runOn << Timed{1, 7.5} << Timed{1, 11.5};
        QTest::newRow("every 4 beats runs on into the next song")
            << QList<Song>{{0, 30, second}, {5, 30, second}} << false << QList<Timed>{} << 4
            << runOn;
        // With the fade on, only 0.5, 1.5 and 2.5 lie before song 0's cross-fade, so the fourth
        // picture goes to song 1's first beat.
        QTest::newRow("every beat, out of the fade, on to the next song")
            << QList<Song>{{0, 15, second}, {0, 30, second}} << true << QList<Timed>{} << 1
            << QList<Timed>{{0, 0.5}, {0, 1.5}, {0, 2.5}, {1, 0.5}};
        // A 10-second song holds only 0.5, 4.5 and 8.5 at every 4 beats, which is three places for
        // four pictures. placeEvery must refuse and set no time at all.
        QTest::newRow("not all fit: nothing changes")
            << QList<Song>{{0, 10, second}} << false << QList<Timed>{} << 4
            << QList<Timed>{{-1, 0}, {-1, 0}, {-1, 0}, {-1, 0}};
        QTest::newRow("a song's beats not known: nothing changes")
            << QList<Song>{{0, 30, second}, {0, 30, {}, false}} << false << QList<Timed>{} << 1
            << QList<Timed>{{-1, 0}, {-1, 0}};
    }
    void place()
    {
        QFETCH(QList<Song>, songs);
        QFETCH(bool, fade);
        QFETCH(QList<Timed>, before);
        QFETCH(int, every);
        QFETCH(QList<Timed>, expected);

        QList<SongRecord> records;
        for (const Song& song : songs)
            records.append(SongRecord{QStringLiteral("/s%1.ogg").arg(records.size()),
                                      qint16(song.start), qint16(song.end)});
        // The callback returns a pointer into songs, which is captured by reference and outlives
        // the placement. An unknown song gives nullptr.
        const BeatPlacement placement(records, fade, [&songs](int s) -> const QList<double>* {
            return songs.at(s).known ? &songs.at(s).beats : nullptr;
        });
        QStringList paths;
        // There are as many pictures as expected entries, so a failing row's count of {-1, 0}
        // entries sets how many pictures must fit.
        for (int i = 0; i < expected.size(); ++i)
            paths << QStringLiteral("/p/%1.jpg").arg(i);
        PictureTiming timing;
        timing.setPictures(paths);
        for (int i = 0; i < before.size(); ++i)
            timing.place(i, before.at(i).song, before.at(i).time);

        // An empty before column selects placeEvery; otherwise snap works on the times placed
        // above.
        if (before.isEmpty()) {
            const bool fits = !expected.contains(Timed{-1, 0});
            QCOMPARE(placement.placeEvery(timing, every), fits);
            if (!fits) {
                // A refused placeEvery leaves even the first picture untimed.
                QVERIFY(!timing.hasTime(0));
                return;
            }
        } else {
            placement.snap(timing);
        }
        QList<Timed> placed;
        for (int i = 0; i < timing.pictureCount(); ++i)
            placed.append(Timed{timing.at(i).songIndex, timing.at(i).time});
        QCOMPARE(placed, expected);
    }

    void proposesTheSpreadingCount_data()
    {
        QTest::addColumn<int>("pictures");
        QTest::addColumn<int>("beats");
        QTest::addColumn<int>("proposed");
        // On 100 beats, 10 pictures every 11 beats use beats 0 to 99 and all fit. Every 12 beats
        // would need beat 108, so 11 is the largest count. With more pictures than beats, the rows
        // expect 0.
        QTest::newRow("ten pictures on 100 beats") << 10 << 100 << 11;
        QTest::newRow("as many pictures as beats") << 30 << 30 << 1;
        QTest::newRow("more pictures than beats") << 31 << 30 << 0;
        QTest::newRow("one picture") << 1 << 30 << 1;
    }
    void proposesTheSpreadingCount()
    {
        QFETCH(int, pictures);
        QFETCH(int, beats);
        QFETCH(int, proposed);
        // beats half-second beats from 0, so the beat count equals the beats column; the song runs
        // to 1000 s, well past them.
        const QList<double> times = beatsEvery(0.5, 0, beats * 0.5);
        const BeatPlacement placement({SongRecord{QStringLiteral("/s.ogg"), 0, 1000}}, true,
                                      [&times](int) { return &times; });
        QCOMPARE(placement.proposedEvery(pictures), proposed);
        if (proposed > 0) {
            // The proposal places them all, and one more beat between them would not.
            QCOMPARE(placement.fitting(pictures, proposed), pictures);
            // The next count up must drop a picture; a single picture fits at any count, so that
            // row is exempt.
            QVERIFY(placement.fitting(pictures, proposed + 1) < pictures || pictures == 1);
        }
    }

    void clickTakenToANearBeat_data()
    {
        QTest::addColumn<double>("clicked");
        QTest::addColumn<double>("taken");
        // Around the beats 1, 2, 3 and 4, the rows expect a click within 0.14 s to be taken to the
        // beat, while one 0.5 s away keeps its own time.
        QTest::newRow("just before a beat") << 1.9 << 2.0;
        QTest::newRow("just after a beat") << 2.14 << 2.0;
        QTest::newRow("nearer the next beat") << 2.9 << 3.0;
        QTest::newRow("too far from any beat") << 2.5 << 2.5;
        QTest::newRow("before the first beat, too far") << 0.5 << 0.5;
        QTest::newRow("after the last beat, near") << 4.1 << 4.0;
    }
    void clickTakenToANearBeat()
    {
        QFETCH(double, clicked);
        QFETCH(double, taken);
        const QList<double> beats{1, 2, 3, 4};
        QCOMPARE(BeatPlacement::snapClick(clicked, &beats), taken);
        // With no beat list, the click is always returned unchanged.
        QCOMPARE(BeatPlacement::snapClick(clicked, nullptr), clicked);
    }
};

VISTAMARE_TEST(BeatPlacementTest)
#include "BeatPlacementTest.moc"
