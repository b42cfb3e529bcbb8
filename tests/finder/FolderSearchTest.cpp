/*
 * Tests FolderSearch and MusicSearch. FolderSearch walks a folder, with or without its
 * sub-folders, and passes every file whose name matches the SearchWords to a callback. MusicSearch
 * runs such walks in the background, streams the hits through `found` and ends with `finished`.
 * `init` gives each test function its own root folder inside one temporary directory. The `search`
 * helper runs a walk synchronously and collects the hits in the order they are reported. The tests
 * cover result order, path joining, symbolic-link cycles, skipped entries, cancelling, and how the
 * background search orders and stops its results.
 */
#include "finder/FolderSearch.h"
#include "TestRegistry.h"
#include "finder/MusicSearch.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

namespace
{

// Makes an empty file, creating its parent folders first. Only the name matters, because matching
// looks at file names alone.
void touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

// Defaults to searching for "song" with Contains. The lambda appends each reported path, so the
// list keeps the walk's own order.
QStringList search(const QString& folder, bool deep, const QString& text = "song",
                   MatchOption option = MatchOption::Contains)
{
    QStringList found;
    FolderSearch walk(SearchWords::fromText(text, option),
                      [&found](const QString& path) { found.append(path); });
    walk.searchFolder(folder, deep);
    return found;
}

// Returns everything before the last '/'. For example, "/r/a/x.mp3" gives "/r/a".
QString folderOf(const QString& path)
{
    return path.left(path.lastIndexOf('/'));
}

} // namespace

class FolderSearchTest : public QObject
{
    Q_OBJECT
    QTemporaryDir dir_;
    QString root_;

    QString at(const QString& relative) const { return root_ + "/" + relative; }

private slots:
    void init()
    {
        QVERIFY(dir_.isValid());
        // dir_ lives as long as the test object, so naming the root after the current test
        // function keeps the file trees of different tests apart.
        root_ = dir_.filePath(QTest::currentTestFunction());
        QVERIFY(QDir().mkpath(root_));
    }

    // Four files match. "not a song.jpg" is excluded by its extension even though its name
    // contains "song", and "other.mp3" lacks the word. The .wav, .mpeg and .mpg extensions are
    // accepted.
    void subFoldersComeBeforeTheFoldersOwnFiles()
    {
        for (const char* name : {"top song.mp3", "a/a song.wav", "a/inner/inner song.mpeg",
                                 "b/b song.mpg", "b/not a song.jpg", "b/other.mp3"})
            touch(at(name));
        const QStringList deep = search(root_, true);
        QCOMPARE(QSet<QString>(deep.cbegin(), deep.cend()),
                 (QSet<QString>{at("top song.mp3"), at("a/a song.wav"),
                                at("a/inner/inner song.mpeg"), at("b/b song.mpg")}));
        // Once a folder's own files are listed, nothing below it may follow.
        for (int i = 0; i < deep.size(); ++i) {
            // Each later hit is checked against each earlier one. Once a file from folder F has
            // been listed, no later hit may come from a folder below F, only from F itself or from
            // outside it. This means "top song.mp3" must be last.
            for (int j = i + 1; j < deep.size(); ++j)
                QVERIFY2(!deep[j].startsWith(folderOf(deep[i]) + "/") ||
                             folderOf(deep[j]) == folderOf(deep[i]),
                         qPrintable(deep[i] + " before " + deep[j]));
        }
        // A shallow walk lists only the root's own files.
        QCOMPARE(search(root_, false), QStringList{at("top song.mp3")});
    }

    // "Love Song" also matches "Best Love Song.MP3", but the result path keeps the file's own
    // capitals and so still names the file that exists.
    void resultsKeepTheFilesOwnSpelling()
    {
        touch(at("Best Love Song.MP3"));
        const QStringList found = search(root_, false, "Love Song", MatchOption::ExactMatch);
        QCOMPARE(found, QStringList{at("Best Love Song.MP3")});
        QVERIFY(QFile::exists(found.first()));
    }

