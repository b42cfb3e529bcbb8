/*
 * Checks how PlaylistFile reads, writes and builds lines, starting from the raw bytes of a file.
 * describe() turns a PlaylistDocument into one string: the plain paths, or the songs, even or
 * timed pictures, fade and delay. That lets a single comparison state what each data row should
 * read as. The rows cover line endings, blank lines, the line length limit, rounding, and counts
 * that disagree with the lines present. The writer cases read each written file back and compare
 * the whole document.
 */
#include "playlist/PlaylistFile.h"
#include "TestRegistry.h"
#include "common/FileNames.h"
#include "common/Numbers.h"
#include "common/TextFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace
{

// One line per part of a document, so that a failing row shows what was read.
QString describe(const PlaylistDocument& doc)
{
    QStringList out;
    // A plain document shows only its paths; fade and delay are left out.
    if (!doc.hasMusic)
        return "plain " + doc.picturePaths.join('|');
    out << "music";
    QStringList songs;
    for (const SongRecord& s : doc.songs)
        songs << QString("%1 %2-%3").arg(s.path).arg(s.startTime).arg(s.endTime);
    out << "songs[" + songs.join('|') + "]";
    if (doc.evenForm) {
        out << "even[" + doc.picturePaths.join('|') + "]";
    } else {
        QStringList times;
        // Each record is written path@songIndex:songPath=time, e.g. /p/a.jpg@0:/m/a.mp3=12.75; an
        // index that names no song leaves songPath empty.
        for (const PictureTimeRecord& r : doc.pictureTimes)
            times << QString("%1@%2:%3=%4")
                         .arg(r.picturePath)
                         .arg(r.songIndex)
                         .arg(r.songPath)
                         .arg(r.time);
        out << "timed[" + times.join('|') + "]";
        // Shows a timed document whose path list and time records differ in length, so a reader
        // that fills only one of them fails the row.
        if (doc.picturePaths.size() != doc.pictureTimes.size())
            out << "MISMATCH";
    }
    out << QString("fade=%1 delay=%2").arg(int(doc.fade)).arg(doc.delay);
    return out.join(' ');
}

// Every line, the last one too, ends with CR LF.
QByteArray crlf(const QStringList& lines)
{
    QByteArray out;
    for (const QString& l : lines)
        out += l.toLocal8Bit() + "\r\n";
    return out;
}

// In order: the marker, the song count, then path, start and end for each song, the picture count,
// the even marker, the paths, the fade flag and the delay. Numbers carry a space on each side.
const QStringList evenExample{"Yes",        " 2 ",      "/m/one.mp3", " 0 ", " 185 ",
                              "/m/two.mp3", " 12 ",     " 240 ",      " 3 ", "EVEN",
                              "/p/a.jpg",   "/p/b.jpg", "/p/c.jpg",   " 1 ", " 450 "};

} // namespace

class PlaylistFileTest : public QObject
{
    Q_OBJECT
private slots:
    void reads_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("expected");
        // "/p/" (3 bytes), MaxLineBytes - 7 x's and ".jpg" (4 bytes) add up to a line exactly
        // MaxLineBytes long, the longest one accepted.
        const QString longPath = "/p/" + QString(TextFile::MaxLineBytes - 7, 'x') + ".jpg";

        QTest::newRow("plain, three lines in order")
            << crlf({"/p/c.jpg", "/p/a.jpg", "/p/b.jpg"}) << "plain /p/c.jpg|/p/a.jpg|/p/b.jpg";
        QTest::newRow("plain, LF only")
            << QByteArray("/p/a.jpg\n/p/b.jpg\n") << "plain /p/a.jpg|/p/b.jpg";
        QTest::newRow("plain, CR only")
            << QByteArray("/p/a.jpg\r/p/b.jpg\r") << "plain /p/a.jpg|/p/b.jpg";
        QTest::newRow("plain, no final ending")
            << QByteArray("/p/a.jpg\r\n/p/b.jpg") << "plain /p/a.jpg|/p/b.jpg";
        QTest::newRow("plain, blank lines are entries")
            << QByteArray("/p/a.jpg\r\n\r\n   \r\n/p/b.jpg\r\n\r\n")
            << "plain /p/a.jpg||   |/p/b.jpg|";
        // Only the exact marker starts the music form; "yes" stays a plain entry.
        QTest::newRow("plain, keyword compared exactly") << crlf({"yes", " 1 "}) << "plain yes| 1 ";
        QTest::newRow("plain, a line as long as allowed")
            << crlf({longPath, "/p/b.jpg"}) << "plain " + longPath + "|/p/b.jpg";
        QTest::newRow("empty file") << QByteArray() << "plain ";
        // The bytes are decoded as FileNames::decode does, and a lone CR or LF splits lines, so
        // bytes that are not text still give entries rather than a failure.
        QTest::newRow("binary garbage")
            << QByteArray("\x00\xff\xfe\r\x01\n\x80\x81", 8)
            << "plain " + FileNames::decode(QByteArray("\x00\xff\xfe", 3)) + "|\x01|" +
                   FileNames::decode("\x80\x81");

