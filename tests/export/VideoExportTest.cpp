/*
 * Exercises the path from a viewer's show to an MP4 on disk. VideoExport turns a ViewerState and
 * ExportSettings into a video: ShowTimeline decides what stands on the stage and when, and
 * VideoFileWriter writes under a temporary name. The tests read results back with VideoProbe for
 * frames, rates, time stamps and duration, and with SongDecoder for the levels of the generated
 * tones. The timeline and ExportCommandLine are also checked on their own, with no file written.
 * Faults such as missing folders, full disks, broken songs, pipes and links are planted on disk
 * beforehand, and each run is checked for what it leaves behind.
 */
#include "export/VideoExport.h"
#include "../organise/OrganiseFixture.h"
#include "ExportFixture.h"
#include "SlowPipe.h"
#include "TestRegistry.h"
#include "VideoProbe.h"
#include "WavWriter.h"
#include "audio/SongDecoder.h"
#include "export/AudioMixer.h"
#include "export/ExportCommandLine.h"
#include "export/ShowTimeline.h"
#include "export/VideoFileWriter.h"
#include "playlist/PlaylistDocument.h"
#include "playlist/PlaylistFile.h"
#include "viewer/StageGeometry.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

using namespace ExportFixture;

namespace
{

// Runs an export with no progress callback and a cancel flag that is never set, so it goes on to
// the end or to an error.
VideoExport::Result exportShow(const ViewerState& show, const ExportSettings& settings)
{
    const std::atomic<bool> never{false};
    return VideoExport(show, settings).run({}, never);
}

// Returns the pixel centre of a box in the fixture's frame. The frame size is multiplied by 15 for
// StageGeometry::slot, and the slot's centre is divided back by 15. The tests read box 1 of style
// 2 as the left box and box 2 as the right one.
QPoint centreOf(int style, int box)
{
    const QRectF slot = StageGeometry::slot(style, box, {width * 15.0, height * 15.0, true});
    return (slot.center() / 15.0).toPoint();
}

bool near(QRgb seen, QRgb wanted)
{
    // 24 per channel allows for encoding loss on a flat colour. Red, Green, Blue and Black still
    // differ by far more than that on at least one channel.
    const int tolerance = 24;
    return std::abs(qRed(seen) - qRed(wanted)) <= tolerance &&
           std::abs(qGreen(seen) - qGreen(wanted)) <= tolerance &&
           std::abs(qBlue(seen) - qBlue(wanted)) <= tolerance;
}

QString colourText(QRgb colour)
{
    return QStringLiteral("(%1, %2, %3)").arg(qRed(colour)).arg(qGreen(colour)).arg(qBlue(colour));
}

// The amplitude of one frequency in the left channel of a stretch of interleaved stereo sound.
double toneLevel(const std::vector<float>& sound, double frequency)
{
    // Only the left channel is used, which is every other value. count is the number of stereo
    // frames.
    const size_t count = sound.size() / 2;
    // w is the phase step per sample at the decoder's sample rate.
    const double w = 2 * std::numbers::pi * frequency / SongDecoder::SampleRate;
    double re = 0;
    double im = 0;
    // This is a single-bin Fourier sum. Multiplying its magnitude by 2 and dividing by count gives
    // the sine's peak amplitude, so a pure tone over whole periods returns that amplitude. For
    // example, a tenth of a second at 44100 samples a second holds 44 whole periods of 440 Hz.
    for (size_t k = 0; k < count; ++k) {
        re += sound[2 * k] * std::cos(w * double(k));
        im -= sound[2 * k] * std::sin(w * double(k));
    }
    return 2 * std::hypot(re, im) / double(count);
}

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file gives an empty array, so comparing a before and after snapshot
    // still works.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writePictureOfSize(const QString& path, QSize size, QRgb colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image.save(path);
}

// The fixture's small video of the settings' defaults.
ExportSettings smallVideo(const QString& output)
{
    // Look, rate and quality keep ExportSettings' defaults; only the frame is set to the fixture's
    // 320 x 180.
    ExportSettings settings;
    settings.width = width;
    settings.height = height;
    settings.outputPath = output;
    return settings;
}

bool leftBehind(const QString& output)
{
    // Returns true while VideoFileWriter's temporary file for this output exists. Several tests
    // require it to be false after a run, whether the run succeeded or failed.
    return QFileInfo::exists(VideoFileWriter::temporaryPathOf(output));
}

} // namespace

