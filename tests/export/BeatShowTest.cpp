#include "ExportFixture.h"
#include "SoxTracks.h"
#include "TestRegistry.h"
#include "audio/BeatTracker.h"
#include "export/ShowTimeline.h"
#include "music/BeatPlacement.h"
#include "music/PictureTiming.h"

#include <QTest>
#include <cmath>

using namespace ExportFixture;

// A show whose pictures were put on the beats of its song changes pictures on the beats: the
// show's own engine, run on the video's clock, brings each picture at its beat, and the video
// shows it from the first frame at or after the beat.
class BeatShowTest : public QObject
{
    Q_OBJECT
private slots:
    void picturesChangeOnTheBeat_data()
    {
        QTest::addColumn<double>("bpm");
        QTest::addColumn<int>("every");
        QTest::newRow("every 2 beats at 120") << 120.0 << 2;
        QTest::newRow("every 3 beats at 137") << 137.0 << 3;
        QTest::newRow("every beat at 100") << 100.0 << 1;
    }
    void picturesChangeOnTheBeat()
    {
        QFETCH(double, bpm);
        QFETCH(int, every);
        QVERIFY2(SoxTracks::available(), "sox makes the song: scripts/install-deps.sh installs it");
        MusicShow fixture;
        const int beatCount = int(bpm * 12 / 60);
        QVERIFY(SoxTracks::makeSection(fixture.dir.path(), "clicks", false, {bpm, beatCount}));
        const QString song = fixture.dir.filePath("clicks.wav");
        SongBeats beats;
        QVERIFY(BeatTracker::analyse(song, beats));

        const QList<SongRecord> songs{{song, 0, 12}};
        PictureTiming timing;
        timing.setPictures(fixture.pictures);
        const BeatPlacement placement(songs, false, [&beats](int) { return &beats.times; });
        QVERIFY(placement.placeEvery(timing, every));
        fixture.document.fade = false;
        fixture.document.songs = songs;
        fixture.document.pictureTimes = timing.pictureTimes();
        for (PictureTimeRecord& record : fixture.document.pictureTimes)
            record.songPath = song;
        ExportSettings settings = fixture.settings(fixture.dir.filePath("show.mp4"));
        settings.style = StageGeometry::OneBox;
        const ShowTimeline timeline = ShowTimeline::build(fixture.show(), settings, {{song, 12.0}});

        const auto shownOn = [&](qint64 frame) {
            const QList<StageBox>& boxes =
                timeline.stages().at(timeline.stageAt(double(frame) / Fps)).boxes;
            return boxes.isEmpty() ? QString() : boxes.first().path;
        };
        for (int i = 1; i < fixture.pictures.size(); ++i) {
            const double beat = timing.at(i).time;
            QVERIFY(beats.times.contains(beat));
            // The show's clock counts whole milliseconds.
            const int change = timeline.stageAt(beat + 0.001);
            QCOMPARE(timeline.stages().at(change).boxes.first().path, fixture.pictures.at(i));
            QVERIFY2(std::abs(timeline.stages().at(change).time - beat) <= 0.001,
                     qPrintable(QStringLiteral("picture %1 at %2 s, its beat at %3 s")
                                    .arg(i)
                                    .arg(timeline.stages().at(change).time)
                                    .arg(beat)));
            const qint64 frame = qint64(std::ceil(beat * Fps - 1e-9));
            QCOMPARE(shownOn(frame), fixture.pictures.at(i));
            QCOMPARE(shownOn(frame - 1), fixture.pictures.at(i - 1));
        }
    }
};

VISTAMARE_TEST(BeatShowTest)
#include "BeatShowTest.moc"
