/*
 * Holds the main window's layout in twips: a box per control and backdrop, and a line per frame
 * line, starting from the designed values set in the constructor. resize compares the new frame
 * size with the last one and runs horizontal and then vertical with the ratio between the two
 * sizes. Each rule scales some values, derives others from the frame lines, and caps the play-list
 * buttons. fitBottomBand fits the bottom band to the client area's height. keepInside pulls the
 * grid column, the strip and then any control left until it ends within the client width.
 * Controls' real places come in through setRect before the rules run.
 */
#include "MainLayoutEngine.h"

#include "common/Numbers.h"

#include <algorithm>
#include <span>

namespace
{

// numbered(1, 35) gives "Image1" to "Image35" in order. It gives an empty list when first is
// greater than last.
QStringList numbered(int first, int last)
{
    QStringList names;
    for (int n = first; n <= last; ++n)
        names << QStringLiteral("Image%1").arg(n);
    return names;
}

// One end of a frame line that stretches with the window.
struct LineEnd {
    const char* line;
    // The member pointer picks which coordinate of the named line is scaled, so one entry stands
    // for one end of one line.
    double FrameLine::*coordinate;
};

// The line ends that stretch with the window's width.
constexpr LineEnd WidthScaled[] = {
    {"BottomLine", &FrameLine::X2}, {"RightLine", &FrameLine::X1}, {"RightLine", &FrameLine::X2},
    {"TopLine2", &FrameLine::X2},   {"MidLine", &FrameLine::X1},   {"MidLine", &FrameLine::X2},
    {"MidLine2", &FrameLine::X1},   {"MidLine2", &FrameLine::X2},  {"BottomLine2", &FrameLine::X2},
};

// The line ends that stretch with the window's height, by the plain ratio.
constexpr LineEnd HeightScaled[] = {
    {"LeftLine", &FrameLine::Y2},    {"RightLine", &FrameLine::Y2}, {"BottomLine2", &FrameLine::Y1},
    {"BottomLine2", &FrameLine::Y2}, {"MidLine", &FrameLine::Y1},   {"MidLine", &FrameLine::Y2},
    {"MidLine2", &FrameLine::Y1},    {"MidLine2", &FrameLine::Y2},
};

// The line ends of the top band, which stretch with the height by the capped ratio of the
// play-list buttons.
constexpr LineEnd TopBandScaled[] = {
    {"TopLine2", &FrameLine::Y1},
    {"TopLine2", &FrameLine::Y2},
};

void scaleLines(QHash<QString, FrameLine>& lines, std::span<const LineEnd> ends, double r)
{
    // operator[] would insert a default line for an unknown name. Every name in the three tables
    // is set in the constructor.
    for (const LineEnd& end : ends)
        lines[QLatin1String(end.line)].*end.coordinate *= r;
}

// The button cap: the ratio that brings size to at most cap, or r when it stays below.
double capped(double r, double size, double cap)
{
    // For example, with a width of 800 and r = 1.5, 1200 exceeds 1008, so the ratio becomes
    // 1008/800 = 1.26.
    return size * r > cap ? cap / size : r;
}

} // namespace

MainLayoutEngine::MainLayoutEngine()
{
    lines_[QStringLiteral("TopLine2")] = {0, 840, 9600, 840, 5};
    lines_[QStringLiteral("BottomLine2")] = {0, 4320, 9600, 4320, 5};
    lines_[QStringLiteral("BottomLine")] = {-120, 6360, 9600, 6360, 5};
    lines_[QStringLiteral("LeftLine")] = {0, -1320, 0, 6360, 5};
    lines_[QStringLiteral("RightLine")] = {9600, 0, 9600, 6360, 5};
    lines_[QStringLiteral("MidLine")] = {5160, 840, 5160, 4680, 4};
    lines_[QStringLiteral("MidLine2")] = {3000, 4320, 3000, 6360, 4};
    // Boxes are left, top, width and height in twips, the order rect and setRect use. Control
    // boxes are filled in through setRect.
    boxes_[QStringLiteral("BackDrop1")] = {0, 0, 9585, 855};
    boxes_[QStringLiteral("BackDrop2")] = {3010, 4320, 6615, 570};
    boxes_[QStringLiteral("Shape1")] = {5880, 0, 3375, 800};
    boxes_[QStringLiteral("BackFill1")] = {8760, 840, 855, 3495};
}

