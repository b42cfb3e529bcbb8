#include "MainLayoutEngine.h"

#include "common/Numbers.h"

#include <algorithm>

namespace {

QStringList numbered(int first, int last)
{
    QStringList names;
    for (int n = first; n <= last; ++n)
        names << QStringLiteral("Image%1").arg(n);
    return names;
}

// The button cap: the ratio that brings size to at most cap, or r when it stays below.
double capped(double r, double size, double cap)
{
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
    boxes_[QStringLiteral("BackDrop1")] = {0, 0, 9585, 855};
    boxes_[QStringLiteral("BackDrop2")] = {3010, 4320, 6615, 570};
    boxes_[QStringLiteral("Shape1")] = {5880, 0, 3375, 800};
    boxes_[QStringLiteral("BackFill1")] = {8760, 840, 855, 3495};
}

QRectF MainLayoutEngine::rect(const QString& name) const
{
    const Box b = boxes_.value(name);
    return QRectF(b.Left, b.Top, b.Width, b.Height);
}

void MainLayoutEngine::setRect(const QString& name, const QRectF& rect)
{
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
    const bool widthChanged = width != lastWidth;
    const bool heightChanged = height != lastHeight;
    if (widthChanged && lastWidth > 0) {
        horizontal(width / lastWidth, outcome.layoutsRun == 0, outcome);
        ++outcome.layoutsRun;
    }
    if (widthChanged)
        lastWidth = width;
    if (heightChanged && lastHeight > 0) {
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
    outcome.layoutsRun = 1;
    return outcome;
}

void MainLayoutEngine::fitBottomBand(double innerHeight)
{
    ln("BottomLine").Y1 = ln("BottomLine").Y2 = innerHeight - 20;
    const double bottom = ln("BottomLine").Y1;
    const double stripTop = ln("BottomLine2").Y1;
    ln("MidLine2").Y2 = bottom;
    image(35).Top = stripTop + 50;
    image(35).Height = bottom - stripTop - 80;

    const double row1 = box("BackDrop2").Top + box("BackDrop2").Height;
    const double slot = (bottom - row1) / 2;
    for (int n = 21; n <= 34; ++n) {
        image(n).Top = n <= 27 ? row1 : row1 + slot;
        image(n).Height = slot;
    }
    box("Scroll2").Top = row1;
    box("Scroll2").Height = 2 * slot;
}

bool MainLayoutEngine::keepInside(double clientWidth)
{
    bool moved = false;
    for (const QString& name : controlNames()) {
        Box& b = box(name);
        const double left = std::max(0.0, clientWidth - b.Width);
        if (b.Left > left) {
            b.Left = left;
            moved = true;
        }
    }
    return moved;
}

void MainLayoutEngine::scaleLeftAndWidth(const QStringList& names, double r)
{
    for (const QString& name : names) {
        box(name).Left *= r;
        box(name).Width *= r;
    }
}

void MainLayoutEngine::horizontal(double r, bool firstStep, Outcome& outcome)
{
    ln("BottomLine").X2 *= r;
    ln("RightLine").X1 *= r;
    ln("RightLine").X2 *= r;
    ln("TopLine2").X2 *= r;
    ln("MidLine").X1 *= r;
    ln("MidLine").X2 *= r;
    ln("MidLine2").X1 *= r;
    ln("MidLine2").X2 *= r;
    ln("BottomLine2").X2 *= r;
    scaleLeftAndWidth({"Drive1", "Dir1", "FavoritesLabel", "FavoritesCombo1", "File1"}, r);
    box("FavoritesList").Width = box("File1").Width;
    box("FavoritesList").Left = box("File1").Left;

    if (firstStep)
        outcome.picturesHidden = true;

    const double right = ln("RightLine").X1;
    const double w = double(Numbers::RoundHalfEven((right - ln("MidLine").X1 - 900) / 4));
    for (int n = 1; n <= 20; ++n) {
        image(n).Width = w;
        image(n).Left = ln("MidLine").X1 + 40 + ((n - 1) % 4) * w;
    }

    for (int n = 1; n <= 5; ++n)
        box(QStringLiteral("Check%1").arg(n)).Left = image(20).Left + w + 40;
    box("Scroll").Left = box("Check1").Left + 295;
    for (const char* name : {"Next5", "Previous5", "Check6"})
        box(name).Left = box("Scroll").Left + box("Scroll").Width;

    // The backdrop reaches from the grid's right edge to the right frame line.
    box("BackFill1").Left = image(20).Left + image(2).Width;
    box("BackFill1").Width = right - (image(20).Left + image(20).Width);

    const double s = double(Numbers::RoundHalfEven((right - ln("MidLine2").X1 - 500) / 7));
    for (int n = 21; n <= 34; ++n)
        image(n).Width = s;
    image(21).Left = ln("MidLine2").X1 + 40;
    for (int n = 22; n <= 27; ++n)
        image(n).Left = image(n - 1).Left + s;
    for (int n = 28; n <= 34; ++n)
        image(n).Left = image(n - 7).Left;

    image(35).Width = ln("MidLine2").X1 - ln("LeftLine").X1 - 80;
    image(35).Left = ln("LeftLine").X1 + 40;
    box("Scroll2").Left = image(34).Left + s + 40;

    scaleLeftAndWidth({"BackDrop1", "BubbleHelp", "BubbleHelp2", "BubbleHelp3", "Shape1"}, r);
    box("ThumbCreater").Left = box("Shape1").Left - 1500;
    box("ThumbCreater").Width *= r;
    scaleLeftAndWidth({"BackDrop2", "Advanced", "SavePlayList", "Clear", "Frame1"}, r);
    // Scaling CopyOver alone would slide it over Swap; the three options are laid out together.
    placeInsertionOptions();

    const double buttonR = capped(r, box("MakeList").Width, 1008);
    scaleLeftAndWidth({"MakeList", "ViewPlayList", "EditPlaylist"}, buttonR);
    box("MakeThumbnailsButton").Width = box("MakeList").Width;
    box("MakeThumbnailsButton").Left = box("EditPlaylist").Left + box("EditPlaylist").Width;
}

void MainLayoutEngine::placeInsertionOptions()
{
    const Box frame = box("Frame1");
    box("Insert").Top = box("CopyOver").Top = box("Swap").Top = frame.Height / 2 - 50;
    box("Insert").Left = 50;
    box("CopyOver").Left = frame.Width / 3 - 100;
    box("Swap").Left = frame.Width / 3 + box("CopyOver").Left + 80;
}

void MainLayoutEngine::vertical(double r, double innerHeight, bool firstStep, Outcome& outcome)
{
    ln("LeftLine").Y2 *= r;
    ln("RightLine").Y2 *= r;
    ln("BottomLine2").Y1 *= r;
    ln("BottomLine2").Y2 *= r;
    ln("MidLine").Y1 *= r;
    ln("MidLine").Y2 *= r;
    ln("MidLine2").Y1 *= r;
    ln("MidLine2").Y2 *= r;

    if (firstStep)
        outcome.picturesHidden = true;

    for (const char* name : {"Advanced", "SavePlayList", "Clear", "Frame1"})
        box(name).Top *= r;
    box("BackDrop2").Top *= r;
    box("BackDrop2").Height *= r;
    fitBottomBand(innerHeight);
    const double stripTop = ln("BottomLine2").Y1;

    // From here on the capped ratio serves every scaled value, the top band included.
    r = capped(r, box("MakeList").Height, 473);
    for (const char* name : {"MakeList", "ViewPlayList", "EditPlaylist", "Advanced", "SavePlayList",
                             "Clear", "Frame1"})
        box(name).Height *= r;

    placeInsertionOptions();

    box("Shape1").Height *= r;
    ln("TopLine2").Y1 *= r;
    ln("TopLine2").Y2 *= r;
    const double top = ln("TopLine2").Y1;
    box("ThumbCreater").Height = (top - 15) * 0.75;
    box("BackDrop1").Top *= r;
    box("BackDrop1").Height *= r;
    box("Shape1").Top *= r;

    const double lineHeight = (box("Shape1").Height - 50) / 3;
    bubbleFontSize_ = lineHeight >= 200 ? 8 : 6;
    double lineTop = box("Shape1").Top + 10;
    for (const char* name : {"BubbleHelp", "BubbleHelp2", "BubbleHelp3"}) {
        box(name).Top = lineTop;
        box(name).Height = lineHeight;
        lineTop += lineHeight;
    }
    box("ThumbCreater").Top = box("Shape1").Top + 50;

    const double g = double(Numbers::RoundHalfEven(stripTop - top));
    for (const char* name : {"File1", "FavoritesList"}) {
        box(name).Top = top + 50;
        box(name).Height = g - 100;
    }
    ln("MidLine").Y1 = top;
    ln("MidLine").Y2 = stripTop;
    ln("MidLine2").Y1 = stripTop;

    box("Scroll").Top = top + 50;
    box("Scroll").Height = g - 100;
    box("Previous5").Top = box("Scroll").Top;
    box("BackFill1").Top = top;
    box("BackFill1").Height = stripTop - top;
    box("Next5").Top = box("Scroll").Top + box("Scroll").Height - box("Next5").Height + 10;

    box("Drive1").Top = top + 100;
    box("Dir1").Top = box("Drive1").Top + box("Drive1").Height + 100;
    box("Dir1").Height = stripTop - box("Dir1").Top - 800;
    box("FavoritesLabel").Top = box("Dir1").Top + box("Dir1").Height + 50;
    box("FavoritesCombo1").Top = box("FavoritesLabel").Top + 375;

    const double cell = (g - 100) / 5;
    for (int n = 1; n <= 20; ++n) {
        image(n).Height = cell;
        image(n).Top = top + 50 + ((n - 1) / 4) * cell;
    }

    const double b = g / 5;
    box("Check1").Top = image(1).Top + image(1).Height / 2 - 100;
    for (int n = 2; n <= 5; ++n)
        box(QStringLiteral("Check%1").arg(n)).Top =
            box(QStringLiteral("Check%1").arg(n - 1)).Top + b;
    box("Check6").Top = box("Check3").Top;

    box("MakeThumbnailsButton").Top = box("MakeList").Top;
    box("MakeThumbnailsButton").Height = box("MakeList").Height;
    box("MakeThumbnailsButton").Left = box("EditPlaylist").Left + box("EditPlaylist").Width;
}
