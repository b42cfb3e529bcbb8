/*
 * Builds JPEGs in memory whose EXIF block carries a chosen preview, orientation, recorded size and
 * times, writes them into a temporary folder, and asks ThumbnailMaker for a thumbnail. It then
 * tells from the thumbnail's colours whether the preview or the full picture was used. exifBlock
 * lays out the little-endian directories and cameraJpeg splices them into a JPEG that Qt encodes.
 * filled and marked paint the pictures, and hue and quarters read the thumbnail back as four
 * letters. A last test checks that EmbeddedThumbnail::read gives a null image for a named pipe.
 */
#include "pictures/EmbeddedThumbnail.h"
#include "PictureFixtures.h"
#include "TestRegistry.h"
#include "pictures/ThumbnailMaker.h"

#include <QBuffer>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

namespace
{

// What a camera, or an editor after it, writes into a JPEG's EXIF block.
struct Exif {
    // A null image writes no preview directory at all, and the first directory then ends its chain
    // with 0.
    QImage preview; // none when null
    // Zero writes no orientation entry; any other value is stored as given.
    int orientation = 0;
    // An invalid size writes neither entry; a valid one writes width and height into the EXIF
    // directory.
    QSize recordedSize;
    // An empty text leaves its entry out; otherwise it is stored with a terminating zero under a
    // fixed count of 20, which fits a 19-character text.
    QByteArray takenAt;
    QByteArray changedAt;
    // Only the stated length grows; the bytes written stay the preview's own.
    int previewLengthExtra = 0; // claims more bytes than the block holds
    // Keeps the preview's length but overwrites every byte with 'x', so the data no longer starts
    // like a JPEG.
    bool garbledPreview = false;
};

// Low byte first, as the "II" header in exifBlock declares: 0x0112 is written as 12 01.
void put16(QByteArray& bytes, quint32 value)
{
    bytes.append(char(value & 0xFF));
    bytes.append(char(value >> 8 & 0xFF));
}

// Low half first, so 8 becomes 08 00 00 00.
void put32(QByteArray& bytes, quint32 value)
{
    put16(bytes, value & 0xFFFF);
    put16(bytes, value >> 16);
}

// One 12-byte directory entry: tag and type take two bytes each, count and value four.
struct Entry {
    quint32 tag;
    quint32 type;
    quint32 count;
    quint32 value; // the value itself when it fits in four bytes, else its offset
};

// Entry count, the entries in the given order, then the offset of the next directory, with 0
// ending the chain.
QByteArray directory(const QList<Entry>& entries, quint32 next)
{
    QByteArray bytes;
    put16(bytes, quint32(entries.size()));
    for (const Entry& e : entries) {
        put16(bytes, e.tag);
        put16(bytes, e.type);
        put32(bytes, e.count);
        put32(bytes, e.value);
    }
    put32(bytes, next);
    return bytes;
}

// Bytes taken by a directory of that many entries: 3 entries give 2 + 36 + 4 = 42.
quint32 directorySize(qsizetype entries)
{
    return quint32(2 + 12 * entries + 4);
}

QByteArray jpegBytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 95);
    return bytes;
}