QRectF MainLayoutEngine::rect(const QString& name) const
{
    // value() looks the box up without inserting one, so reading an unset name leaves the table
    // unchanged.
    const Box b = boxes_.value(name);
    return QRectF(b.left, b.top, b.width, b.height);
}

void MainLayoutEngine::setRect(const QString& name, const QRectF& rect)
{
    // This overwrites whatever the rules last computed. relayout calls it for each control found
    // before running the rules, so the rules start from where the owners left the controls.
    boxes_[name] = {rect.left(), rect.top(), rect.width(), rect.height()};
}

const QStringList& MainLayoutEngine::lineNames()
{
    static const QStringList names{"TopLine2",  "BottomLine2", "BottomLine", "LeftLine",
                                   "RightLine", "MidLine",     "MidLine2"};
    return names;
}

const QStringList& MainLayoutEngine::backdropNames()
{
    static const QStringList names{"BackDrop1", "BackDrop2", "Shape1", "BackFill1"};
    return names;
}

const QStringList& MainLayoutEngine::pictureNames()
{
    static const QStringList names = numbered(1, 35);
    return names;
}

const QStringList& MainLayoutEngine::controlNames()
{
    // Pictures come first, then the other controls. keepInside and relayout both walk this list.
    static const QStringList names = pictureNames() + QStringList{"Drive1",
                                                                  "Dir1",
                                                                  "File1",
                                                                  "FavoritesLabel",
                                                                  "FavoritesCombo1",
                                                                  "FavoritesList",
                                                                  "Check1",
                                                                  "Check2",
                                                                  "Check3",
                                                                  "Check4",
                                                                  "Check5",
                                                                  "Check6",
                                                                  "Scroll",
                                                                  "Next5",
                                                                  "Previous5",
                                                                  "Scroll2",
                                                                  "CopyOver",
                                                                  "Insert",
                                                                  "Swap",
                                                                  "Frame1",
                                                                  "BubbleHelp",
                                                                  "BubbleHelp2",
                                                                  "BubbleHelp3",
                                                                  "ThumbCreater",
                                                                  "Advanced",
                                                                  "SavePlayList",
                                                                  "Clear",
                                                                  "MakeList",
                                                                  "ViewPlayList",
                                                                  "EditPlaylist",
                                                                  "MakeThumbnailsButton"};
    return names;
}

MainLayoutEngine::Outcome MainLayoutEngine::resize(double width, double height, double innerHeight,
                                                   double& lastWidth, double& lastHeight)
{
    Outcome outcome;
    // Exact comparison: MainLayout rounds the sizes to hundredths of a twip beforehand, so a
    // rounding difference does not count as a change.
    const bool widthChanged = width != lastWidth;
    const bool heightChanged = height != lastHeight;
    // When lastWidth is not positive, the rule is skipped but the width is still recorded, so the
    // next call scales from it. For example, going from 9600 to 12000 gives r = 1.25.
    if (widthChanged && lastWidth > 0) {
        horizontal(width / lastWidth, outcome.layoutsRun == 0, outcome);
        ++outcome.layoutsRun;
    }
    if (widthChanged)
        lastWidth = width;
    if (heightChanged && lastHeight > 0) {
        // vertical is the first step only when the width rule did not run in this call, so
        // pictures are flagged as hidden at most once.
        vertical(height / lastHeight, innerHeight, outcome.layoutsRun == 0, outcome);
        ++outcome.layoutsRun;
    }
    if (heightChanged)
        lastHeight = height;
    return outcome;
}

MainLayoutEngine::Outcome MainLayoutEngine::fitToInnerHeight(double innerHeight)
{
    fitBottomBand(innerHeight);
    Outcome outcome;
    // Reports one layout run, so the caller places the controls again.
    outcome.layoutsRun = 1;
    return outcome;
}

