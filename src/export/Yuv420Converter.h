#pragma once

#include <QImage>
#include <cstdint>

// Turns a painted frame into the planes a 4:2:0 video encoder takes, in video's limited range:
// a luma sample for every pixel and one pair of colour samples for each square of four pixels,
// their average. FFmpeg's general converter took four times as long a frame, a cost paid on
// every moving frame of an export.
namespace Yuv420Converter
{

// The colours of the video: standard definition (SMPTE 170M) or high definition (BT.709).
enum class Colours { StandardDefinition, HighDefinition };

// Writes frame into the luma plane planes[0] and the colour planes planes[1] and planes[2], each
// row strides[k] bytes after the one before. Colour planes are half the frame's width and height,
// rounded up.
void convert(const QImage& frame, Colours colours, uint8_t* const planes[3], const int strides[3]);

} // namespace Yuv420Converter