class VideoExportTest : public QObject
{
    Q_OBJECT

private slots:
    void musicShowBecomesVideo();
    void showWithoutMusicRunsOnceThroughItsPictures_data();
    void showWithoutMusicRunsOnceThroughItsPictures();
    void badInputLeavesNoPartialFile_data();
    void badInputLeavesNoPartialFile();
    void cancelRemovesThePartialFile();
    void commandLine_data();
    void commandLine();
    void frameIsTheStage_data();
    void frameIsTheStage();
    void pictureOnAFrameBoundaryAppearsOnThatFrame_data();
    void pictureOnAFrameBoundaryAppearsOnThatFrame();
    void videoNeverReplacesTheShowsOwnFiles_data();
    void videoNeverReplacesTheShowsOwnFiles();
    void partialFileIsMadeAfresh_data();
    void partialFileIsMadeAfresh();
    void commandLineReplacesAFileOnlyWhenTold_data();
    void commandLineReplacesAFileOnlyWhenTold();
    void frameRateReachesTheFile_data();
    void frameRateReachesTheFile();
    void musicCutAtTheEndFadesOut_data();
    void musicCutAtTheEndFadesOut();
};

void VideoExportTest::musicShowBecomesVideo()
{
    MusicShow fixture;
    const QString output = fixture.dir.filePath("show.mp4");
    const VideoExport::Result result = exportShow(fixture.show(), fixture.settings(output));
    QVERIFY2(result.ok, qPrintable(result.error));
    QVERIFY2(result.warnings.isEmpty(), qPrintable(result.warnings.join('\n')));
    QVERIFY(!leftBehind(output));

    VideoProbe video;
    QVERIFY(video.open(output));
    // The fixture asks for 30 frames a second. Codec, pixel format, rate and the stereo layout at
    // the decoder's rate must all reach the file.
    QCOMPARE(video.videoCodec, QStringLiteral("h264"));
    QCOMPARE(video.pixelFormat, QStringLiteral("yuv420p"));
    QCOMPARE(video.fps, double(Fps));
    QVERIFY(video.hasSound);
    QCOMPARE(video.soundRate, SongDecoder::SampleRate);
    QCOMPARE(video.soundChannels, 2);
    // The show lasts SecondSongStart + 6 = 10.025 s. The video may be off by at most one frame,
    // which is 1/30 s.
    QVERIFY2(std::abs(video.duration - ShowLength) <= 1.0 / Fps,
             qPrintable(QStringLiteral("the video lasts %1 s").arg(video.duration)));
    QCOMPARE(video.frames.first().size(), QSize(width, height));

    // Style 2 with music: each picture enters the right box, the one before slides left.
    struct Moment {
        double time;
        QRgb left;
        QRgb right;
    };
    // Each moment falls between picture times. Red is due at 1.0 s and green at 3.0 s of song 1;
    // blue is due 2.0 s into song 2, which is 6.025 s into the show. Before 1 s both boxes are
    // black, and the last pair stays to the end.
    const Moment moments[] = {{0.5, Black, Black},
                              {1.1, Black, Red},
                              {3.1, Red, Green},
                              {SecondSongStart + 2.1, Green, Blue},
                              {ShowLength - 0.1, Green, Blue}};
    for (const Moment& moment : moments) {
        const QImage frame = video.frameAt(moment.time);
        const QRgb left = frame.pixel(centreOf(2, 1));
        const QRgb right = frame.pixel(centreOf(2, 2));
        QVERIFY2(near(left, moment.left) && near(right, moment.right),
                 qPrintable(QStringLiteral("at %1 s the boxes show %2 and %3")
                                .arg(moment.time)
                                .arg(colourText(left), colourText(right))));
    }
    // A picture is not shown before its moment.
    QVERIFY(near(video.frameAt(0.9).pixel(centreOf(2, 2)), Black));
    // At 2.9 s green is still 0.1 s away, so the right box must show red.
    QVERIFY(near(video.frameAt(2.9).pixel(centreOf(2, 2)), Red));

    // The sound: the first song alone, then the cross-fade hands over to the second, through
    // the middle level where both are heard alike, and the second alone.
    SongDecoder sound;
    QString error;
    QVERIFY2(sound.open(output, &error), qPrintable(error));
    const auto levelsAt = [&sound](double time) {
        // This takes a tenth of a second of stereo around the given time, by seeking 0.05 s
        // earlier.
        std::vector<float> stretch(size_t(SongDecoder::SampleRate / 10) * 2);
        sound.seek(time - 0.05);
        sound.read(stretch.data(), SongDecoder::SampleRate / 10);
        return std::pair{toneLevel(stretch, 440.0), toneLevel(stretch, 880.0)};
    };
    // The expected amplitude is 8000/32768 scaled by AudioMixer::gainOf(-40). Each tone heard
    // alone must be within 10% of it.
    const double full = 8000.0 / 32768.0 * AudioMixer::gainOf(-40);
    const auto [alone1, before2] = levelsAt(2.0);
    QVERIFY2(std::abs(alone1 - full) < 0.1 * full, qPrintable(QString::number(alone1)));
    QVERIFY(before2 < 0.01 * full);
    const double times[] = {2.0, SecondSongStart + 0.5, SecondSongStart + 1.5,
                            SecondSongStart + 2.6, SecondSongStart + 5.0};
    // last1 starts above any possible level and last2 starts below zero, so the first time only
    // sets the baselines. After that, song 1 must fall strictly and song 2 must rise strictly at
    // each step.
    double last1 = 2 * full;
    double last2 = -1;
    for (double time : times) {
        const auto [level1, level2] = levelsAt(time);
        QVERIFY2(
            level1 < last1 && level2 > last2,
            qPrintable(
                QStringLiteral("at %1 s: 440 Hz %2, 880 Hz %3").arg(time).arg(level1).arg(level2)));
        last1 = level1;
        last2 = level2;
    }
    const auto [middle1, middle2] = levelsAt(SecondSongStart + 1.5);
    // At 1.5 s into song 2 the two tones must be within 1 dB of each other. For example, 0.9
    // against 1.0 gives about 0.92 dB.
    QVERIFY2(std::abs(20 * std::log10(middle1 / middle2)) < 1.0,
             qPrintable(QStringLiteral("%1 against %2").arg(middle1).arg(middle2)));
    const auto [after1, alone2] = levelsAt(SecondSongStart + 5.0);
    QVERIFY(after1 < 0.01 * full);
    QVERIFY2(std::abs(alone2 - full) < 0.1 * full, qPrintable(QString::number(alone2)));
}

