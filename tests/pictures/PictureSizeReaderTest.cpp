/*
 * Checks the PictureSizeReader functions on files written into a temporary folder: hand-built JPEG
 * byte streams for readJpegSize, short headers for readGifSize and readBmpSize, and files saved by
 * Qt for readPictureSize, which picks its reader by the file's ending. Each row compares the
 * returned PictureSize with an expected width and height, and the GIF rows also check the problem
 * text.
 */
#include "pictures/PictureSizeReader.h"
#include "TestRegistry.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

using namespace PictureSizeReader;

namespace
{

// Each int is cut to its low byte, so callers can pass values such as length >> 8 without masking.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}

// An application segment of the given length (the length counts its own two bytes).
QByteArray segment(int marker, int length)
{
    // Marker and big-endian length, then length - 2 filler bytes: segment(0xE0, 16) is 18 bytes
    // long.
    return bytes({0xFF, marker, length >> 8, length & 0xFF}) + QByteArray(length - 2, 'x');
}

QByteArray frame(int marker, int width, int height)
{
    // Declared length 19: precision 8, height before width, each big-endian, then 12 zero bytes,
    // so exactly 17 bytes follow the length field.
    return bytes({0xFF, marker, 0, 19, 8, height >> 8, height & 0xFF, width >> 8, width & 0xFF}) +
           QByteArray(12, '\0');
}

// The two bytes every JPEG starts with.
const QByteArray soi = bytes({0xFF, 0xD8});

} // namespace

class PictureSizeReaderTest : public QObject
{
    Q_OBJECT
    QTemporaryDir dir_;