void MainLayoutEngine::fitBottomBand(double innerHeight)
{
    // MainLayout compares BottomLine.Y1 with this same value to decide whether to call this again.
    ln("BottomLine").Y1 = ln("BottomLine").Y2 = innerHeight - BottomMargin;
    const double bottom = ln("BottomLine").Y1;
    const double stripTop = ln("BottomLine2").Y1;
    ln("MidLine2").Y2 = bottom;
    // The preview sits 50 below the strip's top and ends 30 above the bottom line. With the strip
    // top at 4320 and the bottom at 6360, it gets top 4370 and height 1960.
    image(35).top = stripTop + 50;
    image(35).height = bottom - stripTop - 80;

    // The strip's two slot rows share the space from BackDrop2's bottom to the bottom line. With
    // the designed 4320+570 = 4890 and a bottom of 6360, each slot is 735 high, Image21 to Image27
    // at 4890 and Image28 to Image34 at 5625.
    const double row1 = box("BackDrop2").top + box("BackDrop2").height;
    const double slot = (bottom - row1) / 2;
    for (int n = 21; n <= 34; ++n) {
        image(n).top = n <= 27 ? row1 : row1 + slot;
        image(n).height = slot;
    }
    box("Scroll2").top = row1;
    // Scroll2 spans both slot rows.
    box("Scroll2").height = 2 * slot;
}

bool MainLayoutEngine::fitGridColumn(double clientWidth)
{
    // The all-rows box is designed to stand apart, beyond the page buttons' column: it alone is
    // brought in by the general rule, between the two buttons and clear of the scroll bar.
    static const QStringList column{"Check1", "Check2", "Check3",    "Check4",
                                    "Check5", "Scroll", "Previous5", "Next5"};
    double right = 0;
    for (const QString& name : column)
        right = std::max(right, box(name).left + box(name).width);
    const double over = right - clientWidth;
    if (over <= 0)
        return false;
    // Each of the four grid columns gives up a quarter of the overflow, so the grid's right edge
    // moves left by exactly over. A width of 900 with an overflow of 200 becomes 850, and the
    // width never drops below 0.
    const double w = std::max(0.0, image(1).width - over / 4);
    for (int n = 1; n <= 20; ++n) {
        image(n).width = w;
        // image(1).left is unchanged, and cell n lands in column (n-1)%4 from it.
        image(n).left = image(1).left + ((n - 1) % 4) * w;
    }
    // Check6 is not measured but moves with the column, so it stays beside the page buttons.
    for (const QString& name : column + QStringList{"Check6"})
        box(name).left -= over;
    // BackFill1 keeps its right edge while its left edge follows the column.
    box("BackFill1").left -= over;
    box("BackFill1").width += over;
    return true;
}

bool MainLayoutEngine::fitStrip(double clientWidth)
{
    const double over = box("Scroll2").left + box("Scroll2").width - clientWidth;
    if (over <= 0)
        return false;
    // The seven strip columns share the overflow, as the grid's four columns do above.
    const double s = std::max(0.0, image(21).width - over / 7);
    for (int n = 21; n <= 34; ++n) {
        image(n).width = s;
        image(n).left = image(21).left + ((n - 21) % 7) * s;
    }
    box("Scroll2").left -= over;
    return true;
}

bool MainLayoutEngine::keepInside(double clientWidth)
{
    bool moved = fitGridColumn(clientWidth);
    // fitStrip is written before the ||, so it always runs even when the grid column already
    // moved.
    moved = fitStrip(clientWidth) || moved;
    for (const QString& name : controlNames()) {
        Box& b = box(name);
        // A control wider than the client area is put at 0. Controls are only ever moved left
        // here, never right.
        const double left = std::max(0.0, clientWidth - b.width);
        if (b.left > left) {
            b.left = left;
            moved = true;
        }
    }
    return moved;
}

void MainLayoutEngine::scaleLeftAndWidth(const QStringList& names, double r)
{
    for (const QString& name : names) {
        box(name).left *= r;
        box(name).width *= r;
    }
}