void VideoExportTest::showWithoutMusicRunsOnceThroughItsPictures_data()
{
    // ticks is the number of stage changes, one pace apart. lastBox is the 1-based box that must
    // hold the last picture at the end. For example, with one box, five pictures make five
    // changes.
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("newPictures");
    QTest::addColumn<int>("pictures");
    QTest::addColumn<int>("ticks");
    QTest::addColumn<int>("lastBox");

    QTest::newRow("one box, one picture a tick") << 1 << false << 5 << 5 << 1;
    QTest::newRow("three boxes sliding") << 4 << false << 5 << 3 << 3;
    QTest::newRow("three boxes of new pictures") << 4 << true << 7 << 3 << 1;
    // Styles 2 and 3 pass one picture over with each change of new pictures.
    QTest::newRow("two boxes of new pictures") << 2 << true << 9 << 4 << 1;
    QTest::newRow("fewer pictures than boxes") << 6 << false << 3 << 1 << 3;
}

void VideoExportTest::showWithoutMusicRunsOnceThroughItsPictures()
{
    QFETCH(int, style);
    QFETCH(bool, newPictures);
    QFETCH(int, pictures);
    QFETCH(int, ticks);
    QFETCH(int, lastBox);

    QTemporaryDir dir;
    PlaylistDocument document;
    for (int k = 0; k < pictures; ++k) {
        document.picturePaths << dir.filePath(QStringLiteral("%1.png").arg(k));
        OrganiseFixture::writePicture(document.picturePaths.last());
    }
    ViewerState show;
    show.loadPlaylist(document);
    ExportSettings settings;
    settings.look.style = StageGeometry::Style(style);
    settings.look.newPictures = newPictures;
    settings.width = width;
    settings.height = height;
    settings.look.paceSeconds = 1.5;
    const ShowTimeline timeline = ShowTimeline::build(show, settings, {});

    // The show lasts one pace per change. With 5 changes at 1.5 s that is 7.5 s, and the last
    // change starts at 6.0 s.
    QCOMPARE(timeline.length(), ticks * 1.5);
    QCOMPARE(timeline.stages().size(), ticks);
    QCOMPARE(timeline.stages().last().time, (ticks - 1) * 1.5);
    // The show ends with its last picture on the stage.
    const QList<StageBox>& last = timeline.stages().last().boxes;
    // This check makes sure the at() below has a box to read.
    QVERIFY(last.size() >= lastBox);
    QCOMPARE(last.at(lastBox - 1).path, document.picturePaths.last());
}

void VideoExportTest::badInputLeavesNoPartialFile_data()
{
    // exported says whether a video must still appear. message is text expected somewhere in the
    // error or the warnings.
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("exported");
    QTest::addColumn<QString>("message");

    QTest::newRow("missing folder") << "missing folder" << false << "does not exist";
    QTest::newRow("target is a folder") << "target is a folder" << false << "Cannot write";
    // The message is the C library's own text for ENOSPC, so it matches whatever language that
    // text comes in.
    QTest::newRow("full disk") << "full disk" << false
                               << QString::fromLocal8Bit(std::strerror(ENOSPC));
    QTest::newRow("no song can be played") << "no song can be played" << false << "one.wav";
    // The show goes on as on screen, and the user is told what is missing.
    QTest::newRow("song that cannot be decoded")
        << "song that cannot be decoded" << true << "Song skipped, it cannot be played";
    QTest::newRow("missing picture") << "missing picture" << true << "File not found";
    // A named pipe in a song's place is passed over without being opened: the export would
    // wait in it for a writer.
    QTest::newRow("song that is a named pipe")
        << "song that is a named pipe" << true << "not a regular file";
}

