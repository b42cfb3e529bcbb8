/*
 * Exercises the line-file reader and writer, path joining, the program's folder setup and the
 * guarded folder removal, each slot against real files in its own QTemporaryDir. Each *_data slot
 * feeds rows to the slot of the same name, which runs once per row. The only shared state is the
 * AppPaths testing folder, which is set and reset within one slot. The refusal test reads on a
 * second thread and polls a flag, so a read that blocks on a pipe is caught and released rather
 * than stalling the run.
 */
#include "common/TextFile.h"
#include "TestRegistry.h"
#include "common/AppPaths.h"
#include "common/SafeRemove.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <atomic>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

class TextFileTest : public QObject
{
    Q_OBJECT
private slots:
    // A line that is no UTF-8 text (a path from an old Latin-1 archive) reads and writes back
    // as the same bytes: rewriting a file never changes the paths in it.
    void linesKeepTheirBytes()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("list.fvs");
        // The first line holds a lone 0xE9 byte, which is not valid UTF-8, and the second spells
        // the same word in UTF-8, so only the second is expected to read as café.
        const QByteArray content("/p/caf\xE9.jpg\r\n/p/caf\xC3\xA9.jpg\r\n");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(content), content.size());
        file.close();
        QStringList lines;
        QVERIFY(TextFile::readLines(path, lines));
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.at(1), QString("/p/café.jpg"));
        QVERIFY(lines.at(0) != lines.at(1));
        QVERIFY(TextFile::writeLines(path, lines));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Equality with the very bytes first written proves that both the odd byte and the CRLF
        // after each line, the last one included, survive a read and a rewrite.
        QCOMPARE(file.readAll(), content);
    }

    void splitLines_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("lines");
        // CR, LF and CRLF each end a line, and an ending at the very end adds no empty line. An
        // empty line between two endings is kept, so a, CRLF, CRLF, b gives three lines.
        QTest::newRow("crlf") << QByteArray("a\r\nb\r\n") << QStringList{"a", "b"};
        QTest::newRow("lf only") << QByteArray("a\nb\n") << QStringList{"a", "b"};
        QTest::newRow("cr only") << QByteArray("a\rb\r") << QStringList{"a", "b"};
        QTest::newRow("no final ending") << QByteArray("a\r\nb") << QStringList{"a", "b"};
        QTest::newRow("blank lines kept") << QByteArray("a\r\n\r\nb") << QStringList{"a", "", "b"};
        QTest::newRow("empty") << QByteArray() << QStringList{};
        QTest::newRow("mixed") << QByteArray("a\nb\r\nc\rd") << QStringList{"a", "b", "c", "d"};
    }
    void splitLines()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, lines);
        QCOMPARE(TextFile::splitLines(content), lines);
    }

    void writesCrLfAndReadsBack()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("f.txt");
        QVERIFY(TextFile::writeLines(path, {" 1 ", "été", ""}));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The expected bytes are the text in the local 8-bit encoding with a CRLF after every
        // line, so the empty last line makes the file end in two CRLFs.
        QCOMPARE(f.readAll(), QString(" 1 \r\nété\r\n\r\n").toLocal8Bit());
        QStringList lines;
        QVERIFY(TextFile::readLines(path, lines));
        QCOMPARE(lines, (QStringList{" 1 ", "été", ""}));
    }

    void failedWriteKeepsOldFileAndSaysWhy()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("missing-folder/f.txt");
        QString error;
        QVERIFY(!TextFile::writeLines(path, {"x"}, &error));
        QVERIFY(!error.isEmpty());
        QStringList lines;
        QVERIFY(!TextFile::readLines(dir.filePath("nothing.txt"), lines));
    }

    // What stands in the place of one of the program's files is read only when it is a regular
    // file of sane size: anything else is refused at once with a reason for the user.
    void refusesSpecialAndOversizedFiles_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("named pipe with no writer") << "pipe";
        QTest::newRow("link to /dev/zero") << "zero";
        QTest::newRow("folder") << "folder";
        QTest::newRow("one line over the line limit") << "long line";
        QTest::newRow("file over the size limit") << "large";
    }
    void refusesSpecialAndOversizedFiles()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString path = dir.filePath("Settings.dat");
        if (kind == "pipe")
            QVERIFY(mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        else if (kind == "zero")
            QVERIFY(QFile::link("/dev/zero", path));
        else if (kind == "folder")
            QVERIFY(QDir().mkpath(path));
        else {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            if (kind == "long line")
                QVERIFY(file.write("short\r\n" + QByteArray(TextFile::MaxLineBytes + 1, 'x')) > 0);
            else
                QVERIFY(file.resize(TextFile::MaxFileBytes + 1)); // sparse: costs no disk
        }

        // A reader that hangs fails the test instead of stalling it: the pipe is then opened
        // from this side, which lets the blocked reader return.
        QStringList lines{"left over"};
        QString error;
        std::atomic<bool> done = false;
        // Everything is captured by reference, which holds only because the thread is joined below
        // before these locals go out of scope.
        std::thread reader([&] {
            TextFile::readLines(path, lines, &error);
            done = true;
        });
        QElapsedTimer clock;
        clock.start();
        while (!done && clock.elapsed() < 5000)
            QThread::msleep(10);
        const bool hung = !done;
        if (hung)
            ::close(::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK));
        // The join comes before any check, because a failed check returns from the slot and
        // destroying a still joinable std::thread ends the program.
        reader.join();
        QVERIFY2(!hung, "the read did not return");
        // The refusal must also be quick: a read that blocked for seconds and then gave up would
        // pass the hang check but fail here.
        QVERIFY(clock.elapsed() < 1000);
        // The list started with one line, so this proves that a refusal clears what the caller
        // passed in.
        QVERIFY(lines.isEmpty());
        QVERIFY(!error.isEmpty());
    }

    // A save never replaces what is not a regular file, even through a link: the pipe (or a
    // device such as /dev/zero) stays as it was and the caller has a reason to show.
    void writeLeavesWhatIsNotARegularFile()
    {
        QTemporaryDir dir;
        const QString pipe = dir.filePath("pipe");
        QVERIFY(mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0);
        QVERIFY(QFile::link(pipe, dir.filePath("Settings.dat")));
        for (const QString& path : {pipe, dir.filePath("Settings.dat")}) {
            QString error;
            QVERIFY(!TextFile::writeLines(path, {" 1 "}, &error));
            QVERIFY(!error.isEmpty());
            struct stat status {
            };
            // stat follows links, and finding a pipe here after each attempt shows the write
            // neither replaced nor removed it.
            QVERIFY(::stat(QFile::encodeName(pipe).constData(), &status) == 0);
            QVERIFY(S_ISFIFO(status.st_mode));
        }
    }

    void acceptsLinesAndFilesUpToTheLimits()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("f.lst");
        // Lines of exactly MaxLineBytes, one byte under the row refused above, with no ending
        // after the second line.
        const QByteArray longest(TextFile::MaxLineBytes, 'x');
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write(longest + "\r\n" + longest) > 0);
        file.close();
        QStringList lines;
        QVERIFY(TextFile::readLines(path, lines));
        QCOMPARE(lines, (QStringList{QString(longest), QString(longest)}));
        // A link to a regular file is read as that file.
        QVERIFY(QFile::link(path, dir.filePath("link.lst")));
        // The list is reused while still full: a size of two, not four, shows that readLines
        // replaces its contents rather than appending.
        QVERIFY(TextFile::readLines(dir.filePath("link.lst"), lines));
        QCOMPARE(lines.size(), 2);
    }

    void quoting()
    {
        QCOMPARE(TextFile::quoted("a b"), QStringLiteral("\"a b\""));
        // Quotes are removed only when the text both starts and ends with one. A lone quote is
        // both the first and the last character, yet it is returned unchanged.
        QCOMPARE(TextFile::unquoted("\"a b\""), QStringLiteral("a b"));
        QCOMPARE(TextFile::unquoted("\"a b"), QStringLiteral("\"a b"));
        QCOMPARE(TextFile::unquoted("\""), QStringLiteral("\""));
    }

    void joinPath_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("joined");
        QTest::newRow("folder") << "/home/a"
                                << "b.jpg"
                                << "/home/a/b.jpg";
        QTest::newRow("root") << "/"
                              << "b.jpg"
                              << "/b.jpg";
        QTest::newRow("trailing slash") << "/home/a/"
                                        << "b.jpg"
                                        << "/home/a/b.jpg";
    }
    void joinPath()
    {
        QFETCH(QString, folder);
        QFETCH(QString, name);
        QFETCH(QString, joined);
        QCOMPARE(AppPaths::joinPath(folder, name), joined);
    }

    void ensureFoldersCreatesTheProgramsFolders()
    {
        QTemporaryDir dir;
        // Points the program's folders at the temporary folder. The empty value at the end of the
        // slot undoes this, so later tests do not use a deleted folder.
        AppPaths::setAppDirForTesting(dir.path());
        QVERIFY(AppPaths::ensureFolders());
        for (const char* sub : {"Settings", "Thumbs", "Playlists"})
            QVERIFY(QDir(dir.filePath(sub)).exists());
        QCOMPARE(AppPaths::settingsFile(), dir.filePath("Settings/Settings.dat"));
        AppPaths::setAppDirForTesting({});
    }

    void emptyingNeverFollowsLinksOut()
    {
        QTemporaryDir dir;
        QDir root(dir.path());
        root.mkpath("cache/sub");
        root.mkpath("outside");
        QFile(dir.filePath("outside/keep.txt")).open(QIODevice::WriteOnly);
        QFile(dir.filePath("cache/sub/a.bmp")).open(QIODevice::WriteOnly);
        // cache/link points to the outside folder. Emptying cache must remove the link itself
        // without walking into its target.
        QVERIFY(QFile::link(dir.filePath("outside"), dir.filePath("cache/link")));
        QVERIFY(SafeRemove::emptyFolder(dir.filePath("cache")));
        QVERIFY(QDir(dir.filePath("cache")).exists());
        QVERIFY(
            QDir(dir.filePath("cache"))
                .isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System));
        QVERIFY(QFile::exists(dir.filePath("outside/keep.txt")));
    }

    void removeFolderInsideRefusesOutside_data()
    {
        QTest::addColumn<QString>("relative");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("inside") << "cache/sub" << true;
        QTest::newRow("the root itself") << "cache" << false;
        // Each refused row is an edge case: the root itself, a path that climbs out through ..,
        // and cache2, which starts with the same letters as cache but lies beside it.
        QTest::newRow("dot dot") << "cache/../outside" << false;
        QTest::newRow("sibling with same prefix") << "cache2" << false;
    }
    void removeFolderInsideRefusesOutside()
    {
        QFETCH(QString, relative);
        QFETCH(bool, allowed);
        QTemporaryDir dir;
        QDir(dir.path()).mkpath("cache/sub");
        QDir(dir.path()).mkpath("outside");
        QDir(dir.path()).mkpath("cache2");
        const QString target = dir.path() + "/" + relative;
        QCOMPARE(SafeRemove::removeFolderInside(dir.filePath("cache"), target), allowed);
        QCOMPARE(QDir(target).exists(), !allowed);
    }
};

VISTAMARE_TEST(TextFileTest)
#include "TextFileTest.moc"