        QTest::newRow("music, even form example")
            << crlf(evenExample)
            << "music songs[/m/one.mp3 0-185|/m/two.mp3 12-240] even[/p/a.jpg|/p/b.jpg|/p/c.jpg] "
               "fade=1 delay=450";
        QTest::newRow("music, lines after the delay ignored")
            << crlf(evenExample + QStringList{"/p/extra.jpg", " 7 "})
            << "music songs[/m/one.mp3 0-185|/m/two.mp3 12-240] even[/p/a.jpg|/p/b.jpg|/p/c.jpg] "
               "fade=1 delay=450";
        // A picture count of 0 with no even marker reads as the timed form with no records; the
        // next two lines are fade and delay.
        QTest::newRow("music, no pictures still has fade and delay")
            << crlf({"Yes", " 1 ", "/m/s.mp3", " 0 ", " 60 ", " 0 ", " 1 ", " 2000 "})
            << "music songs[/m/s.mp3 0-60] timed[] fade=1 delay=2000";
        QTest::newRow("music, timed form")
            << crlf({"Yes", " 2 ", "/m/a.mp3", " 0 ", " 100 ", "/m/b.mp3", " 5 ", " 90 ", " 2 ",
                     "/p/a.jpg", " 0 ", " 12.75 ", "/p/b.jpg", " 1 ", " .5 ", " 0 ", " 300 "})
            << "music songs[/m/a.mp3 0-100|/m/b.mp3 5-90] "
               "timed[/p/a.jpg@0:/m/a.mp3=12.75|/p/b.jpg@1:/m/b.mp3=0.5] fade=0 delay=300";
        // Song index 4 with only one song: the record keeps 4 and gets an empty song path instead
        // of failing.
        QTest::newRow("music, song index naming no song")
            << crlf({"Yes", " 1 ", "/m/a.mp3", " 0 ", " 9 ", " 1 ", "/p/a.jpg", " 4 ", " 1 ", " 1 ",
                     " 5 "})
            << "music songs[/m/a.mp3 0-9] timed[/p/a.jpg@4:=1] fade=1 delay=5";
        // 2.5 rounds to 2 and 3.5 to 4, half to even; "end" has no leading number and gives 0.
        QTest::newRow("music, numbers rounded half to even, no number gives 0")
            << crlf({"Yes", " 1 ", "/m/a.mp3", " 2.5 ", "end", " 0 ", " 0 ", " 3.5 "})
            << "music songs[/m/a.mp3 2-0] timed[] fade=0 delay=4";
        QTest::newRow("\"Yes\" and nothing more")
            << crlf({"Yes"}) << "music songs[] timed[] fade=0 delay=0";