void VideoExportTest::badInputLeavesNoPartialFile()
{
    QFETCH(QString, fault);
    QFETCH(bool, exported);
    QFETCH(QString, message);

    MusicShow fixture;
    QString output = fixture.dir.filePath("show.mp4");
    // Both holders live to the end of the test, so the small file system stays mounted and the
    // pipe stays in place during the export.
    std::unique_ptr<OrganiseFixture::SmallFileSystem> disk;
    std::unique_ptr<SlowPipe> pipe;
    if (fault == "missing folder") {
        output = fixture.dir.filePath("nowhere/show.mp4");
    } else if (fault == "target is a folder") {
        QVERIFY(QDir().mkpath(output));
    } else if (fault == "full disk") {
        // The output is placed on a 48k file system to run out of space during the export.
        // Mounting it needs root, and without root the row is skipped.
        disk = std::make_unique<OrganiseFixture::SmallFileSystem>(fixture.dir.filePath("small"),
                                                                  "48k");
        if (!disk->mounted())
            QSKIP("mounting a small file system needs root");
        output = fixture.dir.filePath("small/show.mp4");
    } else if (fault == "no song can be played") {
        // With both songs overwritten by text, nothing can be played. The export must fail, and
        // its error must name the first song.
        OrganiseFixture::writeText(fixture.song1, "not a song");
        OrganiseFixture::writeText(fixture.song2, "not a song either");
    } else if (fault == "song that cannot be decoded") {
        OrganiseFixture::writeText(fixture.song2, "not a song");
    } else if (fault == "missing picture") {
        QFile::remove(fixture.pictures.at(1));
    } else if (fault == "song that is a named pipe") {
        QVERIFY(QFile::remove(fixture.song2));
        pipe = std::make_unique<SlowPipe>(fixture.song2);
        QVERIFY(pipe->made());
    }

    const VideoExport::Result result = exportShow(fixture.show(), fixture.settings(output));
    // The error and the warnings are joined, so a row finds its message in either one.
    const QString told = result.error + '\n' + result.warnings.join('\n');
    QCOMPARE(result.ok, exported);
    QVERIFY2(told.contains(message), qPrintable(told));
    QVERIFY(!leftBehind(output));
    // The output must exist exactly when the export succeeded, and the partial file never after a
    // run.
    QCOMPARE(QFileInfo(output).isFile(), exported);
    // The pipe must never have been opened for reading.
    if (pipe)
        QCOMPARE(pipe->opened(), 0);
    if (fault == "song that cannot be decoded" || pipe) {
        // The song is passed over: the show ends with the first one.
        VideoProbe video;
        QVERIFY(video.open(output));
        // With the second song passed over, the show stops at the end of the first song, 16 s in.
        QVERIFY2(std::abs(video.duration - 16.0) <= 1.0 / Fps,
                 qPrintable(QString::number(video.duration)));
    }
}

void VideoExportTest::cancelRemovesThePartialFile()
{
    MusicShow fixture;
    const QString output = fixture.dir.filePath("show.mp4");
    // The callback sets the same flag that run() watches, so the export cancels itself once 2 s of
    // the show are done.
    std::atomic<bool> cancel{false};
    double seen = 0;
    const VideoExport::Result result = VideoExport(fixture.show(), fixture.settings(output))
                                           .run(
                                               [&](double done, double length) {
                                                   // length is the whole show's length reported with
                                                   // each progress call, and it must be within a frame
                                                   // of ShowLength.
                                                   seen = length;
                                                   if (done >= 2.0)
                                                       cancel = true;
                                               },
                                               cancel);
    QVERIFY(!result.ok);
    QVERIFY(result.cancelled);
    QVERIFY(std::abs(seen - ShowLength) <= 1.0 / Fps);
    QVERIFY(!QFileInfo::exists(output));
    QVERIFY(!leftBehind(output));
}

