/*
 * Tests ShowLookFile, which keeps a show's look in a text file named after the play list with
 * ".show" added. Round trips write each look beside a scratch play list and read it back against
 * defaults unlike the program's own, so any field left unwritten shows up. parse is fed lines one
 * set at a time to prove that a bad or unknown line leaves its field alone while good lines still
 * apply, with the last good value winning. Further cases put a folder, junk bytes or a dangling
 * link where the file goes, or write into a folder that does not exist, and check which of these
 * report an error.
 */
#include "viewer/ShowLookFile.h"
#include "TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using Transition = ShowLook::Transition;
using Size = StageGeometry::Size;

// Lets ShowLook travel through QTest data columns and QFETCH.
Q_DECLARE_METATYPE(ShowLook)

namespace
{

// Builds a look from positional values so each data row fits in a line or two; style is cast
// straight to the enum with no range check.
ShowLook lookOf(int style, Size size, bool newPictures, Transition transition,
                double transitionSeconds, bool motion, double pace)
{
    ShowLook look;
    look.style = StageGeometry::Style(style);
    look.size = size;
    look.newPictures = newPictures;
    look.transition = transition;
    look.transitionSeconds = transitionSeconds;
    look.motion = motion;
    look.paceSeconds = pace;
    return look;
}

// Not the program's defaults, so that a value the file failed to set shows.
ShowLook someDefaults()
{
    return lookOf(2, Size::BestFit, true, Transition::Push, 2.5, true, 7);
}

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    // Gives a marker rather than an empty array when the file cannot be opened, so an unreadable
    // file never equals empty expected content.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // True only if the file opened and every byte was written.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class ShowLookFileTest : public QObject
{
    Q_OBJECT
private slots:
    void writtenLookReadsBack_data()
    {
        QTest::addColumn<ShowLook>("look");
        QTest::newRow("the defaults") << ShowLook{};
        QTest::newRow("every field changed")
            << lookOf(6, Size::BestFit, true, Transition::Dissolve, 0.2, true, 3600);
        QTest::newRow("full size in one box, fade") << lookOf(
            1, Size::FullSizeCentered, false, Transition::FadeThroughBlack, 3, false, 0.2);
        QTest::newRow("fractions that have no short binary form")
            << lookOf(4, Size::FitToOrientationStyle, false, Transition::Push, 1.3, true, 2.7);
    }
    void writtenLookReadsBack()
    {
        QFETCH(ShowLook, look);
        QTemporaryDir dir;
        const QString list = dir.filePath("trip.lst");
        // A plain two-picture play list with CR LF line ends; its bytes are compared again after
        // the look file is written.
        const QByteArray listBytes("2\r\nC:\\a.jpg\r\nC:\\b.jpg\r\n");
        QVERIFY(writeBytes(list, listBytes));

        QString error;
        QVERIFY2(ShowLookFile::writeBeside(list, look, &error), qPrintable(error));
        // The look file's name is the play list's full name with ".show" added.
        QVERIFY(QFile::exists(dir.filePath("trip.lst.show")));
        // someDefaults differs from the written looks, so a field read back wrong or not at all
        // fails the comparison.
        QCOMPARE(ShowLookFile::readBeside(list, someDefaults(), &error), look);
        // The play list itself is never touched: older copies of the program read it as ever.
        QCOMPARE(bytesOf(list), listBytes);
        // Writing again replaces the file rather than adding to it.
        QVERIFY(ShowLookFile::writeBeside(list, ShowLook{}, &error));
        // The error pointer may be left out.
        QCOMPARE(ShowLookFile::readBeside(list, someDefaults()), ShowLook{});
    }

    // A line the file does not understand is passed over and its field keeps the default; the
    // lines around it still count.
    void badLinesKeepTheDefaults_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<ShowLook>("wanted");
        const ShowLook defaults = someDefaults();
        // Copies the defaults and applies one change, so each row states only what its lines
        // should alter.
        const auto with = [&defaults](auto change) {
            ShowLook look = defaults;
            change(look);
            return look;
        };
        QTest::newRow("empty file") << QStringList{} << defaults;
        // Keys and values are trimmed and keys match in any case; "#" lines and empty lines are
        // skipped, and "off" turns a switch off. Style 5 is FourInTwoRows.
        QTest::newRow("spaces, case and a comment")
            << QStringList{"# my show", "  Style = 5 ", "TRANSITION=Dissolve", "", "motion=off"}
            << with([](ShowLook& l) {
                   l.style = StageGeometry::FourInTwoRows;
                   l.transition = Transition::Dissolve;
                   l.motion = false;
               });
        // Styles run from 1 to 6, so 7, 0 and -1 are each refused.
        QTest::newRow("style out of range")
            << QStringList{"style=7", "style=0", "style=-1"} << defaults;
        QTest::newRow("style no number")
            << QStringList{"style=three", "style=3.5", "style="} << defaults;
        // Size options run from 1 to 3.
        QTest::newRow("size out of range") << QStringList{"size=4", "size=0"} << defaults;
        QTest::newRow("unknown transition") << QStringList{"transition=wipe"} << defaults;
        // Transition seconds run from 0.2 to 3; 3.01 is just past the top.
        QTest::newRow("transition too short or long")
            << QStringList{"transition-seconds=0.1", "transition-seconds=3.01"} << defaults;
        // Only a decimal point is read, so "1,5" is not 1.5.
        QTest::newRow("seconds with a comma") << QStringList{"transition-seconds=1,5"} << defaults;
        // Pace must be a finite number in range: NaN, infinity, a negative value, 1e9 and a word
        // are all refused.
        QTest::newRow("seconds that are no number")
            << QStringList{"pace=nan", "pace=inf", "pace=-2", "pace=1e9", "pace=fast"} << defaults;
        QTest::newRow("switch that is neither")
            << QStringList{"motion=maybe", "new-pictures=2"} << defaults;
        QTest::newRow("unknown keys and lines without =")
            << QStringList{"speed=3", "style 4", "=4", "pace"} << defaults;
        // pace=0 is refused between two good values, so 4.5, the last one accepted, stands.
        QTest::newRow("last good value wins") << QStringList{"pace=2", "pace=0", "pace=4.5"}
                                              << with([](ShowLook& l) { l.paceSeconds = 4.5; });
        // Both ends, 0.2 s transitions and a 3600 s pace, lie inside the ranges.
        QTest::newRow("the edges of the ranges")
            << QStringList{"transition-seconds=0.2", "pace=3600"} << with([](ShowLook& l) {
                   l.transitionSeconds = 0.2;
                   l.paceSeconds = 3600;
               });
        // Size option 1, full size centered, is refused with style 4, which has several boxes; the
        // style line itself still applies.
        QTest::newRow("full size with several boxes keeps the style")
            << QStringList{"style=4", "size=1"}
            << with([](ShowLook& l) { l.style = StageGeometry::ThreeSideBySide; });
        // With style 1 the same size line is taken.
        QTest::newRow("full size in one box")
            << QStringList{"style=1", "size=1"} << with([](ShowLook& l) {
                   l.style = StageGeometry::OneBox;
                   l.size = Size::FullSizeCentered;
               });
    }
    void badLinesKeepTheDefaults()
    {
        QFETCH(QStringList, lines);
        QFETCH(ShowLook, wanted);
        QCOMPARE(ShowLookFile::parse(lines, someDefaults()), wanted);
    }

