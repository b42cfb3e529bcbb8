#include "audio/BeatCache.h"
#include "TestRegistry.h"
#include "WavWriter.h"
#include "audio/BeatLibrary.h"

#include <QDataStream>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace
{

SongBeats someBeats()
{
    SongBeats beats;
    beats.times = {0.5, 1.0, 1.5, 2.0, 2.5};
    beats.bpm = 120;
    beats.downbeat = 1;
    return beats;
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

// A song's beats are found once: kept for the file as it was, read back whole, and a damaged or
// stale cache file is taken for no beats at all, never for wrong ones.
class BeatCacheTest : public QObject
{
    Q_OBJECT
private slots:
    void keptForTheFileAsItWas_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("found");
        QTest::newRow("the same file") << "" << true;
        QTest::newRow("its size changed") << "size" << false;
        QTest::newRow("its time changed") << "time" << false;
        QTest::newRow("another song") << "path" << false;
        QTest::newRow("cache file cut short") << "cut" << false;
        QTest::newRow("cache file of other words") << "garbage" << false;
        QTest::newRow("cache file claims a billion beats") << "count" << false;
        QTest::newRow("cache file's beats run backwards") << "backwards" << false;
    }
    void keptForTheFileAsItWas()
    {
        QFETCH(QString, change);
        QFETCH(bool, found);
        QTemporaryDir dir;
        const QString song = dir.filePath("song.wav");
        QVERIFY(WavWriter::write(song, 1.0));
        const BeatCache cache(dir.filePath("Beats"));
        std::optional<BeatCache::Key> key = BeatCache::keyOf(song);
        QVERIFY(key);
        SongBeats stored = someBeats();
        if (change == "backwards")
            stored.times = {2.0, 1.0};
        QString error;
        QVERIFY2(cache.store(*key, stored, &error), qPrintable(error));
        const QString cacheFile = cache.fileFor(song);
        QFile file(cacheFile);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QByteArray bytes = file.readAll();
        file.close();
        if (change == "size") {
            key->size += 1;
        } else if (change == "time") {
            key->modified += 1000;
        } else if (change == "path") {
            // Another song whose cache file happens to be this one.
            key->path = dir.filePath("other.wav");
            QVERIFY(QFile::rename(cacheFile, cache.fileFor(key->path)));
        } else if (change == "cut") {
            QVERIFY(writeFile(cacheFile, bytes.left(bytes.size() - 5)));
        } else if (change == "garbage") {
            QVERIFY(writeFile(cacheFile, QByteArray("beats? no.").repeated(20)));
        } else if (change == "count") {
            // The count sits just before the eight bytes of each beat.
            QDataStream patch(&bytes, QIODevice::ReadWrite);
            patch.device()->seek(bytes.size() - 5 * 8 - 4);
            patch << quint32(1'000'000'000);
            QVERIFY(writeFile(cacheFile, bytes));
        }
        const std::optional<SongBeats> read = cache.find(*key);
        QCOMPARE(bool(read), found);
        if (found)
            QCOMPARE(*read, stored);
    }

    void unwritableFolderSaysWhy()
    {
        QTemporaryDir dir;
        QVERIFY(writeFile(dir.filePath("Beats"), "a file where the folder would be"));
        const BeatCache cache(dir.filePath("Beats"));
        QString error;
        QVERIFY(!cache.store(BeatCache::Key{dir.filePath("song.wav"), 1, 1}, someBeats(), &error));
        QVERIFY(!error.isEmpty());
    }

    // The library answers from the cache when it can, else analyses; a song it cannot read is
    // told as failed, and neither blocks the caller.
    void libraryAnswersInTheBackground()
    {
        QTemporaryDir dir;
        const QString cached = dir.filePath("cached.wav");
        const QString fresh = dir.filePath("fresh.wav");
        const QString broken = dir.filePath("broken.wav");
        QVERIFY(WavWriter::write(cached, 1.0));
        QVERIFY(WavWriter::write(fresh, 1.0));
        QVERIFY(writeFile(broken, "not a song"));
        // Beats no analysis of a steady tone would find: only the cache can have given them.
        QVERIFY(BeatCache(dir.filePath("Beats")).store(*BeatCache::keyOf(cached), someBeats()));

        BeatLibrary library(dir.filePath("Beats"));
        QSignalSpy told(&library, &BeatLibrary::beatsChanged);
        for (const QString& song : {cached, fresh, broken})
            library.request(song);
        QCOMPARE(library.state(fresh), BeatLibrary::State::Analysing);
        QVERIFY(library.waitForAll(20000));
        QCOMPARE(told.size(), 3);
        QCOMPARE(library.state(cached), BeatLibrary::State::Found);
        QCOMPARE(*library.beats(cached), someBeats());
        QCOMPARE(library.state(fresh), BeatLibrary::State::Found);
        QCOMPARE(library.state(broken), BeatLibrary::State::Failed);
        QVERIFY(!library.failure(broken).isEmpty());
        QVERIFY(!library.beats(broken));
        // What was analysed is kept for next time.
        QVERIFY(BeatCache(dir.filePath("Beats")).find(*BeatCache::keyOf(fresh)));
        // Asked again, a song found is not analysed again, nor one that could not be read.
        library.request(fresh);
        library.request(broken);
        QCOMPARE(library.state(fresh), BeatLibrary::State::Found);
        QCOMPARE(library.state(broken), BeatLibrary::State::Failed);
    }

    void closingStopsALongAnalysis()
    {
        QTemporaryDir dir;
        const QString song = dir.filePath("long.wav");
        QVERIFY(WavWriter::write(song, 300.0));
        {
            BeatLibrary library(dir.filePath("Beats"));
            library.request(song);
            QTest::qWait(50);
        }
        // Stopped part way, so nothing was kept: an analysis run to its end would have been.
        QVERIFY(!BeatCache(dir.filePath("Beats")).find(*BeatCache::keyOf(song)));
    }
};

VISTAMARE_TEST(BeatCacheTest)
#include "BeatCacheTest.moc"
