#include "export/Yuv420Converter.h"
#include "TestRegistry.h"

#include <QTest>
#include <vector>

Q_DECLARE_METATYPE(Yuv420Converter::Colours)

namespace
{

// The three planes of a frame, each row followed by a few bytes of padding that must stay as
// they are.
struct Planes {
    static constexpr uint8_t Untouched = 0xAB;
    static constexpr int Padding = 5;

    Planes(int width, int height)
        : strides{width + Padding, (width + 1) / 2 + Padding, (width + 1) / 2 + Padding}
    {
        const int colourRows = (height + 1) / 2;
        bytes[0].assign(size_t(strides[0] * height), Untouched);
        bytes[1].assign(size_t(strides[1] * colourRows), Untouched);
        bytes[2].assign(size_t(strides[2] * colourRows), Untouched);
        for (int k = 0; k < 3; ++k)
            pointers[k] = bytes[k].data();
    }
    int at(int plane, int x, int y) const
    {
        return bytes[plane].at(size_t(y * strides[plane] + x));
    }

    std::vector<uint8_t> bytes[3];
    uint8_t* pointers[3];
    int strides[3];
};

} // namespace

class Yuv420ConverterTest : public QObject
{
    Q_OBJECT
private slots:
    // The limited-range values of the standards' own colours, in both colour systems: a swapped
    // matrix, a swapped red and blue or a full-range result each change several of them.
    void coloursAsTheStandardsGiveThem_data()
    {
        QTest::addColumn<Yuv420Converter::Colours>("colours");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<int>("luma");
        QTest::addColumn<int>("blueDifference");
        QTest::addColumn<int>("redDifference");
        using C = Yuv420Converter::Colours;
        QTest::newRow("white") << C::HighDefinition << QColor(Qt::white) << 235 << 128 << 128;
        QTest::newRow("black") << C::HighDefinition << QColor(Qt::black) << 16 << 128 << 128;
        QTest::newRow("HD red") << C::HighDefinition << QColor(Qt::red) << 63 << 102 << 240;
        QTest::newRow("HD green") << C::HighDefinition << QColor(Qt::green) << 173 << 42 << 26;
        QTest::newRow("HD blue") << C::HighDefinition << QColor(Qt::blue) << 32 << 240 << 118;
        QTest::newRow("SD red") << C::StandardDefinition << QColor(Qt::red) << 81 << 90 << 240;
        QTest::newRow("SD green") << C::StandardDefinition << QColor(Qt::green) << 145 << 54 << 34;
        QTest::newRow("SD blue") << C::StandardDefinition << QColor(Qt::blue) << 41 << 240 << 110;
        QTest::newRow("SD grey") << C::StandardDefinition << QColor(128, 128, 128) << 126 << 128
                                 << 128;
    }
    void coloursAsTheStandardsGiveThem()
    {
        QFETCH(Yuv420Converter::Colours, colours);
        QFETCH(QColor, colour);
        QFETCH(int, luma);
        QFETCH(int, blueDifference);
        QFETCH(int, redDifference);
        // Wide enough for the vectorised loops and their remainders.
        QImage frame(70, 4, QImage::Format_RGB32);
        frame.fill(colour);
        Planes planes(frame.width(), frame.height());
        Yuv420Converter::convert(frame, colours, planes.pointers, planes.strides);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 70; ++x)
                QCOMPARE(planes.at(0, x, y), luma);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 35; ++x) {
                QCOMPARE(planes.at(1, x, y), blueDifference);
                QCOMPARE(planes.at(2, x, y), redDifference);
            }
    }

    // Each colour sample is the average of its square of four pixels; an odd last row or column
    // makes its square with itself, and nothing is written outside the planes' rows.
    void eachColourSampleIsItsSquaresAverage_data()
    {
        QTest::addColumn<QImage::Format>("format");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("even") << QImage::Format_RGB32 << 6 << 4;
        QTest::newRow("odd width and height") << QImage::Format_RGB32 << 5 << 3;
        QTest::newRow("a format the encoder does not take") << QImage::Format_RGB888 << 6 << 4;
    }
    void eachColourSampleIsItsSquaresAverage()
    {
        QFETCH(QImage::Format, format);
        QFETCH(int, width);
        QFETCH(int, height);
        // Red columns and blue columns in turn, a white last column and a black last row: every
        // square of four holds one red and one blue column, save the last column and row.
        QImage frame(width, height, format);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                frame.setPixelColor(x, y,
                                    y == height - 1 && height % 2 ? QColor(Qt::black)
                                    : x == width - 1 && width % 2 ? QColor(Qt::white)
                                    : x % 2 == 0                  ? QColor(Qt::red)
                                                                  : QColor(Qt::blue));
        Planes planes(width, height);
        Yuv420Converter::convert(frame, Yuv420Converter::Colours::HighDefinition, planes.pointers,
                                 planes.strides);
        // Half red and half blue: (127.5, 0, 127.5).
        QCOMPARE(planes.at(1, 0, 0), 128 + 56 + qRound(-0.2126 / 1.8556 * 112));
        QCOMPARE(planes.at(2, 0, 0), 128 + 56 + qRound(-0.0722 / 1.5748 * 112));
        if (width % 2) {
            // White alone.
            QCOMPARE(planes.at(1, width / 2, 0), 128);
            QCOMPARE(planes.at(2, width / 2, 0), 128);
        }
        if (height % 2) {
            // Black alone, and the luma of the last row its own.
            QCOMPARE(planes.at(1, 0, height / 2), 128);
            QCOMPARE(planes.at(0, 0, height - 1), 16);
        }
        for (int plane = 0; plane < 3; ++plane) {
            const int rows = plane == 0 ? height : (height + 1) / 2;
            const int used = plane == 0 ? width : (width + 1) / 2;
            for (int y = 0; y < rows; ++y)
                for (int x = used; x < planes.strides[plane]; ++x)
                    QCOMPARE(planes.at(plane, x, y), int(Planes::Untouched));
        }
    }
};

VISTAMARE_TEST(Yuv420ConverterTest)
#include "Yuv420ConverterTest.moc"
