/*
 * Round-trips the music part of a play list: MusicDocument::save turns a SongList, a PictureTiming
 * and Settings into a PlaylistDocument, and load fills them back. load takes the document, the
 * picture paths, a function that measures a song's length, the lists to fill, and the settings to
 * use when the file has none. PlaylistFile writes, reads, parses and lists the lines, so the cases
 * also pin down the file's line layout.
 */
#include "music/MusicDocument.h"
#include "TestRegistry.h"
#include "music/PictureTiming.h"
#include "music/SongList.h"
#include "playlist/PlaylistFile.h"

#include <QTemporaryDir>
#include <QTest>

namespace
{

const QStringList kPictures{"/pics/a.jpg", "/pics/b.jpg", "/pics/c.jpg"};

// Songs whose length the test knows; any other file cannot be read.
double measure(const QString& path)
{
    // A length of 0 stands for a song that cannot be read, and load leaves such a song out.
    if (path == QLatin1String("/m/one.wav"))
        return 100.4;
    if (path == QLatin1String("/m/two.wav"))
        return 60.0;
    return 0.0;
}

} // namespace

class MusicDocumentTest : public QObject
{
    Q_OBJECT
private slots:
    void roundTrip_data()
    {
        QTest::addColumn<bool>("timed");
        QTest::newRow("timed form") << true;
        QTest::newRow("even form") << false;
    }
    void roundTrip()
    {
        QFETCH(bool, timed);
        SongList songs;
        songs.add("/m/one.wav", 100.4);
        songs.add("/m/two.wav", 60);
        // Song 1 gets start 5 and end 50, so a change to the times must survive the file.
        songs.setTimes(1, 5, 50);
        PictureTiming timing;
        timing.setPictures(kPictures);
        // Timing only two of the three pictures makes save choose the even form. In that form the
        // reloaded pictures have empty records, as the final loop expects.
        const int timedCount = timed ? 3 : 2;
        for (int i = 0; i < timedCount; ++i)
            timing.setRecord(i, PictureTimeRecord{kPictures.at(i), qint16(i % 2),
                                                  i % 2 ? "/m/two.wav" : "/m/one.wav", 12.75 + i});

        QTemporaryDir dir;
        const QString path = dir.filePath("show.lst");
        // The fields are fade and then delay, as the checks of back.fade and back.delay show.
        const MusicDocument::Settings settings{false, 620};
        QVERIFY(PlaylistFile::writeMusic(path, MusicDocument::save(songs, timing, settings)));

        PlaylistDocument file;
        QVERIFY(PlaylistFile::read(path, file));
        QCOMPARE(file.evenForm, !timed);
        QCOMPARE(file.picturePaths, kPictures); // what the viewer and main window read

        SongList reopenedSongs;
        PictureTiming reopened;
        const auto back =
            MusicDocument::load(file, kPictures, measure, reopenedSongs, reopened, {});
        QCOMPARE(back.fade, false);
        QCOMPARE(back.delay, 620);
        QCOMPARE(reopenedSongs.songs(), songs.songs());
        for (int i = 0; i < 3; ++i)
            QCOMPARE(reopened.at(i), timed ? timing.at(i) : PictureTimeRecord{});
    }

    void songsAndPicturesButNoPicturesTimed()
    {
        SongList songs;
        songs.add("/m/one.wav", 100);
        PictureTiming timing; // no pictures at all
        const PlaylistDocument doc = MusicDocument::save(songs, timing, {true, 0});
        const QStringList lines = PlaylistFile::musicLines(doc);
        // The layout is "Yes", the song count, then path, start and end for each song, then the
        // picture count, then fade as 1 or 0, and finally the delay. Numbers are padded with a
        // space on each side.
        QCOMPARE(lines,
                 (QStringList{"Yes", " 1 ", "/m/one.wav", " 0 ", " 100 ", " 0 ", " 1 ", " 0 "}));
    }

    void unreadableSongKeepsLaterTimesWithTheirSongs()
    {
        // The first song of the file has gone: the second keeps its own times, and a picture
        // timed on the missing song gets no time.
        const QStringList lines{"Yes",   " 2 ", "/m/gone.wav", " 3 ", " 30 ", "/m/two.wav",  " 7 ",
                                " 44 ",  " 2 ", "/pics/a.jpg", " 0 ", " 4 ",  "/pics/b.jpg", " 1 ",
                                " 9.5 ", " 1 ", " 300 "};
        SongList songs;
        PictureTiming timing;
        const auto settings =
            MusicDocument::load(PlaylistFile::parse(lines), kPictures, measure, songs, timing, {});
        QCOMPARE(songs.songs(), (QList<SongRecord>{{"/m/two.wav", 7, 44}}));
        QCOMPARE(timing.at(0), PictureTimeRecord{});
        QCOMPARE(timing.at(1), (PictureTimeRecord{"/pics/b.jpg", 0, "/m/two.wav", 9.5}));
        QCOMPARE(settings.delay, 300);
    }

    void songIndexPastTheSongsGivesNoTime()
    {
        // Picture a names song 5 while only one song exists, so it is given no time. The fade
        // field 0 reads as false.
        const QStringList lines{"Yes",         " 1 ", "/m/one.wav", " 0 ", " 100 ", " 1 ",
                                "/pics/a.jpg", " 5 ", " 4 ",        " 0 ", " 450 "};
        SongList songs;
        PictureTiming timing;
        const auto settings =
            MusicDocument::load(PlaylistFile::parse(lines), kPictures, measure, songs, timing, {});
        QCOMPARE(songs.count(), 1);
        QVERIFY(!timing.allTimed());
        QCOMPARE(timing.at(0), PictureTimeRecord{});
        QCOMPARE(settings.fade, false);
    }

    void plainFileLoadsNothing()
    {
        SongList songs;
        songs.add("/m/one.wav", 100); // from an earlier opening
        PictureTiming timing;
        const MusicDocument::Settings defaults{true, 450};
        // A file with only picture lines holds no music. Songs left from an earlier opening are
        // cleared, the three pictures stay, and the given defaults come back as the settings.
        const auto settings = MusicDocument::load(PlaylistFile::parse(kPictures), kPictures,
                                                  measure, songs, timing, defaults);
        QVERIFY(songs.isEmpty());
        QCOMPARE(timing.pictureCount(), 3);
        QCOMPARE(settings.delay, 450);
    }
};

VISTAMARE_TEST(MusicDocumentTest)
#include "MusicDocumentTest.moc"