void VideoExportTest::commandLine_data()
{
    // An empty error means parsing must succeed. Style, size and width are only compared in that
    // case; they are 0 in the rows that fail.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("width");

    // Without options, the style is 1, the size is 3 and the width is 1920.
    QTest::newRow("defaults") << QStringList{"a.lst", "b.mp4"} << "" << 1 << 3 << 1920;
    QTest::newRow("overwrite, a flag without value")
        << QStringList{"a.lst", "b.mp4", "--overwrite"} << "" << 1 << 3 << 1920;
    QTest::newRow("every option") << QStringList{"a.lst",    "b.mp4", "--style", "4",
                                                 "--size",   "2",     "--width", "640",
                                                 "--height", "360",   "--fps",   "25"}
                                  << "" << 4 << 2 << 640;
    QTest::newRow("the last style")
        << QStringList{"a.lst", "b.mp4", "--style", "6"} << "" << 6 << 3 << 1920;
    QTest::newRow("no output") << QStringList{"a.lst"} << "Give a play list and an output file" << 0
                               << 0 << 0;
    QTest::newRow("not a number") << QStringList{"a.lst", "b.mp4", "--fps", "fast"}
                                  << "--fps needs a number" << 0 << 0 << 0;
    QTest::newRow("option without value")
        << QStringList{"a.lst", "b.mp4", "--width"} << "--width needs a number" << 0 << 0 << 0;
    QTest::newRow("unknown option")
        << QStringList{"a.lst", "b.mp4", "--speed", "2"} << "Unknown option --speed" << 0 << 0 << 0;
    QTest::newRow("odd width") << QStringList{"a.lst", "b.mp4", "--width", "641"} << "even numbers"
                               << 0 << 0 << 0;
    QTest::newRow("full size in three boxes")
        << QStringList{"a.lst", "b.mp4", "--style", "4", "--size", "1"}
        << "Full Size Centered Works For Only Orientation Style 1" << 0 << 0 << 0;
    // Numbers that name no style or size option are told as such, after the mistakes that stop
    // the reading of the command line, and the style before the size.
    QTest::newRow("style past the last") << QStringList{"a.lst", "b.mp4", "--style", "7"}
                                         << "The orientation style must be 1 to 6." << 0 << 0 << 0;
    QTest::newRow("style zero") << QStringList{"a.lst", "b.mp4", "--style", "0"}
                                << "The orientation style must be 1 to 6." << 0 << 0 << 0;
    QTest::newRow("style far out") << QStringList{"a.lst", "b.mp4", "--style", "-40000"}
                                   << "The orientation style must be 1 to 6." << 0 << 0 << 0;
    QTest::newRow("size past the last")
        << QStringList{"a.lst", "b.mp4", "--size", "4"}
        << "The size option must be 1 (Full Size Centered), 2 (Best Fit) or 3 (Fit To "
           "Orientation Style)."
        << 0 << 0 << 0;
    QTest::newRow("style and size both wrong")
        << QStringList{"a.lst", "b.mp4", "--size", "0", "--style", "9"}
        << "The orientation style must be 1 to 6." << 0 << 0 << 0;
    QTest::newRow("wrong style, then an unknown option")
        << QStringList{"a.lst", "b.mp4", "--style", "9", "--speed", "2"} << "Unknown option --speed"
        << 0 << 0 << 0;
    QTest::newRow("wrong style, no output") << QStringList{"a.lst", "--style", "9"}
                                            << "Give a play list and an output file" << 0 << 0 << 0;
    // The size mistake is reported rather than the odd width, so the width's evenness is only
    // checked after the size passes its range check.
    QTest::newRow("wrong size with an odd width")
        << QStringList{"a.lst", "b.mp4", "--width", "641", "--size", "5"} << "The size option" << 0
        << 0 << 0;
}

void VideoExportTest::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);
    QFETCH(int, style);
    QFETCH(int, size);
    QFETCH(int, width);

    ExportCommandLine command;
    QString told;
    // The program name and ExportCommandLine::Option come first, so arguments.at(0) is the play
    // list and at(1) the output.
    const bool parsed =
        command.parse(QStringList{"vistamare", ExportCommandLine::Option} + arguments, &told);
    QCOMPARE(parsed, error.isEmpty());
    if (!parsed) {
        QVERIFY2(told.contains(error), qPrintable(told));
        return;
    }
    QCOMPARE(command.playlist(), arguments.at(0));
    QCOMPARE(command.settings().outputPath, arguments.at(1));
    QCOMPARE(int(command.settings().look.style), style);
    QCOMPARE(int(command.settings().look.size), size);
    QCOMPARE(command.settings().width, width);
}

// The video has no toolbar: its stage is the whole frame, laid out by the screen's rules.
void VideoExportTest::frameIsTheStage_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("sizeOption");
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QList<QPoint>>("pictureAt");
    QTest::addColumn<QList<QPoint>>("blackAt");

    // These points lie one pixel in from each corner and from the middle of three edges.
    const QList<QPoint> corners{{1, 1}, {width - 2, 1}, {1, height - 2}, {width - 2, height - 2}};
    const QList<QPoint> edges{{width / 2, 1}, {width / 2, height - 2}, {1, height / 2}};
    QTest::newRow("a picture of the frame's shape fills style 1")
        << 1 << 3 << QSize(width, height) << corners + edges << QList<QPoint>{};
    QTest::newRow("fitted, it still fills the frame")
        << 1 << 2 << QSize(width * 2, height * 2) << corners + edges << QList<QPoint>{};
    // 4:3 in 16:9: full height, centred, black bars at the sides.
    QTest::newRow("a narrower picture fitted is pillar-boxed")
        << 1 << 2 << QSize(240, 180)
        << QList<QPoint>{{width / 2, 1},
                         {width / 2, height - 2},
                         {44, height / 2},
                         {276, height / 2}}
        << QList<QPoint>{{8, height / 2}, {width - 9, height / 2}, {8, 1}};
    QTest::newRow("two stacked boxes share the frame")
        << 3 << 3 << QSize(width, height) << corners + edges << QList<QPoint>{};
}