    // Returns the path even when the file cannot be opened, in which case nothing is written
    // there.
    QString write(const QString& name, const QByteArray& content)
    {
        const QString path = dir_.filePath(name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(content);
        return path;
    }

private slots:
    void jpeg_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("application segment then baseline frame")
            << soi + segment(0xE0, 16) + frame(0xC0, 640, 480) << 640 << 480;
        QTest::newRow("frame at once") << soi + frame(0xC1, 3, 2) << 3 << 2;
        QTest::newRow("progressive frame")
            << soi + segment(0xE1, 30) + frame(0xC2, 1024, 768) << 1024 << 768;
        QTest::newRow("lossless frame") << soi + frame(0xC3, 9, 7) << 9 << 7;
        // No size is taken from this frame, and reaching the scan marker without one gives 0 x 0.
        QTest::newRow("arithmetic frame is walked past to the scan")
            << soi + frame(0xC9, 100, 50) + bytes({0xFF, 0xDA}) << 0 << 0;
        QTest::newRow("scan before any frame") << soi + bytes({0xFF, 0xDA, 0, 8}) << 0 << 0;
        QTest::newRow("no start-of-image marker") << bytes({0x89, 'P', 'N', 'G'}) << 0 << 0;
        QTest::newRow("empty file") << QByteArray() << 0 << 0;
        // Rows from here that break off or go astray after a valid start marker expect 400 x 400,
        // unlike the 0 x 0 of rows with no start marker or a scan reached first.
        QTest::newRow("stray byte between segments")
            << soi + segment(0xE0, 16) + bytes({0x00}) + frame(0xC0, 5, 5) << 400 << 400;
        QTest::newRow("ends after the start marker") << soi << 400 << 400;
        QTest::newRow("ends inside a segment")
            << soi + bytes({0xFF, 0xE0, 0x10, 0x00, 1, 2}) << 400 << 400;
        // A length below 2 would not move past its own length bytes; these rows check the reader
        // stops instead of looping or stepping back.
        QTest::newRow("segment length zero cannot loop")
            << soi + bytes({0xFF, 0xE0, 0x00, 0x00}) + frame(0xC0, 5, 5) << 400 << 400;
        QTest::newRow("segment length one cannot step back")
            << soi + bytes({0xFF, 0xE0, 0x00, 0x01}) + frame(0xC0, 5, 5) << 400 << 400;
        // FF FF is read as a marker whose length 4 skips the bytes 1 and 2, after which the frame
        // gives 8 x 6.
        QTest::newRow("fill byte taken as a marker")
            << soi + bytes({0xFF, 0xFF, 0x00, 0x04, 1, 2}) + frame(0xC0, 8, 6) << 8 << 6;
        // Declares 17 bytes after the length but supplies only the precision byte.
        QTest::newRow("frame header cut short")
            << soi + bytes({0xFF, 0xC0, 0, 17, 8}) << 400 << 400;
        // 40000 and 33000 exceed 32767, so they must be read as unsigned 16-bit values to stay
        // positive.
        QTest::newRow("dimensions above 32767 stay positive")
            << soi + frame(0xC0, 40000, 33000) << 40000 << 33000;
    }
    void jpeg()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, width);
        QFETCH(int, height);
        const QString path = write(QStringLiteral("p.jpg"), content);
        QCOMPARE(readJpegSize(path), (PictureSize{width, height}));
    }

    void realFilesWrittenByQt_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("format");
        // Each format is saved by Qt at 37 x 21 and must be sized by readPictureSize from its file
        // alone.
        QTest::newRow("jpeg") << "real.jpg" << QByteArray("JPEG");
        QTest::newRow("bmp") << "real.bmp" << QByteArray("BMP");
        QTest::newRow("png") << "real.png" << QByteArray("PNG");
        QTest::newRow("webp") << "real.webp" << QByteArray("WEBP");
        QTest::newRow("tiff") << "real.tiff" << QByteArray("TIFF");
        // Capital TIF is still expected to be sized, unlike the upper-case JPG in
        // readerIsChosenByExactEnding.
        QTest::newRow("tif in capitals") << "REAL.TIF" << QByteArray("TIFF");
    }
    void realFilesWrittenByQt()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, format);
        QImage image(37, 21, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        const QString path = dir_.filePath(name);
        QVERIFY(image.save(path, format.constData()));
        QCOMPARE(readPictureSize(path), (PictureSize{37, 21}));
    }

    void gif_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("complains");
        // Width then height follow the six-byte signature, little-endian: 40 01 is 320 and F0 00
        // is 240.
        QTest::newRow("89a") << QByteArray("GIF89a") + bytes({0x40, 0x01, 0xF0, 0x00, 0, 0}) << 320
                             << 240 << false;
        QTest::newRow("87a wide") << QByteArray("GIF87a") + bytes({0xFF, 0xFF, 0x01, 0x00}) << 65535
                                  << 1 << false;
        // The BMP signature makes readGifSize set problem to the path followed by ": not a GIF
        // file".
        QTest::newRow("not a GIF") << QByteArray("BM6\0\0\0\0\0\0\0\0\0", 12) << 0 << 0 << true;
        // The signature matches but the size is cut off: no size, and no problem text.
        QTest::newRow("cut inside the size")
            << QByteArray("GIF89a") + bytes({0x40}) << 0 << 0 << false;
        QTest::newRow("empty") << QByteArray() << 0 << 0 << true;
    }
    void gif()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(bool, complains);
        const QString path = write(QStringLiteral("p.gif"), content);
        QString problem;
        QCOMPARE(readGifSize(path, &problem), (PictureSize{width, height}));
        QCOMPARE(problem, complains ? path + ": not a GIF file" : QString());
    }

    void bmp_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        // 54 zero bytes with only the BM signature set.
        QByteArray header(54, '\0');
        header[0] = 'B';
        header[1] = 'M';
        QByteArray topDown = header;
        // Bytes 18 to 25 hold width and height little-endian: 0x110 is 272, and FF FF FF 38 read
        // as a signed 32-bit value is -200, which the reader keeps.
        topDown.replace(18, 8, bytes({0x10, 0x01, 0, 0, 0x38, 0xFF, 0xFF, 0xFF}));
        QTest::newRow("top-down keeps its negative height") << topDown << 272 << -200;
        // 24 bytes end inside the height field that starts at byte 22.
        QTest::newRow("cut before the height") << header.left(24) << 0 << 0;
        QTest::newRow("empty") << QByteArray() << 0 << 0;
    }
    void bmp()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, width);
        QFETCH(int, height);
        QCOMPARE(readBmpSize(write(QStringLiteral("p.bmp"), content)),
                 (PictureSize{width, height}));
    }

    void readerIsChosenByExactEnding_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("sized");
        // Only the exact lower-case endings .jpg and .bmp give a known size here; .JPG, .jpeg and
        // .jpe do not, though they hold valid JPEG data.
        QTest::newRow("jpg") << "a.jpg" << true;
        QTest::newRow("upper-case JPG") << "b.JPG" << false;
        QTest::newRow("jpeg") << "c.jpeg" << false;
        QTest::newRow("bmp") << "d.bmp" << true;
        QTest::newRow("other ending") << "e.jpe" << false;
    }
    void readerIsChosenByExactEnding()
    {
        QFETCH(QString, name);
        QFETCH(bool, sized);
        QImage image(12, 10, QImage::Format_RGB32);
        image.fill(Qt::red);
        const QString path = dir_.filePath(name);
        // Only the d.bmp row is saved as BMP; every other row holds JPEG data.
        QVERIFY(image.save(path, name.startsWith('d') ? "BMP" : "JPEG"));
        QCOMPARE(readPictureSize(path).known(), sized);
    }

    void missingFileHasNoSize()
    {
        // A missing file gives an empty size from every reader, and for a GIF path leaves problem
        // empty, unlike a present file that is not a GIF.
        QCOMPARE(readPictureSize(dir_.filePath("gone.png")), PictureSize{});
        const QString path = dir_.filePath(QStringLiteral("gone.gif"));
        QString problem;
        QCOMPARE(readPictureSize(path, &problem), PictureSize{});
        QVERIFY(problem.isEmpty());
        QCOMPARE(readJpegSize(dir_.filePath("gone.jpg")), PictureSize{});
        QCOMPARE(readBmpSize(dir_.filePath("gone.bmp")), PictureSize{});
    }
};

VISTAMARE_TEST(PictureSizeReaderTest)
#include "PictureSizeReaderTest.moc"