    // Whatever stands where the file should be, the show gets a look and goes on.
    void unreadableFileGivesTheDefaults_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("reported");
        // Only the folder case fills the error text; a missing file, unreadable bytes and a link
        // whose target is gone all give the defaults without a message.
        QTest::newRow("no file: no complaint") << "none" << false;
        QTest::newRow("a folder in its place") << "folder" << true;
        QTest::newRow("binary junk") << "junk" << false;
        QTest::newRow("a link to nowhere") << "dangling" << false;
    }
    void unreadableFileGivesTheDefaults()
    {
        QFETCH(QString, kind);
        QFETCH(bool, reported);
        QTemporaryDir dir;
        const QString list = dir.filePath("odd.lst");
        // pathBeside gives the look file's name for the play list, where each case puts its odd
        // content.
        const QString look = ShowLookFile::pathBeside(list);
        if (kind == "folder")
            QVERIFY(QDir().mkpath(look));
        else if (kind == "junk")
            QVERIFY(writeBytes(look, QByteArray("\0\xff\xfe=\x01style\0=9\r\r\n", 16)));
        else if (kind == "dangling")
            QVERIFY(QFile::link(dir.filePath("gone"), look));
        QString error;
        QCOMPARE(ShowLookFile::readBeside(list, someDefaults(), &error), someDefaults());
        QCOMPARE(!error.isEmpty(), reported);
    }

    void failedWriteIsReported()
    {
        QTemporaryDir dir;
        QString error;
        QVERIFY(
            !ShowLookFile::writeBeside(dir.filePath("no such folder/x.lst"), ShowLook{}, &error));
        QVERIFY(!error.isEmpty());
    }
};

VISTAMARE_TEST(ShowLookFileTest)
#include "ShowLookFileTest.moc"