void VideoExportTest::frameIsTheStage()
{
    QFETCH(int, style);
    QFETCH(int, sizeOption);
    QFETCH(QSize, picture);
    QFETCH(QList<QPoint>, pictureAt);
    QFETCH(QList<QPoint>, blackAt);

    QTemporaryDir dir;
    PlaylistDocument document;
    // Both pictures share one size and colour, so the checks at 0.5 s hold whichever of them is on
    // stage.
    for (const QString name : {"first.png", "second.png"}) {
        document.picturePaths << dir.filePath(name);
        QVERIFY(writePictureOfSize(document.picturePaths.last(), picture, Red));
    }
    ViewerState show;
    show.loadPlaylist(document);
    ExportSettings settings;
    settings.look.style = StageGeometry::Style(style);
    settings.look.size = StageGeometry::Size(sizeOption);
    settings.width = width;
    settings.height = height;
    settings.fps = Fps;
    settings.outputPath = dir.filePath("show.mp4");
    const VideoExport::Result result = exportShow(show, settings);
    QVERIFY2(result.ok, qPrintable(result.error));

    VideoProbe video;
    QVERIFY(video.open(settings.outputPath));
    const QImage frame = video.frameAt(0.5);
    for (const QPoint& point : pictureAt)
        QVERIFY2(near(frame.pixel(point), Red),
                 qPrintable(QStringLiteral("(%1, %2) is %3, not the picture")
                                .arg(point.x())
                                .arg(point.y())
                                .arg(colourText(frame.pixel(point)))));
    for (const QPoint& point : blackAt)
        QVERIFY2(near(frame.pixel(point), Black),
                 qPrintable(QStringLiteral("(%1, %2) is %3, not black")
                                .arg(point.x())
                                .arg(point.y())
                                .arg(colourText(frame.pixel(point)))));
}

// The virtual clock counts whole units: a picture timed on a frame's moment is on that frame,
// not the one after it.
void VideoExportTest::pictureOnAFrameBoundaryAppearsOnThatFrame_data()
{
    QTest::addColumn<double>("time");
    for (const double time : {3.0, 20.0, 23.4, 27.0, 43.5})
        QTest::addRow("%g s", time) << time;
    QTest::addRow("between frames, the first frame after it") << 10.01;
}

void VideoExportTest::pictureOnAFrameBoundaryAppearsOnThatFrame()
{
    QFETCH(double, time);
    MusicShow fixture;
    fixture.document.fade = false;
    // One 50 s song without a fade, so each picture time is a plain offset into the show.
    fixture.document.songs = {{fixture.song1, 0, 50}};
    fixture.document.pictureTimes = {{fixture.pictures.at(0), 0, fixture.song1, 1.0},
                                     {fixture.pictures.at(1), 0, fixture.song1, time}};
    ExportSettings settings = fixture.settings(fixture.dir.filePath("show.mp4"));
    settings.look.style = StageGeometry::OneBox;
    const ShowTimeline timeline =
        ShowTimeline::build(fixture.show(), settings, {{fixture.song1, 50.0}});

    // This finds the first frame at or after the time. Subtracting 1e-9 keeps a time that sits
    // exactly on a frame (3.0 s at 30 fps is frame 90) from being pushed to 91 by rounding. A time
    // of 10.01 s gives 300.3, so frame 301.
    const qint64 frame = qint64(std::ceil(time * Fps - 1e-9));
    const auto shownOn = [&](qint64 f) {
        const QList<StageBox>& boxes =
            timeline.stages().at(timeline.stageAt(double(f) / Fps)).boxes;
        return boxes.isEmpty() ? QString() : boxes.first().path;
    };
    QCOMPARE(shownOn(frame), fixture.pictures.at(1));
    // The frame just before must still show the first picture.
    QCOMPARE(shownOn(frame - 1), fixture.pictures.at(0));
}

// A slip of the pen on the command line, or a name chosen in the dialog, must not turn the
// show's own files into a video.
void VideoExportTest::videoNeverReplacesTheShowsOwnFiles_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("reason");
    QTest::newRow("the play list") << "list"
                                   << "the play list";
    QTest::newRow("a link to the play list") << "link to list"
                                             << "the play list";
    QTest::newRow("a picture") << "picture"
                               << "pictures";
    QTest::newRow("a song") << "song"
                            << "songs";
}