    // Joining with "/" or with a trailing separator must give a single '/' before the file name.
    void rootFolderGivesNoDoubledSeparator_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("result");
        QTest::newRow("root") << "/"
                              << "/song.mp3";
        QTest::newRow("folder") << "/music"
                                << "/music/song.mp3";
        QTest::newRow("trailing separator") << "/music/"
                                            << "/music/song.mp3";
    }
    void rootFolderGivesNoDoubledSeparator()
    {
        QFETCH(QString, folder);
        QFETCH(QString, result);
        QCOMPARE(FolderSearch::resultPath(folder, "song.mp3"), result);
    }

    void folderGivenWithTrailingSeparator()
    {
        touch(at("song.mp3"));
        QCOMPARE(search(root_ + "/", true), QStringList{at("song.mp3")});
    }

    // "back to top" points at the root and "self" points back at "a". The walk still ends, each
    // file appears once, and the sub-folder's file comes before the root's own file.
    void linkCycleIsWalkedOnce()
    {
        touch(at("a/song a.mp3"));
        touch(at("song top.mp3"));
        QVERIFY(QFile::link(root_, at("a/back to top")));
        QVERIFY(QFile::link(at("a"), at("a/self")));
        const QStringList found = search(root_, true);
        QCOMPARE(found, (QStringList{at("a/song a.mp3"), at("song top.mp3")}));
    }

    // The outside folder is reachable through two folder links, but its file is counted once. The
    // direct link to the file is a second hit, which gives two in all.
    void linkedFoldersAreFollowedOnce()
    {
        QTemporaryDir outside;
        touch(outside.filePath("linked song.mp3"));
        QVERIFY(QFile::link(outside.path(), at("first link")));
        QVERIFY(QFile::link(outside.path(), at("second link")));
        QVERIFY(QFile::link(outside.filePath("linked song.mp3"), at("song link.mp3")));
        const QStringList found = search(root_, true);
        QCOMPARE(found.size(), 2);
        QVERIFY(found.contains(at("song link.mp3")));
    }

    // The following are never reported: a hidden folder, a dot-named file, a FIFO named like a
    // song, and links to a missing target. Searching a missing folder, or a file given as the
    // folder, gives nothing.
    void unusableEntriesAreSkipped()
    {
        touch(at("good song.mp3"));
        touch(at(".hidden/hidden song.mp3"));
        touch(at(".song.mp3"));
        QVERIFY(mkfifo(qPrintable(at("pipe song.mp3")), 0600) == 0);
        QVERIFY(QFile::link(at("gone"), at("dangling song.mp3")));
        QVERIFY(QFile::link(at("gone"), at("dangling folder")));
        QCOMPARE(search(root_, true), QStringList{at("good song.mp3")});
        QCOMPARE(search(at("missing"), true), QStringList{});
        QCOMPARE(search(at("good song.mp3"), true), QStringList{});
    }

    void cancelledWalkStops()
    {
        touch(at("a/song.mp3"));
        // The flag is already set before the walk begins, so searchFolder returns false and
        // reports nothing.
        std::atomic<bool> cancel{true};
        QStringList found;
        FolderSearch walk(
            SearchWords::fromText("song", MatchOption::Contains),
            [&found](const QString& path) { found.append(path); }, &cancel);
        QVERIFY(!walk.searchFolder(root_, true));
        QVERIFY(found.isEmpty());
    }

    void backgroundSearchKeepsTheWalksOrder()
    {
        for (int i = 0; i < 30; ++i)
            touch(at(QString("f%1/g/song %1.mp3").arg(i)));
        touch(at("second/song.wav"));
        const SearchWords words = SearchWords::fromText("song", MatchOption::Contains);
        // The expected list is built from synchronous walks in the order of the entries. The
        // "->SubFolders" entry means a deep walk and the plain path a shallow one. The empty and
        // "relative" entries add nothing to the expected list.
        QStringList expected = search(root_, true);
        expected += search(at("second"), false);

        MusicSearch background;
        QStringList streamed;
        connect(&background, &MusicSearch::found,
                [&streamed](const QStringList& paths) { streamed += paths; });
        QSignalSpy finished(&background, &MusicSearch::finished);
        background.start({root_ + "->SubFolders", "", "relative", at("second")}, words);
        QVERIFY(background.isRunning());
        QVERIFY(finished.wait(10000));
        // The `finished` argument is false because the search ran to its end and was not stopped.
        QCOMPARE(finished.first().first().toBool(), false);
        QCOMPARE(streamed, expected);
        QVERIFY(!background.isRunning());
    }

    // stop() emits `finished` once, with true, before it returns. The counts taken after
    // processEvents show that no `found` batch or second `finished` arrives later from the queue.
    void stoppedSearchEndsAtOnce()
    {
        for (int i = 0; i < 50; ++i)
            touch(at(QString("f%1/song.mp3").arg(i)));
        const SearchWords words = SearchWords::fromText("song", MatchOption::Contains);
        auto background = std::make_unique<MusicSearch>();
        QSignalSpy finished(background.get(), &MusicSearch::finished);
        QSignalSpy found(background.get(), &MusicSearch::found);
        background->start({root_ + "->SubFolders"}, words);
        background->stop();
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.first().first().toBool(), true);
        const qsizetype batches = found.size();
        QCoreApplication::processEvents();
        QCOMPARE(found.size(), batches);
        QCOMPARE(finished.size(), 1);

        // Destroying a search that is still running must leave its thread harmless.
        background->start({root_ + "->SubFolders"}, words);
        // The object is destroyed while its search is still running. The test passes if processing
        // the remaining events does not crash.
        background.reset();
        QCoreApplication::processEvents();
    }
};

VISTAMARE_TEST(FolderSearchTest)
#include "FolderSearchTest.moc"