void MainLayoutEngine::horizontal(double r, bool firstStep, Outcome& outcome)
{
    // The lines are scaled first because the positions below are derived from RightLine, MidLine
    // and MidLine2.
    scaleLines(lines_, WidthScaled, r);
    scaleLeftAndWidth({"Drive1", "Dir1", "FavoritesLabel", "FavoritesCombo1", "File1"}, r);
    box("FavoritesList").width = box("File1").width;
    box("FavoritesList").left = box("File1").left;

    if (firstStep)
        outcome.picturesHidden = true;

    const double right = ln("RightLine").X1;
    // The four grid columns share the space between MidLine and RightLine less 900, rounded half
    // to even. At r = 1.25, (12000-6450-900)/4 = 1162.5 gives 1162.
    const double w = double(Numbers::roundHalfEven((right - ln("MidLine").X1 - 900) / 4));
    for (int n = 1; n <= 20; ++n) {
        image(n).width = w;
        image(n).left = ln("MidLine").X1 + 40 + ((n - 1) % 4) * w;
    }

    for (int n = 1; n <= 5; ++n)
        box(QStringLiteral("Check%1").arg(n)).left = image(20).left + w + 40;
    // The scroll bar is 295 right of the row boxes, and the page buttons and the all-rows box sit
    // at its right edge.
    box("Scroll").left = box("Check1").left + 295;
    for (const char* name : {"Next5", "Previous5", "Check6"})
        box(name).left = box("Scroll").left + box("Scroll").width;

    // The backdrop reaches from the grid's right edge to the right frame line.
    box("BackFill1").left = image(20).left + image(2).width;
    box("BackFill1").width = right - (image(20).left + image(20).width);

    // The strip has seven slots between MidLine2 and RightLine less 500. At the designed size,
    // (9600-3000-500)/7 = 871.43 gives 871.
    const double s = double(Numbers::roundHalfEven((right - ln("MidLine2").X1 - 500) / 7));
    for (int n = 21; n <= 34; ++n)
        image(n).width = s;
    image(21).left = ln("MidLine2").X1 + 40;
    for (int n = 22; n <= 27; ++n)
        image(n).left = image(n - 1).left + s;
    // Image28 to Image34 sit under Image21 to Image27.
    for (int n = 28; n <= 34; ++n)
        image(n).left = image(n - 7).left;

    // The preview spans from LeftLine to MidLine2, inset 40 on each side.
    image(35).width = ln("MidLine2").X1 - ln("LeftLine").X1 - 80;
    image(35).left = ln("LeftLine").X1 + 40;
    box("Scroll2").left = image(34).left + s + 40;

    scaleLeftAndWidth({"BackDrop1", "BubbleHelp", "BubbleHelp2", "BubbleHelp3", "Shape1"}, r);
    box("ThumbCreater").left = box("Shape1").left - 1500;
    // It grows with the window only as far as the balloon, which stands 1500 twips right of it.
    box("ThumbCreater").width = std::min(box("ThumbCreater").width * r, 1500.0 - 50);
    scaleLeftAndWidth({"BackDrop2", "Advanced", "SavePlayList", "Clear", "Frame1"}, r);
    // Scaling CopyOver alone would slide it over Swap; the three options are laid out together.
    placeInsertionOptions();

    // The three play-list buttons grow by at most the ratio that brings MakeList to 1008. The
    // thumbnails button copies MakeList's width and follows EditPlaylist.
    const double buttonR = capped(r, box("MakeList").width, 1008);
    scaleLeftAndWidth({"MakeList", "ViewPlayList", "EditPlaylist"}, buttonR);
    box("MakeThumbnailsButton").width = box("MakeList").width;
    box("MakeThumbnailsButton").left = box("EditPlaylist").left + box("EditPlaylist").width;
}

void MainLayoutEngine::placeInsertionOptions()
{
    const Box frame = box("Frame1");
    // With a frame 3000 wide, CopyOver goes to 900 and Swap to 1000+900+80 = 1980.
    box("Insert").left = 50;
    box("CopyOver").left = frame.width / 3 - 100;
    box("Swap").left = frame.width / 3 + box("CopyOver").left + 80;
    // The frame's height follows every size the window went through and may end shorter than an
    // option, and a narrow frame leaves the last option less room than its caption: each option
    // is kept wholly inside the frame and clear of the next, its caption fitted to what is left.
    // Each takes its designed size where there is room for it.
    const char* options[] = {"Insert", "CopyOver", "Swap"};
    constexpr double widths[] = {850, 1040, 800};
    for (int i = 0; i < 3; ++i) {
        Box& option = box(options[i]);
        option.height = std::min(250.0, frame.height);
        option.top = std::clamp(frame.height / 2 - 50, 0.0, frame.height - option.height);
        const double right = i < 2 ? box(options[i + 1]).left : frame.width;
        // Each option ends at the next one's left, and the last at the frame's width. In the
        // example above, Insert gets min(900-50, 850) = 850 and Swap gets min(3000-1980, 800) =
        // 800.
        option.width = std::clamp(right - option.left, 0.0, widths[i]);
    }
}

