#include "ExportFixture.h"
#include "SoxTracks.h"
#include "TestRegistry.h"
#include "audio/BeatTracker.h"
#include "export/ShowTimeline.h"
#include "music/BeatPlacement.h"
#include "music/PictureTiming.h"
#include "viewer/StageAnimation.h"

#include <QTest>
#include <cmath>

using namespace ExportFixture;

Q_DECLARE_METATYPE(ShowLook::Transition)

// A show whose pictures were put on the beats of its song changes pictures on the beats: the
// show's own engine, run on the video's clock, brings each picture at its beat, and the video
// shows it from the first frame at or after the beat; with a transition, the new picture begins
// to come in on that frame, painted as the export paints it.
class BeatShowTest : public QObject
{
    Q_OBJECT
private slots:
    void picturesChangeOnTheBeat_data()
    {
        QTest::addColumn<double>("bpm");
        QTest::addColumn<int>("every");
        QTest::addColumn<ShowLook::Transition>("transition");
        const auto cut = ShowLook::Transition::None;
        QTest::newRow("every 2 beats at 120") << 120.0 << 2 << cut;
        QTest::newRow("every 3 beats at 137") << 137.0 << 3 << cut;
        QTest::newRow("every beat at 100") << 100.0 << 1 << cut;
        QTest::newRow("every 2 beats at 120, dissolving")
            << 120.0 << 2 << ShowLook::Transition::Dissolve;
        QTest::newRow("every 4 beats at 150, pushing") << 150.0 << 4 << ShowLook::Transition::Push;
    }
    void picturesChangeOnTheBeat()
    {
        QFETCH(double, bpm);
        QFETCH(int, every);
        QFETCH(ShowLook::Transition, transition);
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
        settings.look.style = StageGeometry::OneBox;
        settings.look.transition = transition;
        settings.look.transitionSeconds = 0.4;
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
        if (transition == ShowLook::Transition::None)
            return;
        // The stage as the export animates it between the timeline's changes, frame after
        // frame: the pictures each frame paints.
        StageAnimation animation(settings.look);
        const QList<StageChange>& stages = timeline.stages();
        QList<QStringList> painted;
        int told = -1;
        for (qint64 frame = 0; double(frame) / Fps < timeline.length(); ++frame) {
            const double time = double(frame) / Fps;
            while (told < timeline.stageAt(time)) {
                ++told;
                animation.change(stages.at(told).time, stages.at(told).boxes,
                                 told + 1 < stages.size() ? stages.at(told + 1).time
                                                          : timeline.length());
            }
            QStringList paths;
            for (const StageLayer& layer : animation.layersAt(time)) {
                if (layer.opacity > 0)
                    paths << layer.box.path;
            }
            painted << paths;
        }
        const auto paintedOn = [&](qint64 frame) { return painted.value(frame); };
        for (int i = 1; i < fixture.pictures.size(); ++i) {
            const qint64 frame = qint64(std::ceil(timing.at(i).time * Fps - 1e-9));
            // Before the beat only the picture before; from the beat's frame both, the new one
            // coming in; after the transition's 0.4 s the new one alone.
            QCOMPARE(paintedOn(frame - 1), QStringList{fixture.pictures.at(i - 1)});
            const QStringList during = paintedOn(frame + 1);
            QVERIFY2(during.contains(fixture.pictures.at(i)) &&
                         during.contains(fixture.pictures.at(i - 1)),
                     qPrintable(during.join(", ")));
            QCOMPARE(paintedOn(frame + Fps / 2), QStringList{fixture.pictures.at(i)});
        }
    }
};

VISTAMARE_TEST(BeatShowTest)
#include "BeatShowTest.moc"
