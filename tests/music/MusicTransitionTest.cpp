/*
 * Calls MusicTransition::advancePicture directly with a simulated player, a list of picture time
 * records and a stage that records load and show requests. The pending picture is the one waiting
 * for its time. When that picture is due, the call returns true and the stage shows what was
 * loaded. The pending entry then moves to the next record, wrapping after the last one.
 */
#include "music/MusicTransition.h"
#include "TestRegistry.h"
#include "platform/SimulatedMediaPlayer.h"

#include <QTest>

using namespace MusicTransition;

namespace
{

// Records what the step asks of the picture boxes.
class RecordingStage : public PictureStage
{
public:
    void showNextPicture() override { shown << next; }
    void loadNextPicture(const QString& path) override { next = path; }
    QString next;
    QStringList shown;
};

// Builds a record from the given picture path, song path and time in seconds; the second field
// stays 0.
PictureTimeRecord picture(const QString& path, const QString& song, double time)
{
    return PictureTimeRecord{path, 0, song, time};
}

} // namespace

class MusicTransitionTest : public QObject
{
    Q_OBJECT
private slots:
    void advancesThroughTheTimes_data()
    {
        QTest::addColumn<double>("position");
        QTest::addColumn<int>("delay");
        QTest::addColumn<bool>("active");
        QTest::addColumn<QString>("playing");
        QTest::addColumn<bool>("switched");
        // The rows pin the window around the 30 s picture. It is due from 30 s, or from 29 s with
        // a one-second delay. It is still due at 39.99 s but no longer at 45 s. It is never due on
        // a disabled player or during a different song.
        QTest::newRow("before its time") << 29.99 << 0 << true << "/s1.wav" << false;
        QTest::newRow("at its time") << 30.0 << 0 << true << "/s1.wav" << true;
        QTest::newRow("a delay shows it early") << 29.0 << 1 << true << "/s1.wav" << true;
        QTest::newRow("nearly ten seconds late") << 39.99 << 0 << true << "/s1.wav" << true;
        QTest::newRow("moved straight past it") << 45.0 << 0 << true << "/s1.wav" << false;
        QTest::newRow("inactive player") << 30.0 << 0 << false << "/s1.wav" << false;
        QTest::newRow("another song") << 30.0 << 0 << true << "/s2.wav" << false;
    }
    void advancesThroughTheTimes()
    {
        QFETCH(double, position);
        QFETCH(int, delay);
        QFETCH(bool, active);
        QFETCH(QString, playing);
        QFETCH(bool, switched);

        SimulatedMediaPlayer a;
        a.registerFile(playing, 100);
        a.setFileName(playing);
        a.setCurrentPosition(position);
        a.setEnabled(active);
        const QList<PictureTimeRecord> pictures{picture("/p0.jpg", "/s1.wav", 30.0),
                                                picture("/p1.jpg", "/s1.wav", 50.0)};
        PendingPicture pending{pictures.at(0), 0};
        RecordingStage stage;
        stage.next = "/p0.jpg";

        // The first player argument is the one read here, while the second is null; 2 is the
        // number of records.
        QCOMPARE(advancePicture(&a, nullptr, pending, pictures, stage, 2, delay), switched);
        QCOMPARE(stage.shown, switched ? QStringList{"/p0.jpg"} : QStringList{});
        QCOMPARE(pending.index, switched ? 1 : 0);
        QCOMPARE(pending.record, pictures.at(switched ? 1 : 0));
    }

    void advancePictureWrapsAfterTheLast()
    {
        SimulatedMediaPlayer a;
        a.registerFile("/s1.wav", 100);
        a.setFileName("/s1.wav");
        a.setCurrentPosition(50.0);
        const QList<PictureTimeRecord> pictures{picture("/p0.jpg", "/s1.wav", 30.0),
                                                picture("/p1.jpg", "/s1.wav", 50.0)};
        // Pending is the last record, and the player is passed only as the second argument.
        PendingPicture pending{pictures.at(1), 1};
        RecordingStage stage;
        QVERIFY(advancePicture(nullptr, &a, pending, pictures, stage, 2, 0));
        QCOMPARE(pending.index, 0);
        QCOMPARE(stage.next, QStringLiteral("/p0.jpg"));
    }

    void advancePictureWithNoTimesShowsNothing()
    {
        SimulatedMediaPlayer a;
        a.registerFile("/s1.wav", 100);
        a.setFileName("/s1.wav");
        // A default pending entry has no song path and time 0.
        PendingPicture pending; // an even-form picture: no song, time 0
        RecordingStage stage;
        // Neither a record with no song nor an empty list of count 0 ever matches, so nothing is
        // shown.
        QVERIFY(!advancePicture(&a, &a, pending, {PictureTimeRecord{}}, stage, 1, 0));
        QVERIFY(!advancePicture(&a, &a, pending, {}, stage, 0, 0));
        QVERIFY(stage.shown.isEmpty());
    }
};

VISTAMARE_TEST(MusicTransitionTest)
#include "MusicTransitionTest.moc"