void MainLayoutEngine::vertical(double r, double innerHeight, bool firstStep, Outcome& outcome)
{
    scaleLines(lines_, HeightScaled, r);

    if (firstStep)
        outcome.picturesHidden = true;

    for (const char* name : {"Advanced", "SavePlayList", "Clear", "Frame1"})
        box(name).top *= r;
    // BackDrop2 is scaled before fitBottomBand because the strip rows start at its bottom edge.
    box("BackDrop2").top *= r;
    box("BackDrop2").height *= r;
    fitBottomBand(innerHeight);
    const double stripTop = ln("BottomLine2").Y1;

    // From here on the capped ratio serves every scaled value, the top band included.
    r = capped(r, box("MakeList").height, 473);
    // For example, a MakeList height of 400 at r = 1.5 gives 600, which is over 473, so the ratio
    // becomes 473/400 = 1.1825.
    for (const char* name : {"MakeList", "ViewPlayList", "EditPlaylist", "Advanced", "SavePlayList",
                             "Clear", "Frame1"})
        box(name).height *= r;

    placeInsertionOptions();

    box("Shape1").height *= r;
    scaleLines(lines_, TopBandScaled, r);
    const double top = ln("TopLine2").Y1;
    // ThumbCreater takes three quarters of the top band's height, less 15.
    box("ThumbCreater").height = (top - 15) * 0.75;
    box("BackDrop1").top *= r;
    box("BackDrop1").height *= r;
    box("Shape1").top *= r;

    // The balloon's three text lines split its height less 50. Shape1 at 800 gives 250 per line
    // and font size 8, while at 600 it gives 183.3 and size 6.
    const double lineHeight = (box("Shape1").height - 50) / 3;
    bubbleFontSize_ = lineHeight >= 200 ? 8 : 6;
    double lineTop = box("Shape1").top + 10;
    for (const char* name : {"BubbleHelp", "BubbleHelp2", "BubbleHelp3"}) {
        box(name).top = lineTop;
        box(name).height = lineHeight;
        lineTop += lineHeight;
    }
    box("ThumbCreater").top = box("Shape1").top + 50;

    // g is the middle band's height, between TopLine2 and BottomLine2, rounded half to even. The
    // lists and the scroll bar are inset 50 at its top and bottom.
    const double g = double(Numbers::roundHalfEven(stripTop - top));
    for (const char* name : {"File1", "FavoritesList"}) {
        box(name).top = top + 50;
        box(name).height = g - 100;
    }
    ln("MidLine").Y1 = top;
    ln("MidLine").Y2 = stripTop;
    ln("MidLine2").Y1 = stripTop;

    box("Scroll").top = top + 50;
    box("Scroll").height = g - 100;
    box("Previous5").top = box("Scroll").top;
    box("BackFill1").top = top;
    box("BackFill1").height = stripTop - top;
    // Next5's bottom edge sits 10 below the scroll bar's bottom edge.
    box("Next5").top = box("Scroll").top + box("Scroll").height - box("Next5").height + 10;

    box("Drive1").top = top + 100;
    box("Dir1").top = box("Drive1").top + box("Drive1").height + 100;
    // Dir1 stops 800 above the strip, leaving room for the favourites label and combo beneath it.
    box("Dir1").height = stripTop - box("Dir1").top - 800;
    box("FavoritesLabel").top = box("Dir1").top + box("Dir1").height + 50;
    box("FavoritesCombo1").top = box("FavoritesLabel").top + 375;

    // Five grid rows share g-100, and cell n is in row (n-1)/4. With g = 3480, each row is 676
    // high.
    const double cell = (g - 100) / 5;
    for (int n = 1; n <= 20; ++n) {
        image(n).height = cell;
        image(n).top = top + 50 + ((n - 1) / 4) * cell;
    }

    // The row boxes start 100 above the middle of the first row and are spaced g/5 apart. Check6
    // sits level with the middle box.
    const double b = g / 5;
    box("Check1").top = image(1).top + image(1).height / 2 - 100;
    for (int n = 2; n <= 5; ++n)
        box(QStringLiteral("Check%1").arg(n)).top =
            box(QStringLiteral("Check%1").arg(n - 1)).top + b;
    box("Check6").top = box("Check3").top;

    // The thumbnails button mirrors MakeList's top and height.
    box("MakeThumbnailsButton").top = box("MakeList").top;
    box("MakeThumbnailsButton").height = box("MakeList").height;
    box("MakeThumbnailsButton").left = box("EditPlaylist").left + box("EditPlaylist").width;
}
