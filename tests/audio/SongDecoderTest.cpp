#include "audio/SongDecoder.h"
#include "TestRegistry.h"
#include "WavWriter.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <vector>

// A song the export cannot read is told by its reason, in the words of the library that read it
// where the library is the one that refused it. A song that can be read comes at the rate and in
// the channels each reader asks for, whole, from any place on.
class SongDecoderTest : public QObject
{
    Q_OBJECT
private slots:
    void unreadableSongSaysWhy_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("text named as a song") << "text"
                                              << "Invalid data found when processing input";
        QTest::newRow("empty file") << "empty"
                                    << "Invalid data found when processing input";
        QTest::newRow("a picture") << "picture"
                                   << "no sound this program can decode";
        QTest::newRow("no such file") << "missing"
                                      << "the file does not exist";
        QTest::newRow("a folder") << "folder"
                                  << "it is not a regular file";
    }
    void unreadableSongSaysWhy()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString path = dir.filePath("song.wav");
        if (kind == "text" || kind == "empty") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            if (kind == "text")
                file.write(
                    QByteArray("These are the words of a song, not its sound.\n").repeated(64));
        } else if (kind == "picture") {
            QImage picture(64, 48, QImage::Format_RGB32);
            picture.fill(Qt::red);
            QVERIFY(picture.save(path, "PNG"));
        } else if (kind == "folder") {
            QVERIFY(QDir(dir.path()).mkdir("song.wav"));
        }
        SongDecoder decoder;
        QString error;
        QVERIFY(!decoder.open(path, &error));
        QVERIFY2(error.contains(reason), qPrintable(error));
    }

    void readsAtTheRateAndChannelsAsked_data()
    {
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("channels");
        QTest::addColumn<double>("from"); // seconds sought to first
        QTest::newRow("the sound track's 48 kHz stereo") << 48000 << 2 << 0.0;
        QTest::newRow("the beat finder's 44.1 kHz mono") << 44100 << 1 << 0.0;
        QTest::newRow("mono, from half way") << 44100 << 1 << 1.0;
        QTest::newRow("stereo, from half way") << 48000 << 2 << 1.0;
    }
    void readsAtTheRateAndChannelsAsked()
    {
        QFETCH(int, rate);
        QFETCH(int, channels);
        QFETCH(double, from);
        QTemporaryDir dir;
        const QString path = dir.filePath("tone.wav");
        // Two seconds of a mono tone at 8 kHz, a quarter of full scale.
        QVERIFY(WavWriter::write(path, 2.0));
        SongDecoder decoder(rate, channels);
        QVERIFY(decoder.open(path));
        QCOMPARE(decoder.sampleRate(), rate);
        QCOMPARE(decoder.channels(), channels);
        if (from > 0) {
            decoder.seek(from);
            QCOMPARE(decoder.position(), qint64(from * rate));
        }
        std::vector<float> stretch(size_t(1000 * channels));
        qint64 frames = 0;
        float loudest[2] = {0, 0};
        while (const int read = decoder.read(stretch.data(), 1000)) {
            for (int i = 0; i < read; ++i) {
                for (int c = 0; c < channels; ++c)
                    loudest[c] = std::max(loudest[c], std::abs(stretch[size_t(i * channels + c)]));
            }
            frames += read;
        }
        QVERIFY2(std::abs(double(frames) - (2.0 - from) * rate) <= rate * 0.01,
                 qPrintable(QString::number(frames)));
        // The tone at its own level in every channel: a mono song is heard on both sides.
        for (int c = 0; c < channels; ++c)
            QVERIFY2(std::abs(loudest[c] - 8000.0f / 32768) < 0.02,
                     qPrintable(QString::number(loudest[c])));
    }
};

VISTAMARE_TEST(SongDecoderTest)
#include "SongDecoderTest.moc"
