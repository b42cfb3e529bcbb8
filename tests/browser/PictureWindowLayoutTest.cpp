/*
 * Checks PictureWindowLayout's pure geometry. compute sizes a picture window in twips from the
 * picture's pixels at 15 twips a pixel and a 9600 × 6000 twip main window, chooses between actual
 * size and a scaled view, and builds the caption. scrollAreaHeight maps a screen height to a fixed
 * scroll-area height.
 */
#include "browser/PictureWindowLayout.h"
#include "TestRegistry.h"

#include <QTest>

class PictureWindowLayoutTest : public QObject
{
    Q_OBJECT
private slots:
    void views_data()
    {
        QTest::addColumn<QSize>("picture"); // pixels, at 15 twips a pixel
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("scaled");
        QTest::addColumn<QSizeF>("image");
        const QString modified = " Double Click Image To View Actual Size - Modified Size - ";
        // At 15 twips a pixel, 640 × 400 is exactly 9600 × 6000, which still counts as actual
        // size.
        QTest::newRow("exactly the main window: actual size")
            << QSize(640, 400) << "Picture - Actual Size -  640 × 400 pixels" << false
            << QSizeF(9600, 6000);
        QTest::newRow("small picture")
            << QSize(100, 50) << "Picture - Actual Size -  100 × 50 pixels" << false
            << QSizeF(1500, 750);
        // At 19200 × 6990 twips the width limits the picture, so both sides halve and 375 comes
        // off the height: 3495 − 375 = 3120.
        QTest::newRow("twice as wide, less than twice as high: 50%")
            << QSize(1280, 466) << " 50%" + modified + "  1280 × 466 pixels" << true
            << QSizeF(9600, 6990 / 2.0 - 375);
        // When the height limits the picture, 375 comes off first: (18000 − 375) / 6000 is 2.9375,
        // so the width is 9000 / 2.9375 and the height is 5625.
        QTest::newRow("three times as high")
            << QSize(600, 1200) << " 33.33333%" + modified + "  600 × 1200 pixels" << true
            << QSizeF(9000 / ((18000 - 375) / 6000.0), 6000 - 375);
    }
    void views()
    {
        QFETCH(QSize, picture);
        QFETCH(QString, caption);
        QFETCH(bool, scaled);
        QFETCH(QSizeF, image);
        const auto view = PictureWindowLayout::compute(picture, 15, QSizeF(9600, 6000), "Picture");
        QCOMPARE(view.scaled, scaled);
        QCOMPARE(view.caption, caption);
        QCOMPARE(view.image, image);
        // The window adds 125 twips across and 400 twips down to the image.
        QCOMPARE(view.window, QSizeF(image.width() + 125, image.height() + 400));
    }

    void scrollAreaHeights_data()
    {
        QTest::addColumn<int>("screen");
        QTest::addColumn<double>("height");
        QTest::newRow("1600") << 1600 << 17305.0;
        QTest::newRow("1280") << 1280 << 14665.0;
        QTest::newRow("1024") << 1024 << 10825.0;
        QTest::newRow("800") << 800 << 8305.0;
        // Any screen height not listed gets 6505.
        QTest::newRow("other") << 1920 << 6505.0;
    }
    void scrollAreaHeights()
    {
        QFETCH(int, screen);
        QFETCH(double, height);
        QCOMPARE(PictureWindowLayout::scrollAreaHeight(screen), height);
    }
};
VISTAMARE_TEST(PictureWindowLayoutTest)
#include "PictureWindowLayoutTest.moc"