void VideoExportTest::videoNeverReplacesTheShowsOwnFiles()
{
    QFETCH(QString, target);
    QFETCH(QString, reason);
    MusicShow fixture;
    const QString list = fixture.dir.filePath("show.lst");
    QVERIFY(PlaylistFile::writeMusic(list, fixture.document));
    // The output is the file under threat. The link row falls through to video.mp4, which is then
    // made a link to the list.
    QString output = target == "list"      ? list
                     : target == "picture" ? fixture.pictures.at(1)
                     : target == "song"    ? fixture.song2
                                           : fixture.dir.filePath("video.mp4");
    if (target == "link to list")
        QVERIFY(QFile::link(list, output));
    // The bytes are kept so the test can show the target is unchanged after the refused run.
    const QByteArray before = bytesOf(output);

    ExportSettings settings = fixture.settings(output);
    // playlistPath tells the export which list is the show's own.
    settings.playlistPath = list;
    const VideoExport::Result result = exportShow(fixture.show(), settings);
    QVERIFY(!result.ok);
    QVERIFY2(result.error.contains(reason), qPrintable(result.error));
    QCOMPARE(bytesOf(output), before);
    QVERIFY(!leftBehind(output));
}

// Whatever stands at the partial file's name, the export writes only a file of its own: a link
// planted there is not written through, and a partial file left by a killed export is replaced.
void VideoExportTest::partialFileIsMadeAfresh_data()
{
    QTest::addColumn<QString>("planted");
    QTest::newRow("a link to another file") << "link";
    QTest::newRow("a partial file left by a killed export") << "stale";
}

void VideoExportTest::partialFileIsMadeAfresh()
{
    QFETCH(QString, planted);
    MusicShow fixture;
    const QString output = fixture.dir.filePath("show.mp4");
    // part is the writer's name for the unfinished file. A link or a stale file is planted there
    // before the run.
    const QString part = VideoFileWriter::temporaryPathOf(output);
    const QString precious = fixture.dir.filePath("precious.txt");
    OrganiseFixture::writeText(precious, "a letter worth keeping");
    if (planted == "link")
        QVERIFY(QFile::link(precious, part));
    else
        OrganiseFixture::writeText(part, "half a video");

    const VideoExport::Result result = exportShow(fixture.show(), fixture.settings(output));
    QVERIFY2(result.ok, qPrintable(result.error));
    // The link's target must keep its text.
    QCOMPARE(bytesOf(precious), QByteArray("a letter worth keeping"));
    QVERIFY(!QFileInfo(output).isSymLink());
    VideoProbe video;
    QVERIFY(video.open(output));
    // After success the partial name is gone, neither a file nor a dangling link.
    QVERIFY(!QFileInfo(part).exists() && !QFileInfo(part).isSymLink());
}

void VideoExportTest::commandLineReplacesAFileOnlyWhenTold_data()
{
    QTest::addColumn<bool>("overwrite");
    QTest::newRow("without --overwrite the file stays") << false;
    QTest::newRow("with --overwrite it is replaced") << true;
}

void VideoExportTest::commandLineReplacesAFileOnlyWhenTold()
{
    QFETCH(bool, overwrite);
    MusicShow fixture;
    const QString list = fixture.dir.filePath("show.lst");
    QVERIFY(PlaylistFile::writeMusic(list, fixture.document));
    const QString output = fixture.dir.filePath("holiday.mp4");
    OrganiseFixture::writeText(output, "last year's video");

    // The width and height options keep this command-line export at the fixture's frame size.
    QStringList arguments{
        "vistamare", ExportCommandLine::Option, list, output, "--width", "320", "--height", "180"};
    if (overwrite)
        arguments << "--overwrite";
    ExportCommandLine command;
    QString error;
    QVERIFY2(command.parse(arguments, &error), qPrintable(error));
    // run() must return 0 when it writes the video, and 1 when the existing file is kept because
    // --overwrite is absent.
    QCOMPARE(command.run(), overwrite ? 0 : 1);
    QCOMPARE(bytesOf(output) == "last year's video", !overwrite);
    if (overwrite) {
        VideoProbe video;
        QVERIFY(video.open(output));
    }
}

VISTAMARE_TEST(VideoExportTest)
#include "VideoExportTest.moc"

void VideoExportTest::frameRateReachesTheFile_data()
{
    // frames over seconds is the exact fraction the file must state: 29.97 is 30000/1001 and
    // 23.976 is 24000/1001.
    QTest::addColumn<QString>("rate");
    QTest::addColumn<int>("frames");
    QTest::addColumn<int>("seconds");
    QTest::newRow("NTSC video") << "29.97" << 30000 << 1001;
    QTest::newRow("NTSC film") << "23.976" << 24000 << 1001;
    QTest::newRow("a whole rate") << "25" << 25 << 1;
}

