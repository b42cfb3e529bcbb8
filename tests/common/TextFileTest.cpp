#include "TestRegistry.h"
#include "common/AppPaths.h"
#include "common/SafeRemove.h"
#include "common/TextFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TextFileTest : public QObject {
    Q_OBJECT
private slots:
    void splitLines_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("lines");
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

    void quoting()
    {
        QCOMPARE(TextFile::quoted("a b"), QStringLiteral("\"a b\""));
        QCOMPARE(TextFile::unquoted("\"a b\""), QStringLiteral("a b"));
        QCOMPARE(TextFile::unquoted("\"a b"), QStringLiteral("\"a b"));
        QCOMPARE(TextFile::unquoted("\""), QStringLiteral("\""));
    }

    void joinPath_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("joined");
        QTest::newRow("folder") << "/home/a" << "b.jpg" << "/home/a/b.jpg";
        QTest::newRow("root") << "/" << "b.jpg" << "/b.jpg";
        QTest::newRow("trailing slash") << "/home/a/" << "b.jpg" << "/home/a/b.jpg";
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
        QVERIFY(QFile::link(dir.filePath("outside"), dir.filePath("cache/link")));
        QVERIFY(SafeRemove::emptyFolder(dir.filePath("cache")));
        QVERIFY(QDir(dir.filePath("cache")).exists());
        QVERIFY(QDir(dir.filePath("cache")).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot |
                                                     QDir::Hidden | QDir::System));
        QVERIFY(QFile::exists(dir.filePath("outside/keep.txt")));
    }

    void removeFolderInsideRefusesOutside_data()
    {
        QTest::addColumn<QString>("relative");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("inside") << "cache/sub" << true;
        QTest::newRow("the root itself") << "cache" << false;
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
