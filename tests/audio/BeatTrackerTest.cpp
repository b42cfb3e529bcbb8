/*
 * Builds tracks with known beats using sox, runs BeatTracker::analyse on them and scores the
 * result against the beat times the tracks were built from. shareNear gives both scores. Called
 * one way, it is the share of found beats near a true one; called the other way, it is the share
 * of true beats that were found. Each section's tempo is then worked out again with
 * BeatTracker::describe, from only the beats inside that section's span of time. Every test needs
 * sox, so initTestCase stops the whole run when sox is missing.
 */
#include "audio/BeatTracker.h"
#include "SoxTracks.h"
#include "TestRegistry.h"

#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cmath>

namespace
{

using SoxTracks::seconds;
using SoxTracks::Section;
using SoxTracks::sox;

// The share of found beats within 50 ms of a true beat, and of true beats found so.
double shareNear(const QList<double>& of, const QList<double>& to)
{
    // With nothing to score, the share is 0, so a tracker that finds no beats fails the 95 % and
    // 90 % checks instead of dividing by zero.
    if (of.isEmpty())
        return 0;
    qsizetype near = 0;
    for (const double t : of) {
        // to must be in ascending order. lower_bound gives the first beat at or after t, and the
        // beat before it is the only other candidate for the nearest. Example: with to = {0.5,
        // 1.0} and t = 0.97, at is 1.0, which is 0.03 away, so t counts. With t = 0.7 the
        // candidates are 0.3 and 0.2 away, so it does not count.
        const auto at = std::lower_bound(to.cbegin(), to.cend(), t);
        const bool after = at != to.cend() && *at - t <= 0.05;
        const bool before = at != to.cbegin() && t - *(at - 1) <= 0.05;
        near += after || before ? 1 : 0;
    }
    return double(near) / double(of.size());
}

} // namespace

// Lets QList<Section> be a QTest data column that QFETCH can read back.
Q_DECLARE_METATYPE(QList<Section>)