// A little-endian EXIF block: the first directory, the EXIF directory, the preview's directory,
// then the texts and the preview's bytes.
QByteArray exifBlock(const Exif& exif)
{
    QByteArray preview = exif.preview.isNull() ? QByteArray() : jpegBytes(exif.preview);
    if (exif.garbledPreview)
        preview.fill('x');
    // The first directory always holds the pointer to the EXIF directory, plus one entry each for
    // orientation and edit time when set; the EXIF directory holds the time taken and two size
    // entries.
    const int ifd0Count = (exif.orientation ? 1 : 0) + (exif.changedAt.isEmpty() ? 0 : 1) + 1;
    const int exifCount = (exif.takenAt.isEmpty() ? 0 : 1) + (exif.recordedSize.isValid() ? 2 : 0);
    const quint32 ifd0At = 8;
    // Offsets count from the start of the 8-byte TIFF header: with orientation, edit time and the
    // pointer the first directory is 42 bytes, so the EXIF directory starts at 50.
    const quint32 exifAt = ifd0At + directorySize(ifd0Count);
    const quint32 ifd1At = exifAt + directorySize(exifCount);
    // Texts and preview follow all directories; room for the three-entry preview directory is kept
    // only when there is a preview.
    quint32 dataAt = ifd1At + (preview.isEmpty() ? 0 : directorySize(3));

    QByteArray data;
    // Appends a value to the data area and returns the offset it will have in the finished block,
    // so entries can point at data before the directories are joined; data lands in call order.
    const auto place = [&](const QByteArray& value) {
        const quint32 at = dataAt + quint32(data.size());
        data += value;
        return at;
    };
    QList<Entry> ifd0;
    if (exif.orientation)
        ifd0 << Entry{0x0112, 3, 1, quint32(exif.orientation)};
    if (!exif.changedAt.isEmpty())
        ifd0 << Entry{0x0132, 2, 20, place(exif.changedAt + '\0')};
    // Its offset is known before any entry is built, because directory sizes depend only on entry
    // counts.
    ifd0 << Entry{0x8769, 4, 1, exifAt};
    QList<Entry> exifEntries;
    if (!exif.takenAt.isEmpty())
        exifEntries << Entry{0x9003, 2, 20, place(exif.takenAt + '\0')};
    if (exif.recordedSize.isValid())
        exifEntries << Entry{0xA002, 4, 1, quint32(exif.recordedSize.width())}
                    << Entry{0xA003, 4, 1, quint32(exif.recordedSize.height())};
    // Little-endian TIFF header; the next four bytes give the first directory's offset, 8.
    QByteArray tiff("II*\0", 4);
    put32(tiff, ifd0At);
    tiff += directory(ifd0, preview.isEmpty() ? 0 : ifd1At);
    tiff += directory(exifEntries, 0);
    if (!preview.isEmpty()) {
        // Placed after both texts, so its offset follows them in the data area.
        const quint32 previewAt = place(preview);
        // Three entries; the one holding the length adds previewLengthExtra while the bytes placed
        // stay unchanged.
        tiff += directory({{0x0103, 3, 1, 6},
                           {0x0201, 4, 1, previewAt},
                           {0x0202, 4, 1, quint32(preview.size() + exif.previewLengthExtra)}},
                          0);
    }
    // Directories were appended in the order their offsets were computed, so the data area starts
    // exactly at dataAt.
    return tiff + data;
}

// A JPEG of the picture with the EXIF block as its first segment.
QByteArray cameraJpeg(const QImage& picture, const Exif& exif)
{
    // The six-byte Exif prefix comes before the TIFF data inside the JPEG segment.
    const QByteArray segment = QByteArray("Exif\0\0", 6) + exifBlock(exif);
    QByteArray marker("\xFF\xE1", 2);
    // Big-endian length counting its own two bytes but not the marker: a 1000-byte segment is
    // written as 03 EA.
    marker.append(char((segment.size() + 2) >> 8));
    marker.append(char((segment.size() + 2) & 0xFF));
    QByteArray bytes = jpegBytes(picture);
    // Inserted right after the two-byte start-of-image marker, so the EXIF segment is the first
    // one a reader meets.
    return bytes.insert(2, marker + segment);
}

