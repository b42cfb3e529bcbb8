/*
 * Checks the export's choices and FFmpeg's error reporting through data-driven rows: frame-rate
 * text to a frames/seconds pair and back, sound samples against NTSC frames, command-line options
 * laid over the look file kept beside the list, and FFmpeg log lines turned into the program's
 * sentences. The last test sends real av_log calls through the installed filter while stderr is
 * redirected to a temporary file. It expects the terminal to stay empty and the errors to be kept
 * per thread, each take emptying what it returns.
 */
#include "TestRegistry.h"
#include "audio/FfmpegError.h"
#include "export/ExportCommandLine.h"
#include "export/ExportSettings.h"
#include "viewer/ShowLookFile.h"

extern "C" {
#include <libavutil/log.h>
}

#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QtTest>
#include <thread>
#include <unistd.h>

using FrameRate = ExportSettings::FrameRate;
using Transition = ShowLook::Transition;

namespace
{

// What a line of FFmpeg's would have put on the terminal: stderr is caught in a file while f
// runs.
template <typename F> QByteArray stderrDuring(F f)
{
    // The temporary file receives everything written to file descriptor 2 while f runs, and is
    // read back afterwards.
    QTemporaryFile caught;
    // The placeholder is not empty, so a caller expecting no output fails here instead of passing
    // without a check.
    if (!caught.open())
        return "<no file to catch stderr in>";
    // Flushing first writes text already buffered for stderr to the real terminal, not into the
    // catch file.
    std::fflush(stderr);
    // The duplicate keeps the terminal's descriptor open, so it can be put back on 2 once f
    // returns.
    const int saved = ::dup(STDERR_FILENO);
    ::dup2(caught.handle(), STDERR_FILENO);
    f();
    // Anything f left in the stdio buffer must reach the catch file before descriptor 2 is pointed
    // back at the terminal.
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    // Writing left the position at the end, so it is rewound before reading.
    caught.seek(0);
    return caught.readAll();
}

// A part of FFmpeg as the log sees it: an object whose first member names its class.
struct FakePart {
    // av_log reads its context's first member as the AVClass pointer, which gives it the class
    // name and category.
    const AVClass* kind;
};

} // namespace

class ExportChoicesTest : public QObject
{
    Q_OBJECT
private slots:
    void frameRates_data()
    {
        QTest::addColumn<QString>("text");
        // Rows with 0 frames expect parsing to fail, so their seconds and shown values are never
        // checked.
        QTest::addColumn<int>("frames"); // 0: refused
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("shown");
        QTest::newRow("whole") << "25" << 25 << 1 << "25";
        QTest::newRow("whole written as a decimal") << "60.0" << 60 << 1 << "60";
        QTest::newRow("NTSC video") << "29.97" << 30000 << 1001 << "29.97";
        QTest::newRow("NTSC film") << "23.976" << 24000 << 1001 << "23.976";
        // 23.98 is taken as the same NTSC film rate as 23.976 and is shown in the longer form.
        QTest::newRow("NTSC film, short") << "23.98" << 24000 << 1001 << "23.976";
        QTest::newRow("NTSC double rate") << "59.94" << 60000 << 1001 << "59.94";
        QTest::newRow("a fraction") << "30000/1001" << 30000 << 1001 << "29.97";
        // A fraction that is no NTSC rate keeps its fraction form, while the decimal 12.5 of the
        // same rate is refused below.
        QTest::newRow("another fraction") << "25/2" << 25 << 2 << "25/2";
        // Decimals are accepted only as whole numbers or as the listed NTSC rates, so 29.9 is
        // refused even though it is close to 29.97.
        QTest::newRow("near 30 but no NTSC rate") << "29.9" << 0 << 0 << "";
        QTest::newRow("half a rate") << "12.5" << 0 << 0 << "";
        QTest::newRow("fraction over nothing") << "30/0" << 0 << 0 << "";
        QTest::newRow("words") << "fast" << 0 << 0 << "";
        QTest::newRow("not a number at all") << "nan" << 0 << 0 << "";
    }
    void frameRates()
    {
        QFETCH(QString, text);
        QFETCH(int, frames);
        QFETCH(int, seconds);
        QFETCH(QString, shown);
        const std::optional<FrameRate> rate = FrameRate::parse(text);
        QCOMPARE(rate.has_value(), frames != 0);
        if (!rate)
            return;
        QCOMPARE(rate->frames, frames);
        QCOMPARE(rate->seconds, seconds);
        QCOMPARE(rate->text(), shown);
        // Round trip: the shown text must parse back to the same rate, so text() never writes
        // anything parse refuses.
        QCOMPARE(FrameRate::parse(rate->text()), rate);
    }

