/*
 * Computes the viewer toolbar's rectangles, in twips, from the window's outer width W. The five
 * top buttons take floored fractions of W and sit side by side. The play panel, its label and the
 * seven fixed-width play buttons follow them, and the bubble-help frame takes the rest of the
 * width. Each rectangle starts at the right edge of the one before it, so the assignments must
 * keep this order.
 */
#include "ViewToolbarLayout.h"

#include "viewer/StageGeometry.h"

#include <cmath>

ViewToolbarLayout ViewToolbarLayout::compute(double W)
{
    ViewToolbarLayout l;
    // Widths are floored to whole twips. For example, with W = 12000, 0.0728 gives 873.6, which
    // becomes 873.
    const auto widthOf = [W](double fraction) { return std::floor(W * fraction); };
    l.viewPlayList = {0, 0, widthOf(0.0728), 405};
    l.screen = {l.viewPlayList.right(), 0, widthOf(0.069), 405};
    l.orientation = {l.screen.right(), 0, widthOf(0.0928), 405};
    l.speed = {l.orientation.right(), 0, widthOf(0.066), 405};
    l.playClick = {l.speed.right(), 0, widthOf(0.05), 405};

    // The play panel starts 40 twips to the right of the Play options button.
    const double panel = l.playClick.right() + 40;
    l.playLabel = {panel + 40, 105, 615, 255};
    // The play buttons keep their design widths, each starting where the previous one ends.
    QRectF* buttons[] = {&l.play,       &l.stop,        &l.pause,  &l.rewind,
                         &l.rewindFive, &l.forwardFive, &l.forward};
    const double widths[] = {195, 255, 255, 375, 375, 375, 375};
    // The seven widths add up to 2205, so forward ends at panel + 2970 and the frame below is 3020
    // wide.
    double left = panel + 765;
    for (int i = 0; i < 7; ++i) {
        *buttons[i] = {left, 25, widths[i], 345};
        left += widths[i];
    }
    l.playPanelFrame = {panel, 0, l.forward.right() + 50 - panel, 390};
    const double help = l.playPanelFrame.right() + 205;
    // The bubble frame starts 205 twips after the play panel and ends 50 twips short of W.
    l.bubbleFrame = {help, 0, W - help - 50, 390};
    l.bubbleHelp = {help + 50, 50, l.bubbleFrame.width() - 80, 255};
    l.toolbarBackdrop = {-240, 0, W + 240, 420};
    // The line's border width of 5 counts pixels, 75 twips, drawn centred on the line.
    constexpr double lineThickness = 75;
    // Centring the line on LineTop puts its top 37.5 twips above LineTop.
    l.topLine = {-120, StageGeometry::LineTop - lineThickness / 2, W + 120, lineThickness};
    return l;
}