        // Counts are never trusted.
        QTest::newRow("huge song count reads the lines there are")
            << crlf({"Yes", " 2000000000 ", "/m/a.mp3", " 1 ", " 2 ", "/m/b.mp3"})
            << "music songs[/m/a.mp3 1-2|/m/b.mp3 0-0] timed[] fade=0 delay=0";
        QTest::newRow("huge even picture count stops before fade and delay")
            << crlf({"Yes", " 0 ", " 2000000000 ", "EVEN", "/p/a.jpg", "/p/b.jpg", " 1 ", " 450 "})
            << "music songs[] even[/p/a.jpg|/p/b.jpg] fade=1 delay=450";
        QTest::newRow("even count larger, file cut before the fade flag keeps the pictures")
            << crlf({"Yes", " 0 ", " 5 ", "EVEN", "/p/a.jpg", "/p/b.jpg"})
            << "music songs[] even[/p/a.jpg|/p/b.jpg] fade=0 delay=0";
        // Count 1 takes /p/a.jpg, so " 0 " becomes the fade flag and " 450 " the delay.
        QTest::newRow("even count smaller takes exactly that many")
            << crlf({"Yes", " 0 ", " 1 ", "EVEN", "/p/a.jpg", " 0 ", " 450 "})
            << "music songs[] even[/p/a.jpg] fade=0 delay=450";
        QTest::newRow("timed count larger reads up to the fade flag")
            << crlf({"Yes", " 0 ", " 99 ", "/p/a.jpg", " 0 ", " 1.5 ", " 1 ", " 450 "})
            << "music songs[] timed[/p/a.jpg@0:=1.5] fade=1 delay=450";
        // With count 1 both records are still read, and the last two lines become fade 0 and delay
        // 450.
        QTest::newRow("timed count smaller reads up to the fade flag")
            << crlf({"Yes", " 0 ", " 1 ", "/p/a.jpg", " 0 ", " 1 ", "/p/b.jpg", " 0 ", " 2 ", " 0 ",
                     " 450 "})
            << "music songs[] timed[/p/a.jpg@0:=1|/p/b.jpg@0:=2] fade=0 delay=450";
        // A song count of -3 and a picture count of -1 read as none, which leaves " 1 " and " 450
        // " for fade and delay.
        QTest::newRow("negative counts") << crlf({"Yes", "-3 ", "-1 ", " 1 ", " 450 "})
                                         << "music songs[] timed[] fade=1 delay=450";
        // b.jpg lacks its time, so the time becomes 0, and fade and delay stay 0.
        QTest::newRow("timed record cut in the middle keeps what was read")
            << crlf({"Yes", " 0 ", " 2 ", "/p/a.jpg", " 0 ", " 3 ", "/p/b.jpg", " 0 "})
            << "music songs[] timed[/p/a.jpg@0:=3|/p/b.jpg@0:=0] fade=0 delay=0";
        QTest::newRow("music, LF only") << QByteArray("Yes\n 0 \n 1 \nEVEN\n/p/a.jpg\n 1 \n 10 \n")
                                        << "music songs[] even[/p/a.jpg] fade=1 delay=10";
        QTest::newRow("music, CR only") << QByteArray("Yes\r 0 \r 1 \rEVEN\r/p/a.jpg\r 1 \r 10 \r")
                                        << "music songs[] even[/p/a.jpg] fade=1 delay=10";
    }
    void reads()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        const QString path = dir.filePath("list.lst");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        PlaylistDocument doc;
        // read succeeds on every row here, even on garbage or an empty file; only what it reads
        // differs from row to row.
        QVERIFY(PlaylistFile::read(path, doc));
        QCOMPARE(describe(doc), expected);
    }

    void unreadableFileIsAFailureWithAReason_data()
    {
        QTest::addColumn<QByteArray>("content"); // empty: no file at all
        QTest::newRow("missing") << QByteArray();
        // One 50 MB line froze the window for 24 s; far shorter ones are refused already.
        QTest::newRow("a line over the limit")
            << crlf({"/p/" + QString(TextFile::MaxLineBytes, 'x') + ".jpg", "/p/b.jpg"});
    }
    void unreadableFileIsAFailureWithAReason()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        const QString path = dir.filePath("list.lst");
        if (!content.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        PlaylistDocument doc;
        doc.picturePaths = {"/p/kept.jpg"};
        QString error;
        // The third argument receives the reason the read failed.
        QVERIFY(!PlaylistFile::read(path, doc, &error));
        QVERIFY(!error.isEmpty());
    }

    void writers_data()
    {
        QTest::addColumn<bool>("music");
        QTest::addColumn<QByteArray>("expected");
        // Duplicate paths are written as they are.
        QTest::newRow("plain") << false << crlf({"/p/a.jpg", "/p/b.jpg", "/p/a.jpg"});
        QTest::newRow("music even") << true << crlf(evenExample);
    }
    void writers()
    {
        QFETCH(bool, music);
        QFETCH(QByteArray, expected);
        QTemporaryDir dir;
        const QString path = dir.filePath("out.lst");
        PlaylistDocument doc;
        if (music) {
            doc.hasMusic = true;
            doc.songs = {{"/m/one.mp3", 0, 185}, {"/m/two.mp3", 12, 240}};
            doc.picturePaths = {"/p/a.jpg", "/p/b.jpg", "/p/c.jpg"};
            doc.evenForm = true;
            doc.fade = true;
            doc.delay = 450;
            QVERIFY(PlaylistFile::writeMusic(path, doc));
        } else {
            doc.picturePaths = {"/p/a.jpg", "/p/b.jpg", "/p/a.jpg"};
            QVERIFY(PlaylistFile::writePlain(path, doc.picturePaths));
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), expected);
        PlaylistDocument back;
        QVERIFY(PlaylistFile::read(path, back));
        // Reading the written file gives an equal document, so nothing is lost on the way through
        // the file.
        QCOMPARE(back, doc);
    }

    void timedWriteReadsBack()
    {
        PlaylistDocument doc;
        doc.hasMusic = true;
        doc.songs = {{"/m/a.mp3", 3, 200}};
        doc.picturePaths = {"/p/a.jpg", "/p/b.jpg"};
        doc.pictureTimes = {{"/p/a.jpg", 0, "/m/a.mp3", 12.75}, {"/p/b.jpg", 0, "/m/a.mp3", 0.25}};
        const QStringList lines = PlaylistFile::musicLines(doc);
        // 14 lines: the marker, the song count, 3 song lines, the picture count, 2 records of 3
        // lines each, fade and delay.
        QCOMPARE(lines.size(), 14);
        // Index 6 is the first line after the picture count. A time keeps its fraction, as in "
        // 12.75 ".
        QCOMPARE(lines.mid(6, 5), (QStringList{"/p/a.jpg", " 0 ", " 12.75 ", "/p/b.jpg", " 0 "}));
        // The 0.25 line is compared by its number rather than its text.
        QCOMPARE(Numbers::leadingNumber(lines.at(11)), 0.25);
        // parse works on the lines directly and gives back the same document without any file.
        QCOMPARE(PlaylistFile::parse(lines), doc);
    }
};

VISTAMARE_TEST(PlaylistFileTest)
#include "PlaylistFileTest.moc"
