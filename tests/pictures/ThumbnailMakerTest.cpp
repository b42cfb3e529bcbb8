/*
 * Tests ThumbnailMaker and the decoding it relies on with pictures written into a temporary
 * folder. The tests cover how a box in layout units becomes a pixel box and capture size, and that
 * the thumbnail is a stretched BMP whatever its file name says. They also check that PictureDecode
 * scales to exactly the asked size, and which damaged, unreadable or vanished pictures still yield
 * a saved thumbnail.
 */
#include "pictures/ThumbnailMaker.h"
#include "PictureFixtures.h"
#include "TestRegistry.h"
#include "browser/FolderListing.h"
#include "pictures/PictureDecode.h"

#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

class ThumbnailMakerTest : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir dir_;

private slots:
    void geometry_data()
    {
        QTest::addColumn<QRectF>("box");
        QTest::addColumn<QSize>("boxPixels");
        QTest::addColumn<QSize>("capture");
        QTest::newRow("designed box")
            << QRectF(3720, 0, 735, 735) << QSize(49, 49) << QSize(48, 49);
        QTest::newRow("wider box") << QRectF(0, 0, 1500, 600) << QSize(100, 40) << QSize(97, 40);
    }
    void geometry()
    {
        QFETCH(QRectF, box);
        QFETCH(QSize, boxPixels);
        QFETCH(QSize, capture);
        // The box in pixels is the rect's size divided by 15: 735 / 15 = 49, and 1500 x 600 gives
        // 100 x 40; capture is expected one to three pixels narrower at full height.
        const auto g = ThumbnailMaker::geometryFor(box, 15);
        QCOMPARE(g.box, boxPixels);
        QCOMPARE(g.capture, capture);
    }

    void thumbnailIsABmpWhateverItsName()
    {
        const QString picture = dir_.filePath("wide.jpg");
        QVERIFY(PictureFixtures::writePicture(picture, QSize(800, 200), Qt::green));
        const QString thumb = dir_.filePath("thumb.jpg");
        const auto result =
            ThumbnailMaker::make({picture, thumb, ThumbnailMaker::designedGeometry()});
        QVERIFY2(result.saved, qPrintable(result.error));
        QImageReader reader(thumb);
        // Reads the format from the bytes, because the .jpg name would otherwise decide it.
        reader.setDecideFormatFromContent(true);
        QCOMPARE(reader.format(), QByteArray("bmp"));
        const QImage read = reader.read();
        // The 800 x 200 picture is squeezed into the full 48 x 49 thumbnail, so its corners carry
        // the picture's colour.
        QCOMPARE(read.size(), QSize(48, 49));
        // Stretched, not letter-boxed: the picture's colour reaches every corner.
        QVERIFY(qAbs(QColor(read.pixel(0, 0)).green() - 255) < 8);
        // A tolerance of 8 absorbs colour error from the JPEG source.
        QVERIFY(qAbs(QColor(read.pixel(47, 48)).green() - 255) < 8);
    }

    void decodesNoLargerThanAsked()
    {
        const QString picture = dir_.filePath("big.jpg");
        QVERIFY(PictureFixtures::writePicture(picture, QSize(2000, 1000)));
        const auto small = PictureDecode::decode({picture, QSize(57, 44)});
        // Met exactly even though 57 : 44 is not the picture's 2 : 1 shape.
        QCOMPARE(small.image.size(), QSize(57, 44));
        // An invalid size asks for the full picture.
        const auto full = PictureDecode::decode({picture, QSize()});
        QCOMPARE(full.image.size(), QSize(2000, 1000));
        QCOMPARE(PictureDecode::sizeOf(picture), QSize(2000, 1000));
    }

    void badPictures_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("readable");
        QTest::newRow("truncated jpeg") << "truncated" << true;
        QTest::newRow("zero bytes") << "empty" << false;
        QTest::newRow("jpg holding a bmp") << "bmp" << true;
        QTest::newRow("gif claiming 65535 x 65535") << "huge" << false;
        QTest::newRow("no read permission") << "unreadable" << false;
        QTest::newRow("deleted after listing") << "deleted" << false;
    }
    void badPictures()
    {
        QFETCH(QString, kind);
        QFETCH(bool, readable);
        const QString picture = dir_.filePath(kind + ".jpg");
        if (kind == "truncated")
            QVERIFY(PictureFixtures::writeBytes(picture, PictureFixtures::truncatedJpeg()));
        else if (kind == "empty")
            QVERIFY(PictureFixtures::writeBytes(picture, {}));
        else if (kind == "bmp")
            QVERIFY(PictureFixtures::writePicture(picture, QSize(30, 20), Qt::blue, "BMP"));
        else if (kind == "huge")
            QVERIFY(PictureFixtures::writeBytes(picture.chopped(4) + ".gif",
                                                PictureFixtures::hugeGif()));
        else if (kind == "unreadable") {
            QVERIFY(PictureFixtures::writePicture(picture));
            // Leaves the owner only write permission, so reading must fail.
            QVERIFY(QFile::setPermissions(picture, QFileDevice::WriteOwner));
        } else if (kind == "deleted") {
            QVERIFY(PictureFixtures::writePicture(picture));
            // Listed first, then deleted, as when a folder listing has gone stale.
            QVERIFY(FolderListing::list(dir_.path()).contains(kind + ".jpg"));
            QVERIFY(QFile::remove(picture));
        }
        const QString source = kind == "huge" ? picture.chopped(4) + ".gif" : picture;
        const QString thumb = dir_.filePath(kind + "-thumb.jpg");
        ThumbnailMaker::Result result;
        {
            // The guard lives only around the make call, so the checks below run outside it.
            const PictureFixtures::ObeyPermissions obey;
            result = ThumbnailMaker::make({source, thumb, ThumbnailMaker::designedGeometry()});
        }
        QCOMPARE(result.saved, readable);
        // A failed make leaves no thumbnail file behind, and a successful one leaves it in place.
        QCOMPARE(QFile::exists(thumb), readable);
        if (!readable)
            QVERIFY(!result.error.isEmpty());
    }
};
VISTAMARE_TEST(ThumbnailMakerTest)
#include "ThumbnailMakerTest.moc"
