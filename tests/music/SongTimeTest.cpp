/*
 * Checks the SongTime helpers that split a time in seconds into hour, minute, second and fraction
 * parts, and that format those parts as text. The text covers a picture's song label, a position
 * box and a length box. Each test is data-driven, with the expected parts or string given for each
 * row.
 */
#include "music/SongTime.h"
#include "TestRegistry.h"

#include <QTest>

using SongTime::TimeParts;

class SongTimeTest : public QObject
{
    Q_OBJECT
private slots:
    // 75.25 s splits with a fraction of 2 and 75.5 s with 5, so a half step rounds to even. A
    // negative time gives all zeros, and 32767 s gives 9 h 6 min 7 s.
    void splitTime_data()
    {
        QTest::addColumn<float>("seconds");
        QTest::addColumn<int>("h");
        QTest::addColumn<int>("m");
        QTest::addColumn<int>("s");
        QTest::addColumn<int>("tenths");
        QTest::newRow("ten minutes") << 600.0f << 0 << 10 << 0 << 0;
        QTest::newRow("tenths round to ten") << 3725.96f << 1 << 2 << 5 << 95;
        QTest::newRow("half tenth to even") << 75.25f << 0 << 1 << 15 << 2;
        QTest::newRow("seventy-five and a half") << 75.5f << 0 << 1 << 15 << 5;
        QTest::newRow("zero") << 0.0f << 0 << 0 << 0 << 0;
        QTest::newRow("negative counts as zero") << -3.0f << 0 << 0 << 0 << 0;
        QTest::newRow("largest song time") << 32767.0f << 9 << 6 << 7 << 0;
    }
    void splitTime()
    {
        QFETCH(float, seconds);
        QFETCH(int, h);
        QFETCH(int, m);
        QFETCH(int, s);
        QFETCH(int, tenths);
        QCOMPARE(SongTime::splitTime(seconds),
                 (TimeParts{qint16(h), qint16(m), qint16(s), qint16(tenths)}));
    }

    // The stored songIndex is zero-based but shown one-based: index 0 reads "Song  1", and -1 (no
    // song yet) reads "Song  0".
    void songTimeText_data()
    {
        QTest::addColumn<int>("songIndex");
        QTest::addColumn<double>("time");
        QTest::addColumn<QString>("expected");
        QTest::newRow("first song") << 0 << 75.5 << "Song  1:  0. 1. 15. 5";
        QTest::newRow("tenth song") << 9 << 0.0 << "Song  10:  0. 0. 0. 0";
        QTest::newRow("no song yet") << -1 << 0.0 << "Song  0:  0. 0. 0. 0";
    }
    void songTimeText()
    {
        QFETCH(int, songIndex);
        QFETCH(double, time);
        QFETCH(QString, expected);
        PictureTimeRecord record;
        record.songIndex = qint16(songIndex);
        record.time = time;
        QCOMPARE(SongTime::songTimeText(record), expected);
    }

    // With t at 0, the position is shown with hundredths, so 75.25 reads 0. 1. 15. 25. A nonzero t
    // is shown instead, in whole seconds, so t 75.5 with position 3 reads 1 min 16 s.
    void positionBox_data()
    {
        QTest::addColumn<float>("t");
        QTest::addColumn<float>("position");
        QTest::addColumn<QString>("expected");
        QTest::newRow("player position with hundredths") << 0.0f << 75.25f << " 0. 1. 15. 25";
        QTest::newRow("exactly 610 s") << 0.0f << 610.0f << " 0. 10. 10. 0";
        QTest::newRow("thumb time in whole seconds") << 75.5f << 3.0f << " 0. 1. 16. 0";
        QTest::newRow("over an hour") << 0.0f << 3725.5f << " 1. 2. 5. 50";
    }
    void positionBox()
    {
        QFETCH(float, t);
        QFETCH(float, position);
        QFETCH(QString, expected);
        QCOMPARE(SongTime::partsText(SongTime::positionParts(t, position)), expected);
    }

    // The length box cuts off below a tenth instead of rounding: 245.99 s shows 9 after 4 min 5 s,
    // not a rounded-up value.
    void lengthBox_data()
    {
        QTest::addColumn<float>("duration");
        QTest::addColumn<QString>("expected");
        QTest::newRow("tenths truncated") << 245.5f << "\\ 0. 4. 5. 5";
        QTest::newRow("just under a tenth") << 245.99f << "\\ 0. 4. 5. 9";
        QTest::newRow("nothing loaded") << 0.0f << "\\ 0. 0. 0. 0";
    }
    void lengthBox()
    {
        QFETCH(float, duration);
        QFETCH(QString, expected);
        QCOMPARE(SongTime::lengthText(duration), expected);
    }
};

VISTAMARE_TEST(SongTimeTest)
#include "SongTimeTest.moc"
