#pragma once

#include "pictures/PictureSizeReader.h"

#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QSizeF>

// Where the picture boxes of a show stand, in twips of their stage.
namespace StageGeometry
{

inline constexpr double LineTop = 440; // Y1 of the toolbar's bottom line
inline constexpr double LineWidth = 5; // its border width
inline constexpr double PictureTop = LineTop + LineWidth;
inline constexpr int MaxBoxes = 8;

// The stage the boxes stand on, in twips. On screen it is the viewer's client area: the
// pictures start below the toolbar's line and some styles leave a margin at its foot. A video
// frame is all stage: every style's boxes share the whole frame.
struct Stage {
    double width = 0;
    double height = 0;
    bool wholeFrame = false;

    QSizeF size() const { return {width, height}; }
    bool operator==(const Stage&) const = default;
};

// The six orientation styles, numbered as the dialog's tiles and the export's --style count them.
enum Style {
    OneBox = 1,
    TwoSideBySide,
    TwoStacked,
    ThreeSideBySide,
    FourInTwoRows,
    EightInTwoRows,
    LastStyle = EightInTwoRows
};
// How a picture sits in its box, numbered as the export's --size counts the options.
enum class Size { FullSizeCentered = 1, BestFit, FitToOrientationStyle };

// The two-box styles: with new pictures on every transition they pass one picture over each time.
constexpr bool isPair(int style)
{
    return style == TwoSideBySide || style == TwoStacked;
}

// The number of boxes style 1 to 6 uses: 1, 2, 2, 3, 4, 8.
int boxCount(int style);
// How many boxes stand side by side in one row of the style.
int columnCount(int style);
// The slot of box (1-based) in a style. Sizes are fractional; a stage too small for the
// margins gives empty boxes rather than negative ones.
QRectF slot(int style, int box, const Stage& stage);
// How a fitted picture moves when it passes from box + 1 to box in a sliding show.
QPointF shiftToBox(int style, int box, const Stage& stage);
// The target's geometry when it takes the source's picture: the source moved by shift.
QRectF shifted(const QRectF& source, const QPointF& shift);
// The largest rectangle of the picture's proportions that fits the slot, centred in it. A
// picture of unknown size leaves the slot as it is.
QRectF bestFit(const QRectF& slot, const PictureSize& picture);
// Where a picture drawn at its natural size stands in a box of boxPixels, centred; negative
// when the picture is larger than the box.
QPoint fullSizeOrigin(const QSize& picturePixels, const QSize& boxPixels);

} // namespace StageGeometry
