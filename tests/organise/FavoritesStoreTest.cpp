/*
 * Exercises FavoritesStore, which keeps a list file of favourite names and one .fvs file of
 * picture paths per favourite, inside FavoritesCategories under the favourites directory. Each
 * test function gets a new temporary app directory set through AppPaths. The main data-driven test
 * scripts store calls as text steps, then compares the raw bytes of the list file and of every
 * category file. Other tests cover names that must never reach the file system, blank lines on
 * reading, paths with line breaks, a long list and a refused write.
 */
#include "organise/FavoritesStore.h"
#include "OrganiseFixture.h"
#include "TestRegistry.h"
#include "common/AppPaths.h"
#include "common/TextFile.h"

#include <QDirIterator>
#include <QTemporaryDir>
#include <QTest>

using namespace OrganiseFixture;

// Store operations are scripted as "verb|argument|argument" steps; the outcome is checked on
// the files themselves.
class FavoritesStoreTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;

    // Resolved on every call, so it follows whichever temporary app directory init has just set.
    QString favorites() const { return AppPaths::favoritesDir(); }
    QString categories() const { return favorites() + "/FavoritesCategories"; }

    // Splits a step on '|' with the verb first. Steps give the favourite before the picture, and
    // the store takes them the other way round. "folder" passes the favourite, the folder, then
    // every remaining field as a file name. The store's success is returned so operations can
    // compare it with the expected refusal. An unknown verb aborts the run.
    bool run(const FavoritesStore& store, const QString& step)
    {
        const QStringList p = step.split('|');
        const QString& verb = p.at(0);
        if (verb == "create")
            return store.createFavorite(p.at(1));
        if (verb == "delete")
            return store.deleteFavorite(p.at(1));
        if (verb == "add")
            return store.addPictureToFavorite(p.at(2), p.at(1));
        if (verb == "remove")
            return store.removePictureFromFavorite(p.at(2), p.at(1));
        if (verb == "folder")
            return store.addFolderToFavorite(p.at(2), p.mid(3), p.at(1));
        if (verb == "rename") { // old|new|old|new ...: pictures renamed or moved together
            QList<std::pair<QString, QString>> moves;
            for (qsizetype i = 1; i + 1 < p.size(); i += 2)
                moves.append({p.at(i), p.at(i + 1)});
            return store.renamePictures(moves);
        }
        if (verb == "renamefolder")
            return store.renameFolder(p.at(1), p.at(2));
        // The two characters backslash and n in a step become CRLF, so scripted files match what
        // the store writes. A real line feed in the row is written unchanged.
        if (verb == "listfile") // the list file as another program or an old version left it
            return QDir().mkpath(categories()) &&
                   writeText(store.listFile(), p.at(1).toLocal8Bit().replace("\\n", "\r\n"));
        if (verb == "catfile")
            return writeText(categories() + '/' + p.at(1),
                             p.at(2).toLocal8Bit().replace("\\n", "\r\n"));
        qFatal("unknown step %s", qPrintable(step));
    }

