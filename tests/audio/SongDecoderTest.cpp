#include "audio/SongDecoder.h"
#include "TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

// A song the export cannot read is told by its reason, in the words of the library that read it
// where the library is the one that refused it.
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
};

VISTAMARE_TEST(SongDecoderTest)
#include "SongDecoderTest.moc"
