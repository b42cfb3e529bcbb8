/*
 * Works out where each box of an orientation style stands on a stage, in twips. shapeOf gives each
 * style a grid of columns and rows, with a cell width, a cell height and the top of the first row.
 * On a video frame (wholeFrame) the whole stage is split evenly. On screen the grid starts below
 * the toolbar's line, and some styles keep a margin at the foot. slot, shiftToBox and bestFit all
 * build on that grid; boxCount and frameShapeOf clamp any style number into 1 to 6 before they
 * index their tables.
 */
#include "StageGeometry.h"

#include "common/Numbers.h"

#include <algorithm>

namespace StageGeometry
{

namespace
{

// The grid of a style: columns × rows cells, each width × height, with the first row starting at
// top.
struct StyleShape {
    int columns;
    int rows;
    double width;
    double height;
    double top;
};

StyleShape frameShapeOf(int style)
{
    // The number of columns for styles 1 to 6. Rows follow as boxCount / columns: style 6 gives 8
    // / 4 = 2 rows, and ThreeSideBySide gives 3 / 3 = 1.
    static constexpr int columns[] = {1, 2, 1, 3, 2, 4};
    const int index = std::clamp(style, int(OneBox), int(LastStyle)) - 1;
    // Width, height and top are left at zero here; shapeOf fills in width and height for a whole
    // frame, and top stays 0 there.
    return {columns[index], boxCount(style) / columns[index], 0, 0, 0};
}

StyleShape shapeOf(int style, const Stage& stage)
{
    // A whole frame splits evenly: a 12000 × 9000 frame in FourInTwoRows gives 6000 × 4500 cells
    // starting at the frame's top.
    if (stage.wholeFrame) {
        StyleShape shape = frameShapeOf(style);
        shape.width = stage.width / shape.columns;
        shape.height = stage.height / shape.rows;
        return shape;
    }
    const double SW = stage.width;
    const double SH = stage.height;
    const double T = PictureTop;
    // On screen every style but the single box starts at PictureTop, under the line's border. On a
    // stage too short for the margins these heights come out negative, and slot and shiftToBox
    // clamp them to zero.
    switch (style) {
    case TwoSideBySide:
        return {2, 1, SW / 2, SH - (LineTop + LineWidth) - 425, T};
    case TwoStacked:
        return {1, 2, SW, (SH - (LineTop + LineWidth)) / 2, T};
    case ThreeSideBySide:
        return {3, 1, SW / 3, (SH - LineTop) + LineWidth - 425, T};
    case FourInTwoRows:
        return {2, 2, SW / 2, ((SH - LineTop) + LineWidth) / 2, T};
    case EightInTwoRows:
        return {4, 2, SW / 4, ((SH - LineTop) + LineWidth) / 2, T};
    default:
        return {1, 1, SW, SH - 425, LineTop};
    }
}

// SW / n rounded to a whole twip, halves to even: how far a fitted picture moves sideways.
double wholeStep(double SW, int n)
{
    // Halves go to the even twip, so the step is the same whatever the stage: SW 9435 with n = 2
    // gives 4717.5, which rounds to 4718.
    return double(Numbers::roundHalfEven(SW / n));
}

} // namespace

int boxCount(int style)
{
    // The box count for styles 1 to 6, indexed after the style is clamped into range.
    static constexpr int counts[] = {1, 2, 2, 3, 4, 8};
    return counts[std::clamp(style, int(OneBox), int(LastStyle)) - 1];
}

int columnCount(int style)
{
    // Columns come from the whole-frame grid, so the count is the same on screen and in a video
    // frame.
    return frameShapeOf(style).columns;
}

QRectF slot(int style, int box, const Stage& stage)
{
    const StyleShape shape = shapeOf(style, stage);
    // A box number outside 1 to the style's count is clamped to the nearest end. The index then
    // gives column = index % columns and row = index / columns: EightInTwoRows box 6 has index 5,
    // which is column 1, row 1.
    const int index = std::clamp(box, 1, boxCount(style)) - 1;
    const double width = std::max(0.0, shape.width);
    const double height = std::max(0.0, shape.height);
    return {(index % shape.columns) * width, shape.top + (index / shape.columns) * height, width,
            height};
}

QPointF shiftToBox(int style, int box, const Stage& stage)
{
    const double SW = stage.width;
    const double rowHeight = std::max(0.0, shapeOf(style, stage).height);
    // Inside a row a picture moves one column left, rounded to a whole twip. From the first box of
    // the lower row to the last box of the upper row (box 3 to 2 in FourInTwoRows, box 5 to 4 in
    // EightInTwoRows) it moves right across the row and up one row.
    switch (style) {
    case TwoSideBySide:
        return {-wholeStep(SW, 2), 0};
    case TwoStacked:
        return {0, -rowHeight};
    case ThreeSideBySide:
        return {-wholeStep(SW, 3), 0};
    case FourInTwoRows:
        return box == 2 ? QPointF(SW / 2, -rowHeight) : QPointF(-wholeStep(SW, 2), 0);
    case EightInTwoRows:
        return box == 4 ? QPointF(SW / 4 * 3, -rowHeight) : QPointF(-wholeStep(SW, 4), 0);
    default:
        return {0, 0};
    }
}

QRectF shifted(const QRectF& source, const QPointF& shift)
{
    return source.translated(shift);
}

QRectF bestFit(const QRectF& slot, const PictureSize& picture)
{
    // An unknown size or an empty slot returns the slot unchanged, which also keeps the divisions
    // below away from zero.
    if (!picture.known() || slot.width() <= 0 || slot.height() <= 0)
        return slot;
    // Single precision, as the ratios have always been computed.
    const float rW = float(picture.width) / float(slot.width());
    const float rH = float(picture.height) / float(slot.height());
    QRectF box = slot;
    // The larger ratio is the side that limits the fit. A 4000 × 2000 picture in a 2000 × 2000
    // slot has rW = 2 and rH = 1, so its height becomes 2000 / 2 = 1000, starting 500 below the
    // slot's top.
    if (rW > rH) {
        const double height = picture.height / rW;
        box.setTop(slot.top() + (slot.height() - height) / 2);
        box.setHeight(height);
    } else {
        const double width = picture.width / rH;
        box.setLeft(slot.left() + (slot.width() - width) / 2);
        box.setWidth(width);
    }
    return box;
}

QPoint fullSizeOrigin(const QSize& picturePixels, const QSize& boxPixels)
{
    // Each side is half the difference, rounded half to even: a 51-pixel picture in a 100-pixel
    // box gives 50 − 25.5 = 24.5, which rounds to 24.
    return {int(Numbers::roundHalfEven(boxPixels.width() / 2.0 - picturePixels.width() / 2.0)),
            int(Numbers::roundHalfEven(boxPixels.height() / 2.0 - picturePixels.height() / 2.0))};
}

} // namespace StageGeometry
