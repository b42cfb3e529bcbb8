#include "viewer/StagePainter.h"
#include "TestRegistry.h"

#include <QPainter>
#include <QTest>

namespace
{

// A stage of 200 x 100 pixels at 15 twips a pixel: box 1 is its left half, box 2 its right half.
StageLayer layerIn(int box, const QString& path)
{
    StageLayer layer;
    layer.box = {box, path, QRectF((box - 1) * 1500, 0, 1500, 1500), false};
    return layer;
}

// red.png is opaque red, clear.png a red picture with nothing of it opaque; any other name
// cannot be decoded.
QImage pictureNamed(const StageBox& box)
{
    if (box.path == QLatin1String("red.png")) {
        QImage image(100, 100, QImage::Format_RGB32);
        image.fill(Qt::red);
        return image;
    }
    if (box.path == QLatin1String("clear.png")) {
        QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        return image;
    }
    return {};
}

} // namespace

class StagePainterTest : public QObject
{
    Q_OBJECT
private slots:
    // The painter fills with black only what no opaque picture covers, into frames that still
    // hold an older frame: whatever a layer leaves uncovered must come out black, never as the
    // frame held it.
    void whatNoPictureCoversIsBlack_data()
    {
        QTest::addColumn<QList<StageLayer>>("layers");
        QTest::addColumn<QColor>("inBox");       // at the middle of box 1
        QTest::addColumn<QColor>("outOfBox");    // at the middle of box 2
        QTest::addColumn<QColor>("boxLeftEdge"); // box 1's first column

        StageLayer pushed = layerIn(1, "red.png");
        pushed.shift = QPointF(750, 0); // half out of its box, to the right
        StageLayer pushedToo = pushed;
        pushedToo.shift = QPointF(-750, 0);
        StageLayer fading = layerIn(1, "red.png");
        fading.opacity = 0.5;
        StageLayer adding = fading;
        adding.added = true;
        StageLayer comingIn = layerIn(1, "red.png");
        comingIn.shift = QPointF(-1500 + 22.5, 0); // a pixel and a half short of its box
        const QColor red(Qt::red);
        const QColor black(Qt::black);
        const QColor halfRed(128, 0, 0);
        QTest::newRow("a box alone: the stage beside it")
            << QList<StageLayer>{layerIn(1, "red.png")} << red << black << red;
        QTest::newRow("pushed half out of its box")
            << QList<StageLayer>{pushed} << red << black << black;
        QTest::newRow("pushed out the other way")
            << QList<StageLayer>{pushedToo} << black << black << red;
        QTest::newRow("a pixel and a half short of its box")
            << QList<StageLayer>{comingIn} << black << black << red;
        QTest::newRow("half transparent, over black")
            << QList<StageLayer>{fading} << halfRed << black << halfRed;
        QTest::newRow("half its light added to black")
            << QList<StageLayer>{adding} << halfRed << black << halfRed;
        QTest::newRow("a picture with nothing opaque")
            << QList<StageLayer>{layerIn(1, "clear.png")} << black << black << black;
        QTest::newRow("a picture that cannot be decoded")
            << QList<StageLayer>{layerIn(1, "broken.png")} << black << black << black;
        QTest::newRow("no layers") << QList<StageLayer>{} << black << black << black;
    }
    void whatNoPictureCoversIsBlack()
    {
        QFETCH(QList<StageLayer>, layers);
        QFETCH(QColor, inBox);
        QFETCH(QColor, outOfBox);
        QFETCH(QColor, boxLeftEdge);
        const QRgb older = qRgb(0, 255, 0);
        QImage frame(200, 100, QImage::Format_RGB32);
        frame.fill(older);
        {
            QPainter painter(&frame);
            StagePainter::paint(painter, frame.rect(), layers, 15, pictureNamed);
        }
        for (int y = 0; y < frame.height(); ++y)
            for (int x = 0; x < frame.width(); ++x)
                QVERIFY2(
                    qGreen(frame.pixel(x, y)) == 0,
                    qPrintable(QStringLiteral("the older frame shows at %1, %2").arg(x).arg(y)));
        const auto near = [](QRgb pixel, const QColor& expected) {
            return std::abs(qRed(pixel) - expected.red()) <= 2 &&
                   std::abs(qBlue(pixel) - expected.blue()) <= 2;
        };
        QVERIFY2(near(frame.pixel(50, 50), inBox), qPrintable(QColor(frame.pixel(50, 50)).name()));
        QVERIFY2(near(frame.pixel(150, 50), outOfBox),
                 qPrintable(QColor(frame.pixel(150, 50)).name()));
        QVERIFY2(near(frame.pixel(0, 50), boxLeftEdge),
                 qPrintable(QColor(frame.pixel(0, 50)).name()));
    }
};

VISTAMARE_TEST(StagePainterTest)
#include "StagePainterTest.moc"
