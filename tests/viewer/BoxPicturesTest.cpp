#include "viewer/BoxPictures.h"
#include "TestRegistry.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTest>

// Pictures are decoded no larger than their box, counted in the screen's device pixels: twice as
// many on a screen of double density, so that they are drawn sharp there.
class BoxPicturesTest : public QObject
{
    Q_OBJECT
private slots:
    void decodedAtTheBoxSizeInDevicePixels_data()
    {
        QTest::addColumn<int>("sizeOption");
        QTest::addColumn<double>("twipsPerPixel");
        QTest::addColumn<QSize>("expected");
        // A 640 x 360 picture for a slot of 3000 x 3000 twips.
        QTest::newRow("fit to the style, 96 DPI") << 3 << 15.0 << QSize(200, 200);
        QTest::newRow("fit to the style, double density") << 3 << 7.5 << QSize(400, 400);
        QTest::newRow("best fit, 96 DPI") << 2 << 15.0 << QSize(200, 113);
        QTest::newRow("best fit, double density") << 2 << 7.5 << QSize(400, 225);
        QTest::newRow("full size centered, double density: the slot in device pixels")
            << 1 << 7.5 << QSize(400, 400);
    }
    void decodedAtTheBoxSizeInDevicePixels()
    {
        QFETCH(int, sizeOption);
        QFETCH(double, twipsPerPixel);
        QFETCH(QSize, expected);
        QTemporaryDir dir;
        const QString path = dir.filePath("wide.jpg");
        QImage picture(640, 360, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        QVERIFY(picture.save(path));

        const BoxPicture decoded = decodeForBox(
            {path, StageGeometry::Size(sizeOption), QSizeF(3000, 3000), twipsPerPixel});
        QCOMPARE(decoded.image.size(), expected);
    }

    // A style 1 box of 1051.67 pixels: counted as 1051, the 50 pixels high picture starts at
    // 1051 / 2 - 25 = 500.5, which rounds to 500; counted as 1052 it would stand at 501.
    void fullSizeCenteredCountsTheBoxInWholePixels()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("small.png");
        QImage picture(100, 50, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(path));
        const BoxPicture decoded =
            decodeForBox({path, StageGeometry::Size::FullSizeCentered, QSizeF(3000, 15775), 15.0});
        QCOMPARE(decoded.image.size(), QSize(200, 1051));
        QCOMPARE(decoded.image.pixelColor(100, 500), QColor(Qt::red));
        QCOMPARE(decoded.image.pixelColor(100, 549), QColor(Qt::red));
        QCOMPARE(decoded.image.pixelColor(100, 550), QColor(Qt::black));
    }
};

VISTAMARE_TEST(BoxPicturesTest)
#include "BoxPicturesTest.moc"