private slots:
    // A new directory for each test function keeps one test's files out of the next. The app
    // folder starts empty, so the store begins with no list file.
    void init()
    {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        QVERIFY(QDir().mkpath(dir_->path() + "/app"));
        AppPaths::setAppDirForTesting(dir_->path() + "/app");
    }
    // Clears the override so it does not keep pointing at this class's deleted temporary
    // directory.
    void cleanupTestCase() { AppPaths::setAppDirForTesting({}); }

    void operations_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<int>("failing"); // the step expected to be refused, -1 for none
        QTest::addColumn<QByteArray>("listFile");
        QTest::addColumn<QStringList>("categoryFiles"); // "file.fvs=raw content"

        QTest::newRow("two favourites in order, folders made on first use")
            << QStringList{"create|Holiday", "create|Work"} << -1
            << QByteArray("Holiday\r\nWork\r\n") << QStringList{"Holiday.fvs=", "Work.fvs="};
        // Adding a picture twice stores two lines, and removing it takes out just one of them.
        QTest::newRow("duplicates kept, one removed")
            << QStringList{"create|H", "add|H|/p/a.jpg", "add|H|/p/a.jpg", "remove|H|/p/a.jpg"}
            << -1 << QByteArray("H\r\n") << QStringList{"H.fvs=/p/a.jpg\r\n"};
        QTest::newRow("removing an absent picture changes nothing")
            << QStringList{"create|H", "add|H|/p/a.jpg", "remove|H|/p/b.jpg"} << -1
            << QByteArray("H\r\n") << QStringList{"H.fvs=/p/a.jpg\r\n"};
        QTest::newRow("removal is exact and case-sensitive")
            << QStringList{"create|H", "add|H|/p/A.jpg", "remove|H|/p/a.jpg"} << -1
            << QByteArray("H\r\n") << QStringList{"H.fvs=/p/A.jpg\r\n"};
        // With A listed twice, deleting A drops only the first line, leaving B then A, and A.fvs
        // is removed.
        QTest::newRow("delete unlists only the first equal name")
            << QStringList{"listfile|A\\nB\\nA\\n", "catfile|A.fvs|/p/x.jpg\\n", "delete|A"} << -1
            << QByteArray("B\r\nA\r\n") << QStringList{};
        // Trailing spaces stay in the list entry but are trimmed from the file name, so "Beach  "
        // reads and writes Beach.fvs.
        QTest::newRow("trailing spaces: listed with them, file without")
            << QStringList{"create|Beach  ", "add|Beach  |/p/a.jpg", "add|Beach  |/p/b.jpg",
                           "remove|Beach  |/p/a.jpg"}
            << -1 << QByteArray("Beach  \r\n") << QStringList{"Beach.fvs=/p/b.jpg\r\n"};
        QTest::newRow("trailing spaces: deleted through the same file")
            << QStringList{"create|Beach  ", "add|Beach  |/p/a.jpg", "delete|Beach  "} << -1
            << QByteArray("") << QStringList{};
        QTest::newRow("an existing name is refused and keeps its pictures")
            << QStringList{"create|H", "add|H|/p/a.jpg", "create|H"} << 2 << QByteArray("H\r\n")
            << QStringList{"H.fvs=/p/a.jpg\r\n"};
        // "H " maps to the same H.fvs as "H", so the step at index 2 is refused and H keeps its
        // picture.
        QTest::newRow("a name sharing a file with another is refused")
            << QStringList{"create|H", "add|H|/p/a.jpg", "create|H "} << 2 << QByteArray("H\r\n")
            << QStringList{"H.fvs=/p/a.jpg\r\n"};
        QTest::newRow("a folder's pictures in order")
            << QStringList{"create|DIR_Summer", "folder|DIR_Summer|/s|b.jpg|a.gif"} << -1
            << QByteArray("DIR_Summer\r\n")
            << QStringList{"DIR_Summer.fvs=/s/b.jpg\r\n/s/a.gif\r\n"};
        QTest::newRow("adding to a favourite without a file creates it")
            << QStringList{"listfile|H\\n", "add|H|/p/a.jpg"} << -1 << QByteArray("H\r\n")
            << QStringList{"H.fvs=/p/a.jpg\r\n"};
        QTest::newRow("deleting with a missing category file still unlists")
            << QStringList{"listfile|A\\nB\\n", "delete|A"} << -1 << QByteArray("B\r\n")
            << QStringList{};
        QTest::newRow("a renamed picture follows in every favourite and every line")
            << QStringList{"create|H",
                           "create|W",
                           "add|H|/p/a.jpg",
                           "add|H|/p/b.jpg",
                           "add|W|/p/a.jpg",
                           "add|H|/p/a.jpg",
                           "rename|/p/a.jpg|/q/x.jpg"}
            << -1 << QByteArray("H\r\nW\r\n")
            << QStringList{"H.fvs=/q/x.jpg\r\n/p/b.jpg\r\n/q/x.jpg\r\n", "W.fvs=/q/x.jpg\r\n"};
        // Each pair applies to a line's original path, not one after the other: a becomes b and
        // the old b becomes c, rather than a going on to c.
        QTest::newRow("names passed along: each line follows its own picture")
            << QStringList{"create|H", "add|H|/p/a.jpg", "add|H|/p/b.jpg",
                           "rename|/p/a.jpg|/p/b.jpg|/p/b.jpg|/p/c.jpg"}
            << -1 << QByteArray("H\r\n") << QStringList{"H.fvs=/p/b.jpg\r\n/p/c.jpg\r\n"};
        // These rows use real line feeds, not the escaped form, so the list file and W.fvs keep LF
        // endings, and W.fvs has none after its last line. Only H.fvs, which held the picture, is
        // rewritten with CRLF.
        QTest::newRow("a favourite without the picture is not rewritten")
            << QStringList{"listfile|H\nW\n", "catfile|H.fvs|/p/a.jpg\n", "catfile|W.fvs|/p/z.jpg",
                           "rename|/p/a.jpg|/p/b.jpg"}
            << -1 << QByteArray("H\nW\n") << QStringList{"H.fvs=/p/b.jpg\r\n", "W.fvs=/p/z.jpg"};
        // A folder rename matches whole leading folder names only. /pp/b.jpg and /x/p/d.jpg stay
        // as they are, while /p/sub/c.jpg becomes /q/r/sub/c.jpg.
        QTest::newRow("a renamed folder takes its pictures along, at any depth")
            << QStringList{"create|H",           "add|H|/p/a.jpg",   "add|H|/pp/b.jpg",
                           "add|H|/p/sub/c.jpg", "add|H|/x/p/d.jpg", "renamefolder|/p|/q/r"}
            << -1 << QByteArray("H\r\n")
            << QStringList{"H.fvs=/q/r/a.jpg\r\n/pp/b.jpg\r\n/q/r/sub/c.jpg\r\n/x/p/d.jpg\r\n"};
        QTest::newRow("a folder given with a trailing slash")
            << QStringList{"create|H", "add|H|/p/a.jpg", "renamefolder|/p/|/q/"} << -1
            << QByteArray("H\r\n") << QStringList{"H.fvs=/q/a.jpg\r\n"};
        QTest::newRow("renaming is exact and case-sensitive")
            << QStringList{"create|H", "add|H|/p/A.jpg", "rename|/p/a.jpg|/p/b.jpg"} << -1
            << QByteArray("H\r\n") << QStringList{"H.fvs=/p/A.jpg\r\n"};
        // A name containing ../ is taken out of the list without any file being deleted.
        QTest::newRow("a name edited in by hand is unlisted, no file touched")
            << QStringList{"listfile|../x\\nB\\n", "delete|../x"} << -1 << QByteArray("B\r\n")
            << QStringList{};
    }
    // Every step must succeed except the one at index failing, which must be refused. A value of
    // -1 expects every step to succeed.
    void operations()
    {
        QFETCH(QStringList, steps);
        QFETCH(int, failing);
        QFETCH(QByteArray, listFile);
        QFETCH(QStringList, categoryFiles);

        const FavoritesStore store;
        for (int i = 0; i < steps.size(); ++i)
            QCOMPARE(run(store, steps.at(i)), i != failing);
        QCOMPARE(readAll(store.listFile()), listFile);
        QStringList actual;
        // Each file left in the categories folder is turned into name=content, matching the form
        // of the row's expected list.
        for (const QString& name : entries(categories()))
            actual << name + '=' + QString::fromLocal8Bit(readAll(categories() + '/' + name));
        QCOMPARE(actual, categoryFiles);
    }

    // Each name points at or out of the folder, holds a path separator, is empty or blank, or
    // would split across list lines.
    void unsafeNamesTouchNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("parent") << "..";
        QTest::newRow("dot") << ".";
        QTest::newRow("climbing out") << "../../evil";
        QTest::newRow("slash") << "a/b";
        QTest::newRow("backslash") << "a\\b";
        QTest::newRow("blank") << "   ";
        QTest::newRow("empty") << "";
        QTest::newRow("line break") << "a\nb";
    }
    // Every call must refuse the name, and create must also report an error text.
    void unsafeNamesTouchNothing()
    {
        QFETCH(QString, name);
        const FavoritesStore store;
        QString error;
        QVERIFY(!store.createFavorite(name, &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(!store.addPictureToFavorite("/p/a.jpg", name));
        QVERIFY(!store.removePictureFromFavorite("/p/a.jpg", name));
        QCOMPARE(store.countFavoritePictures(name), 0);
        // Nothing at all was written anywhere under AppDir or beside it.
        QDirIterator it(dir_->path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        // On failure, the first file found is printed as the message, so it shows where a stray
        // write landed.
        QVERIFY2(!it.hasNext(), qPrintable(it.hasNext() ? it.next() : QString()));
    }

    // Empty and space-only lines are skipped, both in the list and in a category file. B is listed
    // but has no file, so it counts zero pictures and loads empty.
    void readersSkipBlankLines()
    {
        const FavoritesStore store;
        QVERIFY(run(store, "listfile|A\\n\\n  \\nB\\n"));
        QVERIFY(run(store, "catfile|A.fvs|/p/a.jpg\\n\\n/p/b.jpg"));
        QCOMPARE(store.readFavoritesList(), (QStringList{"A", "B"}));
        QCOMPARE(store.loadFavorite("A"), (QStringList{"/p/a.jpg", "/p/b.jpg"}));
        QCOMPARE(store.countFavoritePictures("A"), 2);
        QCOMPARE(store.countFavoritePictures("B"), 0); // its file is missing
        QVERIFY(store.loadFavorite("B").isEmpty());
    }

    // A path with a line break would read back as two pictures: it is refused, the favourite
    // is left as it was.
    void pathWithALineBreakIsRefused_data()
    {
        QTest::addColumn<QStringList>("pictures");
        QTest::newRow("line feed") << QStringList{"/p/b\n.jpg"};
        QTest::newRow("carriage return among good ones") << QStringList{"/p/c.jpg", "/p/d\r.jpg"};
    }
    // Adding several pictures is all or nothing: even with a good path before the bad one, the
    // favourite keeps only its earlier picture, and the error names the line break.
    void pathWithALineBreakIsRefused()
    {
        QFETCH(QStringList, pictures);
        const FavoritesStore store;
        QVERIFY(store.createFavorite("Breaks"));
        QVERIFY(store.addPictureToFavorite("/p/a.jpg", "Breaks"));
        QString error;
        QVERIFY(!store.addPicturesToFavorite(pictures, "Breaks", &error));
        QVERIFY2(error.contains("line break"), qPrintable(error));
        QCOMPARE(store.loadFavorite("Breaks"), QStringList{"/p/a.jpg"});
        QVERIFY(store.deleteFavorite("Breaks"));
    }

    // The 9999 names written directly plus "Last" make 10000 favourites. Deleting "Fav 1" must
    // remove only that exact entry at index 1, not Fav 10 or Fav 100. The picture added to Fav
    // 5000 must still be counted.
    void tenThousandFavourites()
    {
        const FavoritesStore store;
        QStringList names;
        for (int i = 0; i < 9999; ++i)
            names << QStringLiteral("Fav %1").arg(i);
        QVERIFY(QDir().mkpath(categories()));
        QVERIFY(TextFile::writeLines(store.listFile(), names));
        QVERIFY(store.createFavorite("Last"));
        QVERIFY(store.addPictureToFavorite("/p/a.jpg", "Fav 5000"));
        QVERIFY(store.deleteFavorite("Fav 1"));
        names.removeAt(1);
        names << "Last";
        QCOMPARE(store.readFavoritesList(), names);
        QCOMPARE(store.countFavoritePictures("Fav 5000"), 1);
    }

    // When the lock cannot be held, the test is skipped rather than failed. The refused create
    // must name the favourites folder in its error. After unlocking, the list must still hold only
    // Holiday.
    void failedWriteKeepsTheList()
    {
        const FavoritesStore store;
        QVERIFY(store.createFavorite("Holiday"));
        FolderLock lock(favorites());
        if (!lock.holds())
            QSKIP("this file system cannot refuse writes here");
        QString error;
        QVERIFY(!store.createFavorite("Work", &error));
        QVERIFY(error.contains(favorites()));
        lock.unlock();
        QCOMPARE(store.readFavoritesList(), QStringList{"Holiday"});
    }
};

VISTAMARE_TEST(FavoritesStoreTest)
#include "FavoritesStoreTest.moc"