// The file states the rate as the fraction it is, and each picture's time stamp is its frame
// number times that fraction's period: a player keeps such a video in step with its sound.
void VideoExportTest::frameRateReachesTheFile()
{
    QFETCH(QString, rate);
    QFETCH(int, frames);
    QFETCH(int, seconds);

    QTemporaryDir dir;
    PlaylistDocument document;
    const QRgb colours[] = {Red, Green, Blue};
    for (QRgb colour : colours) {
        // Each name comes from the colour's hex value, so the three files differ.
        document.picturePaths << dir.filePath(QStringLiteral("%1.png").arg(colour, 0, 16));
        OrganiseFixture::writePicture(document.picturePaths.last(), colour);
    }
    ViewerState show;
    show.loadPlaylist(document);
    ExportSettings settings = smallVideo(dir.filePath("rate.mp4"));
    settings.fps = *ExportSettings::FrameRate::parse(rate);
    const VideoExport::Result result = exportShow(show, settings);
    QVERIFY2(result.ok, qPrintable(result.error));

    VideoProbe video;
    QVERIFY(video.open(settings.outputPath));
    QCOMPARE(video.rateFrames, frames);
    QCOMPARE(video.rateSeconds, seconds);
    // Three pictures of a second each.
    QCOMPARE(video.frames.size(), qsizetype(std::llround(3.0 * frames / seconds)));
    // Frame k must be stamped at k × seconds/frames. At 29.97, frame 90 sits at 3.003 s.
    for (int k = 0; k < video.frameTimes.size(); ++k)
        QVERIFY2(std::abs(video.frameTimes.at(k) - double(k) * seconds / frames) < 1e-6,
                 qPrintable(QStringLiteral("frame %1 at %2 s").arg(k).arg(video.frameTimes.at(k))));
    // The second picture comes with the first frame at or past its moment.
    const int second = int(std::ceil(1.0 * frames / seconds));
    QVERIFY(near(video.frames.at(second - 1).pixel(width / 2, height / 2), Red));
    QVERIFY(near(video.frames.at(second).pixel(width / 2, height / 2), Green));
}

void VideoExportTest::musicCutAtTheEndFadesOut_data()
{
    QTest::addColumn<int>("songEnd"); // the song's end time in the list, of its 8 s
    QTest::addColumn<bool>("fades");
    QTest::newRow("cut short by its end time") << 5 << true;
    QTest::newRow("played to its own end") << 8 << false;
}

// A show that stops a song short of its end fades the sound out over its last two seconds; a
// song that ends by itself is left as it is.
void VideoExportTest::musicCutAtTheEndFadesOut()
{
    QFETCH(int, songEnd);
    QFETCH(bool, fades);

    QTemporaryDir dir;
    const QString song = dir.filePath("tone.wav");
    QVERIFY(WavWriter::write(song, 8.0, 44100, 440.0));
    const QString picture = dir.filePath("red.png");
    OrganiseFixture::writePicture(picture, Red);
    PlaylistDocument document;
    document.hasMusic = true;
    // The list's end time of 5 cuts the 8 s tone 3 s early, while 8 lets it play to its own end.
    document.songs = {{song, 0, qint16(songEnd)}};
    document.picturePaths = {picture};
    document.pictureTimes = {{picture, 0, song, 0.5}};
    ViewerState show;
    show.loadPlaylist(document);
    const ExportSettings settings = smallVideo(dir.filePath("faded.mp4"));
    const VideoExport::Result result = exportShow(show, settings);
    QVERIFY2(result.ok, qPrintable(result.error));

    SongDecoder sound;
    QString error;
    QVERIFY2(sound.open(settings.outputPath, &error), qPrintable(error));
    const auto levelAt = [&sound](double time) {
        std::vector<float> stretch(size_t(SongDecoder::SampleRate / 10) * 2);
        sound.seek(time - 0.05);
        const int got = sound.read(stretch.data(), SongDecoder::SampleRate / 10);
        // read may return fewer frames near the end of the file, so the stretch is cut to what
        // arrived before it is measured.
        stretch.resize(size_t(got) * 2);
        return toneLevel(stretch, 440.0);
    };
    const double end = songEnd;
    // The full level is measured 3 s before the end, before a two-second fade would begin.
    const double full = levelAt(end - 3.0);
    QVERIFY2(full > 0.05, qPrintable(QString::number(full)));
    // One second before the end, halfway through a fade, the level must be near half. At 0.06 s
    // before the end it must be nearly silent, while a song that ends by itself stays above 90%.
    const double middle = levelAt(end - 1.0) / full;
    const double last = levelAt(end - 0.06) / full;
    const QString levels = QStringLiteral("%1 and %2 of the full level").arg(middle).arg(last);
    if (fades) {
        QVERIFY2(middle > 0.4 && middle < 0.6, qPrintable(levels));
        QVERIFY2(last < 0.1, qPrintable(levels));
    } else {
        QVERIFY2(middle > 0.9 && last > 0.9, qPrintable(levels));
    }
}
