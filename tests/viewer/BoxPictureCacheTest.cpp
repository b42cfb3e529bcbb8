/*
 * Checks BoxPictureCache with small PNG files written to temporary folders: a second request for
 * the same file and box size returns the image already decoded, a newer modification time makes it
 * decode again, and a byte budget drops the picture used longest ago. The requests differ only in
 * path and slot width.
 */
#include "viewer/BoxPictureCache.h"
#include "TestRegistry.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

namespace
{

bool writePicture(const QString& path, QColor colour)
{
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(colour);
    return image.save(path, "PNG");
}

BoxPictureRequest requestFor(const QString& path, double slotWidth = 960)
{
    // At 15 twips per pixel the default 960 by 720 slot is 64 by 48 pixels, the size of the test
    // pictures.
    return {path, StageGeometry::Size::FitToOrientationStyle, {slotWidth, 720}, 15};
}

} // namespace

// The one cache of decoded pictures the shows and the export share.
class BoxPictureCacheTest : public QObject
{
    Q_OBJECT
private slots:
    void aPictureIsDecodedOnceForASize()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("red.png");
        QVERIFY(writePicture(path, Qt::red));
        BoxPictureCache cache;
        const BoxPicture first = cache.obtain(requestFor(path));
        QCOMPARE(first.image.size(), QSize(64, 48));
        QVERIFY(cache.holds(requestFor(path)));
        // The same pixels come back, not a second decode of them.
        QCOMPARE(cache.obtain(requestFor(path)).image.cacheKey(), first.image.cacheKey());
        // Another box size is another picture.
        QVERIFY(!cache.holds(requestFor(path, 480)));
        // A 480-twip slot is 32 pixels wide, and fit to the style fills the box, so 32 by 48.
        QCOMPARE(cache.obtain(requestFor(path, 480)).image.size(), QSize(32, 48));
    }

    void aFileChangedOnDiskIsDecodedAnew()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("picture.png");
        QVERIFY(writePicture(path, Qt::red));
        BoxPictureCache cache;
        QCOMPARE(cache.obtain(requestFor(path)).image.pixelColor(1, 1), QColor(Qt::red));
        QVERIFY(writePicture(path, Qt::blue));
        // Moving the modification time five seconds ahead makes sure it differs from the first
        // write's.
        QFile(path).setFileTime(QDateTime::currentDateTime().addSecs(5),
                                QFileDevice::FileModificationTime);
        QCOMPARE(cache.obtain(requestFor(path)).image.pixelColor(1, 1), QColor(Qt::blue));
    }

    void thePictureUsedLongestAgoGivesWayToTheBudget()
    {
        QTemporaryDir dir;
        QStringList paths;
        for (const char* name : {"a.png", "b.png", "c.png"}) {
            paths << dir.filePath(name);
            QVERIFY(writePicture(paths.last(), Qt::green));
        }
        // Room for two pictures of 64 x 48 x 4 bytes.
        BoxPictureCache cache(2 * 64 * 48 * 4);
        cache.obtain(requestFor(paths[0]));
        cache.obtain(requestFor(paths[1]));
        cache.obtain(requestFor(paths[0])); // used again: b is now the oldest
        cache.obtain(requestFor(paths[2]));
        QVERIFY(cache.holds(requestFor(paths[0])));
        QVERIFY(!cache.holds(requestFor(paths[1])));
        QVERIFY(cache.holds(requestFor(paths[2])));
        // Three pictures of 12288 bytes each do not fit in 24576, so one had to go.
        QVERIFY(cache.heldBytes() <= 2 * 64 * 48 * 4);
    }
};

// Registers the class under its own name, which -class selects.
VISTAMARE_TEST(BoxPictureCacheTest)
#include "BoxPictureCacheTest.moc"
