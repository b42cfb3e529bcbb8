#include "Yuv420Converter.h"

#include <algorithm>
#include <cmath>

namespace Yuv420Converter
{

namespace
{

// Fixed-point weights, 16 fractional bits, of the red, green and blue of luma and of the two
// colour differences, scaled to the limited range (219 luma steps and 224 colour steps).
struct Weights {
    int lumaRed, lumaGreen, lumaBlue;
    int blueRed, blueGreen, blueBlue;
    int redRed, redGreen, redBlue;

    static Weights of(double red, double blue)
    {
        const double green = 1 - red - blue;
        const auto fixed = [](double value) { return int(std::lround(value * 65536)); };
        const double luma = 219.0 / 255;
        const double colour = 224.0 / 255;
        return {fixed(red * luma),
                fixed(green * luma),
                fixed(blue * luma),
                fixed(-0.5 * red / (1 - blue) * colour),
                fixed(-0.5 * green / (1 - blue) * colour),
                fixed(0.5 * colour),
                fixed(0.5 * colour),
                fixed(-0.5 * green / (1 - red) * colour),
                fixed(-0.5 * blue / (1 - red) * colour)};
    }
};

constexpr int LumaOffset = (16 << 16) + (1 << 15);
// The colours are sums of four pixels: two more bits to drop.
constexpr int ColourShift = 18;
constexpr int ColourOffset = (128 << ColourShift) + (1 << (ColourShift - 1));

// The two loops below are the whole cost of a frame. They are written for the compiler to
// vectorise (this file is built with -O3), and built twice, for AVX2 and for any x86-64, the
// processor choosing at run time.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define VISTAMARE_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define VISTAMARE_VECTOR_CLONES
#endif

VISTAMARE_VECTOR_CLONES
void lumaRow(const uint32_t* __restrict pixels, uint8_t* __restrict luma, int width,
             const Weights& weights)
{
    const int red = weights.lumaRed;
    const int green = weights.lumaGreen;
    const int blue = weights.lumaBlue;
    for (int x = 0; x < width; ++x) {
        const uint32_t pixel = pixels[x];
        luma[x] = uint8_t((red * int((pixel >> 16) & 0xff) + green * int((pixel >> 8) & 0xff) +
                           blue * int(pixel & 0xff) + LumaOffset) >>
                          16);
    }
}

// The colour of pairs of pixels in two rows; pairs counts whole pairs only.
VISTAMARE_VECTOR_CLONES
void colourRow(const uint32_t* __restrict upper, const uint32_t* __restrict lower,
               uint8_t* __restrict blueDifference, uint8_t* __restrict redDifference, int pairs,
               const Weights& weights)
{
    const Weights w = weights;
    for (int x = 0; x < pairs; ++x) {
        const uint32_t a = upper[2 * x];
        const uint32_t b = upper[2 * x + 1];
        const uint32_t c = lower[2 * x];
        const uint32_t d = lower[2 * x + 1];
        // Red and blue are summed side by side in the halves of one word.
        const uint32_t redBlue = (a & 0xff00ff) + (b & 0xff00ff) + (c & 0xff00ff) + (d & 0xff00ff);
        const int green =
            int(((a >> 8) & 0xff) + ((b >> 8) & 0xff) + ((c >> 8) & 0xff) + ((d >> 8) & 0xff));
        const int red = int(redBlue >> 16);
        const int blue = int(redBlue & 0xffff);
        blueDifference[x] =
            uint8_t((w.blueRed * red + w.blueGreen * green + w.blueBlue * blue + ColourOffset) >>
                    ColourShift);
        redDifference[x] = uint8_t(
            (w.redRed * red + w.redGreen * green + w.redBlue * blue + ColourOffset) >> ColourShift);
    }
}

} // namespace

void convert(const QImage& frame, Colours colours, uint8_t* const planes[3], const int strides[3])
{
    const QImage pixels = frame.format() == QImage::Format_RGB32 ||
                                  frame.format() == QImage::Format_ARGB32 ||
                                  frame.format() == QImage::Format_ARGB32_Premultiplied
                              ? frame
                              : frame.convertToFormat(QImage::Format_RGB32);
    const Weights weights = colours == Colours::HighDefinition ? Weights::of(0.2126, 0.0722)
                                                               : Weights::of(0.299, 0.114);
    const int width = pixels.width();
    const int height = pixels.height();
    const int pairs = width / 2;
    const auto rowOf = [&pixels](int y) {
        return reinterpret_cast<const uint32_t*>(pixels.constScanLine(y));
    };
    for (int y = 0; y < height; y += 2) {
        const uint32_t* upper = rowOf(y);
        // An odd last row makes its square of four with itself.
        const uint32_t* lower = rowOf(std::min(y + 1, height - 1));
        lumaRow(upper, planes[0] + qsizetype(y) * strides[0], width, weights);
        if (y + 1 < height)
            lumaRow(lower, planes[0] + qsizetype(y + 1) * strides[0], width, weights);
        uint8_t* blue = planes[1] + qsizetype(y / 2) * strides[1];
        uint8_t* red = planes[2] + qsizetype(y / 2) * strides[2];
        colourRow(upper, lower, blue, red, pairs, weights);
        // So does an odd last column.
        if (width % 2 != 0) {
            const uint32_t last[4] = {upper[width - 1], upper[width - 1], lower[width - 1],
                                      lower[width - 1]};
            colourRow(last, last + 2, blue + pairs, red + pairs, 1, weights);
        }
    }
}

} // namespace Yuv420Converter