QImage filled(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Top-left quarter blue, top-right red, the rest green: tells all eight turns apart.
QImage marked(QSize size)
{
    QImage image = filled(size, Qt::green);
    QPainter painter(&image);
    // Integer halves, with red taking the rest of the width so odd sizes leave no gap: for width
    // 161 blue covers 0 to 79 and red 80 to 160.
    painter.fillRect(0, 0, size.width() / 2, size.height() / 2, Qt::blue);
    painter.fillRect(size.width() / 2, 0, size.width() - size.width() / 2, size.height() / 2,
                     Qt::red);
    return image;
}

// The strongest channel of a pixel: 'r', 'g', 'b', or '-' for grey.
char hue(QRgb pixel)
{
    const int r = qRed(pixel), g = qGreen(pixel), b = qBlue(pixel);
    // A channel wins only when it beats both others by more than 80, so grey or blurred edge
    // pixels give '-'.
    if (r > g + 80 && r > b + 80)
        return 'r';
    if (g > r + 80 && g > b + 80)
        return 'g';
    if (b > r + 80 && b > g + 80)
        return 'b';
    return '-';
}

// The hues at the centres of a thumbnail's four quarters.
QByteArray quarters(const QImage& thumbnail)
{
    // Samples at a quarter and three quarters of each side, in the order top-left, top-right,
    // bottom-left, bottom-right: an unturned marked picture reads "brgg".
    const int w = thumbnail.width(), h = thumbnail.height();
    return QByteArray() + hue(thumbnail.pixel(w / 4, h / 4)) +
           hue(thumbnail.pixel(3 * w / 4, h / 4)) + hue(thumbnail.pixel(w / 4, 3 * h / 4)) +
           hue(thumbnail.pixel(3 * w / 4, 3 * h / 4));
}

} // namespace

class EmbeddedThumbnailTest : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir dir_;

    // Writes the bytes to name.jpg and makes a thumbnail beside it with the designed geometry; a
    // failed write returns a default Result without calling make.
    ThumbnailMaker::Result thumbnailOf(const QString& name, const QByteArray& bytes)
    {
        const QString picture = dir_.filePath(name + ".jpg");
        if (!PictureFixtures::writeBytes(picture, bytes))
            return {};
        return ThumbnailMaker::make(
            {picture, dir_.filePath(name + "-thumb.jpg"), ThumbnailMaker::designedGeometry()});
    }

