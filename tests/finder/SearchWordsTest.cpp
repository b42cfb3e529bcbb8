/*
 * Table-driven QTest cases for three small finder pieces: how SearchWords, built from typed text,
 * matches a lower-cased file name under each MatchOption; which endings isMusicFile takes as
 * music; and how FolderEntry reads a stored folder line and writes it back. Each _data slot
 * declares columns and adds named rows, and the slot of the same name runs once per row, fetching
 * that row's values. VISTAMARE_TEST registers the class, and the moc output included at the end
 * supplies its slot table.
 */
#include "finder/SearchWords.h"
#include "TestRegistry.h"
#include "finder/FolderEntry.h"

#include <QTest>

// Lets the MatchOption enum sit in a test column; addColumn and QFETCH store values as QVariant,
// which needs the type declared as a metatype.
Q_DECLARE_METATYPE(MatchOption)

class SearchWordsTest : public QObject
{
    Q_OBJECT
private slots:
    void matching_data()
    {
        QTest::addColumn<MatchOption>("option");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("found");
        const auto any = MatchOption::AnyOfTheWords;
        const auto all = MatchOption::AllOfTheWords;
        const auto exact = MatchOption::ExactMatch;
        const auto contains = MatchOption::Contains;
        // The any and all rows show one rule: only the last word must be followed by a space in
        // the name. For "rock love", "rock" is found in "rock.mp3", which is enough for any. The
        // lone "love" is missing from "love.mp3", because a point follows it rather than a space.
        QTest::newRow("any: last word needs a space after it") << any << "love"
                                                               << "love song.mp3" << true;
        QTest::newRow("any: word at the end of the name") << any << "love"
                                                          << "love.mp3" << false;
        QTest::newRow("any: one of two is enough") << any << "rock love"
                                                   << "rock.mp3" << true;
        QTest::newRow("any: runs of spaces") << any << "  jazz   blue "
                                             << "blue moon.wav" << true;
        QTest::newRow("any: case ignored") << any << "LOVE"
                                           << "Love Song.MP3" << true;
        // All needs every word. "love song" fails on "love song.mp3" because the last word,
        // "song", is followed by a point, not a space.
        QTest::newRow("all: every word") << all << "love song"
                                         << "love song 2.mp3" << true;
        QTest::newRow("all: last word needs a space") << all << "love song"
                                                      << "love song.mp3" << false;
        QTest::newRow("all: one missing") << all << "love hate"
                                          << "love me.mp3" << false;
        // Contains looks for each word anywhere in the name, in any order and even inside a longer
        // word, with no rule about what follows.
        QTest::newRow("contains: words in any order") << contains << "love song"
                                                      << "my song of love.wav" << true;
        QTest::newRow("contains: one missing") << contains << "love song"
                                               << "love.mp3" << false;
        QTest::newRow("contains: part of a word") << contains << "ove"
                                                  << "love.mp3" << true;
        // Exact looks for the whole text as one phrase in the name, ignoring case.
        QTest::newRow("exact: phrase inside the name") << exact << "Love Song"
                                                       << "best love song.mp3" << true;
        QTest::newRow("exact: words apart") << exact << "love song"
                                            << "love my song.mp3" << false;
        // A four-letter ending is dropped from the exact text, but its point is kept. So
        // "song.mpeg" is looked for as "song.", which is in "song.mp3" but not in "songs.mp3". A
        // three-letter ending stays in the text, and text as short as ".wav" is used whole.
        QTest::newRow("exact: four-letter ending dropped, point kept") << exact << "song.mpeg"
                                                                       << "song.mp3" << true;
        QTest::newRow("exact: point still required") << exact << "song.mpeg"
                                                     << "songs.mp3" << false;
        QTest::newRow("exact: three-letter ending kept") << exact << "song.mp3"
                                                         << "song.wav" << false;
        QTest::newRow("exact: short text used whole") << exact << ".wav"
                                                      << "a.wav" << true;
        // Empty text, or text that is all spaces, must never match, in contains mode as well as
        // any mode.
        QTest::newRow("empty text finds nothing") << contains << ""
                                                  << "a.mp3" << false;
        QTest::newRow("blank text finds nothing") << contains << "   "
                                                  << "a b.mp3" << false;
        QTest::newRow("blank any finds nothing") << any << "   "
                                                 << "a b.mp3" << false;
    }
    void matching()
    {
        QFETCH(MatchOption, option);
        QFETCH(QString, text);
        QFETCH(QString, fileName);
        QFETCH(bool, found);
        // Only the file name is lower-cased here; the text goes in as typed. Rows such as "LOVE"
        // therefore rely on fromText to ignore case, while matches expects a name that is already
        // lower case.
        QCOMPARE(SearchWords::fromText(text, option).matches(fileName.toLower()), found);
    }

    void musicEndings_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("music");
        // The ending is compared without regard to case and must follow a point at the very end of
        // the name. "mp3" alone, "trackopus" and "track.mp3.txt" all fail, and mp4 is not a music
        // ending.
        QTest::newRow("mpeg") << "track.mpeg" << true;
        QTest::newRow("mp3") << "track.mp3" << true;
        QTest::newRow("mp4") << "track.mp4" << false;
        QTest::newRow("upper case wav") << "TRACK.WAV" << true;
        QTest::newRow("mpg") << "track.mpg" << true;
        QTest::newRow("picture") << "track.jpg" << false;
        QTest::newRow("too short") << "mp3" << false;
        QTest::newRow("ending inside the name") << "track.mp3.txt" << false;
        QTest::newRow("flac") << "track.FLAC" << true;
        QTest::newRow("opus") << "track.opus" << true;
        QTest::newRow("ogg") << "track.ogg" << true;
        QTest::newRow("oga") << "track.oga" << true;
        QTest::newRow("m4a") << "track.m4a" << true;
        QTest::newRow("opus without its point") << "trackopus" << false;
    }
    void musicEndings()
    {
        QFETCH(QString, name);
        QFETCH(bool, music);
        QCOMPARE(isMusicFile(name), music);
    }

    void folderEntries_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("deep");
        // Only a "->SubFolders" marker at the very end sets withSubFolders, and it is stripped
        // from the path. Placed anywhere else it stays as part of the path.
        QTest::newRow("with sub-folders") << "/music->SubFolders"
                                          << "/music" << true;
        QTest::newRow("folder alone") << "/music"
                                      << "/music" << false;
        QTest::newRow("root with sub-folders") << "/->SubFolders"
                                               << "/" << true;
        QTest::newRow("marker not at the end") << "/a->SubFolders/b"
                                               << "/a->SubFolders/b" << false;
    }
    void folderEntries()
    {
        QFETCH(QString, line);
        QFETCH(QString, path);
        QFETCH(bool, deep);
        const FolderEntry entry = FolderEntry::parse(line);
        QCOMPARE(entry.path, path);
        QCOMPARE(entry.withSubFolders, deep);
        // text() must rebuild exactly the line it was parsed from, marker included, so a stored
        // line survives being read and written again.
        QCOMPARE(entry.text(), line);
    }
};

VISTAMARE_TEST(SearchWordsTest)
#include "SearchWordsTest.moc"