    // An hour of video at an NTSC rate: the sound that goes with the frames is the frames' own
    // length to the sample, with nothing gained or lost to rounding along the way.
    void ntscSoundStaysWithThePictures()
    {
        const FrameRate rate(30000, 1001);
        // 3600 × 30000 / 1001 = 107892.1…, and the expected count is the whole frames within the
        // hour.
        const qint64 frames = rate.framesIn(3600);
        QCOMPARE(frames, qint64(107892));
        const qint64 samples = rate.samplesBefore(frames, 48000);
        // 107892 frames last 107892 × 1001 / 30000 = 3599.9964 s, which is 172799827.2 samples at
        // 48 kHz, so the count must be 172799827 or 172799828.
        QVERIFY(std::abs(double(samples) - rate.timeOf(frames) * 48000) < 1);
    }

    // The look kept beside the list is where the command line starts; what the command line
    // says wins. lookFile: the lines of LIST.lst.show (none when empty).
    void commandLineChoices_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QStringList>("lookFile");
        QTest::addColumn<QString>("error");
        // The six fields are joined with spaces in this order; the test builds the same string
        // from the parsed look.
        QTest::addColumn<QString>("look"); // style size transition seconds motion pace
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("fps");
        QTest::addColumn<QString>("quality");

        // The look with no options and no look file: style 1, size 3, no transition, 1 second,
        // motion off, pace 1.
        const QString plain = "1 3 none 1 off 1";
        QTest::newRow("no options, no look file")
            << QStringList{} << QStringList{} << "" << plain << QSize(1920, 1080) << "30"
            << "high";
        QTest::newRow("every look option") << QStringList{"--transition",
                                                          "dissolve",
                                                          "--transition-seconds",
                                                          "2.5",
                                                          "--motion",
                                                          "on",
                                                          "--pace",
                                                          "4",
                                                          "--style",
                                                          "6"}
                                           << QStringList{} << ""
                                           << "6 3 dissolve 2.5 on 4" << QSize(1920, 1080) << "30"
                                           << "high";
        QTest::newRow("a transition named in capitals")
            << QStringList{"--transition", "FADE"} << QStringList{} << ""
            << "1 3 fade 1 off 1" << QSize(1920, 1080) << "30"
            << "high";
        QTest::newRow("the look file is the start")
            << QStringList{}
            << QStringList{"style=4",   "size=2", "transition=push", "transition-seconds=0.5",
                           "motion=on", "pace=3"}
            << ""
            << "4 2 push 0.5 on 3" << QSize(1920, 1080) << "30"
            << "high";
        QTest::newRow("options override the look file")
            << QStringList{"--transition", "none", "--motion", "off", "--style", "2"}
            << QStringList{"style=4", "size=2", "transition=push", "motion=on", "pace=3"} << ""
            << "2 2 none 1 off 3" << QSize(1920, 1080) << "30"
            << "high";
        // The file's size 1 is dropped here and the default size 3 applies instead, because the
        // option's style 3 outranks it.
        QTest::newRow("a style given outranks the file's full size")
            << QStringList{"--style", "3"} << QStringList{"style=1", "size=1"} << ""
            << "3 3 none 1 off 1" << QSize(1920, 1080) << "30"
            << "high";
        // The requested size 1 is refused because of the style that comes from the look file, so a
        // file value can cause an error.
        QTest::newRow("full size asked for with a style from the file")
            << QStringList{"--size", "1"} << QStringList{"style=5"}
            << "Full Size Centered Works For Only Orientation Style 1" << plain << QSize() << ""
            << "";
        QTest::newRow("presets") << QStringList{"--preset", "vertical"} << QStringList{} << ""
                                 << plain << QSize(1080, 1920) << "30"
                                 << "high";
        QTest::newRow("4K") << QStringList{"--preset", "4K", "--fps", "60"} << QStringList{} << ""
                            << plain << QSize(3840, 2160) << "60"
                            << "high";
        QTest::newRow("square, NTSC film, draft")
            << QStringList{"--preset", "square", "--fps", "23.976", "--quality", "draft"}
            << QStringList{} << "" << plain << QSize(1080, 1080) << "23.976"
            << "draft";
        QTest::newRow("free size at 29.97")
            << QStringList{"--width", "1280",  "--height",  "720",
                           "--fps",   "29.97", "--quality", "best"}
            << QStringList{} << "" << plain << QSize(1280, 720) << "29.97"
            << "best";
        QTest::newRow("unknown preset")
            << QStringList{"--preset", "8k"} << QStringList{}
            << "--preset takes 720p, 1080p, 4k, vertical or square, not \"8k\"." << plain << QSize()
            << ""
            << "";
        QTest::newRow("preset and a free size")
            << QStringList{"--preset", "720p", "--width", "640"} << QStringList{}
            << "Give either --preset or --width and --height" << plain << QSize() << ""
            << "";
        QTest::newRow("unknown quality")
            << QStringList{"--quality", "ultra"} << QStringList{}
            << "--quality takes draft, standard, high or best, not \"ultra\"." << plain << QSize()
            << ""
            << "";
        // The test checks error text with contains(), so a row can give just a fragment of the
        // message.
        QTest::newRow("rate that is no rate")
            << QStringList{"--fps", "29.9"} << QStringList{} << "NTSC rate such as 23.976" << plain
            << QSize() << ""
            << "";
        QTest::newRow("rate too fast")
            << QStringList{"--fps", "240"} << QStringList{} << "The frame rate must be 1 to 120"
            << plain << QSize() << ""
            << "";
        QTest::newRow("unknown transition")
            << QStringList{"--transition", "wipe"} << QStringList{}
            << "--transition takes none, dissolve, fade or push, not \"wipe\"." << plain << QSize()
            << ""
            << "";
        QTest::newRow("transition too long")
            << QStringList{"--transition-seconds", "3.5"} << QStringList{}
            << "A transition lasts 0.2 to 3 seconds, not \"3.5\"." << plain << QSize() << ""
            << "";
        // A comma decimal is refused even though some locales write 1.5 that way.
        QTest::newRow("transition with a comma")
            << QStringList{"--transition-seconds", "1,5"} << QStringList{}
            << "A transition lasts 0.2 to 3 seconds" << plain << QSize() << ""
            << "";
        QTest::newRow("motion neither on nor off")
            << QStringList{"--motion", "slow"} << QStringList{}
            << "--motion takes on or off, not \"slow\"." << plain << QSize() << ""
            << "";
        QTest::newRow("pace too short")
            << QStringList{"--pace", "0.1"} << QStringList{}
            << "The pace is 0.2 to 3600 seconds a picture, not \"0.1\"." << plain << QSize() << ""
            << "";
        QTest::newRow("value missing at the end")
            << QStringList{"--transition"} << QStringList{} << "--transition needs a value."
            << plain << QSize() << ""
            << "";
        // An unknown value in the look file is skipped with no error and no note, and the file's
        // other lines still apply.
        QTest::newRow("a bad look file line is passed over")
            << QStringList{} << QStringList{"transition=wipe", "pace=2"} << ""
            << "1 3 none 1 off 2" << QSize(1920, 1080) << "30"
            << "high";
    }
    void commandLineChoices()
    {
        QFETCH(QStringList, options);
        QFETCH(QStringList, lookFile);
        QFETCH(QString, error);
        QFETCH(QString, look);
        QFETCH(QSize, size);
        QFETCH(QString, fps);
        QFETCH(QString, quality);

        QTemporaryDir dir;
        const QString list = dir.filePath("show.lst");
        // The look file is written only when the row gives lines; the list file itself is never
        // written here.
        if (!lookFile.isEmpty()) {
            QFile file(ShowLookFile::pathBeside(list));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(lookFile.join('\n').toUtf8());
        }
        ExportCommandLine command;
        QString told;
        // The arguments are the program name, the export option, the list, the output path, and
        // then the row's options.
        const bool parsed = command.parse(
            QStringList{"vistamare", ExportCommandLine::Option, list, dir.filePath("out.mp4")} +
                options,
            &told);
        // Parsing must succeed exactly when the row expects no error; told is printed on failure
        // to show the reason.
        QVERIFY2(parsed == error.isEmpty(), qPrintable(told));
        if (!parsed) {
            QVERIFY2(told.contains(error), qPrintable(told));
            return;
        }
        const ExportSettings& settings = command.settings();
        const ShowLook& got = settings.look;
        // QString::arg on a double uses the shortest form, so 1.0 prints as "1" and 2.5 as "2.5",
        // matching the rows.
        const QString gotLook = QStringLiteral("%1 %2 %3 %4 %5 %6")
                                    .arg(int(got.style))
                                    .arg(int(got.size))
                                    .arg(ShowLookFile::transitionName(got.transition))
                                    .arg(got.transitionSeconds)
                                    .arg(got.motion ? "on" : "off")
                                    .arg(got.paceSeconds);
        QCOMPARE(gotLook, look);
        QCOMPARE(QSize(settings.width, settings.height), size);
        QCOMPARE(settings.fps.text(), fps);
        // Every row that parses names a known quality, so dereferencing the optional is only
        // reached for valid names.
        QCOMPARE(settings.quality, *ExportSettings::qualityNamed(quality));
        // A successful parse must also leave no notes, which covers the look-file row whose bad
        // line is passed over.
        QVERIFY(command.notes().isEmpty());
    }

    // FFmpeg's lines in the program's words; its notes and warnings are dropped.
    void ffmpegLinesAreWorded_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("category");
        QTest::addColumn<QString>("part");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("worded");
        // Demuxer errors read "While reading a <part> file", with the message's trailing line
        // break removed.
        QTest::newRow("a demuxer's error")
            << AV_LOG_ERROR << int(AV_CLASS_CATEGORY_DEMUXER) << "ogg"
            << "Page checksum mismatch\n"
            << "While reading a ogg file: Page checksum mismatch";
        QTest::newRow("a decoder's error")
            << AV_LOG_ERROR << int(AV_CLASS_CATEGORY_DECODER) << "mp3float"
            << "Header missing"
            << "While decoding mp3float: Header missing";
        QTest::newRow("an encoder's fatal error")
            << AV_LOG_FATAL << int(AV_CLASS_CATEGORY_ENCODER) << "libx264"
            << "width not divisible by 2"
            << "While encoding libx264: width not divisible by 2";
        // With no category and no part name the sentence falls back to a general one about the
        // sound or video.
        QTest::newRow("no part named") << AV_LOG_ERROR << int(AV_CLASS_CATEGORY_NA) << ""
                                       << "out of memory"
                                       << "While working on the sound or video: out of memory";
        // Warning and info levels give an empty string, which means the line is dropped.
        QTest::newRow("a warning is dropped")
            << AV_LOG_WARNING << int(AV_CLASS_CATEGORY_DEMUXER) << "mp3"
            << "Estimating duration from bitrate"
            << "";
        QTest::newRow("a note is dropped")
            << AV_LOG_INFO << int(AV_CLASS_CATEGORY_ENCODER) << "libx264"
            << "profile High"
            << "";
        // In the expected text the escape, bell, carriage return and line feed characters are gone
        // from both the part and the message. The part also loses its bracket, while the message
        // keeps its own.
        QTest::newRow("terminal controls from a file are made harmless")
            << AV_LOG_ERROR << int(AV_CLASS_CATEGORY_DEMUXER) << "mov\x1b[2J"
            << "bad tag \x1b]0;owned\x07 here\r\n"
            << "While reading a mov2J file: bad tag ]0;owned here";
        // A message that is only a line break gives an empty string even at error level.
        QTest::newRow("an empty error says nothing")
            << AV_LOG_ERROR << int(AV_CLASS_CATEGORY_DEMUXER) << "ogg"
            << "\n"
            << "";
    }
    void ffmpegLinesAreWorded()
    {
        QFETCH(int, level);
        QFETCH(int, category);
        QFETCH(QString, part);
        QFETCH(QString, message);
        QFETCH(QString, worded);
        QCOMPARE(FfmpegError::worded(level, category, part, message), worded);
    }

    // Through the library itself: nothing reaches the terminal, the error is kept once.
    void ffmpegWritesNothingToTheTerminal()
    {
        // The filter must be installed before logging, or av_log's default handler would print to
        // stderr.
        FfmpegError::installLogFilter();
        // Taking once empties whatever earlier tests left for this thread, so only this test's
        // lines are counted.
        FfmpegError::takeLoggedErrors();
        AVClass kind = {};
        kind.class_name = "ogg";
        // av_default_item_name returns the class_name, so the part is named "ogg" as in the
        // wording rows.
        kind.item_name = av_default_item_name;
        kind.version = LIBAVUTIL_VERSION_INT;
        kind.category = AV_CLASS_CATEGORY_DEMUXER;
        FakePart part{&kind};
        const QByteArray printed = stderrDuring([&part] {
            av_log(&part, AV_LOG_WARNING, "Estimating duration from bitrate\n");
            // Fifty identical errors must show up as a single entry in the list taken below.
            for (int k = 0; k < 50; ++k)
                av_log(&part, AV_LOG_ERROR, "Page checksum mismatch\n");
            // A null context has no class, so this line gets the general wording, with the format
            // arguments filled in as "lost 3".
            av_log(nullptr, AV_LOG_PANIC, "%s %d\n", "lost", 3);
        });
        QCOMPARE(printed, QByteArray());
        QCOMPARE(FfmpegError::takeLoggedErrors(),
                 (QStringList{"While reading a ogg file: Page checksum mismatch",
                              "While working on the sound or video: lost 3"}));
        // Taking clears the kept errors, so an immediate second take is empty.
        QVERIFY(FfmpegError::takeLoggedErrors().isEmpty());

        // What another thread ran into meanwhile (a song analysed in the background while a
        // video is exported) is that thread's to tell, not this one's.
        std::thread([&part] { av_log(&part, AV_LOG_ERROR, "Invalid data found\n"); }).join();
        // The error logged on the other thread must not appear on this one.
        QVERIFY(FfmpegError::takeLoggedErrors().isEmpty());
        QStringList toldThere;
        // Errors logged on a thread can be taken only on that same thread, inside the lambda
        // before it ends.
        std::thread([&part, &toldThere] {
            av_log(&part, AV_LOG_ERROR, "Invalid data found\n");
            toldThere = FfmpegError::takeLoggedErrors();
        }).join();
        QCOMPARE(toldThere, QStringList{"While reading a ogg file: Invalid data found"});
    }
};

VISTAMARE_TEST(ExportChoicesTest)
#include "ExportChoicesTest.moc"