private slots:
    // The picture is red, its preview blue: the thumbnail's colour tells which one it was made
    // from.
    void previewOnlyWhenItStandsForThePicture_data()
    {
        QTest::addColumn<QSize>("pictureSize");
        QTest::addColumn<QSize>("previewSize");
        QTest::addColumn<QSize>("recordedSize");
        QTest::addColumn<QByteArray>("changedAt");
        QTest::addColumn<int>("previewLengthExtra");
        QTest::addColumn<bool>("garbled");
        QTest::addColumn<bool>("fromPreview");
        const QSize none;
        // Equal to the takenAt the test always writes, so this edit time is not a later edit.
        const QByteArray sameTime = "2024:05:01 10:00:00";
        QTest::newRow("preview of the picture's shape")
            << QSize(400, 300) << QSize(160, 120) << none << QByteArray() << 0 << false << true;
        // 600 : 400 is 3 : 2, and 160 / 1.5 = 106.7 rounds to 107, which still counts as the
        // picture's shape.
        QTest::newRow("3:2 picture, preview rounded to 160 x 107")
            << QSize(600, 400) << QSize(160, 107) << none << QByteArray() << 0 << false << true;
        QTest::newRow("recorded size is the picture's")
            << QSize(400, 300) << QSize(160, 120) << QSize(400, 300) << sameTime << 0 << false
            << true;
        // 160 x 120 is 4 : 3, unlike the 3 : 2 picture, so the picture is decoded instead.
        QTest::newRow("letter-boxed 4:3 preview of a 3:2 picture")
            << QSize(600, 400) << QSize(160, 120) << none << QByteArray() << 0 << false << false;
        QTest::newRow("picture turned since, preview not")
            << QSize(300, 400) << QSize(160, 120) << none << QByteArray() << 0 << false << false;
        QTest::newRow("resized since: recorded size is the original's")
            << QSize(400, 300) << QSize(160, 120) << QSize(800, 600) << QByteArray() << 0 << false
            << false;
        QTest::newRow("edited after it was taken")
            << QSize(400, 300) << QSize(160, 120) << none << QByteArray("2024:06:11 18:30:00") << 0
            << false << false;
        // 40 x 30 is smaller in both directions than the 48 x 49 thumbnail the designed geometry
        // gives.
        QTest::newRow("preview smaller than the cell")
            << QSize(400, 300) << QSize(40, 30) << none << QByteArray() << 0 << false << false;
        QTest::newRow("no preview")
            << QSize(400, 300) << QSize() << none << QByteArray() << 0 << false << false;
        QTest::newRow("preview runs past the block") << QSize(400, 300) << QSize(160, 120) << none
                                                     << QByteArray() << 70000 << false << false;
        QTest::newRow("preview is not a JPEG")
            << QSize(400, 300) << QSize(160, 120) << none << QByteArray() << 0 << true << false;
    }
    void previewOnlyWhenItStandsForThePicture()
    {
        QFETCH(QSize, pictureSize);
        QFETCH(QSize, previewSize);
        QFETCH(QSize, recordedSize);
        QFETCH(QByteArray, changedAt);
        QFETCH(int, previewLengthExtra);
        QFETCH(bool, garbled);
        QFETCH(bool, fromPreview);
        Exif exif;
        // An invalid size leaves the preview null, so no preview directory is written.
        if (previewSize.isValid())
            exif.preview = filled(previewSize, Qt::blue);
        exif.recordedSize = recordedSize;
        exif.takenAt = "2024:05:01 10:00:00";
        exif.changedAt = changedAt;
        exif.previewLengthExtra = previewLengthExtra;
        exif.garbledPreview = garbled;
        // Named after the row, so each row writes its own files.
        const auto result =
            thumbnailOf(QTest::currentDataTag(), cameraJpeg(filled(pictureSize, Qt::red), exif));
        QVERIFY2(result.saved, qPrintable(result.error));
        // All four quarters blue means the preview was used, all red the picture.
        QCOMPARE(quarters(result.image), fromPreview ? QByteArray("bbbb") : QByteArray("rrrr"));
    }

    // The preview of a grey picture against the same marks decoded from a picture of them:
    // both thumbnails turned alike.
    void previewTurnedAsThePicture_data()
    {
        QTest::addColumn<int>("orientation");
        for (int orientation = 1; orientation <= 8; ++orientation)
            QTest::addRow("orientation %d", orientation) << orientation;
    }
    void previewTurnedAsThePicture()
    {
        QFETCH(int, orientation);
        Exif withPreview;
        withPreview.orientation = orientation;
        // The picture is grey, so any marks in this thumbnail can only come from the preview.
        withPreview.preview = marked(QSize(160, 120));
        const auto fromPreview =
            thumbnailOf(QStringLiteral("preview%1").arg(orientation),
                        cameraJpeg(filled(QSize(400, 300), Qt::gray), withPreview));
        Exif turnOnly;
        turnOnly.orientation = orientation;
        // Same orientation without a preview, so the marked picture itself is decoded and turned.
        const auto decoded = thumbnailOf(QStringLiteral("decoded%1").arg(orientation),
                                         cameraJpeg(marked(QSize(400, 300)), turnOnly));
        QVERIFY(!decoded.image.isNull());
        // Each quarter must show a clear hue, so the comparison below checks the turn and not two
        // blurred results.
        QVERIFY(!quarters(decoded.image).contains('-'));
        QCOMPARE(quarters(fromPreview.image), quarters(decoded.image));
    }

    // A pipe named like a picture is never opened: reading it would wait for a writer forever.
    void namedPipeIsNotRead()
    {
        const QString pipe = dir_.filePath("pipe.jpg");
        // A FIFO readable only by its owner; mkfifo returns 0 on success.
        QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        QVERIFY(EmbeddedThumbnail::read(pipe, QSize(48, 49)).isNull());
    }
};
VISTAMARE_TEST(EmbeddedThumbnailTest)
#include "EmbeddedThumbnailTest.moc"