// The beats found in tracks made with known beats: clicks and drums at 60 to 180 a minute, a
// change of tempo and a quiet start. Nearly every beat found is a true one, nearly every true one
// is found, and the tempo of each stretch is right within 2 %.
class BeatTrackerTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (!SoxTracks::available())
            QFAIL("sox makes the tracks of this test: scripts/install-deps.sh installs it");
    }

    void findsTheBeats_data()
    {
        QTest::addColumn<bool>("drums");
        QTest::addColumn<double>("intro"); // seconds of a quiet chord before the first beat
        QTest::addColumn<QList<Section>>("sections");
        for (const bool drums : {false, true}) {
            for (const int bpm : {60, 90, 120, 150, 180}) {
                // About 25 seconds, whole bars.
                const int beats = bpm * 25 / 60 / 8 * 8;
                // The beat count above uses integer division throughout and rounds down to whole
                // groups of eight. At 90 bpm, 2250 / 60 = 37, then 37 / 8 * 8 = 32 beats, which is
                // 21.3 s. At 180 bpm it is 72 beats, 24 s.
                QTest::addRow("%s at %d", drums ? "drums" : "clicks", bpm)
                    << drums << 0.0 << QList<Section>{{double(bpm), beats}};
            }
        }
        QTest::newRow("drums from 100 to 130")
            << true << 0.0 << QList<Section>{{100, 24}, {130, 24}};
        QTest::newRow("drums after a quiet chord") << true << 5.0 << QList<Section>{{110, 40}};
    }
    void findsTheBeats()
    {
        QFETCH(bool, drums);
        QFETCH(double, intro);
        QFETCH(QList<Section>, sections);
        QTemporaryDir dir;
        QStringList parts;
        if (intro > 0) {
            parts << dir.filePath("intro.wav");
            QVERIFY(sox({"-n", "-r", "44100", "-c", "1", parts.last(), "synth", seconds(intro),
                         "sine", "220", "vol", "0.01"}));
        }
        QList<double> truth;
        QList<double> starts;
        // Times run from the start of the joined track, so the first section's beats begin after
        // the intro.
        double start = intro;
        for (int i = 0; i < sections.size(); ++i) {
            const QString name = QStringLiteral("section%1").arg(i);
            QVERIFY(SoxTracks::makeSection(dir.path(), name, drums, sections.at(i)));
            parts << dir.filePath(name + ".wav");
            starts << start;
            // Beat b of a section falls at start + b·60/bpm. In "drums from 100 to 130", the first
            // section's 24 beats span 14.4 s, which is where the 130 bpm section starts.
            for (int b = 0; b < sections.at(i).beats; ++b)
                truth << start + b * 60.0 / sections.at(i).bpm;
            start += sections.at(i).beats * 60.0 / sections.at(i).bpm;
        }
        // Adds one more boundary, the track's end, so that section i always spans starts[i] to
        // starts[i + 1].
        starts << start;
        const QString track = dir.filePath("track.wav");
        // sox joins several parts end to end into one file; a lone part is only copied.
        QVERIFY(parts.size() == 1 ? QFile::copy(parts.first(), track)
                                  : sox(parts + QStringList{track}));

        SongBeats beats;
        QString error;
        QVERIFY2(BeatTracker::analyse(track, beats, &error), qPrintable(error));
        const double precision = shareNear(beats.times, truth);
        const double recall = shareNear(truth, beats.times);
        qInfo("%lld beats found, %.1f %% of them true; %.1f %% of %lld true beats found; %.2f bpm",
              qlonglong(beats.times.size()), precision * 100, recall * 100, qlonglong(truth.size()),
              beats.bpm);
        QVERIFY2(precision >= 0.95, qPrintable(QStringLiteral("%1 of %2 beats found are true")
                                                   .arg(precision)
                                                   .arg(beats.times.size())));
        QVERIFY2(
            recall >= 0.9,
            qPrintable(QStringLiteral("%1 of %2 true beats found").arg(recall).arg(truth.size())));
        // Only beats inside a section's span count towards its tempo, so each side of a tempo
        // change is checked on its own. The tolerance is 2 % of the wanted tempo: 2.4 bpm at 120.
        for (int i = 0; i < sections.size(); ++i) {
            SongBeats stretch;
            for (const double t : beats.times) {
                if (t >= starts.at(i) && t < starts.at(i + 1))
                    stretch.times.append(t);
            }
            BeatTracker::describe(stretch, {});
            const double wanted = sections.at(i).bpm;
            QVERIFY2(std::abs(stretch.bpm - wanted) <= wanted * 0.02,
                     qPrintable(QStringLiteral("tempo %1, not %2").arg(stretch.bpm).arg(wanted)));
            // The whole song's tempo is checked only when the song has one tempo; with two, there
            // is no single value it should have.
            if (sections.size() == 1)
                QVERIFY2(std::abs(beats.bpm - wanted) <= wanted * 0.02,
                         qPrintable(QStringLiteral("song's tempo %1").arg(beats.bpm)));
        }
    }

    // A held tone or a hiss has no beat: the tracker alone would still count one of its own.
    void soundWithoutAPulseHasNoBeats_data()
    {
        QTest::addColumn<QStringList>("synth");
        QTest::newRow("a held tone") << QStringList{"sine", "440"};
        QTest::newRow("a held chord an octave apart") << QStringList{"sine", "220", "sine", "440"};
        QTest::newRow("pink noise") << QStringList{"pinknoise"};
    }
    void soundWithoutAPulseHasNoBeats()
    {
        QFETCH(QStringList, synth);
        QTemporaryDir dir;
        const QString song = dir.filePath("held.wav");
        // Twenty seconds of the given synth sound at volume 0.3, mono, at 44.1 kHz.
        QVERIFY(sox(QStringList{"-n", "-r", "44100", "-c", "1", song, "synth", "20"} + synth +
                    QStringList{"vol", "0.3"}));
        SongBeats beats;
        QString error;
        QVERIFY2(BeatTracker::analyse(song, beats, &error), qPrintable(error));
        // A success with no beats and a tempo of 0, not a failure.
        QCOMPARE(beats.times.size(), 0);
        QCOMPARE(beats.bpm, 0.0);
    }

    void unreadableSongIsNoBeats()
    {
        QTemporaryDir dir;
        QFile text(dir.filePath("song.ogg"));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write(QByteArray("no sound here\n").repeated(100));
        text.close();
        SongBeats beats;
        // Beats set beforehand show that a failed analysis empties them instead of leaving them in
        // place.
        beats.times = {1, 2};
        QString error;
        QVERIFY(!BeatTracker::analyse(text.fileName(), beats, &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(beats.times.isEmpty());
    }

    void cancelledAnalysisStops()
    {
        QTemporaryDir dir;
        const QString track = dir.filePath("click.wav");
        QVERIFY(SoxTracks::makeSection(dir.path(), "click", false, {120, 40}));
        SongBeats beats;
        QString error;
        // The cancel check says yes from its first call, so the analysis gives up and reports
        // "cancelled".
        QVERIFY(!BeatTracker::analyse(track, beats, &error, [] { return true; }));
        QCOMPARE(error, QStringLiteral("cancelled"));
    }
};

VISTAMARE_TEST(BeatTrackerTest)
#include "BeatTrackerTest.moc"
