/*
 * Tests how FinderStore keeps the search history and the folder list as files under a temporary
 * app folder. `init` runs before every test function. It points AppPaths at the temporary folder,
 * makes its Settings folder and deletes both store files, so each test starts with no stored data.
 * The tests check the quoted, CRLF-ended line format on disk and the newest-first order of the
 * history. They also check the ten-entry history limit, how loosely formed lines are read, that
 * saving an empty folder list changes nothing, and that failed writes are reported.
 */
#include "finder/FinderStore.h"
#include "TestRegistry.h"
#include "common/AppPaths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace
{

// Returns the raw bytes, or an empty array when the file cannot be opened, so a missing file
// compares as empty.
QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes bytes directly, without going through FinderStore, so a test can stage hand-made or
// overlong store files.
void writeRaw(const QString& path, const QByteArray& content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

} // namespace

class FinderStoreTest : public QObject
{
    Q_OBJECT
    QTemporaryDir dir_;

private slots:
    void init()
    {
        QVERIFY(dir_.isValid());
        AppPaths::setAppDirForTesting(dir_.path());
        // The Settings folder is made again before every test, so a test that deletes it and then
        // fails part-way cannot leave the later tests without it.
        QDir(dir_.path()).mkpath("Settings");
        QFile::remove(FinderStore::historyFile());
        QFile::remove(FinderStore::folderFile());
    }
    void cleanupTestCase() { AppPaths::setAppDirForTesting({}); }

    // The rows cover empty, single, even and odd lengths. The odd case has a middle element that
    // must stay where it is.
    void reverseList_data()
    {
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<QStringList>("reversed");
        QTest::newRow("empty") << QStringList{} << QStringList{};
        QTest::newRow("one") << QStringList{"a"} << QStringList{"a"};
        QTest::newRow("even") << QStringList{"a", "b"} << QStringList{"b", "a"};
        QTest::newRow("odd") << QStringList{"a", "b", "c"} << QStringList{"c", "b", "a"};
    }
    void reverseList()
    {
        QFETCH(QStringList, list);
        QFETCH(QStringList, reversed);
        FinderStore::reverseList(list);
        QCOMPARE(list, reversed);
    }

    // On disk the oldest entry comes first, each one quoted and ended by CRLF. readHistory returns
    // the entries in reverse, newest first.
    void historyListsNewestFirst()
    {
        QVERIFY(FinderStore::addSearchHistory("a"));
        QVERIFY(FinderStore::addSearchHistory("b"));
        QCOMPARE(FinderStore::readHistory(), (QStringList{"b", "a"}));
        QCOMPARE(contentOf(FinderStore::historyFile()), QByteArray("\"a\"\r\n\"b\"\r\n"));
    }

    // Eleven additions against a limit of ten. Prepending builds the expected newest-first list,
    // and mid(0, 10) drops "text 1". The count of lines in the file shows the file itself is
    // trimmed, not just the list that is read back.
    void historyOfTenPlusOneDropsTheOldest()
    {
        QStringList newestFirst;
        for (int i = 1; i <= 11; ++i) {
            QVERIFY(FinderStore::addSearchHistory(QString("text %1").arg(i)));
            newestFirst.prepend(QString("text %1").arg(i));
        }
        QCOMPARE(FinderStore::readHistory(), newestFirst.mid(0, 10));
        QCOMPARE(FinderStore::readLines(FinderStore::historyFile()).size(), 10);
    }

    // Entries are not merged when repeated, and an empty text is stored too. Newest first, this
    // gives "", "love", "love".
    void historyKeepsRepeatsAndEmptyTexts()
    {
        QVERIFY(FinderStore::addSearchHistory("love"));
        QVERIFY(FinderStore::addSearchHistory("love"));
        QVERIFY(FinderStore::addSearchHistory(""));
        QCOMPARE(FinderStore::readHistory(), (QStringList{"", "love", "love"}));
    }

    // The seeded file holds 25 entries. After "new" is added, the ten kept are "new" and the nine
    // newest old ones, "old 25" down to "old 17".
    void overlongHistoryKeepsTheNewest()
    {
        QByteArray content;
        for (int i = 1; i <= 25; ++i)
            content += QString("\"old %1\"\r\n").arg(i).toUtf8();
        writeRaw(FinderStore::historyFile(), content);
        QVERIFY(FinderStore::addSearchHistory("new"));
        const QStringList history = FinderStore::readHistory();
        QCOMPARE(history.size(), 10);
        QCOMPARE(history.first(), QString("new"));
        QCOMPARE(history.last(), QString("old 17"));
    }

    // The embedded LF splits "half" into the lines `"half` and `"`. The first has no closing quote
    // and the second is a single quote character, so both are kept as written, as is the bare
    // line. In the folder file, the blank line is dropped and the unquoted entry keeps its
    // "->SubFolders" marker.
    void linesLackingQuotesAreReadWhole()
    {
        writeRaw(FinderStore::historyFile(), "\"quoted\"\r\nbare\r\n\"half\n\"\r\n");
        QCOMPARE(FinderStore::readHistory(), (QStringList{"\"", "\"half", "bare", "quoted"}));
        writeRaw(FinderStore::folderFile(), "/music->SubFolders\r\n\r\n\"/songs\"\r\n");
        QCOMPARE(FinderStore::readFolderList(), (QStringList{"/music->SubFolders", "/songs"}));
    }

    void missingFilesGiveEmptyLists()
    {
        QCOMPARE(FinderStore::readHistory(), QStringList{});
        QCOMPARE(FinderStore::readFolderList(), QStringList{});
        QCOMPARE(FinderStore::readLines(dir_.filePath("nothing.txt")), QStringList{});
    }

    // A save replaces the whole list, but saving an empty list still returns true and leaves the
    // previous entries on disk.
    void folderListIsReplacedButNeverEmptied()
    {
        const QStringList entries{"/a b->SubFolders", "/c"};
        QVERIFY(FinderStore::saveFolderList(entries));
        QCOMPARE(contentOf(FinderStore::folderFile()),
                 QByteArray("\"/a b->SubFolders\"\r\n\"/c\"\r\n"));
        QVERIFY(FinderStore::saveFolderList({}));
        QCOMPARE(FinderStore::readFolderList(), entries);
        QVERIFY(FinderStore::saveFolderList({"/d"}));
        QCOMPARE(FinderStore::readFolderList(), QStringList{"/d"});
    }

    // With the settings folder removed, both writes fail and return false, and the error text is
    // filled in. The folder is recreated so the following tests can write again.
    void failedWriteIsReported()
    {
        QVERIFY(QDir(AppPaths::settingsDir()).removeRecursively());
        QString error;
        QVERIFY(!FinderStore::addSearchHistory("lost", &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(!FinderStore::saveFolderList({"/a"}, &error));
        QVERIFY(QDir().mkpath(AppPaths::settingsDir()));
    }
};

VISTAMARE_TEST(FinderStoreTest)
#include "FinderStoreTest.moc"
